#include "lite/lite_action_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <array>

#include "lite/lite_window.h"

namespace {

struct Item {
    const char* name;
    layout::MenuId id;
};
constexpr std::array<Item, 3> kItems{{
    {"start", layout::MenuId::N_start},
    {"pause", layout::MenuId::N_pause},
    {"stop", layout::MenuId::N_stop},
}};

}  // namespace

LiteActionCommands::LiteActionCommands(LiteMainWindow& window)
    : window_(window),
      server_(std::make_unique<action_channel::Server>(QStringLiteral("tickora-lite"),
                                                       [this](const QString& name) { return Run(name); })) {}

LiteActionCommands::~LiteActionCommands() = default;

QString LiteActionCommands::Run(const QString& name) {
    if (name == QLatin1String("focus")) {
        window_.show();
        window_.raise();
        window_.activateWindow();
        return {};
    }
    for (const Item& item : kItems) {
        if (name != QLatin1String(item.name))
            continue;
        QAction* action = window_.action(item.id);
        if (!action->isEnabled())
            return QCoreApplication::translate("Tickora", "现在不能%1").arg(action->text());
        action->trigger();
        return {};
    }
    return QCoreApplication::translate("Tickora", "没有这个动作：%1").arg(name);
}
