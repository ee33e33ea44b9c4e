#include "display/face/mirror_window.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "display/aa_label.h"
#include "display/face/timer_face.h"
#include "display/gradient_background.h"
#include "display/layout/layout_keys.h"
#include "display/layout/window_mode.h"

namespace {

// The labels besides the digits that a mirror shows, in the source's fonts.
constexpr int kOtherLabels[] = {layout::kNote, layout::kGroup, layout::kSchedule};
// The digits' share of a full-screen mirror's height: the bands above and below keep the other labels clear
// of them.
constexpr int kDigitsPercent = 60;
constexpr int kMinPointSize = 6;

int Margin(const QSize& monitor) {
    return std::max(4, monitor.width() / 40);
}

// What the source's fonts were chosen for.
QSize PrimarySize() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1920, 1080);
}

// The steady text where it differs from the shown one only by separators blanked for the blink; else the shown
// one (a preview, a placeholder).
QString SteadyOf(const QString& shown, const QString& steady) {
    if (shown.size() != steady.size())
        return shown;
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (shown[i] != steady[i] && shown[i] != u' ')
            return shown;
    return steady;
}

int Band(const QSize& monitor) {
    return std::max(1, (monitor.height() - monitor.height() * kDigitsPercent / 100) / 2 - Margin(monitor));
}

}  // namespace

MirrorWindow::MirrorWindow(TimerFace& source, int showMode, std::function<void(QPoint)> contextMenu)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      source_(&source),
      showMode_(showMode == layout::kTimeOnly ? layout::kTimeOnly : layout::kFullScreen),
      contextMenu_(std::move(contextMenu)) {
    setObjectName(QStringLiteral("mirror"));
    setWindowTitle(QCoreApplication::translate("Tickora", "演讲者镜像"));
    // The timer or the slide show keeps the focus while the mirror comes and goes.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_QuitOnClose, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    face_ = new TimerFace(*this, {.stageLabel = true, .buttons = false, .clickThrough = false, .scheduleLabel = true},
                          {[] { return layout::CentreSwitches{}; }, [](const std::vector<layout::SettingWrite>&) {}});
    // Clicks reach the window itself, never an element: those would select, drag or start and stop the count.
    face_->setAttribute(Qt::WA_TransparentForMouseEvents);
    digits_ = face_->label(layout::kTime);
    // Screen-high digits drawn a second time: copied from what was kept, they cost the mirror next to nothing.
    digits_->setKeepsBands(true);
    for (const int tag : {layout::kTitle1, layout::kTitle2})
        face_->label(tag)->hide();
    face_->setGradientDirection(static_cast<looks::GradientDirection>(source.background()->gradientDirection()));

    connect(&source, &TimerFace::viewChanged, this, &MirrorWindow::Follow);
    source.label(layout::kTime)->installEventFilter(this);
    for (const int tag : kOtherLabels)
        if (AALabel* l = source.label(tag))
            l->installEventFilter(this);
    CopyFonts();
    Follow();
}

MirrorWindow::~MirrorWindow() {
    if (!source_)
        return;
    source_->label(layout::kTime)->removeEventFilter(this);
    for (const int tag : kOtherLabels)
        if (AALabel* l = source_->label(tag))
            l->removeEventFilter(this);
}

bool MirrorWindow::timeOnly() const {
    return showMode_ == layout::kTimeOnly;
}

void MirrorWindow::Place(const QRect& monitor) {
    monitor_ = monitor;
    LayOut();
}

void MirrorWindow::setStageNameShown(bool shown) {
    if (shown == stageNameShown_)
        return;
    stageNameShown_ = shown;
    LayOut();
}

void MirrorWindow::Refresh() {
    if (source_)
        face_->setGradientDirection(static_cast<looks::GradientDirection>(source_->background()->gradientDirection()));
    CopyFonts();
    stale_ = true;
    Follow();
    LayOut();
}

