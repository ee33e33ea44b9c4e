#include "app/about_box.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "display/layout/layout_texts.h"

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(layout::text::Shown(layout::text::kAboutItem));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(QStringLiteral("<h2>Tickora</h2>"), this);
    name->setObjectName(QStringLiteral("name"));
    auto* version = new QLabel(tr("版本 %1").arg(QStringLiteral(TICKORA_VERSION)), this);
    version->setObjectName(QStringLiteral("version"));
    auto* text = new QLabel(tr("会议、辩论、比赛与演讲计时器\nhttps://tickora.app"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    for (QWidget* w : std::initializer_list<QWidget*>{name, version, text, buttons})
        layout->addWidget(w);
}
