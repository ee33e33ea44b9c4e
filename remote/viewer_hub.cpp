#include "remote/viewer_hub.h"

#include <QWebSocket>
#include <algorithm>

namespace remote {

ViewerHub::ViewerHub(int idleMs, QObject* parent) : QObject(parent), idleMs_(idleMs) {
    // Four pings within the limit: a viewer that answers any of them stays.
    check_.setInterval(std::max(idleMs_ / 4, 10));
    connect(&check_, &QTimer::timeout, this, [this] { Check(); });
}

ViewerHub::~ViewerHub() {
    for (Viewer& v : viewers_) {
        v.socket->disconnect(this);
        v.socket->abort();
        delete v.socket;
    }
}

ViewerHub::Viewer* ViewerHub::Find(QWebSocket* socket) {
    const auto it = std::find_if(viewers_.begin(), viewers_.end(), [&](const Viewer& v) { return v.socket == socket; });
    return it == viewers_.end() ? nullptr : &*it;
}

void ViewerHub::Add(QWebSocket* w) {
    w->setParent(this);
    w->setMaxAllowedIncomingFrameSize(kMaxIncomingBytes);
    w->setMaxAllowedIncomingMessageSize(kMaxIncomingBytes);
    viewers_.push_back(Viewer{w, {}, false});
    viewers_.back().heard.start();
    auto heard = [this, w] {
        if (Viewer* v = Find(w))
            v->heard.restart();
    };
    connect(w, &QWebSocket::pong, this, heard);
    connect(w, &QWebSocket::textMessageReceived, this, heard);
    connect(w, &QWebSocket::binaryMessageReceived, this, heard);
    connect(w, &QWebSocket::bytesWritten, this, [this, w] {
        if (Viewer* v = Find(w); v && v->behind && w->bytesToWrite() <= kMaxQueuedBytes)
            Send(*v);
    });
    connect(w, &QWebSocket::disconnected, this, [this, w] { Drop(w); });
    Send(viewers_.back());
    if (!check_.isActive())
        check_.start();
}

void ViewerHub::Send(Viewer& v) {
    if (v.socket->bytesToWrite() > kMaxQueuedBytes) {
        v.behind = true;
        return;
    }
    v.behind = false;
    v.socket->sendTextMessage(state_);
}

void ViewerHub::Publish(const QByteArray& state) {
    state_ = QString::fromUtf8(state);
    for (Viewer& v : viewers_)
        Send(v);
}

void ViewerHub::Drop(QWebSocket* w) {
    std::erase_if(viewers_, [w](const Viewer& v) { return v.socket == w; });
    w->deleteLater();
    if (viewers_.empty())
        check_.stop();
}

void ViewerHub::Check() {
    std::vector<QWebSocket*> silent;
    for (Viewer& v : viewers_) {
        if (v.heard.elapsed() >= idleMs_)
            silent.push_back(v.socket);
        else
            v.socket->ping();
    }
    // abort() reports the disconnection at once, which drops the viewer from the list.
    for (QWebSocket* w : silent)
        w->abort();
}

qint64 ViewerHub::largestQueue() const {
    qint64 most = 0;
    for (const Viewer& v : viewers_)
        most = std::max(most, v.socket->bytesToWrite());
    return most;
}

}  // namespace remote
