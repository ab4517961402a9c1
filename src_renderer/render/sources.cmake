include(${CMAKE_CURRENT_LIST_DIR}/colour_sources.cmake)
target_sources(ravelin_g_renderer_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/render_driver.cpp
)
