// Parses any bytes as a message file and checks what the list may hold: bounded, clean messages that
// survive an export and a second import unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "display/marquee/import_export.h"
#include "display/marquee/message_text.h"

namespace {

void CheckAt(bool condition, int line) {
    if (condition)
        return;
    std::fprintf(stderr, "fuzz_marquee_import: check on line %d failed\n", line);
    std::abort();
}
#define Check(condition) CheckAt(condition, __LINE__)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList messages = marquee::ParseMessageFile(bytes);
    Check(messages.size() <= marquee::kMaxMessages);
    for (const QString& m : messages) {
        Check(m.size() <= marquee::kMaxMessageChars);
        Check(marquee::CleanMessage(m) == m);
    }
    Check(marquee::ParseMessageFile(marquee::SerialiseMessages(messages)) == messages);
    return 0;
}
