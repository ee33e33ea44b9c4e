// The settings dialog on a full js.ini: opening (create + fill every control and the stage page) and OK
// (the stage and every setting in one atomic write). Prints medians of wall time, offscreen.
#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "dialog/unt_Config.h"
#include "settings/key_catalogue.h"
#include "settings/settings_file.h"

namespace {

// Every key the dialog shows, the nine stages and 100 marquee messages.
void FillFullFile(SettingsFile& settings) {
    SettingsBatch batch(settings);
    for (const keys::Spec& row : keys::All()) {
        if (row.control == nullptr || row.shape != keys::Shape::Single || row.dialogDefault == nullptr)
            continue;
        settings.WriteString(QString::fromLatin1(row.section), QString::fromLatin1(row.key),
                             QString::fromUtf8(row.dialogDefault));
    }
    for (const char* stem : {"BKC", "BKC1", "BKBMP", "BKF"}) {
        for (const char* p : {"0", "1", "2", "3", "4", "6", "7"})
            settings.WriteString(QStringLiteral("BK"), QString::fromLatin1(stem) + p, QStringLiteral("1"));
    }
    for (int t = 1; t <= 9; ++t) {
        const QString s = QStringLiteral("TIME%1").arg(t);
        for (const char* k :
             {"Time_M_ST", "Time_s_ST", "Time_M_A1", "Time_M_A2", "Time_S_A1", "Time_S_A2", "Time_S_djs"})
            settings.WriteInteger(s, QString::fromLatin1(k), 5 + t);
        settings.WriteString(s, QStringLiteral("Name"), QStringLiteral("阶段%1").arg(t));
    }
    settings.WriteInteger(QStringLiteral("Marquee"), QStringLiteral("MarQueeCount"), 100);
    for (int i = 1; i <= 100; ++i)
        settings.WriteString(QStringLiteral("Marquee"), QString::number(i),
                             QStringLiteral("第%1条滚动消息，欢迎各位参加本次会议‖第二行标题").arg(i));
    batch.Commit();
}

class QuietHost : public ConfigHost {
  public:
    bool stayOnTop() const override { return false; }
    bool fullScreen() const override { return false; }
    int currentStage() const override { return 1; }
    void previewTitle(int, const QString&) override {}
    void centreTitle(int) override {}
    void previewTimeColour(ColorValue) override {}
    void previewGradient(ColorValue, ColorValue) override {}
    void previewColorStyle(int) override {}
    void previewImageStyle(int) override {}
    void previewOpacity(int) override {}
    void stopTick() override {}
    void previewDateTime(const QString&) override {}
    std::optional<LabelFont> labelFont(ConfigLabel) const override { return font; }
    void setLabelFont(ConfigLabel, const LabelFont&) override {}
    void setNoteText(const QString&) override {}
    void setMarqueeCount(int) override {}
    void previewMarqueeVisible(bool) override {}
    void previewMarqueeMode(int) override {}
    void previewMarqueeSize(int, int) override {}
    void previewMarqueeDelay(int) override {}
    void previewMarqueeStep(int) override {}
    void previewSoundFile(int, const QString&) override {}
    void speakSample(int, bool) override {}
    LabelFont font;
};

double Millis(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("js.ini"));
    SettingsFile settings(path);
    FillFullFile(settings);
    QuietHost host;

    std::vector<double> open, ok;
    for (int run = 0; run < 15; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        Tfrm_Config dialog(settings, host, nullptr, DialogHooks{});
        const auto t1 = std::chrono::steady_clock::now();
        // Something to write: the file must be replaced on every run.
        settings.WriteInteger(QStringLiteral("SYSTEM"), QStringLiteral("Width"), 100 + run);
        const auto t2 = std::chrono::steady_clock::now();
        dialog.btnokClick();
        const auto t3 = std::chrono::steady_clock::now();
        if (dialog.result() != QDialog::Accepted)
            std::printf("OK was refused\n");
        open.push_back(Millis(t1 - t0));
        ok.push_back(Millis(t3 - t2));
    }
    std::printf("open the dialog on a full js.ini (create + fill): median %.1f ms (target <= 150 ms)\n", Median(open));
    std::printf("OK (stage + every setting, one atomic write):     median %.1f ms (target <= 30 ms)\n", Median(ok));
    std::printf("the settings load after closing: see bench_settings (300 reads) and the window's own bench\n");
    return 0;
}
