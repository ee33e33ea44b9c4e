// The hotkeys through the desktop portal, against a stand-in portal on a private bus: what the program asks
// the desktop for, what it does with the answers and the keys the desktop reports.
#include <gtest/gtest.h>

#include <QDBusPendingCall>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include "desktop/fake_portal.h"
#include "desktop/global_hotkeys.h"
#include "desktop/portal/portal_hotkey_backend.h"
#include "desktop/recording_fakes.h"
#include "settings/settings_file.h"
#include "support/temp_home.h"

namespace {

constexpr int kWaitMs = 5000;

QVariantMap PropertiesOf(const portal::Shortcuts& shortcuts, const QString& id) {
    for (const portal::Shortcut& s : shortcuts) {
        if (s.first == id)
            return s.second;
    }
    return {};
}

QStringList IdsOf(const portal::Shortcuts& shortcuts) {
    QStringList ids;
    for (const portal::Shortcut& s : shortcuts)
        ids << s.first;
    return ids;
}

class PortalHotkeys : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(bus.running()) << "dbus-daemon did not start";
        client = bus.connect(QStringLiteral("client"));
        desktop = bus.connect(QStringLiteral("desktop"));
        ASSERT_TRUE(client.isConnected());
    }

    void start(FakePortal::Options options = {}, const QByteArray& ini = kIni) {
        fake = std::make_unique<FakePortal>(desktop, options);
        home.write(QStringLiteral("js.ini"), ini);
        auto owned = std::make_unique<PortalHotkeyBackend>(client, QStringLiteral("app.tickora.Tickora"));
        backend = owned.get();
        hotkeys = std::make_unique<GlobalHotkeys>(settings, std::move(owned), host);
    }

    // Registers from js.ini and lets the bind run to its end.
    void registerAll() {
        hotkeys->RegisterAll();
        settle();
    }
    void settle() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !backend->busy(); }, kWaitMs));
    }

    static inline const QByteArray kIni =
        "[SYSTEM]\r\nHotkey=1\r\n[Hotkey]\r\nstart=Ctrl+Shift+F5\r\npause=F8\r\nstop=Alt+9\r\nfocus=F12\r\nhide=;\r\n";

    PrivateBus bus;
    QDBusConnection client{QString()};
    QDBusConnection desktop{QString()};
    std::unique_ptr<FakePortal> fake;
    TempHome home;
    SettingsFile settings{home.file(QStringLiteral("js.ini"))};
    RecordingHotkeyHost host;
    PortalHotkeyBackend* backend = nullptr;
    std::unique_ptr<GlobalHotkeys> hotkeys;
};

// Both desktops end with the five shortcuts bound: Plasma before 6.1 reads them from CreateSession's options
// only, later ones from BindShortcuts only; the program sends them in both.
class PortalHotkeysOnEitherPlasma : public PortalHotkeys, public testing::WithParamInterface<bool> {};

TEST_P(PortalHotkeysOnEitherPlasma, OneSessionBindsAllFiveWithDescriptionsAndPreferredKeys) {
    start({.plasmaBefore61 = GetParam()});
    hotkeys->RegisterAll();
    EXPECT_TRUE(fake->calls.isEmpty()) << "nothing is asked before the event loop runs";
    settle();

    ASSERT_EQ(fake->calls.size(), 4) << fake->calls.join(u',').toStdString();
    EXPECT_EQ(fake->calls.mid(0, 2),
              (QStringList{QStringLiteral("Register app.tickora.Tickora"), QStringLiteral("CreateSession")}));
    EXPECT_EQ(fake->calls.mid(2), (QStringList{QStringLiteral("BindShortcuts"), QStringLiteral("ListShortcuts")}));

    const QVariantMap& options = fake->createOptions.value(0);
    EXPECT_EQ(options.value(QStringLiteral("session_handle_token")).toString(), QStringLiteral("app_tickora_Tickora"));
    EXPECT_FALSE(options.value(QStringLiteral("handle_token")).toString().isEmpty());
    const portal::Shortcuts inSession = portal::ShortcutsOf(options.value(QStringLiteral("shortcuts")));
    ASSERT_EQ(fake->bindLists.size(), 1);
    EXPECT_EQ(inSession, fake->bindLists[0]) << "the same list in both places";

    const portal::Shortcuts& sent = fake->bindLists[0];
    EXPECT_EQ(IdsOf(sent), (QStringList{QStringLiteral("start"), QStringLiteral("pause"), QStringLiteral("stop"),
                                        QStringLiteral("focus"), QStringLiteral("hide")}));
    const struct {
        const char* id;
        const char* description;
        const char* trigger;
    } expected[] = {{"start", "开始计时", "CTRL+SHIFT+F5"},
                    {"pause", "暂停/继续计时", "F8"},
                    {"stop", "停止计时", "ALT+9"},
                    {"focus", "让计时窗口获得焦点", "F12"},
                    {"hide", "隐藏/显示计时窗口", "semicolon"}};
    for (const auto& e : expected) {
        const QVariantMap p = PropertiesOf(sent, QLatin1String(e.id));
        EXPECT_EQ(p.value(QStringLiteral("description")).toString(), QString::fromUtf8(e.description)) << e.id;
        EXPECT_EQ(p.value(QStringLiteral("preferred_trigger")).toString(), QLatin1String(e.trigger)) << e.id;
    }

    EXPECT_TRUE(host.balloons.isEmpty());
    EXPECT_EQ(hotkeys->BoundTrigger(HotkeyAction::Start), QStringLiteral("CTRL+SHIFT+F5"));
    EXPECT_EQ(hotkeys->BoundTrigger(HotkeyAction::Hide), QStringLiteral("semicolon"));
    EXPECT_EQ(host.scopes.value(HotkeyAction::Start), HotkeyScope::Global) << "the menu shows the key, only";
}

