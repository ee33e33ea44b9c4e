#include "present/impress/office_connection.h"

#include <QProcess>
#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include "present/impress/uno_text.h"

using namespace css;

OfficeConnection::~OfficeConnection() {
    Release();
}

uno::Reference<uno::XComponentContext> OfficeConnection::LocalContext() {
    // Once per process, from the office's own type and service libraries. Kept to the end of the process:
    // tearing it down during exit races the bridge threads.
    static uno::Reference<uno::XComponentContext>* local = [] {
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
        connection = connection::Connector::create(local)->connect(ToOUString(options.ConnectionDescription()));
    } catch (const connection::NoConnectException&) {
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        connection_ = connection;
    }
    bridge_ =
        bridge::BridgeFactory::create(local)->createBridge(rtl::OUString(), rtl::OUString("urp"), connection, nullptr);
    uno::Reference<lang::XComponent>(bridge_, uno::UNO_QUERY_THROW)->addEventListener(lost);
    context_.set(bridge_->getInstance(rtl::OUString("StarOffice.ComponentContext")), uno::UNO_QUERY_THROW);
    return true;
}

bool OfficeConnection::LaunchOffice(const ImpressOptions& options) {
    QProcess office;
    office.setProgram(options.officeProgram);
    office.setArguments(options.OfficeArguments());
    office.setStandardOutputFile(QProcess::nullDevice());
    office.setStandardErrorFile(QProcess::nullDevice());
    // Detached: the office outlives the timer, as a user's office would.
    return office.startDetached();
}

void OfficeConnection::Abort() {
    uno::Reference<connection::XConnection> connection;
    {
        std::lock_guard lock(mutex_);
        connection = connection_;
    }
    if (!connection.is())
        return;
    try {
        connection->close();
    } catch (const uno::Exception&) {
    }
}

void OfficeConnection::Release() {
    context_.clear();
    if (bridge_.is()) {
        try {
            uno::Reference<lang::XComponent>(bridge_, uno::UNO_QUERY_THROW)->dispose();
        } catch (const uno::Exception&) {
        }
        bridge_.clear();
    }
    std::lock_guard lock(mutex_);
    connection_.clear();
}
