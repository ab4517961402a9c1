include(${CMAKE_CURRENT_LIST_DIR}/projection_sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/colour_sources.cmake)
target_sources(ravelin_g_renderer_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/cave_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cell_lighting.cpp
    ${CMAKE_CURRENT_LIST_DIR}/map_geometry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render_chunk.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render_driver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/top_down_styles.cpp
)
