// The face's elements and what they show.
#include "display/face/timer_face.h"

#include <QEvent>
#include <QFileInfo>
#include <QPushButton>

#include "display/aa_label.h"
#include "display/balloon_hint.h"
#include "display/gradient_background.h"
#include "display/hints.h"
#include "display/layout/layout_texts.h"

namespace {

const char* const kButtonNames[layout::kButtonCount] = {"cmdstart", "cmdstop",  "cmdpause",
                                                        "cmdset",   "cmdabout", "cmdquit"};
const char* const kButtonCaptions[layout::kButtonCount] = {layout::text::kStart, layout::text::kStop,
                                                           layout::text::kPause, layout::text::kSettings,
                                                           layout::text::kAbout, layout::text::kQuit};

}  // namespace

TimerFace::TimerFace(QWidget& window, Parts parts, FaceStore store)
    : QWidget(&window), window_(window), parts_(parts), store_(std::move(store)), mover_(window, [this](QPoint at) {
          store_.write(layout::WritesAfterMove(showMode_, at));
      }) {
    setObjectName(QStringLiteral("face"));
    keyHandler_ = [this](const QKeyEvent* event) { return AdjustKeyDown(event); };
    BG = new GradientBackground(this);
    BG->setObjectName(QStringLiteral("BG"));
    BG->installEventFilter(this);
    CreateLabels();
    if (parts_.buttons)
        CreateButtons();
    cover_ = new FaceCover(this);
    balloon_ = new BalloonHint(this);
    FitToWindow();
    window_.installEventFilter(this);
}

TimerFace::~TimerFace() = default;

void TimerFace::CreateLabels() {
    struct LabelDesign {
        AALabel** field;
        const char* name;
        int tag;
        QPoint place;
        const char* caption;
        const char* hint;
    };
    const LabelDesign designs[] = {
        {&title1, "title1", layout::kTitle1, {304, 32}, "", layout::text::kTitleAdjustHint},
        {&Title2,
         "Title2",
         layout::kTitle2,
         {104, 48},
         layout::text::kTitle2Placeholder,
         layout::text::kTitleAdjustHint},
        {&lblnote, "lblnote", layout::kNote, {64, 96}, "", layout::text::kNoteAdjustHint},
        {&lblGroup, "lblGroup", layout::kGroup, {64, 208}, "", layout::text::kGroupAdjustHint},
        {&lbl, "lbl", layout::kTime, {152, 136}, "00:00", nullptr},
        {&lblSchedule, "lblSchedule", layout::kSchedule, {600, 20}, "", nullptr},
    };
    for (const LabelDesign& d : designs) {
        if ((d.tag == layout::kGroup && !parts_.stageLabel) || (d.tag == layout::kSchedule && !parts_.scheduleLabel))
            continue;
        auto* l = new AALabel(this);
        l->setObjectName(QString::fromLatin1(d.name));
        l->setTag(d.tag);
        l->move(d.place);
        l->setText(layout::text::Shown(d.caption));
        if (d.hint)
            SetHint(l, layout::text::Shown(d.hint));
        ConnectAdjustable(l);
        *d.field = l;
    }
    connect(lbl, &AALabel::doubleClicked, this, &TimerFace::timeDoubleClicked);
    for (AALabel* t : {title1, Title2})
        connect(t, &AALabel::doubleClicked, this, [this, t] { emit titleDoubleClicked(t); });
    TextEffect titleEffect;
    titleEffect.shadow = true;
    for (AALabel* t : {title1, Title2})
        t->setEffect(titleEffect);
    TextEffect timeEffect;
    timeEffect.texture = true;
    lbl->setEffect(timeEffect);
    // The blinking separator's blank keeps the colon's room, so the digits stay put with any font.
    lbl->setBlankStandIn(u':');
    if (lblSchedule)
        lblSchedule->hide();
}

