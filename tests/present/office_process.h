#pragma once
// A LibreOffice of the test's own: a fresh profile in a temporary folder, a pipe name no other test uses,
// and a display (the one the tests run on, else an Xvfb of its own, since a slide show needs a screen).
// Everything it starts is ended by process id when it goes.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "office_driver.h"

class OfficeProcess {
  public:
    // ownDisplay: an Xvfb of its own even where the tests have a display, so that its windows and slide
    // shows never cover a window the test looks at.
    explicit OfficeProcess(bool ownDisplay = false);
    ~OfficeProcess();
    OfficeProcess(const OfficeProcess&) = delete;
    OfficeProcess& operator=(const OfficeProcess&) = delete;

    // Why no office can run here ("" when it can): the tests that need one skip with this message.
    static QString Missing();

    // Starts the office and waits until it answers on the pipe.
    bool Start(QString* error);

    const QString& pipeName() const { return pipeName_; }
    QString folder() const { return dir_.path(); }
    // The office process itself (soffice.bin), 0 when not found.
    qint64 pid() const { return officePid_; }
    void Signal(int signal) const;
    OfficeDriver& driver() { return driver_; }

    // Two slides of text in the office's flat XML format, which it opens as a presentation.
    static QByteArray FlatPresentation();
    // A two-slide presentation at folder()/name, saved by the office in its own format.
    QString MakePresentation(const QString& name);

  private:
    bool StartDisplay(QString* error);
    qint64 FindOfficePid() const;
    static QStringList OfficePipes();

    QTemporaryDir dir_;
    QString pipeName_;
    bool ownDisplay_;
    QString display_;
    std::unique_ptr<QProcess> xvfb_;
    std::unique_ptr<QProcess> launcher_;  // soffice's launcher, which starts soffice.bin
    qint64 officePid_ = 0;
    QStringList pipes_;  // the socket files of this office's pipes, left behind when it is killed
    OfficeDriver driver_;
};
