/*
 * Runs a private LibreOffice for the tests. It uses the existing display or starts its own Xvfb,
 * and keeps a fresh profile and log in the temporary directory dir_. It listens on a pipe name
 * unique to this test process, and the driver connects to the office through that pipe. After
 * Start it knows the real office process, so Signal can stop or kill it, and it knows the pipe
 * sockets that appeared during Start. The destructor kills the office, reaps the launcher and
 * Xvfb, and removes only those sockets. MakePresentation needs a started office, because it
 * converts files through the driver.
 */
#include "office_process.h"

#include <sys/types.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <csignal>

namespace {

// Missing checks that this program exists before any test tries to start it.
const QString kOfficeProgram = QStringLiteral(TICKORA_OFFICE_PROGRAM_DIR "/soffice");

// Two slides of text; the office saves it as .odp for the tests.
const char kFlatPresentation[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.presentation">
 <office:body><office:presentation>
  <draw:page draw:name="one"><draw:frame svg:x="2cm" svg:y="2cm" svg:width="20cm" svg:height="3cm">
   <draw:text-box><text:p>First slide</text:p></draw:text-box></draw:frame></draw:page>
  <draw:page draw:name="two"><draw:frame svg:x="2cm" svg:y="2cm" svg:width="20cm" svg:height="3cm">
   <draw:text-box><text:p>Second slide</text:p></draw:text-box></draw:frame></draw:page>
 </office:presentation></office:body>
</office:document>
)";

// Gives the process a moment to end by itself (the launcher reaps the office and leaves), then kills it.
void EndProcess(QProcess& process, int graceMs) {
    // With graceMs 0, as used for Xvfb, the kill follows unless the process has already finished.
    if (process.state() == QProcess::NotRunning || process.waitForFinished(graceMs))
        return;
    ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
    process.waitForFinished(5000);
}

}  // namespace

OfficeProcess::OfficeProcess(bool ownDisplay) : ownDisplay_(ownDisplay) {
    static int counter = 0;
    // The counter is incremented before use, so the second instance in process 4242 gets
    // tickora_test_4242_2. FindOfficePid relies on this name being unique.
    pipeName_ = QStringLiteral("tickora_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
}

OfficeProcess::~OfficeProcess() {
    // A process halted by Signal(SIGSTOP) is resumed, then killed.
    if (officePid_ > 0) {
        ::kill(static_cast<pid_t>(officePid_), SIGCONT);
        ::kill(static_cast<pid_t>(officePid_), SIGKILL);
    }
    // The launcher gets five seconds to leave by itself once its office child is gone.
    if (launcher_)
        EndProcess(*launcher_, 5000);
    if (xvfb_)
        EndProcess(*xvfb_, 0);
    // pipes_ holds only the sockets that appeared during Start, so the pipes of other offices are
    // left alone.
    for (const QString& pipe : pipes_)
        QFile::remove(pipe);
}

QStringList OfficeProcess::OfficePipes() {
    // The office keeps its pipes' sockets in /tmp, whatever TMPDIR says.
    QStringList paths;
    // QDir::System is needed to list the socket files, which are not regular files.
    for (const QString& name : QDir(QStringLiteral("/tmp")).entryList({QStringLiteral("OSL_PIPE_*")}, QDir::System))
        paths << QStringLiteral("/tmp/") + name;
    return paths;
}

// An empty result means the tests can run. Otherwise SetUp skips with this text.
QString OfficeProcess::Missing() {
    if (!QFileInfo::exists(kOfficeProgram))
        return QStringLiteral("LibreOffice is not installed (%1 is missing): office tests skipped").arg(kOfficeProgram);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        return QStringLiteral("no X display and no Xvfb for the slide show: office tests skipped");
    return {};
}

bool OfficeProcess::StartDisplay(QString* error) {
    // Unless ownDisplay_ is set, an existing DISPLAY is used and no Xvfb is started.
    if (!ownDisplay_)
        display_ = qEnvironmentVariable("DISPLAY");
    if (!display_.isEmpty())
        return true;
    xvfb_ = std::make_unique<QProcess>();
    // With -displayfd 1, Xvfb picks a free display number and writes it to its standard output,
    // for example "99", which becomes ":99".
    xvfb_->start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                  QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!xvfb_->waitForReadyRead(20000)) {
        *error = QStringLiteral("Xvfb did not start");
        return false;
    }
    display_ = QLatin1Char(':') + QString::fromLatin1(xvfb_->readLine().trimmed());
    return true;
}

