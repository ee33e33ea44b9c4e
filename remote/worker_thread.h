#pragma once
// A listener's own thread, for the servers that must not wait on the GUI thread: work handed to it runs there
// while the caller waits, and stopping runs a last step there (the worker deleted where it lives) before the
// thread ends.
#include <QString>
#include <QThread>
#include <functional>

namespace remote {

class WorkerThread {
  public:
    explicit WorkerThread(const QString& name);
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs `work` on the thread, started first when it is not running, and returns when it is done.
    void Run(const std::function<void()>& work);
    // Runs `last` on the thread when it is running, then ends it.
    void Stop(const std::function<void()>& last);

  private:
    QThread thread_;
    QObject* anchor_ = nullptr;  // lives in thread_: the context for calls into it
};

}  // namespace remote
