#include "sound/sound_file_decoder.h"

#include <QAudioDecoder>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <mutex>
#include <vector>

#include "sound/audio_stream.h"
#include "sound/fluid_synth_library.h"
#include "sound/wav_parser.h"

namespace sound_files {
namespace {

constexpr int kRate = 44100;
constexpr qint64 kMaxWavBytes = 256LL * 1024 * 1024;
constexpr int kDecodeTimeoutMs = 30000;

struct Entry {
    qint64 size = -1;
    QDateTime modified;
    DecodedSound sound;
};

std::mutex cacheMutex;
QHash<QString, Entry>& Cache() {
    static QHash<QString, Entry> cache;
    return cache;
}

bool Fresh(const Entry& entry, const QFileInfo& info) {
    return entry.size == info.size() && entry.modified == info.lastModified();
}

void Store(const QFileInfo& info, DecodedSound sound) {
    std::lock_guard lock(cacheMutex);
    Cache().insert(info.absoluteFilePath(), Entry{info.size(), info.lastModified(), std::move(sound)});
}

DecodedSound Share(PcmSound sound) {
    if (sound.isEmpty())
        return nullptr;
    return std::make_shared<const PcmSound>(std::move(sound));
}

PcmSound Limit(PcmSound sound) {
    const qint64 maxBytes = qint64(kMaxSeconds) * sound.sampleRate * sound.channels * 2;
    if (sound.samples.size() > maxBytes)
        sound.samples.truncate(maxBytes);
    return sound;
}

// One QAudioDecoder run on the audio thread; deletes itself when done.
class DecoderRun : public QObject {
  public:
    DecoderRun(const QString& path, std::function<void(PcmSound)> done) : done_(std::move(done)) {
        QAudioFormat want;
        want.setSampleRate(kRate);
        want.setChannelCount(2);
        want.setSampleFormat(QAudioFormat::Int16);
        decoder_.setAudioFormat(want);
        decoder_.setSource(QUrl::fromLocalFile(path));
        connect(&decoder_, &QAudioDecoder::bufferReady, this, &DecoderRun::take);
        connect(&decoder_, &QAudioDecoder::finished, this, [this] { finish(true); });
        connect(&decoder_, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this,
                [this](QAudioDecoder::Error) { finish(false); });
        timeout_.setSingleShot(true);
        connect(&timeout_, &QTimer::timeout, this, [this] { finish(!sound_.isEmpty()); });
    }
    void start() {
        if (!decoder_.isSupported()) {
            finish(false);
            return;
        }
        timeout_.start(kDecodeTimeoutMs);
        decoder_.start();
    }

  private:
    void take() {
        while (decoder_.bufferAvailable()) {
            const QAudioBuffer buffer = decoder_.read();
            if (!buffer.isValid() || done_ == nullptr)
                continue;
            const QAudioFormat format = buffer.format();
            SampleEncoding encoding;
            switch (format.sampleFormat()) {
                case QAudioFormat::UInt8:
                    encoding = SampleEncoding::UInt8;
                    break;
                case QAudioFormat::Int16:
                    encoding = SampleEncoding::Int16;
                    break;
                case QAudioFormat::Int32:
                    encoding = SampleEncoding::Int32;
                    break;
                case QAudioFormat::Float:
                    encoding = SampleEncoding::Float32;
                    break;
                default:
                    continue;
            }
            if (format.channelCount() <= 0 || format.sampleRate() <= 0)
                continue;
            PcmSound piece{
                format.sampleRate(), format.channelCount(),
                ToInt16(QByteArrayView(buffer.constData<char>(), buffer.byteCount()), encoding, format.channelCount())};
            piece = Convert(piece, kRate, 2);
            sound_.sampleRate = kRate;
            sound_.channels = 2;
            sound_.samples += piece.samples;
            if (sound_.samples.size() > qint64(kMaxSeconds) * kRate * 4) {
                finish(true);
                return;
            }
        }
    }
    void finish(bool ok) {
        if (done_ == nullptr)
            return;
        auto done = std::move(done_);
        done_ = nullptr;
        timeout_.stop();
        decoder_.stop();
        done(ok ? Limit(std::move(sound_)) : PcmSound{});
        deleteLater();
    }

