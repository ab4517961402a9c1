#pragma once
// What a child the interface starts does between fork and exec. The interface has threads, so
// only async-signal-safe calls are made there.

namespace ravelin::interface_platform {

// Unblocks every signal, gives SIGPIPE back its default, and points standard input and output at
// /dev/null (standard error stays the interface's).
void prepareStartedChild();

} // namespace ravelin::interface_platform
