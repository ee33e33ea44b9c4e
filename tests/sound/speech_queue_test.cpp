#include "sound/speech_queue.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <condition_variable>
#include <mutex>

namespace {

// Records every word; can hold the worker inside a word until released or asked to stop.
class RecordingWords : public WordPlayer {
  public:
    void playWord(const QString& token, std::stop_token stop) override {
        std::unique_lock lock(mutex_);
        played_ << token;
        changed_.notify_all();
        if (hold_) {
            std::stop_callback wake(stop, [this] {
                std::lock_guard inner(mutex_);
                changed_.notify_all();
            });
            changed_.wait(lock, [&] { return !hold_ || stop.stop_requested(); });
        }
    }
    void hold() {
        std::lock_guard lock(mutex_);
        hold_ = true;
    }
    void release() {
        std::lock_guard lock(mutex_);
        hold_ = false;
        changed_.notify_all();
    }
    void waitForWords(int n) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return played_.size() >= n; });
    }
    QStringList played() const {
        std::lock_guard lock(mutex_);
        return played_;
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    QStringList played_;
    bool hold_ = false;
};

TEST(SpeechQueue, SpeaksEverySentenceInOrder) {
    RecordingWords words;
    SpeechQueue queue(words);
    queue.QueueSpeech(u"Remain T1 min T40 sec"_qs);
    queue.QueueSpeech(u"pause"_qs);
    queue.waitIdle();
    EXPECT_EQ(words.played(), (QStringList{u"Remain"_qs, u"T1"_qs, u"min"_qs, u"T40"_qs, u"sec"_qs, u"pause"_qs}));
    EXPECT_FALSE(queue.workerRunning());
    EXPECT_TRUE(queue.pending().isEmpty());
}

TEST(SpeechQueue, KeepsAtMostHundredCharactersBehindTheCurrentWord) {
    RecordingWords words;
    SpeechQueue queue(words);
    words.hold();
    queue.QueueSpeech(u"first"_qs);
    words.waitForWords(1);
    QStringList backlog;
    for (int i = 100; i < 160; ++i)
        backlog << u"T"_qs + QString::number(i);  // 5 characters each with the blank
    queue.QueueSpeech(backlog.join(u' '));
    words.release();
    queue.waitIdle();
    // " T100 T101 ..." : the blank before T100 is the empty word; 100 characters behind it hold 20 words.
    EXPECT_EQ(words.played(), QStringList{u"first"_qs} + backlog.mid(0, 20));
}

TEST(SpeechQueue, CutNeverLeavesHalfAWord) {
    RecordingWords words;
    SpeechQueue queue(words);
    words.hold();
    queue.QueueSpeech(u"first"_qs);
    words.waitForWords(1);
    // "Tnn " is four characters: the 100th falls inside the 25th word... after 24.75 words.
    QString text = u"x"_qs;  // shifts every boundary by two
    for (int i = 10; i < 60; ++i)
        text += u" T"_qs + QString::number(i);
    queue.QueueSpeech(text);
    words.release();
    queue.waitIdle();
    const QStringList played = words.played();
    for (const QString& w : played.mid(1))
        EXPECT_TRUE(w == u"x" || w.size() == 3) << w.toStdString();
    EXPECT_EQ(played.size(), 1 + 1 + 24);
}

TEST(SpeechQueue, MuteDropsSentencesAndStopsAWorkerBeforeItsNextWord) {
    RecordingWords words;
    SpeechQueue queue(words);
    queue.setMuted(true);
    queue.QueueSpeech(u"Start pzr"_qs);
    queue.waitIdle();
    EXPECT_TRUE(words.played().isEmpty());
    EXPECT_TRUE(queue.pending().isEmpty());

    queue.setMuted(false);
    words.hold();
    queue.QueueSpeech(u"Stop realused T4 minute quenby"_qs);
    words.waitForWords(1);
    queue.setMuted(true);
    words.release();
    queue.waitIdle();
    EXPECT_EQ(words.played(), QStringList{u"Stop"_qs});
    EXPECT_TRUE(queue.pending().isEmpty());
}

TEST(SpeechQueue, DestructionStopsTheWorkerAfterTheCurrentWord) {
    RecordingWords words;
    {
        SpeechQueue queue(words);
        words.hold();  // the word under way only ends when the stop is requested
        queue.QueueSpeech(u"Timeisup pzr T1 T2 T3"_qs);
        words.waitForWords(1);
    }
    EXPECT_EQ(words.played(), QStringList{u"Timeisup"_qs});
}

TEST(SpeechQueue, SentenceQueuedAsTheWorkerEndsIsNotLost) {
    RecordingWords words;
    SpeechQueue queue(words);
    QStringList expected;
    for (int i = 0; i < 3000; ++i) {
        const QString word = u"w"_qs + QString::number(i);
        expected << word;
        queue.QueueSpeech(word);
        if (i % 3 == 0)
            queue.waitIdle();  // next sentence lands while that worker winds down or after
    }
    queue.waitIdle();
    EXPECT_EQ(words.played(), expected);
}

}  // namespace
