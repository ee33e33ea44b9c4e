#include "sound/speech_queue.h"

SpeechQueue::SpeechQueue(WordPlayer& player) : player_(player) {}

SpeechQueue::~SpeechQueue() {
    std::jthread worker;
    {
        std::lock_guard lock(mutex_);
        worker = std::move(worker_);
    }
    if (worker.joinable()) {
        worker.request_stop();
        worker.join();
    }
}

void SpeechQueue::QueueSpeech(const QString& sentence) {
    std::jthread finished;
    {
        std::lock_guard lock(mutex_);
        if (muted_.load())
            return;  // nothing spoken while muted, and nothing kept for later
        queue_ += u' ';
        queue_ += sentence;
        if (running_)
            return;
        running_ = true;
        // The previous worker has already given up the queue; it is joined outside the lock.
        finished = std::move(worker_);
        worker_ = std::jthread([this](std::stop_token stop) { PlaySpeechQueue(stop); });
    }
}

void SpeechQueue::PlaySpeechQueue(std::stop_token stop) {
    for (;;) {
        QString token;
        {
            std::lock_guard lock(mutex_);
            if (muted_.load() || queue_.isEmpty()) {
                if (muted_.load())
                    queue_.clear();
                running_ = false;
                return;
            }
            const qsizetype blank = queue_.indexOf(u' ');
            if (blank >= 0) {
                token = queue_.left(blank);
                QString rest = queue_.mid(blank + 1);
                if (rest.size() > kBacklogChars) {
                    // A word cut in two would name another word ("T35" -> "T3"): drop the part instead.
                    const bool splitsWord = rest.at(kBacklogChars) != u' ';
                    rest.truncate(kBacklogChars);
                    if (splitsWord)
                        rest.truncate(rest.lastIndexOf(u' ') + 1);
                }
                queue_ = rest;
            } else {
                token = queue_;
                queue_.clear();
            }
        }
        if (!token.isEmpty())
            player_.playWord(token, stop);
        if (stop.stop_requested()) {
            std::lock_guard lock(mutex_);
            queue_.clear();
            running_ = false;
            return;
        }
    }
}

QString SpeechQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_;
}

bool SpeechQueue::workerRunning() const {
    std::lock_guard lock(mutex_);
    return running_;
}

void SpeechQueue::waitIdle() {
    std::jthread worker;
    {
        std::lock_guard lock(mutex_);
        if (!running_)
            return;
        worker = std::move(worker_);
    }
    worker.join();
}
