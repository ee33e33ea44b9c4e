#include "app/action_commands.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include "app/main.h"
#include "app/remote_link.h"
#include "engine/stage_table.h"
#include "engine/wall_time.h"
#include "remote/remote_protocol.h"

namespace {

// The stage before `stage` among those that exist, wrapping from 1 to the last.
int PreviousStage(const StageTable& table, int stage) {
    for (int n = stage - 1;; --n) {
        if (n < 1)
            n = kStageCount;
        if (n == stage || table.Exists(n))
            return n;
    }
}

}  // namespace

ActionCommands::ActionCommands(Tfrmmain& window)
    : window_(window),
      server_(std::make_unique<action_channel::Server>(QStringLiteral("tickora"),
                                                       [this](const QString& name) { return Run(name); })) {}

ActionCommands::~ActionCommands() = default;

QString ActionCommands::Run(const QString& name) {
    // A log line is a record and stays in the program's own words.
    window_.remote().Log(QStringLiteral("命令行操作：%1").arg(name));
    if (name == QLatin1String("focus")) {
        window_.Action_focusExecute();
        return {};
    }
    if (name == QLatin1String("hide")) {
        window_.Action_hideExecute();
        return {};
    }
    // The rest are the remote API's actions: an argument after '=' becomes its body.
    const qsizetype equals = name.indexOf(u'=');
    QString word = equals < 0 ? name : name.left(equals);
    const QString argument = equals < 0 ? QString() : name.mid(equals + 1);
    QJsonObject body;
    if (word == QLatin1String("add") || word == QLatin1String("take") || word == QLatin1String("adjust")) {
        bool ok = false;
        const int seconds = argument.toInt(&ok);
        if (!ok)
            return QCoreApplication::translate("Tickora", "需要秒数，例如 %1=60").arg(word);
        body[QStringLiteral("seconds")] = word == QLatin1String("take") ? -seconds : seconds;
        word = QStringLiteral("adjust");
    } else if (word == QLatin1String("message")) {
        body[QStringLiteral("text")] = argument;
    } else if (word == QLatin1String("countdown-to")) {
        // Told in the user's words, not the API's body format.
        if (!ParseTimeOfDay(argument))
            return QCoreApplication::translate("Tickora", "需要时刻，例如 %1=16:30").arg(word);
        body[QStringLiteral("at")] = argument;
    } else if (word == QLatin1String("blackout") && equals >= 0) {
        if (argument != QLatin1String("on") && argument != QLatin1String("off"))
            return QCoreApplication::translate("Tickora", "需要 on 或 off，例如 %1=on").arg(word);
        body[QStringLiteral("on")] = argument == QLatin1String("on");
    } else if (word == QLatin1String("stage")) {
        word += u'/' + argument;
    } else if (word == QLatin1String("next-stage") || word == QLatin1String("previous-stage")) {
        const StageTable table(window_.settings());
        const int stage = window_.remote().Snapshot().stage;
        word = QStringLiteral("stage/%1")
                   .arg(word.startsWith(u'n') ? table.NextStage(stage) : PreviousStage(table, stage));
    }
    const QByteArray json = body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
    const remote::ParsedAction parsed = remote::ParseAction(word.toUtf8(), json);
    if (!parsed.action)
        return parsed.status == 404 ? QCoreApplication::translate("Tickora", "没有这个动作：%1").arg(name)
                                    : parsed.error;
    const RemoteOutcome check = window_.remote().Check(*parsed.action);
    if (!check.done)
        return check.refusal;
    const RemoteOutcome done = window_.remote().Perform(*parsed.action);
    return done.done ? QString() : done.refusal;
}
