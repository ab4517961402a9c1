# The image buffer and its colours; includes nothing of ours.
target_sources(ravelin_g_renderer_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/colour.cpp
)
