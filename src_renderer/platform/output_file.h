#pragma once
// An output file that is never seen half written: it is written under a temporary name beside its
// target ("<target>.<pid>.part", "<target>.<pid>-<n>.part" when a run writes the same target twice
// at once; the target's name cut short where both would not fit the 255 bytes of a name) and
// renamed over the target only when complete. Two runs writing the same target leave the last
// complete file; a failed write leaves the target as it was. A temporary of a run that was killed
// stays under its own name, never the target's, until removeStaleTemporaries finds that its
// process has ended.

#include <cstddef>
#include <cstdio>
#include <string>

namespace ravelin::platform {

class OutputFile {
  public:
    // Creates the temporary; on failure isOpen() is false and error() says why.
    explicit OutputFile(std::string target);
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

    // Writes out the buffered bytes, closes the file and renames it over the target.
    bool commit();
    // Gives up the file: the temporary is removed, the target is left as it was.
    void discard();

  private:
    void fail(int error);

    std::string target_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
    std::string error_;
    bool created_ = false;
    bool committed_ = false;
};

// Removes the temporaries named as above, in `folder` and every folder below it, whose process has
// ended. Returns how many. Only for a folder that holds nothing but this program's files.
std::size_t removeStaleTemporaries(const std::string& folder);

// The same for the temporaries of one target only, beside it.
std::size_t removeStaleTemporariesOf(const std::string& target);

} // namespace ravelin::platform
