#include "engine/stage_table.h"

#include "settings/key_catalogue.h"
#include "settings/settings_file.h"

using keys::At;
using keys::StageSection;

namespace {
constexpr int kFinalSecondsSuffix = 6;  // "T6": the switch carries the final-seconds phase code
}

bool StageTable::Exists(int stage) const {
    return stage == 1 || settings_.SectionExists(StageSection(stage));
}

StageRecord StageTable::Read(int stage) const {
    // A hand-edited time outside what the dialog allows is held to it: 99999999 minutes would run the digits
    // off the window and overflow the seconds.
    const auto bounded = [this](const keys::Ref<keys::Int>& ref) {
        return keys::Clamp(*ref.spec, keys::Read(settings_, ref));
    };
    StageRecord r;
    r.standardMinutes = bounded(At(keys::stage::Time_M_ST, stage));
    r.standardSeconds = bounded(At(keys::stage::Time_S_ST, stage));
    for (int k = 1; k <= kAlarmCount; ++k) {
        r.alarmOn[k - 1] = keys::Read(settings_, At(keys::stage::T, stage, k));
        r.alarmMinutes[k - 1] = bounded(At(keys::stage::Time_M_A, stage, k));
        r.alarmSeconds[k - 1] = bounded(At(keys::stage::Time_S_A, stage, k));
    }
    r.finalOn = keys::Read(settings_, At(keys::stage::T, stage, kFinalSecondsSuffix));
    r.finalSeconds = bounded(At(keys::stage::Time_S_djs, stage));
    r.name = keys::Read(settings_, At(keys::stage::Name, stage));
    return r;
}

int StageTable::NextStage(int stage) const {
    int n = stage + 1;
    while (n <= kStageCount && !settings_.SectionExists(StageSection(n)))
        ++n;
    return n > kStageCount ? 1 : n;
}

StageMenu BuildStageMenu(const SettingsFile& settings, int defaultStage) {
    StageMenu menu;
    menu.defaultStage = defaultStage;
    for (int k = 1; k <= kStageCount; ++k) {
        StageMenuItem& item = menu.items[k - 1];
        const QString digit = QString::number(k);
        item.caption = digit + u' ' + keys::Read(settings, At(keys::stage::Name, k));
        item.visible = k == 1 || item.caption.trimmed().size() > 1;
        item.enabled = item.visible;
        item.caption += QStringLiteral("  Ctrl+") + digit;
    }
    return menu;
}
