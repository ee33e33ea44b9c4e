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

    // programDir: the program folder (ProgramDir()).
    HelpCommands(HelpHost& host, QString programDir);

    // F1, "帮助": opens the help file, or offers to download it when it is missing.
    void Action_helpExecute();
    // "常见问题": opens the help file for its FAQ page; a missing file is reported.
    void nN15Click();

  private:
    QString helpPath() const;

    HelpHost& host_;
    QString programDir_;
};
