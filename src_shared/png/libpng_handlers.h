#pragma once
// How this library meets libpng's errors, for the reader and the writer alike (not for the programs).
//
// libpng reports a failure through a function that must not return: the message is kept and
// control goes back to the setjmp of the call into libpng that failed. No function that calls
// setjmp holds a local with a destructor, so the long jump skips nothing that needs one.

#include <png.h>

#include <cstdio>

namespace ravelin::png::detail {

struct LibpngMessage {
    char text[256] = {}; // a copy: libpng may format its message in a frame the jump leaves
};

[[noreturn]] inline void onLibpngError(png_structp png, png_const_charp message) {
    auto* kept = static_cast<LibpngMessage*>(png_get_error_ptr(png));
    if (kept) std::snprintf(kept->text, sizeof kept->text, "%s", message ? message : "libpng error");
    png_longjmp(png, 1);
}

// Warnings (an unknown chunk, a bad text chunk) stop neither reading nor writing.
inline void onLibpngWarning(png_structp, png_const_charp) {}

} // namespace ravelin::png::detail
