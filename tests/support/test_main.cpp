// One main() for every GoogleTest executable. TICKORA_TEST_APP picks the Qt application:
// 0 QCoreApplication, 1 QApplication (offscreen unless told otherwise), 2 QApplication on X11.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <cstring>
#include <memory>

#include "sound/process_end.h"

int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            listing = true;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", TICKORA_TEST_APP == 2 ? "xcb" : "offscreen");
    }
    // Tests read the Chinese source texts: Qt's system locale says Chinese whatever the developer's is, and
    // programs the tests start inherit it. Qt takes LANGUAGE unless the locale is C or POSIX; the tools the
    // tests start (xdotool, sox) keep a locale the machine has, as no Chinese one need be generated.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(name);
        if (value.isEmpty())
            continue;
        if (value == "C" || value == "POSIX")
            qputenv(name, "C.UTF-8");
        break;
    }
    if (qEnvironmentVariableIsEmpty("LC_ALL") && qEnvironmentVariableIsEmpty("LC_MESSAGES") &&
        qEnvironmentVariableIsEmpty("LANG"))
        qputenv("LANG", "C.UTF-8");
    qputenv("LANGUAGE", "zh_CN");
    // Programs the tests start begin from the built-in defaults, not from the first-start settings; the tests
    // of those set the variable themselves.
    if (!qEnvironmentVariableIsSet("TICKORA_STARTER"))
        qputenv("TICKORA_STARTER", "");
    // A window in a floating mode follows slide shows: tests reach only an office they started themselves,
    // never start one of their own accord and never find the user's (programs they start inherit this).
    if (qEnvironmentVariableIsEmpty("TICKORA_OFFICE_PROGRAM"))
        qputenv("TICKORA_OFFICE_PROGRAM", "/bin/true");
    if (qEnvironmentVariableIsEmpty("TICKORA_OFFICE_PIPE"))
        qputenv("TICKORA_OFFICE_PIPE", "tickora_test_none_" + QByteArray::number(QCoreApplication::applicationPid()));
    ::testing::InitGoogleMock(&argc, argv);
    // Test discovery runs outside the test environment (no display): listing needs no application.
    std::unique_ptr<QCoreApplication> app;
    if (!listing) {
        if (TICKORA_TEST_APP == 0) {
            app = std::make_unique<QCoreApplication>(argc, argv);
        } else {
            app = std::make_unique<QApplication>(argc, argv);
        }
    }
    const int result = RUN_ALL_TESTS();
    app.reset();
    return process_end::Finish(result);
}
