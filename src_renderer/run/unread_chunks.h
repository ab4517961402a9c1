#pragma once
// The chunks of a run that could not be read, or were cut short and drawn only in part, by file:
// the run ends with one line about them, on standard error and in the status file, so that a
// damaged world is never drawn without a word. The diagnostics log names each chunk.

#include <cstdint>
#include <map>
#include <string>

namespace ravelin {

class UnreadChunks {
  public:
    void add(const std::string& path) {
        ++byFile_[path];
        ++count_;
    }
    bool empty() const { return count_ == 0; }

    // "3 chunks could not be read (r.0.0.mcr: 2, r.1.0.mcr: 1); run with verbosity 1 for details",
    // the files by name in the order of their paths, the first few of them.
    std::string line() const;

  private:
    std::map<std::string, std::int64_t> byFile_;
    std::int64_t count_ = 0;
};

} // namespace ravelin
