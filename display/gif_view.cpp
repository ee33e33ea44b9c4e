#include "display/gif_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMovie>
#include <QPainter>

#include "settings/key_catalogue.h"
#include "settings/settings_file.h"

GifView::GifView(QWidget* parent) : FaceElement(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    resize(250, 60);  // the design size, until a picture gives its own
}

GifView::~GifView() = default;

bool GifView::load(const QString& path) {
    clear();
    auto movie = std::make_unique<QMovie>(path);
    if (!movie->isValid() || !movie->jumpToFrame(0) || movie->currentImage().isNull()) {
        QImageReader reader(path);
        error_ = reader.canRead() ? movie->lastErrorString() : reader.errorString();
        if (error_.isEmpty())
            error_ = QCoreApplication::translate("Tickora", "无法解码");
        return false;
    }
    const QSize frame = movie->currentImage().size();
    const qint64 frames = std::max(1, movie->frameCount());
    const qint64 bytes = static_cast<qint64>(frame.width()) * frame.height() * 4 * frames;
    // The cache mode only counts from the start: reopen the file with it.
    movie = std::make_unique<QMovie>(path);
    movie->setCacheMode(bytes <= kMaxCachedBytes ? QMovie::CacheAll : QMovie::CacheNone);
    movie->jumpToFrame(0);
    movie_ = std::move(movie);
    connect(movie_.get(), &QMovie::frameChanged, this, [this](int n) {
        update();
        emit frameShown(n);
    });
    // Looping for ever, whatever the file says.
    connect(movie_.get(), &QMovie::finished, this, [this] { play(isVisible()); });
    resize(frame);
    update();
    play(isVisible());
    return true;
}

void GifView::clear() {
    movie_.reset();
    error_.clear();
    update();
}

int GifView::frameNumber() const {
    return movie_ ? movie_->currentFrameNumber() : -1;
}

int GifView::frameCount() const {
    return movie_ ? movie_->frameCount() : 0;
}

bool GifView::animating() const {
    return movie_ && movie_->state() == QMovie::Running;
}

void GifView::advanceFrame() {
    if (!movie_)
        return;
    if (!movie_->jumpToNextFrame())
        movie_->jumpToFrame(0);
}

void GifView::play(bool shown) {
    if (!movie_)
        return;
    // A still picture has nothing to animate.
    if (!shown || movie_->frameCount() == 1) {
        if (movie_->state() == QMovie::Running)
            movie_->setPaused(true);
        return;
    }
    if (movie_->state() == QMovie::Paused)
        movie_->setPaused(false);
    else if (movie_->state() == QMovie::NotRunning)
        movie_->start();
}

void GifView::paintEvent(QPaintEvent*) {
    if (!movie_)
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, movie_->currentPixmap());
}

void GifView::showEvent(QShowEvent* event) {
    play(true);
    QWidget::showEvent(event);
}

void GifView::hideEvent(QHideEvent* event) {
    play(false);
    QWidget::hideEvent(event);
}

QString LoadGifDecoration(GifView& view, const SettingsFile& settings, const QString& programDir) {
    const QString stored = keys::Read(settings, keys::bk::GIFFile);
    const QString path = stored.isEmpty() || QDir::isAbsolutePath(stored) ? stored : programDir + stored;
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        view.clear();
        view.hide();
        return {};
    }
    if (!view.load(path)) {
        const QString error = view.errorString();
        view.hide();
        return QCoreApplication::translate("Tickora", "无法显示GIF文件“%1”：%2")
            .arg(QDir::toNativeSeparators(path), error);
    }
    view.show();
    return {};
}
