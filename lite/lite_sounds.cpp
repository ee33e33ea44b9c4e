#include "lite/lite_sounds.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "settings/key_catalogue.h"
#include "settings/settings_file.h"
#include "settings/text_helpers.h"
#include "settings/timing_codes.h"
#include "sound/playlist_player.h"
#include "sound/sound_host.h"

namespace {

constexpr char16_t kFirstListed = u'0';
constexpr char16_t kLastListed = u'7';

QString SoundPath(const SettingsFile& settings, QChar code) {
    const QString name = keys::Read(settings, keys::At(keys::sound::SF, code));
    if (name.isEmpty())
        return {};
    const QString path = ResolveFileName(name, ProgramDir());
    return QFileInfo(path).isFile() ? path : QString();
}

}  // namespace

LiteSounds::LiteSounds(SettingsFile& settings, PlaylistPlayer& player, SoundHost& host)
    : settings_(settings), player_(player), host_(host) {}

QString LiteSounds::DeviceErrorText() {
    return QCoreApplication::translate("Tickora", "声音播放功能出错！ 但您可以在无声的状态下继续运行本程序！");
}

void LiteSounds::RebuildPlayerList() {
    ready_ = false;
    player_.clear();
    for (char16_t code = kFirstListed; code <= kLastListed; ++code) {
        const QString path = SoundPath(settings_, QChar(code));
        if (!path.isEmpty())
            player_.add(path);
    }
    if (player_.count() == 0)
        return;
    player_.setSelectedIndex(0);
    if (player_.open())
        ready_ = true;
    else
        host_.showWarning(DeviceErrorText());
}

void LiteSounds::PhaseSound(QChar phase) {
    if (muted_ || !ready_)
        return;
    const QString path = SoundPath(settings_, phase);
    if (!path.isEmpty())
        PlayOnly(path);
}

void LiteSounds::PlayStartSound(const QString& file) {
    if (!muted_)
        PlayOnly(file);
}

void LiteSounds::PreviewFile(const QString& file) {
    bool opened = false;
    try {
        player_.clear();
        player_.add(file);
        player_.setSelectedIndex(0);
        opened = player_.open();
        if (opened)
            player_.play();
    } catch (...) {
        opened = false;
    }
    if (!opened)
        host_.showWarning(DeviceErrorText());
}

void LiteSounds::PlayOnly(const QString& file) {
    try {
        player_.clear();
        player_.add(file);
        player_.setSelectedIndex(0);
        if (player_.open())
            player_.play();
    } catch (...) {
        // A sound never stops the count.
    }
}

void LiteSounds::LoadMute() {
    muted_ = keys::Read(settings_, keys::sys::Mute);
}

void LiteSounds::N_muteClick() {
    muted_ = !muted_;
    keys::Write(settings_, keys::sys::Mute, muted_);
}
