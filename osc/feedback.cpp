#include "osc/feedback.h"

#include <lo/lo.h>

#include "engine/command_texts.h"

namespace osc {

namespace {

// The snapshot says "stopped" before a count and after one; only after one does the start item clear the
// face, and its caption is the one place the snapshot tells them apart.
QString StateWord(const RemoteSnapshot& s) {
    if (s.state == u"running" || s.state == u"paused")
        return s.state;
    return s.startCaption == command_text::Shown(command_text::kClear) ? QStringLiteral("stopped")
                                                                       : QStringLiteral("ready");
}

class Builder {
  public:
    Builder() : message_(lo_message_new()) {}
    ~Builder() { lo_message_free(message_); }
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    Builder& Int(int value) {
        lo_message_add_int32(message_, value);
        return *this;
    }
    Builder& Text(const QString& value) {
        lo_message_add_string(message_, value.toUtf8().constData());
        return *this;
    }
    QByteArray To(const char* path) const {
        QByteArray out(qsizetype(lo_message_length(message_, path)), Qt::Uninitialized);
        lo_message_serialise(message_, path, out.data(), nullptr);
        return out;
    }

  private:
    lo_message message_;
};

}  // namespace

Feedback FeedbackOf(const RemoteSnapshot& s) {
    return Feedback{s.timeText, s.remaining, QString(s.phase), StateWord(s), s.stage, s.stageName};
}

std::vector<QByteArray> Datagrams(const Feedback& f) {
    std::vector<QByteArray> out;
    out.push_back(Builder().Text(f.time).To("/tickora/time"));
    if (f.remaining)
        out.push_back(Builder().Int(*f.remaining).To("/tickora/remaining"));
    out.push_back(Builder().Text(f.phase).To("/tickora/phase"));
    out.push_back(Builder().Text(f.state).To("/tickora/state"));
    out.push_back(Builder().Int(f.stage).Text(f.stageName).To("/tickora/stage"));
    return out;
}

}  // namespace osc
