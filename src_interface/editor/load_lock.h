#pragma once
// The editor's load lock: set while code changes the stack or the editor in a way that must not
// reload the editor. While it is set, selecting a stack entry does not load it and the world list's
// handler does not rewrite the entry. Every rewrite of the entry clears it.

namespace ravelin {

class LoadLock {
  public:
    void set() { locked_ = true; }
    void clear() { locked_ = false; }
    bool isSet() const { return locked_; }

  private:
    bool locked_ = false;
};

} // namespace ravelin
