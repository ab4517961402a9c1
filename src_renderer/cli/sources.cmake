# The command line: words into options, and the program entry.
target_sources(ravelin_g_renderer_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp
    ${CMAKE_CURRENT_LIST_DIR}/program_entry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/usage_text.cpp
)
