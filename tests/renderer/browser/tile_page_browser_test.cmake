# The web map in a real browser: tile_page_browser_test.py opens a tile folder's index.html in headless
# Chromium. It needs a folder written by the renderer first, so a test registers it with the fixture that
# writes the folder, e.g.:
#
#   include(${PROJECT_SOURCE_DIR}/tests/renderer/browser/tile_page_browser_test.cmake)
#   add_test(NAME example_tiles_render COMMAND ravelin_g_renderer custom <world> normal tiles <folder>)
#   set_tests_properties(example_tiles_render PROPERTIES FIXTURES_SETUP example_tiles)
#   ravelin_tile_page_browser_test(example_tiles_browser FOLDER <folder> FIXTURES_REQUIRED example_tiles
#                                  PIXEL <column> <row> <world x> <world z>)
#
# which comes down to
#
#   add_test(NAME example_tiles_browser COMMAND ${Python3_EXECUTABLE} <this folder>/tile_page_browser_test.py
#            --folder <folder> --screenshots <build folder>/example_tiles_browser
#            --pixel <column> <row> --expect-x <world x> --expect-z <world z>)
#   set_tests_properties(example_tiles_browser PROPERTIES SKIP_RETURN_CODE 77 FIXTURES_REQUIRED example_tiles)
#
# PIXEL (top-down styles only) points at that image pixel and expects "x <world x>, y <any>, z <world z>"
# under the pointer; BLOCK <column> <row> <x> <y> <z> (repeated, any style) expects "x <x>, y <y>, z <z>". TITLE is the world's name the legend must show, DIMENSION the word its view line starts with
# (Nether), and NORTH the turn of its north arrow in degrees. MARKER <spawn|players|signs> <column> <row>
# (repeated) expects a marker of that group at that point of the image (the middle of its block's top
# face, in pixels, 0.5 the middle of the first pixel); every sign's markup must show as text.
# PERMALINK <x> <z> <column> <row> <x2> <z2> <column2> <row2> opens the page's address for block x, z
# and expects the view centred on that pixel, then centres the view on the second pixel and expects
# block x2, z2 in the address. OUTDATED <layer> expects that layer (of an older format) left out of
# the list and named in the legend's note. NETHER <x> <z> <x2> <z2> opens the Overworld's layer on block x, z,
# switches to the Nether's layer and expects block x2, z2 at the centre and the legend's note, then
# back; with CYCLE <count>, it then switches that many times round the list of layers, and each
# layer must show the same block at the centre every time (x, z or x2, z2). SCALE <pixels> is a
# block's length along x at the deepest zoom, which the scale bar must show at every zoom; GRID and
# eight numbers are the corners (column row) of chunk 0, 0 at y 64 that the chunk grid must outline.
# OVERLAY <over> <other> lays layer <over> (same projection) over the one shown at 30 %, expects it in
# the link and back from it, <other> (another projection) not offered, and the overlay gone there. SWITCH <layer> <x> <z> opens the page on block x, z, switches to that
# layer of the folder and back, and expects the block at the centre each time. HTTP serves the folder from a local static web server instead of
# file://. Every block file of the layer must unpack in the page to the codes the renderer reads from
# it (when the cells_digest tool is built). Screenshots go to <current build folder>/<name>/. The test
# is skipped (exit 77) when selenium, chromium or chromedriver is missing.

find_package(Python3 COMPONENTS Interpreter)
set(RAVELIN_TILE_PAGE_BROWSER_TEST "${CMAKE_CURRENT_LIST_DIR}/tile_page_browser_test.py")

function(ravelin_tile_page_browser_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "HTTP" "FOLDER;TITLE;NORTH;DIMENSION;OUTDATED;CYCLE;SCALE" "PIXEL;FIXTURES_REQUIRED;MARKER;PERMALINK;SWITCH;BLOCK;NETHER;GRID;OVERLAY")
    if(NOT arg_FOLDER)
        message(FATAL_ERROR "ravelin_tile_page_browser_test(${name}): FOLDER is required")
    endif()
    if(NOT Python3_Interpreter_FOUND)
        message(STATUS "No python3: the browser test ${name} is not registered")
        return()
    endif()
    set(command "${Python3_EXECUTABLE}" "${RAVELIN_TILE_PAGE_BROWSER_TEST}"
        --folder "${arg_FOLDER}" --screenshots "${CMAKE_CURRENT_BINARY_DIR}/${name}")
    if(arg_HTTP)
        list(APPEND command --http)
    endif()
    if(TARGET cells_digest)
        list(APPEND command --cells-digest "$<TARGET_FILE:cells_digest>")
    endif()
    if(arg_PIXEL)
        list(LENGTH arg_PIXEL count)
        if(NOT count EQUAL 4)
            message(FATAL_ERROR "ravelin_tile_page_browser_test(${name}): PIXEL <column> <row> <x> <z>")
        endif()
        list(GET arg_PIXEL 0 column)
        list(GET arg_PIXEL 1 row)
        list(GET arg_PIXEL 2 x)
        list(GET arg_PIXEL 3 z)
        list(APPEND command --pixel ${column} ${row} --expect-x ${x} --expect-z ${z})
    endif()
    if(arg_TITLE)
        list(APPEND command --title "${arg_TITLE}")
    endif()
    if(arg_DIMENSION)
        list(APPEND command --dimension "${arg_DIMENSION}")
    endif()
    if(DEFINED arg_NORTH)
        list(APPEND command --north ${arg_NORTH})
    endif()
    # MARKER <kind> <column> <row>, repeated: the kinds are spawn, players and signs.
    while(arg_MARKER)
        list(POP_FRONT arg_MARKER kind column row)
        list(APPEND command --marker ${kind} ${column} ${row})
    endwhile()
    # BLOCK <column> <row> <x> <y> <z>, repeated.
    while(arg_BLOCK)
        list(POP_FRONT arg_BLOCK column row x y z)
        list(APPEND command --block ${column} ${row} ${x} ${y} ${z})
    endwhile()
    if(arg_PERMALINK)
        list(LENGTH arg_PERMALINK count)
        if(NOT count EQUAL 8)
            message(FATAL_ERROR "ravelin_tile_page_browser_test(${name}): PERMALINK <x> <z> <column> <row> "
                                "<x> <z> <column> <row>")
        endif()
        list(APPEND command --permalink ${arg_PERMALINK})
    endif()
    if(arg_SWITCH)
        list(APPEND command --switch ${arg_SWITCH})
    endif()
    if(arg_NETHER)
        list(APPEND command --nether ${arg_NETHER})
    endif()
    if(arg_SCALE)
        list(APPEND command --scale ${arg_SCALE})
    endif()
    if(arg_GRID)
        list(APPEND command --grid ${arg_GRID})
    endif()
    if(arg_OVERLAY)
        list(APPEND command --overlay ${arg_OVERLAY})
    endif()
    if(arg_CYCLE)
        list(APPEND command --cycle ${arg_CYCLE})
    endif()
    if(arg_OUTDATED)
        list(APPEND command --outdated ${arg_OUTDATED})
    endif()
    add_test(NAME ${name} COMMAND ${command})
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180 LABELS browser)
    if(arg_FIXTURES_REQUIRED)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${arg_FIXTURES_REQUIRED}")
    endif()
endfunction()
