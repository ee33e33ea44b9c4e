#include "display/looks/phase_looks.h"

#include <QDir>
#include <QFileInfo>

#include "display/looks/background_style.h"
#include "display/looks/look_keys.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"
#include "settings/text_helpers.h"
#include "settings/timing_codes.h"

namespace looks {
namespace {

// The window colour of a keyed-out background: never the digits' colour.
ColorValue KeyColourFor(ColorValue digits) {
    return ValueFromColor(ColorFromValue(digits)) ^ 0xFFFFFF;
}

}  // namespace

PhaseLooks::PhaseLooks(SettingsFile& settings, PhaseLookHost& host) : settings_(settings), host_(host), flash_(host) {}

void PhaseLooks::EnterPhase(QChar p, QChar q) {
    // Phase "0" keeps the look that clearing, reset or the settings load applied.
    if (p != phase::kStandard) {
        ApplyPhaseLooks(p);
        StartPhaseFlash(p, q);
    }
    if (!host_.timeOnlyMode()) {
        if (const auto key = NoteKeyFor(p))
            host_.setNote(ReadNote(settings_, *key));
    }
}

void PhaseLooks::ApplyPhaseLooks(QChar p) {
    const PhaseLook look = ReadPhaseLook(settings_, p);
    host_.setDigitColour(look.timeColour);
    if (host_.usesColourKey())
        host_.setColourKey(KeyColourFor(look.timeColour));
    ShowBackground(look);
    if (!host_.timeOnlyMode())
        host_.repaintButtons();
}

void PhaseLooks::ShowBackground(const PhaseLook& look) {
    QString undecodable;
    if (look.picture) {
        const QString path = ResolveFileName(look.pictureFile, ProgramDir());
        // A folder (also what an empty name resolves to) is no picture.
        if (QFileInfo(path).isFile()) {
            if (host_.showPicture(path))
                return;
            undecodable = path;
        }
    }
    host_.showGradient(look.start, look.stop);
    if (!undecodable.isEmpty())
        ReportBadPicture(undecodable);
}

void PhaseLooks::ReportBadPicture(const QString& path) {
    if (badPictureReported_)
        return;
    badPictureReported_ = true;
    host_.showBalloon(command_text::Shown(kHintHeader),
                      command_text::Shown(kBadPictureText) + QDir::toNativeSeparators(path), kBadPictureHintMs);
}

void PhaseLooks::StartPhaseFlash(QChar p, QChar q) {
    const FlashLook entered = ReadFlashLook(settings_, p);
    if (!entered.flash)
        return;
    const FlashLook left = ReadFlashLook(settings_, q);
    // Only the flags count, not whether the pictures exist.
    if (entered.picture || left.picture)
        return;
    flash_.Start({left.start, left.stop, entered.start, entered.stop});
}

void PhaseLooks::Timer2Timer() {
    flash_.Tick();
}

void PhaseLooks::ApplyBackgroundStyle() {
    badPictureReported_ = false;
    const BackgroundStyle style = ReadBackgroundStyle(settings_);
    if (style.direction)
        host_.setGradientDirection(*style.direction);
    if (style.imageStyle)
        host_.setImageStyle(*style.imageStyle);
}

void PhaseLooks::CheckColonWidth() {
    if (!host_.startingUp() || !host_.colonBlinking())
        return;
    const int blank = host_.timeTextWidth(QStringLiteral(" "));
    const int colon = host_.timeTextWidth(QStringLiteral(":"));
    if (blank == colon)
        return;
    host_.setColonBlinking(false);
    keys::Write(settings_, keys::timelabel::MaoHao, false);
    if (ReadHintsOn(settings_)) {
        host_.showBalloon(command_text::Shown(kColonHintHeader), command_text::Shown(kColonHintText), kColonHintMs);
    }
}

}  // namespace looks
