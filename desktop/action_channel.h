#pragma once
// `tickora --action NAME`: a named action handed to the running instance of the same edition for this user,
// for desktops whose shortcuts can run a command but cannot hand the timer a key, and for scripts.
//
// Contract:
//  - The channel is a local socket in the user's runtime folder (XDG_RUNTIME_DIR, else Qt's private runtime
//    folder), readable and writable by the owner only, one per edition ("tickora-actions",
//    "tickora-lite-actions").
//  - The client sends one line "NAME\n" (at most kMaxLine bytes, UTF-8); the server answers one line: "ok" or
//    "error: <reason>". Anything longer, or no line within the deadline, is dropped.
//  - A second instance never takes over the socket of a live one; a socket left by a crashed instance is
//    replaced.
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>

namespace action_channel {

inline constexpr int kMaxLine = 512;
inline constexpr int kDeadlineMs = 3000;

// The socket's full path for an edition's name ("tickora", "tickora-lite").
QString SocketPath(const QString& edition);

// Runs the named action; empty when done, else the reason shown to the command's user.
using Handler = std::function<QString(const QString& name)>;

class Server : public QObject {
    Q_OBJECT
  public:
    Server(const QString& edition, Handler handler, QObject* parent = nullptr);
    // False when another live instance holds the channel or the socket cannot be made (error() says why).
    bool listening() const { return server_.isListening(); }
    QString error() const { return error_; }

  private:
    void Accept();

    QLocalServer server_;
    Handler handler_;
    QString error_;
};

// The client's side: delivers `name` and returns the process's exit code, 0 when the instance ran it. What
// went wrong is written to `message` (one line, for stderr).
int Send(const QString& edition, const QString& name, QString* message);

// Whether argv asks for an action ("--action NAME"); the name is stored in `name`.
bool ActionRequested(int argc, char* argv[], QString* name);

}  // namespace action_channel
