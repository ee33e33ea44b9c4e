#include "remote/worker_thread.h"

namespace remote {

WorkerThread::WorkerThread(const QString& name) {
    thread_.setObjectName(name);
}

WorkerThread::~WorkerThread() {
    Stop([] {});
}

void WorkerThread::Run(const std::function<void()>& work) {
    if (!anchor_) {
        thread_.start();
        anchor_ = new QObject;
        anchor_->moveToThread(&thread_);
    }
    QMetaObject::invokeMethod(anchor_, work, Qt::BlockingQueuedConnection);
}

void WorkerThread::Stop(const std::function<void()>& last) {
    if (anchor_) {
        QObject* anchor = anchor_;
        QMetaObject::invokeMethod(
            anchor,
            [&last, anchor] {
                last();
                delete anchor;
            },
            Qt::BlockingQueuedConnection);
        anchor_ = nullptr;
    }
    thread_.quit();
    thread_.wait();
}

}  // namespace remote
