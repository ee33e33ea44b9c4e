// The time label's cost: one full render of a 300-point "88:88" with every effect on, and a repaint
// from the cache, both on a 1920 x 1080 face. Prints median thread CPU times; `--save DIR` also writes PNGs.
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QPainter>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "display/aa_label.h"
#include "display/gradient_background.h"
#include "display/text_effect_renderer.h"

namespace {

QString FaceFamily() {
    for (const char* family : {"DejaVu Sans", "WenQuanYi Micro Hei"}) {
        if (QFontDatabase::hasFamily(QString::fromLatin1(family)))
            return QString::fromLatin1(family);
    }
    return QFont().family();
}

TextEffect EveryEffect() {
    QImage texture(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            texture.setPixel(x, y, qRgb(200 + x / 2, 180 + y, 60 + (x ^ y)));
    }
    TextEffect fx;
    fx.alpha = 90;
    fx.blur = 10;
    fx.noise = 30;
    fx.spray = 5;
    fx.angle = 5;
    fx.outline = true;
    fx.horzMirror = true;
    fx.vertMirror = true;
    fx.shadow = true;
    fx.gradual = true;
    fx.gradualStartColor = 0x00FFFF;
    fx.gradualEndColor = 0x0080FF;
    fx.gradualStyle = 4;
    fx.texture = true;
    fx.textureMode = 0;
    fx.texturePicture = texture;
    return fx;
}

// Thread CPU time: the machine may be busy with other work, which wall-clock time would count.
double ThreadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double MedianMs(int runs, const std::function<void()>& work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const double start = ThreadMs();
        work();
        ms.push_back(ThreadMs() - start);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int saveAt = static_cast<int>(args.indexOf(QStringLiteral("--save")));
    const QString saveDir = saveAt > 0 && saveAt + 1 < args.size() ? args[saveAt + 1] : QString();

    TextRenderInput every;
    every.text = QStringLiteral("88:88");
    every.font = QFont(FaceFamily());
    every.font.setPointSize(300);
    every.font.setBold(true);
    every.color = 0xFFFFFF;
    every.effect = EveryEffect();

    QImage rendered;
    // Into one kept image, as the label does.
    const double full = MedianMs(30, [&] { TextEffectRenderer::render(every, rendered); });

    // The face: a 1920 x 1080 background with the time label on it, as the window shows it.
    GradientBackground face;
    face.resize(1920, 1080);
    face.setGradientColorStart(QColor(0xA6, 0xCA, 0xF0));
    face.setGradientColorStop(QColor(0x10, 0x30, 0x70));
    face.setColorStyle(9);
    AALabel label(&face);
    label.setFont(every.font);
    label.setFontColor(every.color);
    label.setEffect(every.effect);
    label.setText(every.text);
    label.move((face.width() - label.width()) / 2, (face.height() - label.height()) / 2);
    face.show();
    app.processEvents();
    label.repaint();
    const int rendersBefore = label.renderCount();
    const double repaint = MedianMs(200, [&] { label.repaint(); });
    QImage target(face.size(), QImage::Format_ARGB32_Premultiplied);
    const double composite = MedianMs(200, [&] {
        QPainter p(&target);
        p.drawImage(label.pos(), label.renderedImage());
    });

    TextRenderInput plain = every;
    plain.effect = TextEffect{};
    plain.effect.shadow = true;
    const double shadowOnly = MedianMs(30, [&] { TextEffectRenderer::render(plain); });

    // A ticking label: the last digit changes, only its columns are rendered again.
    TextRenderInput next = every;
    next.text = QStringLiteral("88:89");
    const auto columns = TextEffectRenderer::changedColumns(every, next);
    QImage ticking = TextEffectRenderer::render(every);
    const double digit = MedianMs(30, [&] {
        if (columns)
            TextEffectRenderer::renderColumns(next, ticking, columns->first, columns->second);
    });

    QTextStream out(stdout);
    out << "font: " << QFontInfo(every.font).family() << ", " << QFontInfo(every.font).pixelSize() << " px\n";
    out << "label size: " << label.width() << " x " << label.height() << "\n";
    out << "full render, every effect on: " << full << " ms (target <= 16)\n";
    out << "full render, shadow only:     " << shadowOnly << " ms\n";
    out << "one digit, every effect on:   " << digit << " ms (" << (columns ? columns->second - columns->first : -1)
        << " of " << ticking.width() << " columns)\n";
    out << "cached repaint (widget):      " << repaint << " ms (target <= 1)\n";
    out << "cached image onto 1920x1080:  " << composite << " ms\n";
    out << "renders during repaints:      " << label.renderCount() - rendersBefore << "\n";

    if (!saveDir.isEmpty()) {
        QDir().mkpath(saveDir);
        rendered.save(saveDir + QStringLiteral("/every_effect.png"));
        // The usual face: white bold digits with the default soft shadow.
        TextEffect usual;
        usual.shadow = true;
        label.setEffect(usual);
        label.setFontColor(0xFFFFFF);
        label.move((face.width() - label.width()) / 2, (face.height() - label.height()) / 2);
        face.grab().save(saveDir + QStringLiteral("/face_shadow.png"));
        label.setEffect(every.effect);
        label.move((face.width() - label.width()) / 2, (face.height() - label.height()) / 2);
        face.grab().save(saveDir + QStringLiteral("/face_every_effect.png"));
    }
    return 0;
}
