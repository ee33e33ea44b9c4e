# Project-wide warning set; TICKORA_WERROR turns them into errors (CI does).
option(TICKORA_WERROR "Treat warnings as errors" OFF)

function(tickora_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
    if(TICKORA_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