void TimerFace::CreateButtons() {
    for (int i = 0; i < layout::kButtonCount; ++i) {
        auto* b = new QPushButton(layout::text::Shown(kButtonCaptions[i]), this);
        b->setObjectName(QString::fromLatin1(kButtonNames[i]));
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(i == 0 ? QStringLiteral("QPushButton{background:#87CEFA;color:black;border:1px solid white;}"
                                                 "QPushButton:disabled{color:gray;}")
                                : QStringLiteral("QPushButton{background:rgba(255,255,255,40);color:black;"
                                                 "border:1px solid white;} QPushButton:disabled{color:gray;}"));
        b->resize(70, 25);
        b->move(10 + i * 80, 561);
        b->installEventFilter(this);  // key preview
        buttons_[i] = b;
    }
    button(FaceButton::Stop)->setEnabled(false);
    button(FaceButton::Pause)->setEnabled(false);
}

void TimerFace::addDecoration(FaceElement* element) {
    ConnectAdjustable(element);
}

AALabel* TimerFace::label(int tag) const {
    return qobject_cast<AALabel*>(element(tag));
}

FaceElement* TimerFace::element(int tag) const {
    return tag > 0 && tag < layout::kTagCount ? elements_[tag] : nullptr;
}

QPushButton* TimerFace::button(FaceButton which) const {
    return buttons_[static_cast<std::size_t>(which)];
}

QPushButton* TimerFace::button(const QString& name) const {
    for (QPushButton* b : buttons_)
        if (b && b->objectName() == name)
            return b;
    return nullptr;
}

// ---- what it shows

FaceView TimerFace::view() const {
    FaceView v;
    v.timeText = lbl->text();
    v.note = lblnote->text();
    v.stageName = lblGroup ? lblGroup->text() : QString();
    v.title1 = title1->text();
    v.title2 = Title2->text();
    v.digitColour = lbl->fontColor();
    v.backgroundStart = gradientStart();
    v.backgroundStop = ValueFromColor(BG->gradientColorStop());
    if (auto* marquee = qobject_cast<TextElement*>(element(layout::kMarquee)); marquee && !marquee->isHidden())
        v.marqueeText = marquee->text();
    if (lblSchedule && !lblSchedule->isHidden()) {
        v.scheduleText = lblSchedule->text();
        v.scheduleColour = lblSchedule->fontColor();
    }
    v.inverted = inverted_;
    v.blackout = blackout_;
    return v;
}

void TimerFace::setView(const FaceView& v) {
    ShowTimeText(v.timeText);
    ShowNote(v.note);
    if (lblGroup)
        lblGroup->setText(v.stageName);
    title1->setText(v.title1);
    Title2->setText(v.title2);
    setDigitColour(v.digitColour);
    setGradientColours(v.backgroundStart, v.backgroundStop);
    if (auto* marquee = qobject_cast<TextElement*>(element(layout::kMarquee)))
        marquee->setText(v.marqueeText);
    ShowSchedule(v.scheduleText, v.scheduleColour);
    inverted_ = v.inverted;
    blackout_ = v.blackout;
    ApplyCover();
}

void TimerFace::ShowTimeText(const QString& text) {
    lbl->setText(text);
    // The time-only window is exactly as large as its digits, also when their width changes.
    if (timeOnly())
        FitWindowToDigits();
    emit viewChanged();
}

void TimerFace::ShowNote(const QString& text) {
    lblnote->setText(text);
    emit viewChanged();
}

void TimerFace::ShowStageName(const QString& name) {
    if (lblGroup)
        lblGroup->setText(name);
    // Another stage may show narrower digits: they get their full size back where it fits.
    lbl->resetFit();
    emit viewChanged();
}

void TimerFace::setDigitColour(ColorValue colour) {
    lbl->setFontColor(colour);
    UpdateTimeOnlyMask();
    emit viewChanged();
}

void TimerFace::ShowSchedule(const QString& text, ColorValue colour) {
    if (!lblSchedule)
        return;
    const bool shown = !text.isEmpty() && !timeOnly();
    if (!shown) {
        // Hidden, the line keeps its text and colour: nothing of it is shown or stored.
        if (!lblSchedule->isHidden()) {
            lblSchedule->hide();
            emit viewChanged();
        }
        return;
    }
    if (text == lblSchedule->text() && colour == lblSchedule->fontColor() && !lblSchedule->isHidden())
        return;
    lblSchedule->setText(text);
    lblSchedule->setFontColor(colour);
    lblSchedule->setVisible(shown);
    emit viewChanged();
}

