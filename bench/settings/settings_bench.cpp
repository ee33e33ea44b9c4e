// A settings load (~300 reads of an unchanged js.ini) and a settings-dialog save (300 writes) on a full file.
#include <chrono>
#include <cstdio>

#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>
#include <algorithm>

#include "settings/settings_file.h"

namespace {

struct Key {
    QString section;
    QString key;
    QString value;
};

// Every section of a full js.ini with realistic keys: nine stages and 100 marquee messages.
QList<Key> FullCatalogue() {
    QList<Key> keys;
    auto add = [&](const QString& s, const QString& k, const QString& v) { keys.append({s, k, v}); };
    for (const char* k : {"jsMode",
                          "ShowMode",
                          "CanotBemini",
                          "TransparentWhenOnlyTime",
                          "Hint",
                          "ConnPPT",
                          "AutoClosePPT",
                          "2Desktop",
                          "AutoClosePPTSecs",
                          "AutoClosePPTHintSecs",
                          "AutoChangeSegbyFilename",
                          "EndShowDetail",
                          "RemainTime",
                          "SoundMode_st",
                          "SoundMode_a",
                          "SoundMode_djs",
                          "SoundMode_over",
                          "SoundMode_pause",
                          "SoundMode_stop",
                          "Group",
                          "AutoAdjust",
                          "OverTimeMode",
                          "Log",
                          "Transparent",
                          "AddZero",
                          "Width",
                          "Height",
                          "Left_user",
                          "Top_user",
                          "Left",
                          "Top",
                          "Hotkey",
                          "MarqueeID",
                          "LCD",
                          "Mute",
                          "ShowButtons"})
        add("SYSTEM", k, "1");
    add("SYSTEM", "hint_closeppt1", "");
    add("SYSTEM", "hint_closeppt2", QStringLiteral("秒后将自动关闭PPT播放"));
    add("SYSTEM", "datetimeformat", "yyyy-mm-dd hh:nn:ss");
    for (const char* stem : {"Title1Top", "Title1Left", "Title2Top", "Title2Left", "NoteTop", "NoteLeft", "GroupTop",
                             "GroupLeft", "GIFTop", "GIFleft", "MarqueeTop", "MarqueeLeft"})
        for (int m : {0, 2})
            add("SYSTEM", stem + QString::number(m), QString::number(100 + m));
    const char* fontKeys[] = {"FontSize",        "FontName",      "FontColor",  "FontStyle",
                              "Alpha",           "Blur",          "Noise",      "Spray",
                              "Angle",           "Outline",       "HorzMirror", "VertMirror",
                              "Shadow",          "ShadowAlpha",   "ShadowBlur", "ShadowColor",
                              "ShadowOffsetX",   "ShadowOffsetY", "Gradual",    "GradualStartColor",
                              "GradualEndColor", "GradualStyle",  "Texture",    "TextureMode"};
    for (const char* s : {"TIMELABEL", "Title1", "Title2", "NOTELABEL", "Group", "Marquee"})
        for (const char* k : fontKeys)
            add(s, k, "12");
    add("TIMELABEL", "Center", "1");
    add("TIMELABEL", "MaoHao", "1");
    for (const char* p : {"0", "1", "2", "3", "4", "6", "7"})
        add("TIMELABEL", QStringLiteral("TLC") + p, "255");
    for (int m : {0, 2}) {
        add("TIMELABEL", "Top" + QString::number(m), "300");
        add("TIMELABEL", "left" + QString::number(m), "40");
    }
    for (const char* s : {"Title1", "Title2"}) {
        add(s, "Caption", QStringLiteral("Quenby工作室"));
        add(s, "Center", "1");
    }
    for (const char* k : {"Text_ST", "Text_A1", "Text_A2", "Text_A3", "Text_A4", "Text_Dumiao", "Text_Over",
                          "Text_AutoStop", "Text_Stop1", "Text_Stop2"})
        add("NOTELABEL", k, QStringLiteral("实际用时"));
    add("BK", "ColorStyle", "5");
    add("BK", "ImageStyle", "3");
    add("BK", "GIFFile", "");
    for (const char* p : {"0", "1", "2", "3", "4", "6", "7"}) {
        add("BK", QStringLiteral("BKC") + p, "15780518");
        add("BK", QStringLiteral("BKC1") + p, "-16777214");
        add("BK", QStringLiteral("BKBMP") + p, "0");
        add("BK", QStringLiteral("BKF") + p, QStringLiteral("bk%1.jpg").arg(p));
    }
    for (const char* p : {"1", "2", "3", "4", "7"})
        add("FLASH", QStringLiteral("F") + p, "0");
    for (int p = 0; p <= 9; ++p)
        add("Sound", "SF" + QString::number(p), QStringLiteral("sound%1.wav").arg(p));
    for (const char* k : {"start", "pause", "stop", "focus", "hide"})
        add("Hotkey", k, "Ctrl+F5");
    for (const char* k : {"Visible", "AutoNext", "Mode", "Width", "Height", "Delay", "Step"})
        add("Marquee", k, "1");
    add("Marquee", "MarQueeCount", "100");
    for (int i = 1; i <= 100; ++i)
        add("Marquee", QString::number(i), QStringLiteral("第%1条滚动消息，欢迎各位参加本次会议‖第二行标题").arg(i));
    for (int t = 1; t <= 9; ++t) {
        const QString s = "TIME" + QString::number(t);
        for (const char* k : {"Time_M_ST", "Time_s_ST", "Time_M_A1", "Time_M_A2", "Time_M_A3", "Time_M_A4", "Time_S_A1",
                              "Time_S_A2", "Time_S_A3", "Time_S_A4", "Time_S_djs", "T1", "T2", "T3", "T4", "T6"})
            add(s, k, "5");
        add(s, "Name", QStringLiteral("阶段%1").arg(t));
    }
    return keys;
}

double Millis(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    QTemporaryDir dir;
    const QString path = dir.filePath("js.ini");
    const QList<Key> keys = FullCatalogue();
    {
        SettingsFile setup(path);
        for (const Key& k : keys)
            setup.WriteString(k.section, k.key, k.value);
    }
    const qint64 size = QFileInfo(path).size();
    std::printf("js.ini: %lld keys, %lld bytes\n", static_cast<long long>(keys.size()), static_cast<long long>(size));

    // The reads of one settings load, spread over the file; the first pass after opening parses it.
    QList<double> load, loadCold, changedSave, unchangedSave, batchSave;
    const int reads = 300;
    const qsizetype stride = keys.size() / reads + 1;
    for (int run = 0; run < 30; ++run) {
        SettingsFile settings(path);
        auto t0 = std::chrono::steady_clock::now();
        int found = 0;
        for (int i = 0; i < reads; ++i) {
            const Key& k = keys[(i * stride) % keys.size()];
            found += settings.ReadString(k.section, k.key, QString()).size();
        }
        auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < reads; ++i) {
            const Key& k = keys[(i * stride + 1) % keys.size()];
            found += settings.ReadInteger(k.section, k.key, 0);
        }
        auto t2 = std::chrono::steady_clock::now();
        loadCold.append(Millis(t1 - t0));
        load.append(Millis(t2 - t1));
        if (found == -1)
            std::printf("?");
    }

