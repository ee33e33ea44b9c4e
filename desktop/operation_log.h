#pragma once
// The operation log: entries collected in memory during a run and appended to the day's file at close.
//
// Contract:
//  - An entry is "<stamp>: <message>" and stays one line: line breaks inside the message become blanks.
//  - The stamp comes from the caller (the local date and time in the short date and long time format).
//  - WriteFile appends to <folder>yyyymmdd.log of the closing date: an empty line, the banner, 44 hyphens and
//    the entries, each line ended by CR LF, UTF-8. The file is created when missing. It never throws: a file
//    that cannot be written gives an error text and the window closes anyway.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

struct LogWriteResult {
    bool ok = true;
    QString error;  // the path and the system's reason when !ok
};

class OperationLog {
  public:
    using StampSource = std::function<QString()>;

    static constexpr int kRuleLength = 44;

    explicit OperationLog(StampSource stamp);

    // The log line: appends one entry stamped now. The caller checks the log switch.
    void LogLine(const QString& message);
    const QStringList& entries() const { return entries_; }

    LogWriteResult WriteFile(const QString& folder, const QDate& closingDate) const;
    // Whether WriteFile could append to that day's file now, found out without changing any file, so the
    // user can be told while the run still goes on rather than after the entries are lost.
    static LogWriteResult CheckWritable(const QString& folder, const QDate& day);

    static QString FormatEntry(const QString& stamp, const QString& message);
    static QString FileName(const QDate& closingDate);  // "yyyymmdd.log"
    static QString Banner();                            // "------Tickora---https://tickora.app-------"

  private:
    StampSource stamp_;
    QStringList entries_;
};
