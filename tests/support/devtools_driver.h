#pragma once
// Headless Debian Chromium driven over the DevTools protocol, for the tests of pages the program serves.
// Starts its own browser with a fresh profile in a temporary folder, reads the DevTools port the browser
// writes there, and ends the browser (its process group, by id) when destroyed. Every wait runs the Qt
// event loop, so servers living on the test's thread keep answering.
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebSocket>
#include <memory>

class DevToolsDriver {
  public:
    static constexpr const char* kBrowser = "/usr/bin/chromium";

    DevToolsDriver();
    ~DevToolsDriver();
    DevToolsDriver(const DevToolsDriver&) = delete;
    DevToolsDriver& operator=(const DevToolsDriver&) = delete;

    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }

    // A new tab showing url, once its document has loaded.
    bool Open(const QUrl& url, int timeoutMs = 15000);
    // The value of a JavaScript expression in the tab (promises awaited); undefined on failure.
    QJsonValue Eval(const QString& expression, int timeoutMs = 5000);
    // Until the expression is truthy in the tab.
    bool WaitFor(const QString& expression, int timeoutMs = 5000);

  private:
    QJsonObject Call(const QString& method, const QJsonObject& params, const QString& session, int timeoutMs);

    QTemporaryDir profile_;
    QProcess browser_;
    QWebSocket socket_;
    QString session_;
    QString error_;
    int nextId_ = 1;
    QHash<int, QJsonObject> replies_;
};
