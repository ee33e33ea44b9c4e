#pragma once
// A timing engine on a js.ini of the test's text, its host recording and its clock manual.
#include <gtest/gtest.h>

#include <memory>

#include "engine/timer_engine.h"
#include "recording_host.h"
#include "settings/settings_file.h"
#include "support/manual_clock.h"
#include "support/temp_home.h"

class EngineTest : public ::testing::Test {
  protected:
    // Starts the engine on a js.ini of the given text, as the window's settings load does.
    void Load(const QByteArray& ini) {
        home.write(QStringLiteral("js.ini"), ini);
        settings = std::make_unique<SettingsFile>(home.file(QStringLiteral("js.ini")));
        engine = std::make_unique<TimerEngine>(*settings, host, clock);
        engine->LoadProgramme();
    }
    // The calls that begin with one of the prefixes, in order.
    QStringList Calls(const QStringList& prefixes) const {
        QStringList out;
        for (const QString& c : host.calls) {
            for (const QString& p : prefixes) {
                if (c.startsWith(p)) {
                    out << c;
                    break;
                }
            }
        }
        return out;
    }
    // One 500 ms tick through the real driver.
    void Tick() {
        clock.advance(500);
        engine->tick().onTimeout();
    }
    void Seconds(int n) {
        for (int i = 0; i < 2 * n; ++i)
            Tick();
    }
    TimerSession& s() { return engine->session(); }

    TempHome home;
    ManualClock clock;
    RecordingHost host;
    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<TimerEngine> engine;
};
