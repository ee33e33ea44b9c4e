#pragma once
// Phase looks: the background, digit colour and note of each timing phase, the background flash, the
// background style and the separator-width check.
//
// Usage (the main window owns one PhaseLooks and implements PhaseLookHost):
//     looks::PhaseLooks looks(settingsFile, *this);
//     EnterPhase's looks    -> looks.EnterPhase(p, q);       // the engine, after the phase's sound
//     ApplyPhaseLooks()     -> looks.ApplyPhaseLooks(p);     // clear, reset, settings load (phase "0")
//     Timer2Timer()         -> looks.Timer2Timer();          // the 250 ms flash timer's timeout
//     ApplyWindowMode(): looks.CheckColonWidth(); ...; looks.ApplyBackgroundStyle();  // last step
// Every setting is read from js.ini when it is applied, so a hand edit counts at the next phase.
// A picture that exists but cannot be decoded shows the gradient instead; the user is told once per
// settings load in a balloon, and the rest of the phase entry goes on.
#include <QString>

#include "display/looks/look_keys.h"
#include "display/looks/phase_flash.h"
#include "display/looks/phase_look_host.h"
#include "engine/command_texts.h"

class SettingsFile;

namespace looks {

class PhaseLooks {
  public:
    PhaseLooks(SettingsFile& settings, PhaseLookHost& host);

    // The looks of phase p entered from q (PreviousPhase): look and flash except for phase "0", then the
    // note outside time-only mode. Sound and the overtime stop are the engine's.
    void EnterPhase(QChar p, QChar q);
    // Digit colour (and the colour key that must differ from it), then the picture or the gradient.
    void ApplyPhaseLooks(QChar p);
    // Starts the flash of phase p when it asks for one and neither p nor q uses a picture.
    void StartPhaseFlash(QChar p, QChar q);
    void Timer2Timer();
    // Direction and picture style from [BK]; call once per settings load. Also begins a new settings
    // load for the bad-picture notice.
    void ApplyBackgroundStyle();
    // On the start-up load only, with separator blinking on: a font whose blank and colon differ in width
    // turns blinking off and stores that, with a balloon when [SYSTEM] Hint is on (the hints themselves are
    // switched later in that load). May throw SettingsWriteError when js.ini cannot be written; blinking
    // is off for this run by then.
    void CheckColonWidth();

    const PhaseFlash& flash() const { return flash_; }

    static constexpr const char* kHintHeader = command_text::kMessageCaption;
    static constexpr const char* kColonHintHeader = QT_TRANSLATE_NOOP("Tickora", "Quenby提示：");
    static constexpr const char* kColonHintText =
        QT_TRANSLATE_NOOP("Tickora", "您所选择的字体,其空格与冒号的宽度不相等，已取消分隔符闪动！");
    static constexpr int kColonHintMs = 4500;
    static constexpr const char* kBadPictureText = QT_TRANSLATE_NOOP("Tickora", "无法读取背景图片，已改用渐变背景：");
    static constexpr int kBadPictureHintMs = 6000;

  private:
    void ShowBackground(const PhaseLook& look);
    void ReportBadPicture(const QString& path);

    SettingsFile& settings_;
    PhaseLookHost& host_;
    PhaseFlash flash_;
    bool badPictureReported_ = false;
};

}  // namespace looks
