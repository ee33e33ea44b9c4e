/*
 * Queues PCM samples from any thread and plays them through one QAudioSink that lives on a shared
 * audio thread. Callers append converted samples to a mutex-guarded Shared buffer. The Host on the
 * audio thread fills the sink every few milliseconds through Take, which pads any shortfall with
 * silence, and it releases the sink once the stream has been quiet for a minute. Every Host
 * registers itself so that a Qt post routine can release all sinks before the application goes
 * away; after that g_audioDown turns later calls into no-ops. Calls that cross threads go through
 * RunOn, which blocks, or through queued invokeMethod.
 */
#include "sound/audio_stream.h"

#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>

#include "sound/process_end.h"

namespace {

// Starts its thread when constructed and quits and joins it when destroyed, so a static instance
// ends the thread during static destruction.
class OwnedThread {
  public:
    OwnedThread() {
        thread_.setObjectName(QStringLiteral("tickora-audio"));
        thread_.start();
    }
    ~OwnedThread() {
        thread_.quit();
        thread_.wait();
    }
    QThread* get() { return &thread_; }

  private:
    QThread thread_;
};

// Runs f on the object's thread and waits for it (directly when already there).
template <typename F>
void RunOn(QObject* context, F&& f) {
    // Running the function directly here matters: a BlockingQueuedConnection to the caller's own
    // thread would deadlock.
    if (QThread::currentThread() == context->thread()) {
        f();
    } else {
        QMetaObject::invokeMethod(context, std::forward<F>(f), Qt::BlockingQueuedConnection);
    }
}

// A new PulseAudio stream can take a second or two before it plays: keep the sink warm for a while.
constexpr auto kIdleRelease = std::chrono::seconds(60);
// Sink buffer size in milliseconds. At 48000 Hz stereo this is 48000·2·2·40/1000 = 7680 bytes.
constexpr int kSinkBufferMs = 40;
// The feed interval is well below the 40 ms buffer, so several top-ups happen before the buffer
// could run dry.
constexpr int kFeedMs = 5;

}  // namespace

// Declared early because ShutdownAudio calls it before its definition below.
QObject* AudioContext();

namespace {

// Every live sink host, so that all of them can let go of the sound server while the application
// still exists: a sink destroyed after it (by a static owner at exit) aborts inside the server library.
std::mutex& HostsMutex() {
    static std::mutex m;
    return m;
}
// Maps each live Host to a callback that calls its release(). Entries are added in the Host
// constructor and removed in its destructor, both under HostsMutex.
std::map<QObject*, std::function<void()>>& Hosts() {
    static std::map<QObject*, std::function<void()>> hosts;
    return hosts;
}
std::atomic<bool> g_audioDown{false};

// Runs as a post routine while the QCoreApplication is being destroyed. It first releases every
// sink on the audio thread, then marks audio as down, then ends the thread.
void ShutdownAudio() {
    QObject* context = AudioContext();
    // The caller is not on the audio thread here, so RunOn blocks until every release has run.
    RunOn(context, [] {
        std::lock_guard lock(HostsMutex());
        for (auto& [host, release] : Hosts())
            release();
    });
    g_audioDown = true;
    AudioThread()->quit();
    AudioThread()->wait();
}

}  // namespace

QThread* AudioThread() {
    // Sets the flag on every call, not only on the first one.
    process_end::soundUsed = true;
    static OwnedThread thread;
    // The static initialiser runs once, so the post routine is added only on the first call. C++
    // makes this initialisation thread-safe.
    static const bool registered = [] {
        qAddPostRoutine(ShutdownAudio);
        return true;
    }();
    Q_UNUSED(registered);
    return thread.get();
}

QObject* AudioContext() {
    static QObject* context = [] {
        // Moved to the audio thread so that invokeMethod calls using it as context run there.
        auto* object = new QObject;  // lives as long as the thread; never deleted
        object->moveToThread(AudioThread());
        return object;
    }();
    return context;
}

// The queued samples, shared by the callers, the sink's pull device and waiters.
struct AudioStream::Shared {
    // Guards every field. changed is signalled whenever the pending bytes change or the queue is
    // cleared.
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    QByteArray buffer;
    // Number of bytes already handed to the sink; pendingBytes() is buffer.size() minus this.
    qsizetype readPos = 0;
    // Set when a feed finds nothing to play. The next feed that does copy samples then records
    // lastSoundStart.
    bool wasSilent = true;
    int bytesPerSecond = 0;
    std::chrono::steady_clock::time_point lastSoundStart{};
    // Only real samples update this, never silence, so the idle release counts from the last sound
    // actually heard.
    std::chrono::steady_clock::time_point lastAudible = std::chrono::steady_clock::now();

