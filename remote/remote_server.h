#pragma once
// The live view and remote control server, as the GUI thread sees it.
//
// Contract:
//  - The HTTP and WebSocket work runs in a thread of its own: a flood of connections or a slow client
//    never stalls the GUI thread. The host is called only on the GUI thread, from queued calls.
//  - Snapshots: Changed() asks for one on the next turn of the event loop (many changes in one operation
//    make one snapshot); the face is also looked at every kPollMs for what no change call reports. Viewers
//    get a snapshot only when it differs from the last one.
//  - Actions: refused ones answer 409 with the host's reason; done ones are logged through the host (the
//    token never is) and answer 200 with the state after the action. An action that opens a modal box on
//    the face is answered while the box is open.
//  - Each block of an address for wrong tokens is one log line through the host (the address, never a token).
//  - Start returns once the server listens or has failed, with why in the interface's language (error) and
//    in the program's own words (logged); a TLS pair that cannot be used is such a failure, never plain
//    HTTP instead. Stop (and the destructor) return once the thread has ended and every connection is closed.
#include <QObject>
#include <QTimer>

#include "remote/remote_config.h"
#include "remote/remote_host.h"
#include "remote/worker_thread.h"

class Clock;

namespace remote {

class RemoteWorker;

class RemoteServer : public QObject {
    Q_OBJECT
  public:
    static constexpr int kPollMs = 250;

    RemoteServer(RemoteHost& host, const Clock& clock, QObject* parent = nullptr);
    ~RemoteServer() override;

    bool Start(const RemoteConfig& config, QString* error = nullptr, QString* logged = nullptr);
    void Stop();
    bool running() const { return worker_ != nullptr; }
    quint16 port() const { return port_; }
    const RemoteConfig& config() const { return config_; }

    void Changed();
    void Publish();

    // Read from the server thread (tests and benchmarks).
    int viewerCount() const;
    int connectionCount() const;
    qint64 largestViewerQueue() const;  // bytes waiting to the slowest viewer
    int refusedWith(int status) const;  // answers with that status since Start

  private:
    template <class T>
    T AskWorker(T (RemoteWorker::*read)() const) const;
    void RunAction(quint64 id, const RemoteAction& action, const QString& peer);
    void Answer(quint64 id, int status, const QByteArray& json);

    RemoteHost& host_;
    const Clock& clock_;
    RemoteConfig config_;
    WorkerThread thread_;
    RemoteWorker* worker_ = nullptr;
    quint16 port_ = 0;
    QTimer changed_;
    QTimer poll_;
    RemoteSnapshot last_;
    bool published_ = false;
};

}  // namespace remote
