#pragma once
// The UDP side of the OSC listener. Lives in the listener's own thread: nothing here touches the window.
// Obeyed actions go out through `requestAction` (the server posts them to the GUI thread, which answers
// with ActionDone); log lines through `requestLog`; the face's state comes in through SetFeedback and is
// sent to every subscriber at once, and again to each one that heard nothing for a second. Internal to osc/.
#include <QObject>
#include <QTimer>
#include <QUdpSocket>
#include <functional>
#include <vector>

#include "osc/osc_config.h"
#include "osc/packet_handler.h"

namespace osc {

inline constexpr int kMaxPendingActions = 64;

class OscWorker : public QObject {
    Q_OBJECT
  public:
    using ActionRequest = std::function<void(const RemoteAction& action, const QString& peer)>;
    using LogRequest = std::function<void(const QString& line)>;

    OscWorker(const OscConfig& config, AllowList allow, const Clock& clock, ActionRequest requestAction,
              LogRequest requestLog);

    // 0 and an error text when the address cannot be bound.
    quint16 Listen(QString* error);
    void SetFeedback(std::vector<QByteArray> datagrams);
    void ActionDone();

    int subscribers() { return handler_.subscribers().size(); }
    quint64 refused() const { return handler_.refused(); }
    quint64 ignored() const { return handler_.ignored(); }

  private:
    void ReadPending();
    void SendTo(const std::vector<Endpoint>& endpoints);
    void Refresh();
    void ArmRefresh();

    OscConfig config_;
    PacketHandler handler_;
    ActionRequest requestAction_;
    LogRequest requestLog_;
    QUdpSocket socket_;
    QTimer refresh_;
    std::vector<QByteArray> feedback_;
    int pending_ = 0;
};

}  // namespace osc
