# One run from the options to the files: plan, draw, hand rows to a sink, side files.
target_sources(ravelin_g_renderer_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/chunk_loop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/far_chunks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_output.cpp
    ${CMAKE_CURRENT_LIST_DIR}/memory_need.cpp
    ${CMAKE_CURRENT_LIST_DIR}/output_check.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render_driver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/run_plan.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tile_output.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tile_update.cpp
    ${CMAKE_CURRENT_LIST_DIR}/unread_chunks.cpp
)
