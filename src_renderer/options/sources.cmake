# The run's options and the table of styles; includes nothing of ours.
target_sources(ravelin_g_renderer_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/number_reading.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render_styles.cpp
)
