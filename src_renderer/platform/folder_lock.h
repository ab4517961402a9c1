#pragma once
// One run at a time in a folder: an exclusive flock on a lock file in it. The kernel lets go of the
// lock when the process ends, however it ends, so a run that was killed never leaves the folder
// held. The lock file itself stays; it holds nothing.

#include <string>

namespace ravelin::platform {

class FolderLock {
  public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Opens `lockFile` (made when missing; a link or anything but a regular file is refused) and
    // waits until no other process holds it. False, with the system's reason in `why`, when the
    // file cannot be opened or locked.
    bool acquire(const std::string& lockFile, std::string& why);
    bool held() const { return descriptor_ >= 0; }

  private:
    int descriptor_ = -1;
};

} // namespace ravelin::platform
