#pragma once
// A private program folder for one test: TICKORA_HOME points into a fresh temporary directory
// so nothing touches the user's files. Restores the previous value on destruction.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempHome {
  public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const;                     // ends with '/'
    QString file(const QString& name) const;  // path() + name
    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;

  private:
    QTemporaryDir dir_;
    QByteArray previous_;
    bool hadPrevious_ = false;
};
