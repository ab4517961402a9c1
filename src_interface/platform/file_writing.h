#pragma once
// How the interface writes its files, so that none is ever left half written and no two jobs take
// the same number.
//
// A file is written whole: the bytes go to a new file beside it (same folder, so the rename cannot
// cross file systems), which is flushed to the disk, closed, and only then renamed over the target.
// Readers, and a job script's shell that still reads the earlier script, see either the old file
// or the new one, never a part. Any failure removes the new file and leaves the target as it was.
//
// A job claims its number by creating its log with an exclusive create: of two interfaces that try
// the same name at the same moment, exactly one creates it.

#include <filesystem>
#include <string>
#include <string_view>

namespace ravelin::interface_platform {

enum class FileUse {
    Text,     // read by the programs
    OwnerRuns // a job script: its owner may also run it by itself
};

// Writes the bytes as the whole content of `path`. A target that exists keeps its permissions and
// must be writable; a symbolic link is written through. Returns an empty text when the file was
// replaced, else the system's reason ("No space left on device").
std::string writeFileWhole(const std::filesystem::path& path, std::string_view bytes,
                           FileUse use = FileUse::Text);

enum class NewFile {
    Created, // the file did not exist and is now an empty file of this call's
    Exists,  // something of that name exists (a file, a folder, a link)
    Failed   // it could not be created for another reason (see `reason`)
};

// Creates `path` as a new empty file, unless anything of that name exists. `reason`, when given,
// receives the system's reason of a failure.
NewFile createNewFile(const std::filesystem::path& path, std::string* reason = nullptr);

} // namespace ravelin::interface_platform
