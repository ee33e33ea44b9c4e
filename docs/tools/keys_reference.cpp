// Writes the guide's js.ini reference from the program's own key table, so the page cannot drift from it.
#include <QFile>
#include <QString>
#include <QTextStream>
#include <cstdio>

#include "settings/key_catalogue.h"

namespace {

const char* KindName(keys::Kind kind) {
    switch (kind) {
        case keys::Kind::Integer:
            return "number";
        case keys::Kind::Boolean:
            return "switch (1/0)";
        case keys::Kind::Colour:
            return "colour";
        case keys::Kind::Text:
            return "text";
        case keys::Kind::Shortcut:
            return "key combination";
        case keys::Kind::FontStyle:
            return "font style";
        case keys::Kind::FileName:
            return "file name";
    }
    return "";
}

QString KeyName(const keys::Spec& spec) {
    QString name = QString::fromUtf8(spec.key);
    if (spec.suffixes != nullptr)
        name += QStringLiteral("*n*");
    return name;
}

QString SectionName(const keys::Spec& spec) {
    if (spec.shape == keys::Shape::Stage || spec.shape == keys::Shape::StageFamily)
        return QStringLiteral("TIME1 … TIME9");
    return QString::fromUtf8(spec.section);
}

QString Cell(const char* text) {
    if (text == nullptr)
        return QStringLiteral("(computed)");
    QString value = QString::fromUtf8(text);
    if (value.isEmpty())
        return QStringLiteral("(empty)");
    value.replace(u'|', QStringLiteral("\\|"));
    return u'`' + value + u'`';
}

QString Notes(const keys::Spec& spec) {
    QStringList notes;
    if (spec.suffixes != nullptr)
        notes << QStringLiteral("*n* is one of %1")
                     .arg(QString::fromLatin1(spec.suffixes).split(QString()).join(u' ').trimmed());
    if (spec.hasRange())
        notes << QStringLiteral("%1 to %2").arg(spec.min).arg(spec.max);
    if (spec.dialogDefault != nullptr && spec.mainDefault == nullptr)
        notes << QStringLiteral("the settings dialog proposes %1").arg(Cell(spec.dialogDefault));
    if (spec.control == nullptr)
        notes << QStringLiteral("not in the settings dialog");
    return notes.join(QStringLiteral("; "));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.md>\n", argv[0]);
        return 2;
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream md(&out);
    md << "# js.ini reference\n\n"
          "Every section and key Tickora reads or writes, made from the program's own key table. Names are "
          "matched without regard to case. Switches are `1` or `0`; colours are the signed decimal of a 32-bit "
          "value (`255` is red, `16711680` blue); a key written *n* stands for a family (a phase code, a "
          "window-mode digit or a number). \"(computed)\" means the program works the default out when it "
          "starts (from the screen, the stage or another key).\n\n"
          "The file is written in UTF-8; files in GBK are read too. Back to the [contents](index.md).\n";
    QString section;
    for (const keys::Spec& spec : keys::All()) {
        const QString name = SectionName(spec);
        if (name != section) {
            section = name;
            md << "\n## [" << section << "]\n\n| Key | Kind | Default | Notes |\n|---|---|---|---|\n";
        }
        md << "| `" << KeyName(spec) << "` | " << KindName(spec.kind) << " | " << Cell(spec.mainDefault) << " | "
           << Notes(spec) << " |\n";
    }
    return md.status() == QTextStream::Ok && out.flush() ? 0 : 1;
}
