/*
 * Connects to the office over UNO and manages office processes. Attach connects to the pipe named
 * by the options, builds a urp bridge on that connection and fetches the office's component
 * context through it; Release takes these down in reverse order. The static helpers start the
 * office detached, and they find or end office processes by reading their command lines under
 * /proc. Only connection_ is shared with another thread (Abort from the watchdog), so it alone is
 * guarded by mutex_. Context is empty until Attach succeeds.
 */
#include "present/impress/office_connection.h"

#include <signal.h>

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <chrono>
#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>
#include <thread>

#include "present/impress/uno_text.h"

using namespace css;

// The category is defined with the session's code; this only declares it for the log call below.
Q_DECLARE_LOGGING_CATEGORY(lcImpress)

OfficeConnection::~OfficeConnection() {
    // Disposes the bridge even when the owner never called Release; Release swallows UNO
    // exceptions, so the destructor does not throw them.
    Release();
}

uno::Reference<uno::XComponentContext> OfficeConnection::LocalContext() {
    // Once per process, from the office's own type and service libraries. Kept to the end of the process:
    // tearing it down during exit races the bridge threads.
    static uno::Reference<uno::XComponentContext>* local = [] {
        // Must be set before the bootstrap call below reads it, so that the type and service
        // libraries come from the configured office program directory.
        rtl::Bootstrap::set(rtl::OUString("URE_BOOTSTRAP"), rtl::OUString("vnd.sun.star.pathname:") +
                                                                ToOUString(QStringLiteral(TICKORA_OFFICE_PROGRAM_DIR)) +
                                                                rtl::OUString("/fundamentalrc"));
        return new uno::Reference<uno::XComponentContext>(cppu::defaultBootstrap_InitialComponentContext());
    }();
    return *local;
}

bool OfficeConnection::Attach(const ImpressOptions& options, const uno::Reference<lang::XEventListener>& lost) {
    const uno::Reference<uno::XComponentContext> local = LocalContext();
    uno::Reference<connection::XConnection> connection;
    try {
        // Only NoConnectException means nobody listens; any other failure propagates to the
        // caller.
        connection = connection::Connector::create(local)->connect(ToOUString(options.ConnectionDescription()));
    } catch (const connection::NoConnectException&) {
        return false;
    }
    {
        // Published before the bridge is built, so a watchdog Abort can close the pipe even while
        // createBridge or getInstance below are waiting on the office.
        std::lock_guard lock(mutex_);
        connection_ = connection;
    }
    // No bridge name and no instance provider: this side offers the office no objects of its own.
    bridge_ =
        bridge::BridgeFactory::create(local)->createBridge(rtl::OUString(), rtl::OUString("urp"), connection, nullptr);
    // The listener sits on the bridge, so both Release's dispose and a lost connection reach it.
    uno::Reference<lang::XComponent>(bridge_, uno::UNO_QUERY_THROW)->addEventListener(lost);
    // UNO_QUERY_THROW: a missing context throws rather than returning true with context_ empty.
    context_.set(bridge_->getInstance(rtl::OUString("StarOffice.ComponentContext")), uno::UNO_QUERY_THROW);
    return true;
}

bool OfficeConnection::LaunchOffice(const ImpressOptions& options) {
    QProcess office;
    office.setProgram(options.officeProgram);
    office.setArguments(options.OfficeArguments());
    office.setStandardOutputFile(QProcess::nullDevice());
    office.setStandardErrorFile(QProcess::nullDevice());
    // Detached: the office must not die with a crashed timer; a clean close ends it when it holds nothing.
    return office.startDetached();
}

namespace {

// The process's arguments, or nothing when it is gone.
QList<QByteArray> Arguments(qint64 pid) {
    // cmdline holds NUL-separated arguments with the program first; "soffice.bin\0--x\0" splits
    // into "soffice.bin", "--x" and a trailing empty element.
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    // The process ended or cannot be read: treated as not an office.
    if (!cmdline.open(QIODevice::ReadOnly))
        return {};
    return cmdline.readAll().split('\0');
}

bool IsOfficeOnPipe(qint64 pid, const QByteArray& accept) {
    const QList<QByteArray> args = Arguments(pid);
    // contains compares whole arguments, so an accept argument that merely begins with ours does
    // not match.
    return !args.isEmpty() && args.front().endsWith("soffice.bin") && args.contains(accept);
}

}  // namespace

std::vector<qint64> OfficeConnection::OfficesOnPipe(const ImpressOptions& options) {
    // Local 8-bit encoding, to compare with the raw bytes of the command lines.
    const QByteArray accept = options.AcceptArgument().toLocal8Bit();
    std::vector<qint64> pids;
    // Non-numeric entries such as "self" fail the conversion and are skipped by ok.
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (ok && IsOfficeOnPipe(pid, accept))
            pids.push_back(pid);
    }
    return pids;
}

void OfficeConnection::EndOfficeProcess(const ImpressOptions& options, qint64 pid) {
    const QByteArray accept = options.AcceptArgument().toLocal8Bit();
    // The pid is checked again before every signal: a number reused by another process is left alone.
    const auto gone = [&] { return !IsOfficeOnPipe(pid, accept); };
    // Checks every 50 ms plus once at the end: for 1000 ms that is 20 checks in the loop and a
    // final one; for zero or less, a single check.
    const auto waitGone = [&](int ms) {
        for (int waited = 0; waited < ms; waited += 50) {
            if (gone())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return gone();
    };
    // First gives the office officeEndMs to exit by itself before any signal.
    if (waitGone(options.officeEndMs))
        return;
    qCInfo(lcImpress) << "the office did not end; ending process" << pid;
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    // After SIGTERM, one more second; gone is asked again just before SIGKILL, so a pid taken over
    // meanwhile is spared.
    if (!waitGone(1000) && !gone())
        ::kill(static_cast<pid_t>(pid), SIGKILL);
}

void OfficeConnection::Abort() {
    uno::Reference<connection::XConnection> connection;
    {
        std::lock_guard lock(mutex_);
        connection = connection_;
    }
    // Nothing attached yet, or already released.
    if (!connection.is())
        return;
    try {
        // Closed outside the lock, so Release never waits on mutex_ while close runs; a failed
        // close is ignored.
        connection->close();
    } catch (const uno::Exception&) {
    }
}

void OfficeConnection::Release() {
    // Context first, then the bridge it came through; disposing the bridge also notifies the lost
    // listener given to Attach.
    context_.clear();
    if (bridge_.is()) {
        try {
            uno::Reference<lang::XComponent>(bridge_, uno::UNO_QUERY_THROW)->dispose();
        } catch (const uno::Exception&) {
        }
        bridge_.clear();
    }
    // Abort may be reading connection_ on the watchdog thread.
    std::lock_guard lock(mutex_);
    connection_.clear();
}
