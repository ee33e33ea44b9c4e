#pragma once
// How the Impress client reaches the office. The defaults suit a desktop; the environment overrides them
// (tests give every office its own pipe and a short deadline):
//   TICKORA_OFFICE_PIPE         the pipe name the office accepts UNO connections on
//   TICKORA_OFFICE_PROGRAM      the program started when nobody listens on the pipe
//   TICKORA_OFFICE_DEADLINE_MS  how long one call may go unanswered before the link is given up
#include <QString>
#include <QStringList>

struct ImpressOptions {
    QString pipeName = QStringLiteral("tickora_link");
    QString officeProgram = QStringLiteral("soffice");
    // A running office answers in milliseconds, but it holds its one big lock while it loads a large file.
    int callDeadlineMs = 15000;
    // A cold start of the office on a busy machine.
    int connectDeadlineMs = 60000;
    int connectRetryMs = 250;
    // How often each open presentation is asked whether its show runs; more often for a while after one of
    // its views opened or closed.
    int showPollMs = 250;
    int settlePollMs = 20;
    int viewSettleMs = 1500;
    // How long closing the program waits for the office before it lets go.
    int shutdownDeadlineMs = 1500;

    static ImpressOptions FromEnvironment();

    // The UNO connection description of the pipe, for the connector and for the office's accept string.
    QString ConnectionDescription() const;
    // The office's arguments when the client starts it: accept on the pipe, no window of its own, the
    // user's documents opened later shown as usual. An office already running takes these over from the new
    // process and starts accepting.
    QStringList OfficeArguments() const;
    QString AcceptArgument() const;
    // How long an office the client started and ends at the close may take before its process is ended.
    int officeEndMs = 3000;
};
