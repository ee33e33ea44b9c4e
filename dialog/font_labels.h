#pragma once
// The labels whose font the dialog's font buttons edit, with their js.ini sections and buttons.
#include <array>

#include "dialog/config_host.h"
#include "settings/key_catalogue.h"

struct FontLabel {
    ConfigLabel label;
    const keys::LabelSection& section;
};

inline constexpr std::array<FontLabel, 7> kFontLabels{{
    {ConfigLabel::Title1, keys::label::Title1},
    {ConfigLabel::Title2, keys::label::Title2},
    {ConfigLabel::Time, keys::label::TimeLabel},
    {ConfigLabel::Note, keys::label::NoteLabel},
    {ConfigLabel::Group, keys::label::Group},
    {ConfigLabel::Marquee, keys::label::Marquee},
    {ConfigLabel::Schedule, keys::label::OffsetLabel},
}};
