target_sources(ravelin_g_renderer_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/platform.cpp
)
