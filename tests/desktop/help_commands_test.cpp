#include <gtest/gtest.h>

#include "desktop/help_commands.h"
#include "support/temp_home.h"

namespace {

class RecordingHelpHost final : public HelpHost {
  public:
    bool answerYes = false;
    QStringList calls;

    void showWarning(const QString& text) override { calls << QStringLiteral("warning ") + text; }
    bool askYesNo(const QString& text) override {
        calls << QStringLiteral("question ") + text;
        return answerYes;
    }
    bool openUrl(const QUrl& url) override {
        calls << QStringLiteral("open ") + url.toString();
        return true;
    }
};

const QString kMissing = QStringLiteral("warning 文件不存在！");
const QString kQuestion = QStringLiteral("question 您需要下载帮助文件到您的硬盘吗？");

TEST(HelpCommands, OpensAnExistingHelpFileWithTheDesktopHandler) {
    TempHome home;
    home.write(QStringLiteral("Tickora帮助.chm"), "ITSF");
    RecordingHelpHost host;
    HelpCommands help(host, home.path());
    help.Action_helpExecute();
    help.nN15Click();
    const QString open =
        QStringLiteral("open ") + QUrl::fromLocalFile(home.file(QStringLiteral("Tickora帮助.chm"))).toString();
    EXPECT_EQ(host.calls, (QStringList{open, open}));
}

TEST(HelpCommands, MissingHelpFileOffersTheDownload) {
    TempHome home;
    for (bool yes : {false, true}) {
        RecordingHelpHost host;
        host.answerYes = yes;
        HelpCommands(host, home.path(), QString()).Action_helpExecute();
        QStringList expected{kMissing, kQuestion};
        if (yes)
            expected << QStringLiteral("open ") + HelpCommands::DownloadUrl().toString();
        EXPECT_EQ(host.calls, expected) << yes;
    }
    EXPECT_EQ(HelpCommands::DownloadUrl().scheme(), QStringLiteral("https"));
}

TEST(HelpCommands, MissingFaqIsReportedWithoutDownloadQuestion) {
    TempHome home;
    home.write(QStringLiteral("Tickora帮助.chm.bak"), "x");
    RecordingHelpHost host;
    HelpCommands(host, home.path(), QString()).nN15Click();
    EXPECT_EQ(host.calls, QStringList{kMissing});
}

TEST(HelpCommands, WithoutTheHelpFileTheGuideOpensInstead) {
    TempHome home;
    home.write(QStringLiteral("index.html"), "<html></html>");
    const QString guide = home.file(QStringLiteral("index.html"));
    RecordingHelpHost host;
    HelpCommands help(host, home.path(), guide);
    help.Action_helpExecute();
    help.nN15Click();
    const QString open = QStringLiteral("open ") + QUrl::fromLocalFile(guide).toString();
    EXPECT_EQ(host.calls, (QStringList{open, open}));
    // A guide that has gone since start falls back to the message.
    RecordingHelpHost gone;
    HelpCommands(gone, home.path(), home.file(QStringLiteral("missing.html"))).nN15Click();
    EXPECT_EQ(gone.calls, QStringList{kMissing});
}

}  // namespace
