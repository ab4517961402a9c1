# Decoding and preparing chunks ahead of drawing, on worker threads, handed over in drawing order.
target_sources(ravelin_g_renderer_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/chunk_drawing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chunk_pipeline.cpp
)
