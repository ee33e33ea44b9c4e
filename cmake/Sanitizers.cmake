# TICKORA_SANITIZE: empty, "address;undefined" or "thread". Applied to every target.
set(TICKORA_SANITIZE "" CACHE STRING "Sanitizers to build with (address;undefined or thread)")

if(TICKORA_SANITIZE)
    string(REPLACE ";" "," _tickora_san "${TICKORA_SANITIZE}")
    add_compile_options(-fsanitize=${_tickora_san} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=${_tickora_san})
endif()

# TICKORA_FUZZ builds the libFuzzer targets (needs clang).
option(TICKORA_FUZZ "Build libFuzzer targets" OFF)
if(TICKORA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "TICKORA_FUZZ needs clang (CXX=clang++)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