    QAudioDecoder decoder_;
    QTimer timeout_;
    PcmSound sound_;
    std::function<void(PcmSound)> done_;
};

bool IsMidi(const QFileInfo& info) {
    const QString suffix = info.suffix().toLower();
    return suffix == u"mid" || suffix == u"midi";
}
bool IsWav(const QFileInfo& info) {
    return info.suffix().toLower() == u"wav";
}

void Silence(int, const char*, void*) {}

void StartDecoder(const QFileInfo& info, std::function<void(DecodedSound)> done) {
    QMetaObject::invokeMethod(AudioContext(), [info, done = std::move(done)] {
        auto* run = new DecoderRun(info.absoluteFilePath(), [info, done](PcmSound pcm) {
            DecodedSound decoded = Share(std::move(pcm));
            Store(info, decoded);
            done(decoded);
        });
        run->start();
    });
}

}  // namespace

QString SoundFontPath() {
    static const char* const candidates[] = {
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/sounds/sf2/default-GM.sf2",
    };
    for (const char* candidate : candidates) {
        if (QFileInfo(QString::fromLatin1(candidate)).isReadable())
            return QString::fromLatin1(candidate);
    }
    return {};
}

PcmSound RenderMidi(const QString& path) {
    const QString font = SoundFontPath();
    const QByteArray file = QFile::encodeName(path);
    const FluidSynthLibrary* fl = font.isEmpty() ? nullptr : FluidSynthLibrary::Get();
    if (fl == nullptr || !fl->is_midifile(file.constData()))
        return {};
    static std::once_flag quiet;
    std::call_once(quiet, [fl] {
        for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
            fl->set_log_function(level, Silence, nullptr);
    });
    fluid_settings_t* settings = fl->new_settings();
    fl->settings_setnum(settings, "synth.sample-rate", kRate);
    fl->settings_setstr(settings, "player.timing-source", "sample");
    fl->settings_setint(settings, "synth.lock-memory", 0);
    fluid_synth_t* synth = fl->new_synth(settings);
    PcmSound sound{kRate, 2, {}};
    if (synth != nullptr && fl->synth_sfload(synth, QFile::encodeName(font).constData(), 1) != FLUID_FAILED) {
        fluid_player_t* player = fl->new_player(synth);
        if (player != nullptr && fl->player_add(player, file.constData()) == FLUID_OK &&
            fl->player_play(player) == FLUID_OK) {
            constexpr int kBlock = 1024;
            std::vector<int16_t> block(kBlock * 2);
            const qint64 maxBlocks = qint64(kMaxSeconds) * kRate / kBlock;
            for (qint64 i = 0; i < maxBlocks && fl->player_get_status(player) == FLUID_PLAYER_PLAYING; ++i) {
                fl->synth_write_s16(synth, kBlock, block.data(), 0, 2, block.data(), 1, 2);
                sound.samples.append(reinterpret_cast<const char*>(block.data()), qsizetype(block.size() * 2));
            }
            // Let the last notes ring out briefly.
            for (int i = 0; i < kRate / 4 / kBlock; ++i) {
                fl->synth_write_s16(synth, kBlock, block.data(), 0, 2, block.data(), 1, 2);
                sound.samples.append(reinterpret_cast<const char*>(block.data()), qsizetype(block.size() * 2));
            }
        }
        if (player != nullptr) {
            fl->player_stop(player);
            fl->delete_player(player);
        }
    }
    if (synth != nullptr)
        fl->delete_synth(synth);
    fl->delete_settings(settings);
    return sound;
}

DecodedSound Cached(const QString& path) {
    const QFileInfo info(path);
    std::lock_guard lock(cacheMutex);
    auto it = Cache().constFind(info.absoluteFilePath());
    if (it == Cache().cend() || !Fresh(*it, info))
        return nullptr;
    return it->sound;
}

void DecodeAsync(const QString& path, std::function<void(DecodedSound)> done) {
    const QFileInfo info(path);
    {
        std::lock_guard lock(cacheMutex);
        auto it = Cache().constFind(info.absoluteFilePath());
        if (it != Cache().cend() && Fresh(*it, info)) {
            DecodedSound sound = it->sound;
            done(std::move(sound));
            return;
        }
    }
    if (!info.isFile() || !info.isReadable()) {
        done(nullptr);
        return;
    }
    if (IsMidi(info) || IsWav(info)) {
        QThreadPool::globalInstance()->start([info, done = std::move(done)] {
            PcmSound sound;
            if (IsMidi(info)) {
                sound = RenderMidi(info.absoluteFilePath());
            } else if (info.size() <= kMaxWavBytes) {
                QFile file(info.absoluteFilePath());
                if (file.open(QIODevice::ReadOnly)) {
                    if (auto parsed = ParseWav(file.readAll()))
                        sound = Limit(std::move(*parsed));
                }
            }
            DecodedSound shared = Share(std::move(sound));
            // A WAV the parser refuses (other codecs) is left to the general decoder.
            if (!shared && IsWav(info)) {
                StartDecoder(info, done);
                return;
            }
            Store(info, shared);
            done(shared);
        });
        return;
    }
    StartDecoder(info, std::move(done));
}

}  // namespace sound_files
