#pragma once
// Why a job failed, as the progress window puts it first: the own message of the first task that
// failed (a later task skipped because of it is no failure of its own), in the interface's words.
//
// A failure line of the job log reads "Failed: task <k>, <task line>: <what happened>", where what
// happened ends with the renderer's status text ("...; <status file>: Error: ...") or the post
// processor's message. The renderer's advice is written for its command line ("Draw the map as
// tiles (tiles <folder>) ... with a chunk range (rectangle <x min> <x max> <z min> <z max>, in
// blocks: rectangle 0 511 -32 480)."): the interface offers these as the Web map option and the
// chunk range of the Location panel, and says so.

#include <string>
#include <string_view>
#include <vector>

namespace ravelin {

// The first line of a failed job's window, before the log's own lines.
inline constexpr std::string_view kReasonLinePrefix = "Reason: ";

// Whether a failure line reports a task skipped because a task before it failed.
bool isConsequenceLine(std::string_view line);

// The renderer's advice in the interface's words; any other text stays as it is.
std::string inInterfaceWords(std::string_view message);

// The reason line for the lines of a job log: "Reason: <message> (<task>)"; empty when no task
// failed.
std::string failureReason(const std::vector<std::string>& lines);

} // namespace ravelin
