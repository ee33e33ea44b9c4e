/*
 * Loads the FluidSynth shared library at run time, once per process, and fills a static table of
 * its function pointers. The result is null when the library cannot be loaded or any one of the
 * functions is missing, and that result is then returned on every later call.
 */
#include "sound/fluid_synth_library.h"

#include <QLibrary>
#include <QLoggingCategory>

namespace {

template <class F>
bool Resolve(QLibrary& library, const char* name, F& function) {
    // A missing symbol gives a null pointer, which makes the function return false.
    function = reinterpret_cast<F>(library.resolve(name));
    return function != nullptr;
}

}  // namespace

const FluidSynthLibrary* FluidSynthLibrary::Get() {
    static const FluidSynthLibrary* const library = []() -> const FluidSynthLibrary* {
        // The sonames of the 2.x releases (.so.2 up to 2.1, .so.3 since), whose interface this uses.
        static QLibrary file;
        // Tries soname 3 first, then 2; the loop stops at the first version that loads.
        for (const int soname : {3, 2}) {
            file.setFileNameAndVersion(QStringLiteral("fluidsynth"), soname);
            if (file.load())
                break;
        }
        static FluidSynthLibrary f;
        // The chain stops at the first missing symbol, and the partly filled table is then not
        // returned.
        const bool ok =
            file.isLoaded() && Resolve(file, "fluid_is_midifile", f.is_midifile) &&
            Resolve(file, "fluid_set_log_function", f.set_log_function) &&
            Resolve(file, "new_fluid_settings", f.new_settings) &&
            Resolve(file, "fluid_settings_setnum", f.settings_setnum) &&
            Resolve(file, "fluid_settings_setstr", f.settings_setstr) &&
            Resolve(file, "fluid_settings_setint", f.settings_setint) &&
            Resolve(file, "delete_fluid_settings", f.delete_settings) &&
            Resolve(file, "new_fluid_synth", f.new_synth) && Resolve(file, "fluid_synth_sfload", f.synth_sfload) &&
            Resolve(file, "fluid_synth_write_s16", f.synth_write_s16) &&
            Resolve(file, "delete_fluid_synth", f.delete_synth) && Resolve(file, "new_fluid_player", f.new_player) &&
            Resolve(file, "fluid_player_add", f.player_add) && Resolve(file, "fluid_player_play", f.player_play) &&
            Resolve(file, "fluid_player_get_status", f.player_get_status) &&
            Resolve(file, "fluid_player_stop", f.player_stop) && Resolve(file, "delete_fluid_player", f.delete_player);
        if (!ok) {
            // Logged once, since this initialiser runs only on the first call.
            qWarning("MIDI files cannot be played: %s", qPrintable(file.errorString()));
            return nullptr;
        }
        return &f;
    }();
    return library;
}
