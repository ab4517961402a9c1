#pragma once
// The block list file of one run ("<base>Blocks.txt"). A run starts it empty and the drawing
// appends each chunk's lines to it. It is built under a temporary name and put in place whole by
// finish(), so that a run that fails or is killed never leaves a partial list under its name, a
// list from before stays until a complete one replaces it, and two runs never mix their lines.

#include "platform/output_file.h"
#include "render/block_list.h"

#include <string>
#include <string_view>

namespace ravelin {

class BlockListFile final : public BlockListSink {
  public:
    explicit BlockListFile(const std::string& base);
    // An unfinished list is discarded.
    ~BlockListFile() = default;
    BlockListFile(const BlockListFile&) = delete;
    BlockListFile& operator=(const BlockListFile&) = delete;

    // Lines that cannot be written are lost, and finish() then says so; drawing goes on.
    void append(std::string_view lines) override;

    // Puts the list in place. False, with the status message ("Error: Could not write ...") in
    // `error`, when it could not be written whole; the file from before then stays.
    bool finish(std::string& error);

  private:
    platform::OutputFile file_;
};

} // namespace ravelin