void TimerFace::setInverted(bool on) {
    inverted_ = on;
    ApplyCover();
}

void TimerFace::setBlackout(bool on) {
    blackout_ = on;
    ApplyCover();
}

void TimerFace::ApplyCover() {
    const FaceCoverKind kind = blackout_   ? FaceCoverKind::Black
                               : inverted_ ? FaceCoverKind::Inverted
                                           : FaceCoverKind::None;
    if (kind == cover_->kind())
        return;
    cover_->setKind(kind);
    emit viewChanged();
}

int TimerFace::timeTextWidth(const QString& text) {
    const QString old = lbl->text();
    const bool transparent = lbl->effectTransparent();
    lbl->setEffectTransparent(false);
    lbl->setText(text);
    const int w = lbl->width();
    lbl->setText(old);
    lbl->setEffectTransparent(transparent);
    return w;
}

void TimerFace::showBalloon(const QString& header, const QString& text, int timeoutMs) {
    // Texts built for the Windows edition pair "\n\r"; a Qt label would show the carriage return.
    QString shown = text;
    shown.remove(u'\r');
    balloon_->showAt(lbl, header, shown, timeoutMs);
}

void TimerFace::repaintButtons() {
    for (QPushButton* b : buttons_)
        if (b)
            b->update();
}

void TimerFace::FocusCommand(bool stop) {
    QPushButton* b = button(stop ? FaceButton::Stop : FaceButton::Start);
    if (b && b->isVisible() && b->isEnabled())
        b->setFocus();
}

void TimerFace::CenterLabel(AALabel* label) {
    const bool transparent = label->effectTransparent();
    label->setEffectTransparent(false);
    label->move(layout::CentredLeft(width(), label->width()), label->y());
    label->setEffectTransparent(transparent);
}

void TimerFace::CentreTimeLabel(bool onlyIfWidthChanged) {
    if (onlyIfWidthChanged && lbl->width() == centredWidth_)
        return;
    centredWidth_ = lbl->width();
    CenterLabel(lbl);
}

// ---- background

bool TimerFace::showPicture(const QString& path) {
    // Decoding a large picture takes a while: a phase showing the picture already loaded reuses it.
    const QFileInfo info(path);
    const QString stamp =
        path + u'|' + QString::number(info.size()) + u'|' + QString::number(info.lastModified().toMSecsSinceEpoch());
    if (stamp != pictureStamp_ || !BG->hasPicture()) {
        pictureStamp_.clear();
        if (!BG->setPicture(path))
            return false;  // the background already fell back to its gradient
        pictureStamp_ = stamp;
    }
    BG->setShowImage(true);
    return true;
}

void TimerFace::showGradient(ColorValue start, ColorValue stop) {
    BG->setShowImage(false);
    BG->setShowGradient(true);
    setGradientColours(start, stop);
}

void TimerFace::setGradientColours(ColorValue start, ColorValue stop) {
    BG->setGradientColorStart(ColorFromValue(start));
    BG->setGradientColorStop(ColorFromValue(stop));
    BG->setProperty("startValue", start);
    emit viewChanged();
}

ColorValue TimerFace::gradientStart() const {
    const QVariant v = BG->property("startValue");
    return v.isValid() ? v.toInt() : ValueFromColor(BG->gradientColorStart());
}

void TimerFace::setGradientDirection(looks::GradientDirection direction) {
    BG->setColorStyle(static_cast<int>(direction));
}

void TimerFace::setImageStyle(looks::ImageStyle style) {
    BG->setImageStyle(static_cast<int>(style));
}

// ---- following the window

void TimerFace::FitToWindow() {
    // Set at once: a hidden window's resize event comes only when it is shown, and the labels are centred
    // on the face's width before that.
    setGeometry(window_.rect());
    BG->setGeometry(rect());
    cover_->setGeometry(rect());
}

void TimerFace::SetWindowGeometry(const QRect& geometry) {
    window_.setGeometry(geometry);
    FitToWindow();
}

void TimerFace::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    BG->setGeometry(rect());
}
