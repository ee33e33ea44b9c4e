#pragma once
// The tests' hands on the office: the office_hand helper process, which opens documents and runs their
// shows the way a user would, so the client under test sees only the office's events.
#include <QProcess>
#include <QString>

class OfficeDriver {
  public:
    using Document = int;

    ~OfficeDriver();
    // Starts the helper; it waits until the office answers on the pipe.
    bool Start(const QString& pipeName, QString* error);

    // Opens the file in a window of its own.
    Document Load(const QString& path);
    // Saves under another name and format ("impress8" for .odp); the document takes the new name.
    void StoreAs(Document document, const QString& path, const QString& filter);
    // Return when the office returned, as a std::chrono::steady_clock reading in nanoseconds (0 on error).
    qint64 StartShow(Document document);
    qint64 EndShow(Document document);
    bool ShowRunning(Document document);
    bool IsOpen(Document document);
    void Close(Document document);

    // The last error the helper reported ("" when none).
    const QString& lastError() const { return error_; }

  private:
    QString Call(const QStringList& fields);

    QProcess hand_;
    QString error_;
};
