# Warnings for the project's own targets: call ravelin_warnings(<target>).
function(ravelin_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
    if(RAVELIN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
