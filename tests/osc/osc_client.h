#pragma once
// A liblo peer for the OSC tests: sends messages from its own UDP port on loopback (so a subscription
// without a port is answered there) and records what comes back. Header only.
#include <lo/lo.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>
#include <QVariant>
#include <vector>

#include "osc/lo_args.h"

namespace osc_test {

struct Received {
    QString path;
    QString types;
    QVariantList args;
};

// One message to send, made with liblo.
class Message {
  public:
    Message() : m_(lo_message_new()) {}
    ~Message() { lo_message_free(m_); }
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;
    Message& Int(int v) {
        lo_message_add_int32(m_, v);
        return *this;
    }
    Message& Float(float v) {
        lo_message_add_float(m_, v);
        return *this;
    }
    Message& Text(const char* v) {
        lo_message_add_string(m_, v);
        return *this;
    }
    QByteArray Bytes(const char* path) const {
        QByteArray out(qsizetype(lo_message_length(m_, path)), Qt::Uninitialized);
        lo_message_serialise(m_, path, out.data(), nullptr);
        return out;
    }
    lo_message get() const { return m_; }

  private:
    lo_message m_;
};

class OscClient {
  public:
    OscClient() {
        server_ = lo_server_new_with_proto(nullptr, LO_UDP, nullptr);
        if (server_)
            lo_server_add_method(server_, nullptr, nullptr, &OscClient::Record, this);
    }
    ~OscClient() {
        if (server_)
            lo_server_free(server_);
    }
    OscClient(const OscClient&) = delete;
    OscClient& operator=(const OscClient&) = delete;

    bool ok() const { return server_ != nullptr; }
    int port() const { return server_ ? lo_server_get_port(server_) : 0; }

    void Send(quint16 to, const char* path, const Message& message = Message()) {
        lo_address target = lo_address_new("127.0.0.1", QByteArray::number(to).constData());
        lo_send_message_from(target, server_, path, message.get());
        lo_address_free(target);
    }

    // Runs the Qt event loop and reads what arrives until done() or the time is up.
    template <class Done>
    bool Pump(Done done, int ms = 5000) {
        QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            while (server_ && lo_server_recv_noblock(server_, 5) > 0) {
            }
        }
        return done();
    }

    // The last message received at this path, if any.
    const Received* Last(const QString& path) const {
        for (auto it = received.rbegin(); it != received.rend(); ++it)
            if (it->path == path)
                return &*it;
        return nullptr;
    }

    std::vector<Received> received;

  private:
    static int Record(const char* path, const char* types, lo_arg** argv, int argc, lo_message, void* self) {
        Received r{QString::fromUtf8(path), QString::fromLatin1(types), {}};
        for (int i = 0; i < argc; ++i) {
            switch (types[i]) {
                case LO_INT32:
                    r.args << osc::IntArg(argv[i]);
                    break;
                case LO_STRING:
                    r.args << QString::fromUtf8(osc::StringArg(argv[i]));
                    break;
                default:
                    r.args << QVariant();
            }
        }
        static_cast<OscClient*>(self)->received.push_back(std::move(r));
        return 0;
    }

    lo_server server_ = nullptr;
};

}  // namespace osc_test
