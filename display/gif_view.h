#pragma once
// The GIF decoration: an animated picture, looping for ever, as large as its first frame, drawn over what
// lies beneath it.
//
// Contract:
//  - load() takes a file; false when it holds no picture that can be decoded (the view is then empty, and
//    errorString() says why). A frame that fails later leaves the last good one on screen.
//  - The animation runs only while the view is shown; a hidden view keeps no timer running.
//  - Frames are decoded once and kept while all of them take at most kMaxCachedBytes; a larger animation is
//    decoded as it plays.
//  - Mouse: pressed/moved/released with global positions and clicked, for selecting and dragging it in
//    adjust mode.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class QMovie;
class SettingsFile;

class GifView : public QWidget {
    Q_OBJECT
  public:
    static constexpr qint64 kMaxCachedBytes = 64 * 1024 * 1024;

    explicit GifView(QWidget* parent = nullptr);
    ~GifView() override;

    bool load(const QString& path);
    void clear();
    bool hasPicture() const { return movie_ != nullptr; }
    QString errorString() const { return error_; }

    int frameNumber() const;
    int frameCount() const;
    bool animating() const;
    // The next frame at once, as the animation's timer would show it (tests step with it).
    void advanceFrame();
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    QSize sizeHint() const override { return size(); }

  signals:
    void clicked();
    void mousePressed(QPoint globalPos, Qt::MouseButton button);
    void mouseMoved(QPoint globalPos, Qt::MouseButtons buttons);
    void mouseReleased(QPoint globalPos, Qt::MouseButton button);
    void frameShown(int frame);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void play(bool shown);

    std::unique_ptr<QMovie> movie_;
    QString error_;
    bool leftDown_ = false;
    int tag_ = 0;
};

// The GIF step of the settings load in full screen and custom size: [BK] GIFFile shown when a file of that
// name exists and decodes; otherwise the view is emptied and hidden. A relative name is taken from the
// program folder. Returns the balloon text for a file that exists but cannot be decoded (empty otherwise):
// the window shows it once per settings load.
QString LoadGifDecoration(GifView& view, const SettingsFile& settings, const QString& programDir);
