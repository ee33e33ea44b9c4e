#pragma once
// Qt 6.4's PulseAudio engine disconnects from the sound server in a static destructor without holding
// its main-loop lock, racing its own I/O thread: now and then a process that played sound aborts while
// exiting. Such a process ends right after its application object is gone instead, without static
// destructors; everything of ours is closed by then. Sanitizer builds keep the normal exit, whose leak
// and race reports matter more there.
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace process_end {

inline std::atomic<bool> soundUsed{false};

// Returns code, or ends the process with it when sound was used. Call after the application is destroyed.
inline int Finish(int code) {
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return code;
#endif
#endif
    if (soundUsed) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
#endif
    return code;
}

}  // namespace process_end
