#include "osc/osc_link.h"

#include <QCoreApplication>

#include "osc/osc_server.h"

namespace osc {

OscLink::OscLink(RemoteHost& host, const SettingsFile& settings, const Clock& clock,
                 std::function<void(const QString&)> tell)
    : host_(host), settings_(settings), clock_(clock), tell_(std::move(tell)) {}

OscLink::~OscLink() = default;

void OscLink::ApplySettingsStep() {
    const OscConfig config = ReadOscConfig(settings_);
    if (!config.enabled) {
        server_.reset();
        told_ = {};
        return;
    }
    if (server_ && server_->running() && server_->config() == config)
        return;
    if (!server_)
        server_ = std::make_unique<OscServer>(host_, clock_);
    QString error;
    QString badEntry;
    const bool started = server_->Start(config, &error, &badEntry);
    if (!started)
        qWarning("OSC not started: %s", qPrintable(error));
    if ((started && badEntry.isEmpty()) || told_ == config)
        return;
    told_ = config;
    if (!started)
        tell_(QCoreApplication::translate("Tickora", "OSC 无法在 %1:%2 上开启：%3")
                  .arg(config.listen)
                  .arg(config.port)
                  .arg(error));
    else
        tell_(QCoreApplication::translate("Tickora", "OSC 允许的来源中“%1”不是地址或网段：暂时只接受本机的命令")
                  .arg(badEntry));
}

void OscLink::Changed() {
    if (server_)
        server_->Changed();
}

}  // namespace osc
