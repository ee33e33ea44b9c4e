/*
 * Builds, on the first call of `Steps`, one static list of everything OK writes, in order. Each
 * plain key is resolved through `keys::At` into a section and name, each label section becomes a
 * font step, and the message list is a single step. A family key expands to one step per suffix
 * character. The list is built once and returned by reference, so every OK uses the same order.
 */
#include "dialog/write_order.h"

#include <initializer_list>
#include <utility>

namespace write_order {

namespace {

// Accepts whatever `keys::At` accepts: a plain key, or a family key with one suffix character. It
// moves the section and name out of the local reference into a `KeyStep`.
template <class... Args>
Step Key(const Args&... args) {
    auto ref = keys::At(args...);
    return KeyStep{std::move(ref.section), std::move(ref.name)};
}

// Every member of a family, in the table's suffix order.
template <class T>
void Members(std::vector<Step>& steps, const keys::Key<T, keys::Shape::Family>& family) {
    // The suffixes are a NUL-terminated string with one character per member. For example,
    // suffixes "012" give three steps, for '0', '1' and '2'; an empty string adds nothing.
    for (const char* s = family.spec.suffixes; *s != '\0'; ++s)
        steps.push_back(Key(family, *s));
}

std::vector<Step> Build() {
    namespace k = keys;
    std::vector<Step> s;
    // Appends each group in the order written, so a step's place in this function is its place in
    // the writing order.
    const auto add = [&s](std::initializer_list<Step> steps) { s.insert(s.end(), steps); };
    // clang-format off
    add({Key(k::sys::jsMode), Key(k::sys::ShowMode), Key(k::sys::CanotBemini), Key(k::sys::TransparentWhenOnlyTime),
         Key(k::sys::Hint), Key(k::sys::ConnPPT), Key(k::sys::AutoClosePPT), Key(k::sys::TwoDesktop),
         Key(k::sys::AutoClosePPTSecs), Key(k::sys::AutoClosePPTHintSecs), Key(k::sys::hint_closeppt1),
         Key(k::sys::hint_closeppt2), Key(k::sys::AutoChangeSegbyFilename), Key(k::sys::datetimeformat),
         Key(k::sys::EndShowDetail),
         Key(k::title1::Caption), Key(k::title1::Center), Key(k::title2::Caption), Key(k::title2::Center),
         Key(k::timelabel::Center),
         FontStep{&k::label::Title1}, FontStep{&k::label::Title2}, FontStep{&k::label::TimeLabel},
         FontStep{&k::label::NoteLabel},
         Key(k::sys::SoundMode_st), Key(k::sys::SoundMode_a), Key(k::sys::SoundMode_djs), Key(k::sys::SoundMode_over),
         Key(k::sys::SoundMode_pause), Key(k::sys::SoundMode_stop), Key(k::sys::RemainTime),
         FontStep{&k::label::Group}, FontStep{&k::label::Marquee}, FontStep{&k::label::OffsetLabel},
         Key(k::sys::AutoAdjust), Key(k::sys::OverTimeMode), Key(k::sys::Log), Key(k::sys::Transparent),
         Key(k::bk::ImageStyle), Key(k::bk::GIFFile), Key(k::sys::Group), Key(k::bk::ColorStyle),
         Key(k::sys::AddZero), Key(k::sys::Width), Key(k::sys::Height), Key(k::sys::Left_user), Key(k::sys::Top_user),
         Key(k::timelabel::MaoHao)});
    // First colours, then second colours; the members with defaults of their own are rows of their own.
    add({Key(k::bk::BKC, '0'), Key(k::bk::BKC, '1'), Key(k::bk::BKC, '2'), Key(k::bk::BKC, '3'), Key(k::bk::BKC, '4'),
         Key(k::bk::BKC6), Key(k::bk::BKC7),
         Key(k::bk::BKC10), Key(k::bk::BKC1, '1'), Key(k::bk::BKC1, '2'), Key(k::bk::BKC1, '3'), Key(k::bk::BKC1, '4'),
         Key(k::bk::BKC16), Key(k::bk::BKC17)});
    // Families are expanded between the explicit groups, which fixes where their members fall
    // among the other keys.
    Members(s, k::bk::BKF);
    Members(s, k::bk::BKBMP);
    Members(s, k::flash::F);
    add({Key(k::note::Text_AutoStop), Key(k::note::Text_Stop1), Key(k::note::Text_Stop2), Key(k::note::Text_ST)});
    Members(s, k::note::Text_A);
    add({Key(k::note::Text_Dumiao), Key(k::note::Text_Over)});
    Members(s, k::timelabel::TLC);
    // Not in suffix order: pause and continue come before stop.
    for (const char sound : {'0', '1', '2', '3', '4', '8', '9', '5', '6', '7'})
        s.push_back(Key(k::sound::SF, sound));
    add({Key(k::sys::Hotkey), Key(k::hotkey::start), Key(k::hotkey::pause), Key(k::hotkey::stop),
         Key(k::hotkey::focus), Key(k::hotkey::hide), Key(k::hotkey::flash), Key(k::hotkey::blackout)});
    add({Key(k::schedule::Start), Key(k::schedule::ShowOffset)});
    // The marquee page writes the message count right after the lines: it has no step of its own.
    add({MessagesStep{}, Key(k::marquee::Visible), Key(k::marquee::AutoNext), Key(k::marquee::Mode),
         Key(k::marquee::Width), Key(k::marquee::Height), Key(k::marquee::Delay), Key(k::marquee::Step),
         Key(k::sys::MarqueeID)});
    add({Key(k::remote::Enabled), Key(k::remote::Listen), Key(k::remote::Port), Key(k::remote::ViewNeedsToken),
         Key(k::remote::TokenHash), Key(k::remote::Certificate), Key(k::remote::Key)});
    add({Key(k::osc::Enabled), Key(k::osc::Listen), Key(k::osc::Port), Key(k::osc::AllowFrom)});
    add({Key(k::mirror::Enabled), Key(k::mirror::Monitor), Key(k::mirror::ShowMode)});
    // clang-format on
    return s;
}

}  // namespace

const std::vector<Step>& Steps() {
    // A function-local static, built on the first call with initialization that C++ makes
    // thread-safe; every later call returns the same vector.
    static const std::vector<Step> steps = Build();
    return steps;
}

}  // namespace write_order
