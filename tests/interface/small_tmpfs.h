#pragma once
// A real full disk for the tests of failed writes: a 1 MiB tmpfs mounted on a fresh folder for the
// length of a test, filled up on request. Mounting needs root (CAP_SYS_ADMIN); a test skips when
// it cannot mount.

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "world_builder.h"

namespace ravelin::test_files {

class SmallTmpfs {
  public:
    SmallTmpfs() {
        if (::mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, "size=1m") == 0)
            mounted_ = true;
        else
            whyNot_ = std::string("cannot mount a small tmpfs (") + std::strerror(errno) + "); needs root";
    }
    ~SmallTmpfs() {
        if (mounted_) ::umount2(folder_.path().c_str(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& whyNot() const { return whyNot_; }
    const std::filesystem::path& path() const { return folder_.path(); }

    // Takes every free block: a filler file grows until the disk refuses more.
    void fill() const {
        std::ofstream filler(path() / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            filler.flush();
    }

  private:
    test_support::TempFolder folder_;
    bool mounted_ = false;
    std::string whyNot_;
};

} // namespace ravelin::test_files