void MirrorWindow::Follow() {
    if (!source_)
        return;
    FaceView v = source_->view();
    if (steady_)
        v.timeText = SteadyOf(v.timeText, steady_());
    if (timeOnly())
        v.scheduleText.clear();  // the time-only face has no schedule line
    if (!stale_ && v == shown_)
        return;
    const bool newStage = v.stageName != shown_.stageName;
    face_->setView(v);
    // Another stage may show narrower digits: they get their full size back.
    if (newStage)
        digits_->resetFit();
    shown_ = v;
    stale_ = false;
    Arrange();
}

void MirrorWindow::CopyFonts() {
    if (!source_)
        return;
    const QSize target = monitor_.isEmpty() ? PrimarySize() : monitor_.size();
    const QSize designed = PrimarySize();
    const double scale = std::min(double(target.width()) / std::max(1, designed.width()),
                                  double(target.height()) / std::max(1, designed.height()));
    for (const int tag : kOtherLabels) {
        AALabel* from = source_->label(tag);
        AALabel* to = face_->label(tag);
        if (!from || !to)
            continue;
        LabelFont f = from->labelFont();
        if (f.font.pointSize() > 0)
            f.font.setPointSize(std::max(kMinPointSize, int(f.font.pointSize() * scale)));
        to->setLabelFont(f);
    }
    // The digits start from a size no monitor holds and shrink to theirs (AALabel::setFit).
    LabelFont digits = source_->label(layout::kTime)->labelFont();
    digits.font.setPointSize(std::max(kMinPointSize, target.height()));
    digits_->setLabelFont(digits);
}

void MirrorWindow::LayOut() {
    if (monitor_.isEmpty())
        return;
    CopyFonts();
    const QSize m = monitor_.size();
    const int margin = Margin(m);
    if (timeOnly()) {
        for (const int tag : kOtherLabels)
            if (AALabel* l = face_->label(tag))
                l->hide();
        digits_->setFit(QSize(m.width() - 2 * margin, m.height() - 2 * margin));
    } else {
        setGeometry(monitor_);
        const int band = Band(m);
        digits_->setFit(QSize(m.width() - 2 * margin, m.height() * kDigitsPercent / 100));
        face_->label(layout::kNote)->setFit(QSize(m.width() - 2 * margin, band));
        face_->label(layout::kNote)->show();
        face_->label(layout::kGroup)->setFit(QSize(m.width() / 2 - margin, band));
        face_->label(layout::kGroup)->setVisible(stageNameShown_);
        face_->label(layout::kSchedule)->setFit(QSize(m.width() / 2 - 2 * margin, band));
    }
    Arrange();
}

void MirrorWindow::Arrange() {
    if (monitor_.isEmpty())
        return;
    const QSize m = monitor_.size();
    if (timeOnly()) {
        digits_->move(0, 0);
        const QRect window(
            monitor_.topLeft() + QPoint((m.width() - digits_->width()) / 2, (m.height() - digits_->height()) / 2),
            digits_->size());
        if (geometry() != window)
            setGeometry(window);
        return;
    }
    const int margin = Margin(m);
    const int band = Band(m);
    digits_->move((m.width() - digits_->width()) / 2, (m.height() - digits_->height()) / 2);
    face_->label(layout::kGroup)->move(margin, margin + (band - face_->label(layout::kGroup)->height()) / 2);
    AALabel* schedule = face_->label(layout::kSchedule);
    schedule->move(m.width() - margin - schedule->width(), margin + (band - schedule->height()) / 2);
    AALabel* note = face_->label(layout::kNote);
    note->move((m.width() - note->width()) / 2, m.height() - margin - band + (band - note->height()) / 2);
}

void MirrorWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (contextMenu_)
        contextMenu_(event->globalPos());
    event->accept();
}

bool MirrorWindow::eventFilter(QObject* watched, QEvent* event) {
    // A source label's new font (a settings load, the LCD digits): taken at once.
    if (event->type() == QEvent::FontChange && watched != this) {
        CopyFonts();
        Arrange();
    }
    return QWidget::eventFilter(watched, event);
}
