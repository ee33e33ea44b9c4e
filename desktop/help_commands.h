#pragma once
// The help menu's commands: the help file beside the program and its FAQ page.
#include <QString>
#include <QUrl>

class HelpHost {
  public:
    virtual ~HelpHost() = default;
    // Message box, caption "提示", warning icon.
    virtual void showWarning(const QString& text) = 0;
    // Question box, caption "提示", Yes and No, question icon, No preselected, kept on top; true for Yes.
    virtual bool askYesNo(const QString& text) = 0;
    // The desktop's default handler (QDesktopServices::openUrl); false when none took it.
    virtual bool openUrl(const QUrl& url) = 0;
};

class HelpCommands {
  public:
    static QString HelpFileName();  // "Tickora帮助.chm"
    static QUrl DownloadUrl();

    // The installed HTML guide (help/index.html in DataFolders()); empty when there is none.
    static QString GuidePath();

    // programDir: the program folder (ProgramDir()); guide: the HTML guide opened when the help file is missing.
    HelpCommands(HelpHost& host, QString programDir, QString guide = GuidePath());

    // F1, "帮助": opens the help file, else the HTML guide, else offers to download the help file.
    void Action_helpExecute();
    // "常见问题": opens the help file for its FAQ page, else the HTML guide; with neither, a message.
    void nN15Click();

  private:
    QString helpPath() const;

    HelpHost& host_;
    QString programDir_;
    QString guide_;
};