    qsizetype pendingBytes() const { return buffer.size() - readPos; }
    void clear() {
        buffer.clear();
        readPos = 0;
        // Wakes waitUntilPendingBelow, which then sees zero pending bytes and returns.
        changed.notify_all();
    }
};

namespace {

// Fills `out` with queued samples, then silence, so the stream stays warm between words.
void Take(AudioStream::Shared& shared, char* out, qint64 size) {
    std::lock_guard lock(shared.mutex);
    // Example: a request for 800 bytes with 300 pending copies 300 bytes and zeroes the other 500.
    const qint64 n = std::min<qint64>(size, shared.pendingBytes());
    if (n > 0) {
        std::memcpy(out, shared.buffer.constData() + shared.readPos, size_t(n));
        shared.readPos += n;
        if (shared.wasSilent)
            shared.lastSoundStart = std::chrono::steady_clock::now();
        shared.wasSilent = false;
        shared.lastAudible = std::chrono::steady_clock::now();
        // Once everything has been consumed, the buffer is emptied so the next sound starts at
        // offset 0.
        if (shared.pendingBytes() == 0) {
            shared.buffer.clear();
            shared.readPos = 0;
        }
        shared.changed.notify_all();
    } else {
        shared.wasSilent = true;
    }
    std::memset(out + n, 0, size_t(size - n));
}

}  // namespace

// Owns the sink on the audio thread.
class AudioStream::Host : public QObject {
  public:
    // Built on the caller's thread and then moved. The timers are children of the Host, so they
    // move with it.
    Host(int rate, int channels, std::shared_ptr<Shared> shared)
        : rate_(rate), channels_(channels), shared_(std::move(shared)), feed_(this), idle_(this) {
        // Push mode with our own clock: the sink is topped up to its small buffer every few milliseconds.
        feed_.setTimerType(Qt::PreciseTimer);
        feed_.setInterval(kFeedMs);
        connect(&feed_, &QTimer::timeout, this, &Host::feed);
        {
            std::lock_guard lock(HostsMutex());
            Hosts()[this] = [this] { release(); };
        }
        idle_.setInterval(1000);
        // Runs each second. The sink is released only when nothing is pending and nothing has been
        // heard for kIdleRelease. The lock is dropped first, since release() does not touch
        // Shared.
        connect(&idle_, &QTimer::timeout, this, [this] {
            std::unique_lock lock(shared_->mutex);
            const bool quiet =
                shared_->pendingBytes() == 0 && std::chrono::steady_clock::now() - shared_->lastAudible > kIdleRelease;
            lock.unlock();
            if (quiet)
                release();
        });
    }
    ~Host() override {
        {
            std::lock_guard lock(HostsMutex());
            Hosts().erase(this);
        }
        release();
    }

    // An existing sink that has not stopped is reused. Otherwise a new one is built against
    // whatever the default output is now.
    bool ensureStarted() {
        if (sink_ && sink_->state() != QAudio::StoppedState)
            return true;
        release();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return fail();
        QAudioFormat format;
        format.setSampleRate(rate_);
        format.setChannelCount(channels_);
        format.setSampleFormat(QAudioFormat::Int16);
        sink_ = new QAudioSink(device, format, this);
        // 16-bit samples give 2 bytes per sample, so this is rate × channels × 2 bytes per second
        // scaled to 40 ms.
        sink_->setBufferSize(rate_ * channels_ * 2 * kSinkBufferMs / 1000);
        connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            // If the sink stops with an error, the queue is dropped so that isPlaying turns false
            // and waiters wake.
            if (state == QAudio::StoppedState && sink_ && sink_->error() != QAudio::NoError) {
                std::lock_guard lock(shared_->mutex);
                shared_->clear();
            }
        });
        {
            std::lock_guard lock(shared_->mutex);
            // Resets the idle clock so that a new sink is not released by the idle timer before
            // its first sound.
            shared_->lastAudible = std::chrono::steady_clock::now();
        }
        // start() with no argument opens push mode and returns the device to write into.
        device_ = sink_->start();
        if (device_ == nullptr || sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState) {
            return fail();
        }
        // One immediate feed fills the buffer before the first timer tick.
        feed();
        feed_.start();
        idle_.start();
        return true;
    }

    void release() {
        idle_.stop();
        feed_.stop();
        // Nulled first so that a feed reached later returns at once.
        device_ = nullptr;  // owned by the sink
        if (sink_) {
            sink_->stop();
            delete sink_;
            sink_ = nullptr;
        }
    }

    void feed() {
        if (!sink_ || !device_)
            return;
        const qint64 frameBytes = 2 * channels_;
        // Rounds down to whole frames: with stereo 16-bit, frames are 4 bytes, so 1023 free bytes
        // become 1020.
        const qint64 free = (sink_->bytesFree() / frameBytes) * frameBytes;
        if (free <= 0)
            return;
        chunk_.resize(free);
        Take(*shared_, chunk_.data(), free);
        // Always writes exactly free bytes, with silence making up any part the queue could not
        // fill.
        device_->write(chunk_.constData(), free);
    }

  private:
    // Clearing the queue ends waits and makes later isPlaying calls return false.
    bool fail() {
        release();
        std::lock_guard lock(shared_->mutex);
        shared_->clear();
        return false;
    }

    int rate_;
    int channels_;
    std::shared_ptr<Shared> shared_;
    QAudioSink* sink_ = nullptr;
    QIODevice* device_ = nullptr;
    QByteArray chunk_;
    QTimer feed_;
    QTimer idle_;
};