INSTANTIATE_TEST_SUITE_P(Desktops, PortalHotkeysOnEitherPlasma, testing::Bool(),
                         [](const auto& param) { return param.param ? "Plasma5_27" : "Plasma6"; });

TEST_F(PortalHotkeys, ActivatedRunsTheActionOfItsShortcutInThisSessionOnly) {
    start();
    registerAll();
    fake->activate(QStringLiteral("stop"));
    fake->activate(QStringLiteral("hide"));
    fake->activate(QStringLiteral("start"), QStringLiteral("/org/freedesktop/portal/desktop/session/x/other"));
    fake->activate(QStringLiteral("unknown"));
    fake->activate(QStringLiteral("pause"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return host.actions.size() >= 3; }, kWaitMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(host.actions, (QStringList{QStringLiteral("stop"), QStringLiteral("hide"), QStringLiteral("pause")}));
}

// The user gives a shortcut another key in the desktop's settings: the program shows the desktop's key.
TEST_F(PortalHotkeys, KeysTheUserSetsInTheDesktopAreWhatItReports) {
    start();
    fake->userTriggers.insert(QStringLiteral("pause"), QStringLiteral("Meta+P"));
    registerAll();
    EXPECT_EQ(hotkeys->BoundTrigger(HotkeyAction::Pause), QStringLiteral("Meta+P"));

    fake->userChanges(QStringLiteral("stop"), QStringLiteral("Ctrl+F9"));
    fake->userChanges(QStringLiteral("focus"), QString());
    ASSERT_TRUE(QTest::qWaitFor([this] { return hotkeys->BoundTrigger(HotkeyAction::Focus) == QString(); }, kWaitMs));
    EXPECT_EQ(hotkeys->BoundTrigger(HotkeyAction::Stop), QStringLiteral("Ctrl+F9"));
    EXPECT_EQ(hotkeys->BoundTrigger(HotkeyAction::Start), QStringLiteral("CTRL+SHIFT+F5"));
}

TEST_F(PortalHotkeys, AKeyTheFormCannotExpressIsBoundWithoutAPreferredKey) {
    start();
    const int id = backend->addAtom(QStringLiteral("extra"));
    backend->describeHotkey(id, QStringLiteral("extra"), QStringLiteral("Extra"));
    EXPECT_TRUE(backend->registerHotkey(id, Qt::Key_Launch0, Qt::NoModifier));
    settle();
    ASSERT_EQ(fake->bindLists.size(), 1);
    const QVariantMap p = PropertiesOf(fake->bindLists[0], QStringLiteral("extra"));
    EXPECT_EQ(p.value(QStringLiteral("description")).toString(), QStringLiteral("Extra"));
    EXPECT_FALSE(p.contains(QStringLiteral("preferred_trigger")));
    EXPECT_EQ(backend->boundTrigger(id), QString()) << "bound, to no key until the user gives one";
}

struct RefusalCase {
    const char* name;
    uint response;
    QStringList leftOut;
    QString failures;
    QList<HotkeyAction> stillBound;
};

class PortalRefusal : public PortalHotkeys, public testing::WithParamInterface<RefusalCase> {};

// What the desktop refuses counts as not held: the balloon names it and its key works in the window again.
TEST_P(PortalRefusal, TheBalloonNamesWhatTheDesktopRefused) {
    const RefusalCase& c = GetParam();
    start();
    fake->bindResponse = c.response;
    for (const QString& id : c.leftOut)
        fake->leftOut.insert(id);
    registerAll();

    ASSERT_EQ(host.balloons.size(), 1);
    EXPECT_TRUE(host.balloons[0].text.startsWith(c.failures + QStringLiteral("\n\r相应的操作将不能通过热键进行。")))
        << host.balloons[0].text.toStdString();
    for (HotkeyAction action :
         {HotkeyAction::Start, HotkeyAction::Pause, HotkeyAction::Stop, HotkeyAction::Focus, HotkeyAction::Hide}) {
        EXPECT_EQ(hotkeys->BoundTrigger(action).has_value(), c.stillBound.contains(action)) << int(action);
    }
    if (!c.stillBound.contains(HotkeyAction::Start)) {
        EXPECT_EQ(host.scopes.value(HotkeyAction::Start), HotkeyScope::Window);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PortalRefusal,
    testing::Values(
        RefusalCase{"declined",
                    portal::kCancelled,
                    {},
                    QStringLiteral("注册热键〖开始〗失败！\n\r注册热键〖暂停〗失败！\n\r注册热键〖停止〗失败！"
                                   "\n\r注册热键〖获取焦点〗失败！\n\r注册热键〖隐藏/显示〗失败！"),
                    {}},
        RefusalCase{"leftOut",
                    portal::kSuccess,
                    {QStringLiteral("start"), QStringLiteral("hide")},
                    QStringLiteral("注册热键〖开始〗失败！\n\r注册热键〖隐藏/显示〗失败！"),
                    {HotkeyAction::Pause, HotkeyAction::Stop, HotkeyAction::Focus}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PortalHotkeys, TheSessionIsRenewedOnlyWhenTheKeysChange) {
    start();
    registerAll();
    const QString first = fake->session();
    ASSERT_FALSE(first.isEmpty());

    // The settings dialog closed without a change: released and registered again in one pass.
    registerAll();
    EXPECT_EQ(fake->calls.filter(QStringLiteral("CreateSession")).size(), 1);

    home.write(QStringLiteral("js.ini"), QByteArray(kIni).replace("pause=F8", "pause=Ctrl+P"));
    registerAll();
    EXPECT_EQ(fake->calls.filter(QStringLiteral("CreateSession")).size(), 2);
    EXPECT_TRUE(fake->calls.contains(QStringLiteral("Close ") + first)) << "closed before the same token is reused";
    EXPECT_EQ(fake->session(), first) << "the same stable session token";
    EXPECT_EQ(
        PropertiesOf(fake->sessionShortcuts(), QStringLiteral("pause")).value(QStringLiteral("preferred_trigger")),
        QStringLiteral("CTRL+p"));
    EXPECT_EQ(fake->calls.filter(QStringLiteral("Register")).size(), 1) << "the program registers once";
    EXPECT_TRUE(host.balloons.isEmpty());

    // Closing the window lets the desktop's session go.
    hotkeys->CloseStep();
    settle();
    EXPECT_TRUE(fake->session().isEmpty());
}

TEST_F(PortalHotkeys, ThePortalOrTheSessionGoingAwayIsReportedOnce) {
    start();
    registerAll();
    fake->closeSessionFromDesktop();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !host.balloons.isEmpty(); }, kWaitMs));
    EXPECT_TRUE(host.balloons[0].text.startsWith(QStringLiteral("注册热键〖开始〗失败！\n\r注册热键〖暂停〗失败！")));
    EXPECT_FALSE(hotkeys->BoundTrigger(HotkeyAction::Start));

    // Registered anew, then the portal itself leaves the bus.
    registerAll();
    ASSERT_TRUE(hotkeys->BoundTrigger(HotkeyAction::Start));
    fake.reset();
    ASSERT_TRUE(QTest::qWaitFor([this] { return host.balloons.size() == 2; }, kWaitMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(host.balloons.size(), 2);
    EXPECT_FALSE(hotkeys->BoundTrigger(HotkeyAction::Focus));
}

// A portal without the host registry (xdg-desktop-portal before 1.19) answers the rest all the same.
TEST_F(PortalHotkeys, APortalWithoutTheRegistryBindsAllTheSame) {
    start({.registry = false});
    registerAll();
    EXPECT_EQ(fake->calls.filter(QStringLiteral("Register")).size(), 0);
    EXPECT_EQ(hotkeys->BoundTrigger(HotkeyAction::Stop), QStringLiteral("ALT+9"));
}

// The probe blocks, as it does at start-up: the stand-in answers from a thread of its own meanwhile.
TEST_F(PortalHotkeys, TheProbeSeesTheInterfaceAndItsAbsence) {
    EXPECT_EQ(PortalHotkeyBackend::OfferedVersion(client, kWaitMs), 0u) << "no portal on the bus";
    {
        PortalOnItsOwnThread withoutShortcuts(desktop, {.globalShortcuts = false});
        EXPECT_EQ(PortalHotkeyBackend::OfferedVersion(client, kWaitMs), 0u);
    }
    PortalOnItsOwnThread portal(desktop, {});
    EXPECT_EQ(PortalHotkeyBackend::OfferedVersion(client, kWaitMs), 1u);
}

// The stand-in follows the installed interface files of xdg-desktop-portal (xdg-desktop-portal-dev): every
// method and signal of the interfaces it plays, with the same argument types in the same order.
TEST_F(PortalHotkeys, TheStandInMatchesTheInstalledInterfaceFiles) {
    const QString folder = QStringLiteral("/usr/share/dbus-1/interfaces/");
    if (!QFile::exists(folder + QStringLiteral("org.freedesktop.portal.GlobalShortcuts.xml")))
        GTEST_SKIP() << "xdg-desktop-portal-dev is not installed";
    start();
    registerAll();  // a session object exists to introspect

    auto members = [](const QString& xml, const QString& interface) {
        // name(direction:type,...) for each method and signal of the interface, in document order
        QStringList out;
        const qsizetype begin = xml.indexOf(QStringLiteral("<interface name=\"%1\"").arg(interface));
        if (begin < 0)
            return out;
        const QString body = xml.mid(begin, xml.indexOf(QStringLiteral("</interface>"), begin) - begin);
        static const QRegularExpression member(
            QStringLiteral("<(method|signal|property) name=\"(\\w+)\"([^>]*)>(.*?)</\\1>|<property name=\"(\\w+)\" "
                           "type=\"([^\"]+)\""),
            QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression arg(QStringLiteral("<arg ([^>]*)/>"));
        static const QRegularExpression type(QStringLiteral("type=\"([^\"]+)\""));
        static const QRegularExpression direction(QStringLiteral("direction=\"(\\w+)\""));
        static const QRegularExpression comments(QStringLiteral("<!--.*?-->"),
                                                 QRegularExpression::DotMatchesEverythingOption);
        QString clean = body;
        clean.remove(comments);
        for (auto m = member.globalMatch(clean); m.hasNext();) {
            const auto match = m.next();
            if (!match.captured(5).isEmpty()) {
                out << QStringLiteral("property %1 %2").arg(match.captured(5), match.captured(6));
                continue;
            }
            // Inputs in order, then outputs in order: how the two interleave means nothing on the bus.
            QStringList ins;
            QStringList outs;
            for (auto a = arg.globalMatch(match.captured(4)); a.hasNext();) {
                const QString attributes = a.next().captured(1);
                QString dir = direction.match(attributes).captured(1);
                if (dir.isEmpty())
                    dir = match.captured(1) == QLatin1String("signal") ? QStringLiteral("out") : QStringLiteral("in");
                (dir == QLatin1String("in") ? ins : outs) << dir + u':' + type.match(attributes).captured(1);
            }
            out << match.captured(1) + u' ' + match.captured(2) + u'(' + (ins + outs).join(u',') + u')';
        }
        out.sort();
        return out;
    };
    auto introspect = [this](const QString& path) {
        const QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(portal::kService), path,
                                                                 QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                                                 QStringLiteral("Introspect"));
        // Asked without blocking: the stand-in answers from this thread.
        QDBusPendingCall pending = client.asyncCall(call);
        EXPECT_TRUE(QTest::qWaitFor([&pending] { return pending.isFinished(); }, kWaitMs));
        return pending.reply().arguments().value(0).toString();
    };
    auto installed = [&folder](const char* interface) {
        QFile f(folder + QLatin1String(interface) + QStringLiteral(".xml"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };

    const QString portalXml = introspect(QLatin1String(portal::kPath));
    const QStringList real = members(installed(portal::kGlobalShortcuts), QLatin1String(portal::kGlobalShortcuts));
    EXPECT_TRUE(real.contains(QStringLiteral("method BindShortcuts(in:o,in:a(sa{sv}),in:s,in:a{sv},out:o)")))
        << real.join(u'\n').toStdString();
    EXPECT_EQ(members(portalXml, QLatin1String(portal::kGlobalShortcuts)), real);
    const QString sessionXml = introspect(fake->session());
    EXPECT_EQ(members(sessionXml, QLatin1String(portal::kSession)),
              members(installed(portal::kSession), QLatin1String(portal::kSession)));
    const QString requestXml = introspect(fake->lastRequest());
    EXPECT_EQ(members(requestXml, QLatin1String(portal::kRequest)),
              members(installed(portal::kRequest), QLatin1String(portal::kRequest)));
    EXPECT_FALSE(members(requestXml, QLatin1String(portal::kRequest)).isEmpty());
}

}  // namespace
