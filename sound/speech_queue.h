#pragma once
// The spoken-word queue and its worker. Sentences are appended (behind one blank) under one lock; a
// worker thread, started on demand, takes one token at a time from the front, cuts the rest of the queue
// to its first 100 characters, and hands the token to a WordPlayer, which returns once the word is under
// way. The worker ends when the queue is empty; the check for "empty" and the append share the lock, so a
// sentence queued as the worker ends starts a new one instead of being lost. While muted, sentences are
// dropped and a worker stops before its next word, emptying the queue. Destruction asks the worker to stop
// and waits for it; the word under way finishes.
#include <QString>
#include <atomic>
#include <mutex>
#include <stop_token>
#include <thread>

// Plays one word; called on the worker thread. Unknown tokens return at once.
class WordPlayer {
  public:
    virtual ~WordPlayer() = default;
    virtual void playWord(const QString& token, std::stop_token stop) = 0;
};

class SpeechQueue {
  public:
    explicit SpeechQueue(WordPlayer& player);
    ~SpeechQueue();
    SpeechQueue(const SpeechQueue&) = delete;
    SpeechQueue& operator=(const SpeechQueue&) = delete;

    void QueueSpeech(const QString& sentence);
    void setMuted(bool muted) { muted_.store(muted); }
    bool muted() const { return muted_.load(); }

    QString pending() const;  // the queue's text as it stands
    bool workerRunning() const;
    // Blocks until the current worker has ended (tests and shutdown).
    void waitIdle();

    static constexpr int kBacklogChars = 100;

  private:
    void PlaySpeechQueue(std::stop_token stop);

    WordPlayer& player_;
    std::atomic<bool> muted_{false};
    mutable std::mutex mutex_;
    QString queue_;
    bool running_ = false;
    std::jthread worker_;
};
