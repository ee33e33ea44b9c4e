#include "present/impress/impress_options.h"

#include <QtGlobal>

ImpressOptions ImpressOptions::FromEnvironment() {
    ImpressOptions o;
    if (const QString pipe = qEnvironmentVariable("TICKORA_OFFICE_PIPE"); !pipe.isEmpty())
        o.pipeName = pipe;
    if (const QString program = qEnvironmentVariable("TICKORA_OFFICE_PROGRAM"); !program.isEmpty())
        o.officeProgram = program;
    bool ok = false;
    if (const int ms = qEnvironmentVariableIntValue("TICKORA_OFFICE_DEADLINE_MS", &ok); ok && ms > 0)
        o.callDeadlineMs = ms;
    return o;
}

QString ImpressOptions::ConnectionDescription() const {
    return QStringLiteral("pipe,name=") + pipeName;
}

QString ImpressOptions::AcceptArgument() const {
    return QStringLiteral("--accept=") + ConnectionDescription() + QStringLiteral(";urp;StarOffice.ComponentContext");
}

QStringList ImpressOptions::OfficeArguments() const {
    // Not --invisible: an invisible office takes the user's own "soffice deck.odp" and shows nothing.
    // --nodefault opens no window of its own, and documents opened later show as usual.
    return {AcceptArgument(), QStringLiteral("--nodefault"), QStringLiteral("--nologo"), QStringLiteral("--norestore")};
}