AudioStream::AudioStream(int sampleRate, int channels)
    : rate_(sampleRate), channels_(channels), shared_(std::make_shared<Shared>()) {
    // Used by pending() and waitUntilPendingBelow to turn bytes into time.
    shared_->bytesPerSecond = sampleRate * channels * 2;
    // In this case host_ stays null: open, play and close then do nothing or return false, while
    // stop and the queries still work on Shared.
    if (QCoreApplication::instance() == nullptr || g_audioDown)
        return;  // no application: silent
    QThread* thread = AudioThread();
    host_ = new Host(sampleRate, channels, shared_);
    // The Host has no parent, so it can be moved and is later deleted explicitly.
    host_->moveToThread(thread);
}

AudioStream::~AudioStream() {
    if (host_ == nullptr)
        return;
    Host* host = host_;
    // After shutdown the audio thread has ended, so a blocking call onto it would never return;
    // the host is deleted here instead.
    if (g_audioDown)
        delete host;  // its thread has ended and its sink is released
    else
        RunOn(host, [host] { delete host; });
}

bool AudioStream::open() {
    if (host_ == nullptr || g_audioDown)
        return false;
    bool ok = false;
    Host* host = host_;
    // ok is written on the audio thread and read here only after the blocking call has returned.
    RunOn(host, [host, &ok] { ok = host->ensureStarted(); });
    return ok;
}

bool AudioStream::play(const PcmSound& sound, bool replace) {
    if (host_ == nullptr || g_audioDown || sound.isEmpty())
        return false;
    // Converted to the stream's rate and channel count so the queue holds a single format.
    const PcmSound converted = Convert(sound, rate_, channels_);
    {
        std::lock_guard lock(shared_->mutex);
        if (replace)
            shared_->clear();
        // Consumed bytes are cut off only after more than 1 MiB (1048576 bytes) has been read.
        if (shared_->readPos > (1 << 20)) {  // keep the buffer from growing without end
            shared_->buffer.remove(0, shared_->readPos);
            shared_->readPos = 0;
        }
        shared_->buffer.append(converted.samples);
        shared_->changed.notify_all();
    }
    Host* host = host_;
    // Queued, not blocking, so play returns without waiting for the sink to start.
    QMetaObject::invokeMethod(
        host_, [host] { host->ensureStarted(); }, Qt::QueuedConnection);
    return true;
}

void AudioStream::stop() {
    std::lock_guard lock(shared_->mutex);
    shared_->clear();
}

void AudioStream::close() {
    stop();
    if (host_ == nullptr || g_audioDown)
        return;
    Host* host = host_;
    RunOn(host, [host] { host->release(); });
}

bool AudioStream::isPlaying() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->pendingBytes() > 0;
}

std::chrono::microseconds AudioStream::pending() const {
    std::lock_guard lock(shared_->mutex);
    // Example: at 48000 Hz stereo, 192000 bytes per second, so 19200 pending bytes give 100000 µs.
    return std::chrono::microseconds(shared_->pendingBytes() * 1000000 / shared_->bytesPerSecond);
}

void AudioStream::waitUntilPendingBelow(std::chrono::microseconds lead, std::stop_token stop) const {
    // Example: 50 ms at 192000 bytes per second is 9600 bytes.
    const qsizetype leadBytes = qsizetype(lead.count() * shared_->bytesPerSecond / 1000000);
    std::unique_lock lock(shared_->mutex);
    while (!stop.stop_requested() && shared_->pendingBytes() > leadBytes) {
        // The 5 ms timeout makes a stop request visible even if nothing notifies the condition.
        shared_->changed.wait_for(lock, std::chrono::milliseconds(5));
    }
}

std::chrono::steady_clock::time_point AudioStream::lastSoundStart() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->lastSoundStart;
}
