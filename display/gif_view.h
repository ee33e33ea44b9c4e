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
//  - Mouse: as every face element (display/face_element.h), for selecting and dragging it in adjust mode; a
//    double click counts as a further press. It is never marked.
#include <QPointer>
#include <QString>
#include <memory>

#include "display/face_element.h"

class QMovie;
class SettingsFile;

class GifView : public FaceElement {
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

    QSize sizeHint() const override { return size(); }

  signals:
    void frameShown(int frame);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override { QWidget::mouseDoubleClickEvent(event); }

  private:
    void play(bool shown);

    std::unique_ptr<QMovie> movie_;
    QString error_;
};

// The GIF step of the settings load in full screen and custom size: [BK] GIFFile shown when a file of that
// name exists and decodes; otherwise the view is emptied and hidden. A relative name is taken from the
// program folder. Returns the balloon text for a file that exists but cannot be decoded (empty otherwise):
// the window shows it once per settings load.
QString LoadGifDecoration(GifView& view, const SettingsFile& settings, const QString& programDir);
