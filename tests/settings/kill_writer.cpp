// Writes js.ini without end until killed: every round raises each key of a fixed set by one, in order.
// The file starts with a comment and a non-ASCII value that no write touches.
#include <unistd.h>

#include <QString>

#include "settings/settings_file.h"

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    SettingsFile settings(QString::fromLocal8Bit(argv[1]));
    const int keys = QString::fromLocal8Bit(argv[2]).toInt();
    auto section = [](int k) { return QStringLiteral("S%1").arg(k % 4); };
    auto key = [](int k) { return QStringLiteral("K%1").arg(k); };
    // Carry on where the last run was killed: after the keys already raised in the current round.
    int k = 0;
    const int first = settings.ReadInteger(section(0), key(0), 0);
    while (k < keys && settings.ReadInteger(section(k), key(k), 0) == first)
        ++k;
    if (k == keys)
        k = 0;
    // Tells the test that writing starts now: start-up time (long under sanitizers) is not a kill moment.
    if (::write(1, "w", 1) != 1)
        return 3;
    for (;; k = (k + 1) % keys)
        settings.WriteInteger(section(k), key(k), settings.ReadInteger(section(k), key(k), 0) + 1);
}
