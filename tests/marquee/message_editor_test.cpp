#include "display/marquee/message_editor.h"

#include <gtest/gtest.h>

#include "settings/settings_file.h"
#include "support/temp_home.h"

namespace marquee {
namespace {

struct Step {
    const char* what;
    std::function<void(MessageEditor&)> run;
    QStringList items;
    int selected;
    QString position;
};

TEST(MessageEditor, ListButtons) {
    MessageEditor e;
    e.Load({"a", "b", "c"}, 3);
    const Step steps[] = {
        {"shown: nothing selected", [](MessageEditor&) {}, {"a", "b", "c"}, -1, "0/3"},
        {"select the second", [](MessageEditor& m) { m.Select(1); }, {"a", "b", "c"}, 1, "2/3"},
        {"up", [](MessageEditor& m) { m.btn_upClick(); }, {"b", "a", "c"}, 0, "1/3"},
        {"up at the top", [](MessageEditor& m) { m.btn_upClick(); }, {"b", "a", "c"}, 0, "1/3"},
        {"down", [](MessageEditor& m) { m.btn_downClick(); }, {"a", "b", "c"}, 1, "2/3"},
        {"down twice stops at the bottom",
         [](MessageEditor& m) {
             m.btn_downClick();
             m.btn_downClick();
         },
         {"a", "c", "b"},
         2,
         "3/3"},
        {"append blanks does nothing",
         [](MessageEditor& m) { EXPECT_FALSE(m.btn_InsertClick("   ")); },
         {"a", "c", "b"},
         2,
         "3/3"},
        {"append keeps the blanks",
         [](MessageEditor& m) { EXPECT_TRUE(m.btn_InsertClick(" d ")); },
         {"a", "c", "b", " d "},
         2,
         "3/4"},
        {"edit to empty", [](MessageEditor& m) { EXPECT_TRUE(m.btn_editClick("")); }, {"a", "c", "", " d "}, 2, "3/4"},
        {"delete", [](MessageEditor& m) { m.btn_deleteClick(); }, {"a", "c", " d "}, -1, "0/3"},
        {"edit without selection",
         [](MessageEditor& m) { EXPECT_FALSE(m.btn_editClick("x")); },
         {"a", "c", " d "},
         -1,
         "0/3"},
        {"clear answered No", [](MessageEditor& m) { m.BitBtn_ClearClick(false); }, {"a", "c", " d "}, -1, "0/0"},
        {"clear answered Yes", [](MessageEditor& m) { m.BitBtn_ClearClick(true); }, {}, -1, "0/0"},
        {"import",
         [](MessageEditor& m) {
             m.Replace({"x", "y\x01"});
         },
         {"x", "y"},
         -1,
         "0/2"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.run(e);
        EXPECT_EQ(e.items(), s.items);
        EXPECT_EQ(e.selected(), s.selected);
        EXPECT_EQ(e.position(), s.position);
    }
    EXPECT_EQ(MessageEditor::btn_separateClick("Welcome"), "Welcome\u2016");
}

// Messages 1, 2 and an empty 3 of 5: the list shows two, and saving writes two.
TEST(MessageEditor, DialogLoadStopsAtTheFirstEmptyMessage) {
    TempHome home;
    home.write("js.ini", "[Marquee]\nMarQueeCount=5\n1=one\n2=two\n3=\n4=four\n5=five\n");
    SettingsFile ini(home.file("js.ini"));
    MessageEditor e;
    e.LoadDialogSettings(ini);
    EXPECT_EQ(e.items(), (QStringList{"one", "two"}));
    EXPECT_EQ(e.SaveDialogSettings(ini), 2);
    EXPECT_EQ(ini.ReadInteger("Marquee", "MarQueeCount", 0), 2);
    EXPECT_EQ(ini.ReadString("Marquee", "2", ""), "two");
}

}  // namespace
}  // namespace marquee
