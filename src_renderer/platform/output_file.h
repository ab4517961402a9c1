#pragma once
// An output file that is never seen half written: it is written under a temporary name beside its
// target ("<target>.<pid>.part", "<target>.<pid>-<n>.part" when a run writes the same target twice
// at once; the target's name cut short where both would not fit the 255 bytes of a name) and
// renamed over the target only when complete. Two runs writing the same target leave the last
// complete file; a failed write leaves the target as it was. A temporary of a run that was killed
// stays under its own name, never the target's, until removeStaleTemporaries finds that its
// process has ended; one of a run that was interrupted (SIGINT, SIGTERM, SIGHUP) is removed by the
// handler of installInterruptCleanup.
//
// A path the user names (the image, the status, statistics, offset and block-list files, the
// progress file, the page) is opened with NonRegular::Kept: when it exists as something other
// than a regular file it is never replaced. A character device or a FIFO, also at the end of a
// symbolic link, is written into as it is (`output /dev/null`, `progress /dev/stdout`; a FIFO only
// while some process reads it, so that no run waits for ever); anything else there (a link to a
// regular file, a folder or nothing, a folder, a block device, a socket) refuses the write and is
// left as it is.

#include <cstddef>
#include <cstdio>
#include <string>

namespace ravelin::platform {

// What becomes of a target that exists as something other than a regular file.
enum class NonRegular {
    Replaced, // files in the program's own folders (a tile map's): replaced like a regular file
    Kept,     // the user's paths: written into (a device, a FIFO) or refused, never replaced
};

class OutputFile {
  public:
    // Creates the temporary (or opens a device or FIFO); on failure isOpen() is false and error()
    // says why.
    explicit OutputFile(std::string target, NonRegular nonRegular = NonRegular::Replaced);
    // A file not committed is removed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    const std::string& target() const { return target_; }
    const std::string& temporaryName() const { return temporary_; }
    // The reason of the first failure (the system's text, as strerror gives it); empty while none.
    const std::string& error() const { return error_; }
    bool failed() const { return !error_.empty(); }

    // Appends bytes. On a failure the temporary is removed at once, to give back the space it
    // held, and every later write and the commit fail.
    bool write(const void* data, std::size_t size);
    bool write(const std::string& text) { return write(text.data(), text.size()); }

    // Writes out the buffered bytes, closes the file and renames it over the target (a device or
    // FIFO written into is only closed).
    bool commit();
    // Gives up the file: the temporary is removed, the target is left as it was.
    void discard();

  private:
    void fail(int error);
    void failWith(const std::string& reason);
    void openTemporary();
    // A device or FIFO at the target (or named by a link there): opened to be written into.
    void openInPlace();

    std::string target_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
    std::string error_;
    bool created_ = false;
    bool committed_ = false;
    bool inPlace_ = false;
    int registered_ = -1; // the temporary's slot in the interrupt cleanup's table, or -1
};

// Why an output at `target` (NonRegular::Kept) cannot be written, found without writing anything:
// a kind that is refused, or, for a file to be made or replaced, a folder that does not exist, is
// not a folder or cannot be written to (the system's text). "" when nothing stands in the way.
std::string outputProblem(const std::string& target);

// Why no file can be made in `folder`, which need not exist yet: the nearest folder above it that
// exists must be a writable folder, and nothing on the way may be another kind of file. "" when
// files can be made there.
std::string folderProblem(const std::string& folder);

// An output that is appended to and kept open (the diagnostics log), opened as NonRegular::Kept
// treats its target: a regular file is made or appended to (emptied first with `truncate`), never
// through a symbolic link; a character device or FIFO is written into, a FIFO only while some
// process reads it. Returns the open descriptor, or -1 with the reason in `why`.
int openAppendedOutput(const std::string& target, bool truncate, std::string& why);

// Rewrites the regular file `target` where it stands (no link followed): emptied, then `text`.
// False when it is not a regular file or cannot be written.
bool rewriteRegularFileInPlace(const std::string& target, const std::string& text);

// For a program's process: signals that would end it (SIGINT, SIGTERM, SIGHUP) first remove the
// temporaries its OutputFiles have open, then end it as the signal would; SIGXFSZ and SIGPIPE are
// ignored, so that a file grown past the size limit (EFBIG), or a FIFO whose reader has gone
// (EPIPE), fails to write instead of killing the process.
void installInterruptCleanup();

// Removes every temporary that an OutputFile of this process has open now, as the interrupt
// handler does. Returns how many.
std::size_t removeOpenTemporaries();

// Removes the temporaries named as above, in `folder` and every folder below it, whose process has
// ended. Returns how many. Only for a folder that holds nothing but this program's files.
std::size_t removeStaleTemporaries(const std::string& folder);

// The same for the temporaries of one target only, beside it.
std::size_t removeStaleTemporariesOf(const std::string& target);

} // namespace ravelin::platform
