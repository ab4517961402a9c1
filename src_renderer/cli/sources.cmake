target_sources(ravelin_g_renderer_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp
    ${CMAKE_CURRENT_LIST_DIR}/diagnostics_log.cpp
    ${CMAKE_CURRENT_LIST_DIR}/number_reading.cpp
    ${CMAKE_CURRENT_LIST_DIR}/program_entry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/progress_report.cpp
)
