#pragma once
// File systems that fail the way a user's can: a small tmpfs that fills up, and a folder mounted
// read-only. Mounting needs root; where it is refused the test is skipped.

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace ravelin::testing {

class MountedFolder {
  public:
    // A tmpfs of `size` ("1m") on `folder`, which is created.
    static MountedFolder tmpfs(const std::filesystem::path& folder, const std::string& size) {
        std::filesystem::create_directories(folder);
        MountedFolder mounted(folder);
        const std::string options = "size=" + size;
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0) {
            mounted.mounted_ = true;
        } else {
            mounted.why_ = std::strerror(errno);
        }
        return mounted;
    }

    // `folder` mounted on itself read-only: its files stay readable, nothing can be written.
    static MountedFolder readOnly(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        MountedFolder mounted(folder);
        if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            mounted.why_ = std::strerror(errno);
            return mounted;
        }
        mounted.mounted_ = true;
        if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            mounted.why_ = std::strerror(errno);
        return mounted;
    }

    MountedFolder(MountedFolder&& other) noexcept
        : folder_(other.folder_), mounted_(other.mounted_), why_(std::move(other.why_)) {
        other.mounted_ = false;
    }
    MountedFolder(const MountedFolder&) = delete;
    MountedFolder& operator=(const MountedFolder&) = delete;
    MountedFolder& operator=(MountedFolder&&) = delete;
    ~MountedFolder() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }

    // Empty when the folder is mounted as asked; otherwise why not (the test skips).
    const std::string& why() const { return why_; }

  private:
    explicit MountedFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string why_;
};

} // namespace ravelin::testing