bool OfficeProcess::Start(QString* error) {
    if (!dir_.isValid() || !StartDisplay(error))
        return false;
    // This snapshot is compared after Start, so that only the sockets this office created are
    // removed later.
    const QStringList pipesBefore = OfficePipes();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    // Selects the office's plain X11 backend on the chosen display.
    env.insert(QStringLiteral("SAL_USE_VCLPLUGIN"), QStringLiteral("gen"));
    launcher_ = std::make_unique<QProcess>();
    launcher_->setProcessEnvironment(env);
    launcher_->setStandardOutputFile(QProcess::nullDevice());
    // Standard error is kept in office.log, which a failed connection appends to the error text.
    launcher_->setStandardErrorFile(dir_.filePath(QStringLiteral("office.log")));
    // The profile lives in dir_ as a file URL, so every run starts with a fresh profile. The
    // office accepts UNO connections on the unique pipe and skips restore, splash screen, start
    // centre and lock check.
    launcher_->start(kOfficeProgram,
                     {QStringLiteral("-env:UserInstallation=") +
                          QUrl::fromLocalFile(dir_.filePath(QStringLiteral("profile"))).toString(),
                      QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipeName_),
                      QStringLiteral("--norestore"), QStringLiteral("--nologo"), QStringLiteral("--nodefault"),
                      QStringLiteral("--nolockcheck")});
    if (!launcher_->waitForStarted(10000)) {
        *error = QStringLiteral("soffice did not start");
        return false;
    }
    // The driver returns only after the helper has reached the office on the pipe, so the office
    // is ready for commands after this.
    if (!driver_.Start(pipeName_, error)) {
        QFile log(dir_.filePath(QStringLiteral("office.log")));
        log.open(QIODevice::ReadOnly);
        *error += QStringLiteral("; the office's log: ") + QString::fromLocal8Bit(log.readAll());
        return false;
    }
    // It may stay 0 if no matching process is found. Signal and the destructor then do nothing to
    // the office.
    officePid_ = FindOfficePid();
    for (const QString& pipe : OfficePipes()) {
        if (!pipesBefore.contains(pipe))
            pipes_ << pipe;
    }
    return true;
}

qint64 OfficeProcess::FindOfficePid() const {
    // soffice.bin is the launcher's child; its command line carries the pipe name no other office has.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        // Unreadable entries are skipped, as are processes that end during the scan.
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = cmdline.readAll();
        // cmdline separates its arguments with NUL bytes, so this tests whole-byte containment,
        // not argument equality.
        if (text.contains("soffice.bin") && text.contains(pipeName_.toLatin1()))
            return pid;
    }
    return 0;
}

void OfficeProcess::Signal(int signal) const {
    if (officePid_ > 0)
        ::kill(static_cast<pid_t>(officePid_), signal);
}

QByteArray OfficeProcess::FlatPresentation() {
    return QByteArray(kFlatPresentation);
}

QString OfficeProcess::MakePresentation(const QString& name) {
    // Every call rewrites the same source.fodp, truncating the previous contents.
    const QString flat = dir_.filePath(QStringLiteral("source.fodp"));
    QFile file(flat);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(FlatPresentation());
    file.close();
    const QString path = dir_.filePath(name);
    const OfficeDriver::Document document = driver_.Load(flat);
    driver_.StoreAs(document, path, QStringLiteral("impress8"));
    // Closing the converted document leaves open only the documents the tests load themselves.
    driver_.Close(document);
    return path;
}
