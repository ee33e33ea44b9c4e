/*
 * Records each preview or setter call the settings dialog makes on its host as one text line in
 * calls, and answers the dialog's queries from public fields that a test sets beforehand. Fonts
 * live in a map seeded with a default LabelFont for six ConfigLabel values, so labelFont gives a
 * value for those and nullopt for any other. setLabelFont both stores and logs, so a later read
 * sees the change. Tests clear calls before an action and then compare it whole or filter it, as
 * the marquee tests do with the "marquee " prefix.
 */
#pragma once
// A main window for the settings dialog that records what the dialog asked of it.
#include <QString>
#include <QStringList>
#include <map>

#include "dialog/config_host.h"

// Base: ConfigHost, or an interface built on it (the settings command's host).
template <class Base>
class RecordingConfigHost : public Base {
  public:
    // Seeding each label up front means a dialog that reads a font before setting it gets a
    // default LabelFont rather than nullopt.
    RecordingConfigHost() {
        for (ConfigLabel l : {ConfigLabel::Title1, ConfigLabel::Title2, ConfigLabel::Time, ConfigLabel::Note,
                              ConfigLabel::Group, ConfigLabel::Marquee})
            fonts[l] = LabelFont{};
    }

    bool stayOnTop() const override { return onTop; }
    bool fullScreen() const override { return full; }
    int currentStage() const override { return stage; }

    void previewTitle(int title, const QString& text) override {
        Log(QStringLiteral("title%1 %2").arg(title).arg(text));
    }
    void centreTitle(int title) override { Log(QStringLiteral("centre%1").arg(title)); }
    void previewTimeColour(ColorValue colour) override { Log(QStringLiteral("time colour %1").arg(colour)); }
    void previewGradient(ColorValue start, ColorValue stop) override {
        Log(QStringLiteral("gradient %1 %2").arg(start).arg(stop));
    }
    void previewColorStyle(int style) override { Log(QStringLiteral("color style %1").arg(style)); }
    void previewImageStyle(int style) override { Log(QStringLiteral("image style %1").arg(style)); }
    void previewOpacity(int transparent) override { Log(QStringLiteral("opacity %1").arg(transparent)); }
    void stopTick() override { Log(QStringLiteral("stop tick")); }
    void previewDateTime(const QString& pattern) override { Log(QStringLiteral("date time %1").arg(pattern)); }

    std::optional<LabelFont> labelFont(ConfigLabel label) const override {
        auto it = fonts.find(label);
        if (it == fonts.end())
            return std::nullopt;
        return it->second;
    }
    void setLabelFont(ConfigLabel label, const LabelFont& font) override {
        fonts[label] = font;
        // Only the label's integer value and the font's family are logged, so a test can see which
        // label changed but not the other font fields.
        Log(QStringLiteral("font %1 %2").arg(int(label)).arg(font.font.family()));
    }
    void setNoteText(const QString& text) override { Log(QStringLiteral("note %1").arg(text)); }
    void setMarqueeCount(int count) override { Log(QStringLiteral("marquee count %1").arg(count)); }
    // The bool reaches the log as a number, so hiding the marquee logs "marquee visible 0", as the
    // marquee page test expects.
    void previewMarqueeVisible(bool visible) override { Log(QStringLiteral("marquee visible %1").arg(visible)); }
    void previewMarqueeMode(int mode) override { Log(QStringLiteral("marquee mode %1").arg(mode)); }
    void previewMarqueeSize(int width, int height) override {
        Log(QStringLiteral("marquee size %1 %2").arg(width).arg(height));
    }
    void previewMarqueeDelay(int ms) override { Log(QStringLiteral("marquee delay %1").arg(ms)); }
    void previewMarqueeStep(int pixels) override { Log(QStringLiteral("marquee step %1").arg(pixels)); }

    void previewSoundFile(int tag, const QString& fieldText) override {
        Log(QStringLiteral("play %1 %2").arg(tag).arg(fieldText));
    }
    void speakSample(int sample, bool elapsed) override {
        // The flag becomes a word, e.g. speakSample(3, true) logs "speak 3 elapsed".
        Log(QStringLiteral("speak %1 %2").arg(sample).arg(elapsed ? "elapsed" : "remaining"));
    }

    // Lines are appended in call order and never trimmed, so a test that checks one action clears
    // calls first.
    void Log(const QString& line) { calls << line; }

    bool onTop = false;
    bool full = false;
    // currentStage reports stage 1 until a test changes this field.
    int stage = 1;
    std::map<ConfigLabel, LabelFont> fonts;
    QStringList calls;
};

using FakeConfigHost = RecordingConfigHost<ConfigHost>;
