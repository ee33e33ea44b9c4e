#include "wayland/wayland_session.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QTest>
#include <mutex>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace wayland {

namespace {

constexpr const char* kReportPath = "/tickora/kwin";

// Where kwin's scripts send what they found: a method call on an object of this process, which D-Bus may
// deliver on its own thread.
class ScriptReports : public QDBusVirtualObject {
  public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != QLatin1String("report"))
            return false;
        {
            std::lock_guard lock(mutex_);
            reports_ << message.arguments().value(0).toString();
        }
        connection.send(message.createReply());
        return true;
    }
    std::optional<QString> Take(int sequence) {
        std::lock_guard lock(mutex_);
        const QString prefix = QString::number(sequence) + u' ';
        for (const QString& r : reports_) {
            if (r.startsWith(prefix))
                return r.mid(prefix.size());
        }
        return std::nullopt;
    }

  private:
    std::mutex mutex_;
    QStringList reports_;
};

ScriptReports& Reports() {
    static ScriptReports* reports = [] {
        auto* r = new ScriptReports;  // lives as long as the bus connection
        QDBusConnection::sessionBus().registerVirtualObject(QString::fromLatin1(kReportPath), r);
        return r;
    }();
    return *reports;
}

// Runs a script in kwin whose body ends by calling report(text), and gives that text.
std::optional<QString> RunKWinScript(const QString& body) {
    static int sequence = 0;
    ++sequence;
    ScriptReports& reports = Reports();
    QDBusConnection bus = QDBusConnection::sessionBus();
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/tickora-kwin-XXXXXX.js"));
    if (!file.open())
        return std::nullopt;
    const QString script = QStringLiteral(
                               "function report(text) { callDBus(\"%1\", \"%2\", \"org.tickora.Test\", "
                               "\"report\", \"%3 \" + text); }\n%4\n")
                               .arg(bus.baseService(), QString::fromLatin1(kReportPath))
                               .arg(sequence)
                               .arg(body);
    file.write(script.toUtf8());
    file.close();
    const QString plugin = QStringLiteral("tickora_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(sequence);
    auto call = [&](const QString& path, const QString& interface, const QString& method, const QVariantList& args) {
        QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("org.kde.KWin"), path, interface, method);
        m.setArguments(args);
        return bus.call(m, QDBus::Block, 5000);
    };
    const QDBusMessage loaded = call(QStringLiteral("/Scripting"), QStringLiteral("org.kde.kwin.Scripting"),
                                     QStringLiteral("loadScript"), {file.fileName(), plugin});
    if (loaded.type() != QDBusMessage::ReplyMessage)
        return std::nullopt;
    const int id = loaded.arguments().value(0).toInt();  // -1: kwin could not load it
    if (id < 0)
        return std::nullopt;
    // kwin 5.27 puts a loaded script at /<id>; later ones at /Scripting/Script<id>.
    if (call(u'/' + QString::number(id), QStringLiteral("org.kde.kwin.Script"), QStringLiteral("run"), {}).type() !=
        QDBusMessage::ReplyMessage)
        call(QStringLiteral("/Scripting/Script") + QString::number(id), QStringLiteral("org.kde.kwin.Script"),
             QStringLiteral("run"), {});
    std::optional<QString> report;
    QDeadlineTimer deadline(5000);
    while (!(report = reports.Take(sequence)) && !deadline.hasExpired())
        QTest::qWait(20);
    call(QStringLiteral("/Scripting"), QStringLiteral("org.kde.kwin.Scripting"), QStringLiteral("unloadScript"),
         {plugin});
    return report;
}

}  // namespace

QString SessionMissing() {
    const QString socket = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (socket.isEmpty())
        return QStringLiteral("no WAYLAND_DISPLAY: run inside the session of scripts/wayland-session");
    const QString path = socket.startsWith(u'/') ? socket : qEnvironmentVariable("XDG_RUNTIME_DIR") + u'/' + socket;
    if (!QFileInfo::exists(path))
        return QStringLiteral("no Wayland socket at ") + path;
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    if (!bus || !bus->isServiceRegistered(QStringLiteral("org.kde.KWin")))
        return QStringLiteral("kwin is not on the session bus");
    return {};
}

int GlobalShortcutsVersion() {
    return qEnvironmentVariableIntValue("TICKORA_WAYLAND_PORTAL");
}

std::optional<QList<Window>> Windows() {
    // Only an XWayland client has an X11 window id. kwin 5.27 gives each window its place in the stacking
    // order, not the order itself.
    const std::optional<QString> json = RunKWinScript(QStringLiteral(R"(
var list = workspace.clientList().slice();
list.sort(function(a, b) { return a.stackingOrder - b.stackingOrder; });
var out = [];
for (var i = 0; i < list.length; ++i) {
    var w = list[i];
    var g = w.frameGeometry;
    out.push({caption: w.caption, pid: w.pid, x11: typeof w.windowId === "number",
              active: w === workspace.activeClient, fullScreen: w.fullScreen,
              frame: [g.x, g.y, g.width, g.height]});
}
report(JSON.stringify(out));)"));
    if (!json)
        return std::nullopt;
    QList<Window> windows;
    for (const QJsonValue& v : QJsonDocument::fromJson(json->toUtf8()).array()) {
        const QJsonObject o = v.toObject();
        const QJsonArray f = o[u"frame"].toArray();
        windows << Window{o[u"caption"].toString(),  o[u"pid"].toInteger(),
                          o[u"x11"].toBool(),        o[u"active"].toBool(),
                          o[u"fullScreen"].toBool(), QRect(f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3].toInt())};
    }
    return windows;
}