    for (int run = 0; run < 10; ++run) {
        SettingsFile settings(path);
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 300; ++i) {
            const Key& k = keys[(i * stride) % keys.size()];
            settings.WriteString(k.section, k.key, k.value + QString::number(run % 2));
        }
        auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < 300; ++i) {
            const Key& k = keys[(i * stride) % keys.size()];
            settings.WriteString(k.section, k.key, k.value + QString::number(run % 2));
        }
        auto t2 = std::chrono::steady_clock::now();
        {
            SettingsBatch batch(settings);
            for (int i = 0; i < 300; ++i) {
                const Key& k = keys[(i * stride) % keys.size()];
                settings.WriteString(k.section, k.key, k.value + QString::number(run % 2 + 2));
            }
            batch.Commit();
        }
        auto t3 = std::chrono::steady_clock::now();
        changedSave.append(Millis(t1 - t0));
        unchangedSave.append(Millis(t2 - t1));
        batchSave.append(Millis(t3 - t2));
    }
    std::printf("300 reads, file just opened (includes the parse): median %.2f ms\n", Median(loadCold));
    std::printf("300 reads, unchanged file:                        median %.2f ms (target <= 10 ms)\n", Median(load));
    std::printf("300 writes, every value changed:                  median %.2f ms (target <= 150 ms)\n",
                Median(changedSave));
    std::printf("300 writes, values as stored (nothing to write):  median %.2f ms\n", Median(unchangedSave));
    std::printf("300 writes, every value changed, in one batch:   median %.2f ms\n", Median(batchSave));
    return 0;
}
