#pragma once
// The live viewers (WebSockets) and what they are sent. Internal to remote/; lives in the server's thread.
//
// Contract:
//  - Every viewer gets the newest state, never a backlog: while more than kMaxQueuedBytes wait to one viewer
//    it is sent nothing; once its queue drains it gets the state as it is then. A viewer costs at most that
//    queue plus one state, however long it stops reading.
//  - A viewer that neither sends anything nor answers pings for idleMs is closed. Browsers answer pings by
//    themselves, so only a viewer that stopped reading (or vanished without a goodbye) is.
//  - Frames from viewers are bounded (kMaxIncomingBytes) and otherwise ignored.
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

class QWebSocket;

namespace remote {

class ViewerHub : public QObject {
    Q_OBJECT
  public:
    static constexpr qint64 kMaxQueuedBytes = 16 * 1024;
    static constexpr int kMaxIncomingBytes = 1024;

    ViewerHub(int idleMs, QObject* parent);
    ~ViewerHub() override;

    // Takes the socket over and sends it the current state.
    void Add(QWebSocket* socket);
    void Publish(const QByteArray& state);
    int count() const { return int(viewers_.size()); }
    // The most bytes waiting to any one viewer (tests and benchmarks).
    qint64 largestQueue() const;

  private:
    struct Viewer {
        QWebSocket* socket;
        QElapsedTimer heard;
        bool behind = false;
    };
    Viewer* Find(QWebSocket* socket);
    void Send(Viewer& v);
    void Drop(QWebSocket* socket);
    void Check();

    int idleMs_;
    QString state_ = QStringLiteral("{}");
    std::vector<Viewer> viewers_;
    QTimer check_;
};

}  // namespace remote