QList<Window> WindowsOf(qint64 pid) {
    QList<Window> mine;
    for (const Window& w : Windows().value_or(QList<Window>{})) {
        if (w.pid == pid)
            mine << w;
    }
    return mine;
}

bool Activate(const QString& caption) {
    const QString quoted = QString::fromUtf8(QJsonDocument(QJsonArray{caption}).toJson(QJsonDocument::Compact));
    const std::optional<QString> found = RunKWinScript(QStringLiteral(R"(
var wanted = %1[0];
var found = false;
var list = workspace.clientList();
for (var i = 0; i < list.length; ++i) {
    if (list[i].caption === wanted) { workspace.activeClient = list[i]; found = true; }
}
report(found ? "found" : "none");)")
                                                           .arg(quoted));
    return found == QStringLiteral("found");
}

std::optional<QImage> Screenshot(const QRect& area, QString* error) {
    auto fail = [error](const QString& why) -> std::optional<QImage> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return fail(QStringLiteral("no pipe"));
    QDBusMessage reply;
    {
        // kwin answers first, then writes the pixels into the pipe from a thread of its own.
        QDBusMessage call =
            QDBusMessage::createMethodCall(QStringLiteral("org.kde.KWin"), QStringLiteral("/org/kde/KWin/ScreenShot2"),
                                           QStringLiteral("org.kde.KWin.ScreenShot2"), QStringLiteral("CaptureArea"));
        const QVariantMap options{{QStringLiteral("native-resolution"), true},
                                  {QStringLiteral("include-cursor"), false}};
        call.setArguments({area.x(), area.y(), uint(area.width()), uint(area.height()), options,
                           QVariant::fromValue(QDBusUnixFileDescriptor(fds[1]))});
        reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
    }
    ::close(fds[1]);
    const auto closeRead = qScopeGuard([&] { ::close(fds[0]); });
    if (reply.type() != QDBusMessage::ReplyMessage)
        return fail(reply.errorMessage());
    const QVariantMap results = qdbus_cast<QVariantMap>(reply.arguments().value(0));
    const int width = results.value(QStringLiteral("width")).toInt();
    const int height = results.value(QStringLiteral("height")).toInt();
    const qsizetype stride = results.value(QStringLiteral("stride")).toInt();
    const auto format = static_cast<QImage::Format>(results.value(QStringLiteral("format")).toInt());
    if (width <= 0 || height <= 0 || stride < width || format == QImage::Format_Invalid)
        return fail(QStringLiteral("kwin described no image"));
    QByteArray data(stride * height, Qt::Uninitialized);
    qsizetype got = 0;
    QDeadlineTimer deadline(5000);
    while (got < data.size()) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, int(deadline.remainingTime())) <= 0)
            return fail(QStringLiteral("kwin sent too few pixels"));
        const ssize_t n = ::read(fds[0], data.data() + got, size_t(data.size() - got));
        if (n <= 0)
            return fail(QStringLiteral("kwin sent too few pixels"));
        got += n;
    }
    return QImage(reinterpret_cast<const uchar*>(data.constData()), width, height, stride, format).copy();
}

void ForgetEndedProgramsShortcuts() {
    const QString service = QStringLiteral("org.kde.kglobalaccel");
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QDBusMessage components = bus.call(
        QDBusMessage::createMethodCall(service, QStringLiteral("/kglobalaccel"), QStringLiteral("org.kde.KGlobalAccel"),
                                       QStringLiteral("allComponents")),
        QDBus::Block, 5000);
    for (const QDBusObjectPath& path : qdbus_cast<QList<QDBusObjectPath>>(components.arguments().value(0))) {
        bus.call(QDBusMessage::createMethodCall(service, path.path(), QStringLiteral("org.kde.kglobalaccel.Component"),
                                                QStringLiteral("cleanUp")),
                 QDBus::Block, 5000);
    }
}

bool PressKeys(const QStringList& keys, QString* error) {
    const QString tool = QStringLiteral(FAKE_KEY_BIN);
    if (tool.isEmpty()) {
        if (error)
            *error = QStringLiteral("fake_key was not built (wayland-client or fake-input.xml missing)");
        return false;
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool, keys);
    const bool done = p.waitForFinished(10000);
    if (error)
        *error = QString::fromUtf8(p.readAll()).trimmed();
    return done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

const char* Name(Platform platform) {
    return platform == Platform::Native ? "native Wayland" : "XWayland";
}

Process::Process(Platform platform, const QString& binary, const QStringList& args, const QProcessEnvironment& extra) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));  // the tests' own main() chose offscreen for itself
    if (platform == Platform::Native)
        env.remove(QStringLiteral("DISPLAY"));
    else
        env.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("TICKORA_XWAYLAND_DISPLAY"));
    for (const QString& key : extra.keys())
        env.insert(key, extra.value(key));
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(binary, args);
    process_.waitForStarted(10000);
}

Process::~Process() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool Process::Ended(int ms) {
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(ms);
}

bool Process::EndedCleanly() const {
    return process_.state() == QProcess::NotRunning && process_.exitStatus() == QProcess::NormalExit &&
           process_.exitCode() == 0;
}

QString Process::Status() const {
    if (process_.state() != QProcess::NotRunning)
        return QStringLiteral("still running");
    if (process_.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("ended by a signal");
    return QStringLiteral("exit code %1").arg(process_.exitCode());
}

QString Process::Output() {
    output_ += QString::fromUtf8(process_.readAll());
    return output_;
}

Program::Program(Platform platform, const QByteArray& ini, const QStringList& args)
    : Process(platform, WriteIni(ProgramHome::home, ini), args) {}

QString Program::WriteIni(const TempHome& home, const QByteArray& ini) {
    home.write(QStringLiteral("js.ini"), ini);
    return QStringLiteral(TICKORA_BIN);
}

}  // namespace wayland
