// The settings load that follows every closing of the settings dialog (ApplySettings) on the real main
// window over a full js.ini, offscreen. Prints medians of wall time: once with the file as the window's
// own settings object left it (the dialog wrote through it), once with the file replaced from outside
// before each load (a hand edit: the whole file is parsed again).
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/main.h"
#include "engine/clock.h"
#include "settings/key_catalogue.h"
#include "settings/label_font.h"
#include "settings/settings_file.h"

namespace {

QString DefaultOf(const keys::Spec& row) {
    return QString::fromUtf8(row.mainDefault ? row.mainDefault : row.dialogDefault ? row.dialogDefault : "");
}

// Every key of the table, nine stages with all alarms, 100 marquee messages and shadowed label fonts.
void FillFullFile(SettingsFile& settings) {
    SettingsBatch batch(settings);
    for (const keys::Spec& row : keys::All()) {
        const QString key = QString::fromLatin1(row.writtenName());
        switch (row.shape) {
            case keys::Shape::Single:
                settings.WriteString(QString::fromLatin1(row.section), key, DefaultOf(row));
                break;
            case keys::Shape::Family:
                for (const char* s = row.suffixes; *s; ++s)
                    settings.WriteString(QString::fromLatin1(row.section), key + QChar::fromLatin1(*s), DefaultOf(row));
                break;
            default:
                break;
        }
    }
    for (int t = 1; t <= 9; ++t) {
        const QString s = QStringLiteral("TIME%1").arg(t);
        settings.WriteInteger(s, QStringLiteral("Time_M_ST"), 10 + t);
        settings.WriteInteger(s, QStringLiteral("Time_s_ST"), 30);
        for (int a = 1; a <= 4; ++a) {
            settings.WriteBool(s, QStringLiteral("T%1").arg(a), true);
            settings.WriteInteger(s, QStringLiteral("Time_M_A%1").arg(a), 2 * a);
            settings.WriteInteger(s, QStringLiteral("Time_S_A%1").arg(a), 10);
        }
        settings.WriteBool(s, QStringLiteral("T6"), true);
        settings.WriteInteger(s, QStringLiteral("Time_S_djs"), 10);
        settings.WriteString(s, QStringLiteral("Name"), QStringLiteral("阶段%1").arg(t));
    }
    settings.WriteInteger(QStringLiteral("Marquee"), QStringLiteral("MarQueeCount"), 100);
    for (int i = 1; i <= 100; ++i)
        settings.WriteString(QStringLiteral("Marquee"), QString::number(i),
                             QStringLiteral("第%1条滚动消息，欢迎各位参加本次会议‖第二行标题").arg(i));
    for (const char* section : {"Title1", "Title2", "TimeLabel", "NoteLabel", "Group", "Marquee"}) {
        LabelFont f;
        f.font.setFamily(QStringLiteral("DejaVu Sans"));
        f.font.setPointSize(section == QLatin1String("TimeLabel") ? 200 : 48);
        f.effect.shadow = true;
        SaveLabelFont(settings, f, QString::fromLatin1(section));
    }
    batch.Commit();
}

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
    // The program folder of this run only.
    QTemporaryDir home;
    qputenv("TICKORA_HOME", QFile::encodeName(home.path() + u'/'));
    const QString path = home.filePath(QStringLiteral("js.ini"));
    {
        SettingsFile settings(path);
        FillFullFile(settings);
    }
    Tfrmmain::setDefaultMessageHook([](QMessageBox::Icon, const QString&, const QString& text) {
        std::printf("message: %s\n", qPrintable(text));
        return QMessageBox::Ok;
    });
    SystemClock clock;
    Tfrmmain window(clock);
    window.show();
    QApplication::processEvents();

    SettingsFile outside(path);
    std::vector<double> same, edited;
    for (int run = 0; run < 31; ++run) {
        auto t0 = std::chrono::steady_clock::now();
        window.ApplySettings();
        same.push_back(Millis(std::chrono::steady_clock::now() - t0));
        QApplication::processEvents();

        outside.WriteInteger(QStringLiteral("SYSTEM"), QStringLiteral("Width"), 800 + run);
        t0 = std::chrono::steady_clock::now();
        window.ApplySettings();
        edited.push_back(Millis(std::chrono::steady_clock::now() - t0));
        QApplication::processEvents();
    }
    std::printf("ApplySettings on a full js.ini, unchanged file:      median %.2f ms, max %.2f ms (target <= 10 ms)\n",
                Median(same), *std::max_element(same.begin(), same.end()));
    std::printf("ApplySettings on a full js.ini, replaced each time:  median %.2f ms, max %.2f ms (target <= 10 ms)\n",
                Median(edited), *std::max_element(edited.begin(), edited.end()));
    Tfrmmain::setDefaultMessageHook({});
    return 0;
}
