#pragma once
// The lines of a job script, a POSIX shell script run by /bin/sh in the working folder:
//
//   #!/bin/sh
//   printf '%s\n' 'Rename this script if you want to use it again'
//   printf '%s\n' 'Starting at HH:MM:SS ' >> renderJob<N>.log               (logging)
//   <the checks: a few shell functions, below>
//   then per render:
//     printf '%s\n' 'Rendering <label> ' >> renderJob<N>.log                 (logging)
//     rm -f '<layer image>'                                                  (a layer of a stack)
//     <renderer> '<word>' '<word>' ...
//     rendered '<task>' '<image>' '<status file>' $? [|| stack=failed]
//   and per post-processing run:
//     printf '%s\n' 'Post Processing <name> ' >> renderJob<N>.log            (logging)
//     if [ "$stack" = made ]; then
//     message=$(<post processor> '<word>' ... 2>&1 >/dev/null) ||
//         post_failed '<task>' $? "$message" '<layer image>' ...             (one line)
//     else
//     not_merged '<task>' '<layer image>' ...
//     fi
//     stack=made
//     <empty line>
//   [ "$failed" = 0 ] || cp -f renderJob<N>.log <kept log>                 (logging)
//   rm -f renderJob<N>.log                                                   (logging)
//   rm -f renderJob<N>progress.log                                           (logging)
//
// A program is called from the working folder (./ravelin_g_renderer) when the programs lie there,
// else by its full path as one single-quoted word (an installed set, whose working folder is the
// user's own). Every line ends with a line feed. Each log line is the exact text between the quotes, so the
// job log holds a first line and then one line as each task begins; every text the user typed
// reaches the programs and the log only inside single quotes.
//
// A render is judged by its image, its status file and its exit code: when the image is missing,
// the status file holds an error ("Error: ..."; an image of that name is then an older one), or the
// renderer ended with a code other than 0, a failure line ("Failed: task <k>, <task line>: ...")
// carrying the status file's text goes into the log. A post-processing run
// is judged by the post processor's exit code, and carries its message on one line. A stack whose
// layer failed is not merged, and a failed post processor keeps its inputs: the layer images that
// were made stay in the working folder, and the failure line says where.
// Failure lines are no task lines: the progress window counts past them. A job with a failure
// keeps a copy of its whole log under a name of its own (job_files.h: jobFailedLogName) when it
// removes the log, so that the progress window can still show why after the job is over, and the
// user can read it after later jobs.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ravelin {

// The first lines: the interpreter, the note, with logging the job's start in the log, then the
// shell functions that check each task.
std::string scriptIntroduction(int job, bool logging, std::string_view time);

// A line that appends the text as one line to the job log.
std::string scriptLogLine(int job, std::string_view text);

// The program `name` as the script calls it: "./<name>" when `programs` is empty (the programs lie
// in the working folder), else the full path in `programs` as one shell word.
std::string programCommand(std::string_view name, const std::filesystem::path& programs);

// A program call: the words of the command line (split by the rules of command_words.h), each
// quoted for the shell.
std::string scriptCommandLine(std::string_view program, std::string_view commandLine);

// The check after a render, the line right after the renderer's, whose exit code it takes: `task`
// names it in a failure line, `image` is the file the renderer was to make and `statusFile` the
// file it keeps its errors in. A layer of a stack marks the stack as failed.
std::string scriptRenderCheck(std::string_view task, std::string_view image, std::string_view statusFile,
                              bool layerOfStack);

// A post-processing run: the program call, made only when every layer of the stack was made.
// `program` is the post processor as programCommand gives it.
std::string scriptPostProcessRun(std::string_view program, std::string_view task,
                                 std::string_view commandLine, const std::vector<std::string>& layerImages);

// The last lines with logging: a failed job keeps a copy of its log as `keptLog`; the log and the
// progress file are removed.
std::string scriptDeletionLines(int job, std::string_view keptLog);

} // namespace ravelin
