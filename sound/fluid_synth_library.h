#pragma once
// The MIDI synthesiser's library, opened the first time a MIDI file is decoded rather than with the program:
// it brings a dozen libraries of its own, which a timer that plays no MIDI file would carry for nothing.
#include <fluidsynth.h>

struct FluidSynthLibrary {
    decltype(&fluid_is_midifile) is_midifile = nullptr;
    decltype(&fluid_set_log_function) set_log_function = nullptr;
    decltype(&new_fluid_settings) new_settings = nullptr;
    decltype(&fluid_settings_setnum) settings_setnum = nullptr;
    decltype(&fluid_settings_setstr) settings_setstr = nullptr;
    decltype(&fluid_settings_setint) settings_setint = nullptr;
    decltype(&delete_fluid_settings) delete_settings = nullptr;
    decltype(&new_fluid_synth) new_synth = nullptr;
    decltype(&fluid_synth_sfload) synth_sfload = nullptr;
    decltype(&fluid_synth_write_s16) synth_write_s16 = nullptr;
    decltype(&delete_fluid_synth) delete_synth = nullptr;
    decltype(&new_fluid_player) new_player = nullptr;
    decltype(&fluid_player_add) player_add = nullptr;
    decltype(&fluid_player_play) player_play = nullptr;
    decltype(&fluid_player_get_status) player_get_status = nullptr;
    decltype(&fluid_player_stop) player_stop = nullptr;
    decltype(&delete_fluid_player) delete_player = nullptr;

    // The library, opened and resolved once per process (thread-safe); nullptr when it is not installed or
    // lacks a function, and MIDI files then play as no sound.
    static const FluidSynthLibrary* Get();
};
