# Status file, diagnostics log and progress.
target_sources(ravelin_g_renderer_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/diagnostics_log.cpp
    ${CMAKE_CURRENT_LIST_DIR}/progress_report.cpp
    ${CMAKE_CURRENT_LIST_DIR}/terminal_output.cpp
)
