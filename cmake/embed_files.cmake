# Writes a C++ source that holds the bytes of files as arrays of numbers, so that the program carries
# them without a path to find at run time. Run as a script:
#   cmake -DOUTPUT=<file.cpp> -DSOURCE_DIR=<folder> -DFILES=<name|name|...> -DHEADER=<include>
#         -DFUNCTION=<name> -P embed_files.cmake
# The source defines `std::span<const EmbeddedFile> FUNCTION()` in namespace ravelin, one entry a
# file in the order given, named by its path under SOURCE_DIR.
string(REPLACE "|" ";" FILES "${FILES}")
set(body "")
set(table "")
set(k 0)
foreach(name IN LISTS FILES)
    file(READ "${SOURCE_DIR}/${name}" hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
    string(APPEND body "// ${name}\nconstexpr unsigned char kFile${k}[${size} + 1] = {\n${bytes}0};\n")
    string(APPEND table "        {\"${name}\", std::string_view(reinterpret_cast<const char*>(kFile${k}), ${size})},\n")
    math(EXPR k "${k} + 1")
endforeach()
set(text "// Made by cmake/embed_files.cmake from the files in ${SOURCE_DIR}; edit those.\n#include \"${HEADER}\"\n\nnamespace ravelin {\n\nnamespace {\n\n${body}\n} // namespace\n\nstd::span<const EmbeddedFile> ${FUNCTION}() {\n    static const EmbeddedFile kFiles[] = {\n${table}    };\n    return kFiles;\n}\n\n} // namespace ravelin\n")
# Rewritten only when it changes, so that an unchanged page rebuilds nothing.
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
    if(old STREQUAL text)
        return()
    endif()
endif()
file(WRITE "${OUTPUT}" "${text}")
