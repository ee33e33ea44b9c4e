// Parses any bytes, then writes a key and erases a section taken from the input, and checks that the
// text written back parses to exactly the model in memory and that the other entries are untouched.
#include <cstdint>
#include <cstdio>
#include <cstdio>
#include <cstdlib>

#include "settings/ini_document.h"

namespace {

void CheckAt(bool condition, int line) {
    if (condition)
        return;
    std::fprintf(stderr, "fuzz_ini: check on line %d failed\n", line);
    std::abort();
}
#define Check(condition) CheckAt(condition, __LINE__)

QList<IniDocument::Entry> Without(QList<IniDocument::Entry> entries, const QString& section, const QString& key) {
    // Names are matched trimmed, as the document does.
    const QString s = ini::TrimBlanks(section).toString().toCaseFolded();
    const QString k = ini::TrimBlanks(key).toString().toCaseFolded();
    entries.removeIf([&](const IniDocument::Entry& e) {
        return e.section.toCaseFolded() == s && (key.isNull() || e.key.toCaseFolded() == k);
    });
    return entries;
}

// Folded names compare equal when only the spelling of a section differs between two occurrences.
QList<IniDocument::Entry> Folded(QList<IniDocument::Entry> entries) {
    for (auto& e : entries) {
        e.section = e.section.toCaseFolded();
        e.key = e.key.toCaseFolded();
    }
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    IniDocument doc = IniDocument::Parse(bytes);
    Check(doc.Serialise() == bytes || doc.oversized());
    const QList<IniDocument::Entry> before = doc.Entries();
    Check(Folded(IniDocument::Parse(doc.Serialise()).Entries()) == Folded(before));

    // The last line of the input names what to change: "section|key|value".
    const qsizetype lastBreak = bytes.lastIndexOf('\n');
    const QList<QByteArray> parts = bytes.sliced(lastBreak + 1).split('|');
    const QString section = QString::fromUtf8(parts.value(0));
    const QString key = QString::fromUtf8(parts.value(1));
    const QString value = QString::fromUtf8(parts.value(2));

    if (doc.SetValue(section, key, value)) {
        const IniDocument reread = IniDocument::Parse(doc.Serialise());
        Check(Folded(reread.Entries()) == Folded(doc.Entries()));
        Check(reread.Value(section, key) == doc.Value(section, key));
        Check(doc.SectionHasKey(section));
        Check(Folded(Without(doc.Entries(), section, key)) == Folded(Without(before, section, key)));
    }
    const QList<IniDocument::Entry> afterSet = doc.Entries();
    if (doc.EraseSection(section)) {
        Check(!doc.SectionHasKey(section));
        const IniDocument reread = IniDocument::Parse(doc.Serialise());
        Check(Folded(reread.Entries()) == Folded(doc.Entries()));
        Check(Folded(doc.Entries()) == Folded(Without(afterSet, section, QString())));
    }
    return 0;
}
