# A sanitizer build applies to every target of the tree.
if(RAVELIN_SANITIZE AND RAVELIN_TSAN)
    # ThreadSanitizer cannot share a process with AddressSanitizer.
    message(FATAL_ERROR "RAVELIN_SANITIZE and RAVELIN_TSAN cannot be combined; use two build folders.")
endif()
if(RAVELIN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(RAVELIN_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
# Tests that render whole worlds draw less of them under a sanitizer, which runs many times slower.
if(RAVELIN_SANITIZE OR RAVELIN_TSAN)
    add_compile_definitions(RAVELIN_SANITIZED=1)
endif()
