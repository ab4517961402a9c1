#pragma once
// The lines of a job script, a POSIX shell script run by /bin/sh in the working folder:
//
//   #!/bin/sh
//   printf '%s\n' 'Rename this batchfile if you want to use it again'
//   printf '%s\n' 'Starting at HH:MM:SS ' >> renderJob<N>.log               (logging)
//   then per render:
//     printf '%s\n' 'Rendering <label> ' >> renderJob<N>.log                 (logging)
//     ./ravelin_g_renderer '<word>' '<word>' ...
//   and per post-processing run:
//     printf '%s\n' 'Post Processing <name> ' >> renderJob<N>.log            (logging)
//     ./ravelin_g_post_processor '<word>' ...
//     <empty line>
//   rm -f renderJob<N>.log                                                   (logging)
//   rm -f renderJob<N>progress.log                                           (logging)
//
// Every line ends with a line feed. Each log line is the exact text between the quotes, so the
// job log holds a first line and then one line as each task begins; every text the user typed
// reaches the programs and the log only inside single quotes. A failed step does not stop the
// script: the later tasks still run and the log is still removed at the end, so that the progress
// window sees the end of the job (a post processor that fails keeps its input images).

#include <string>
#include <string_view>

namespace ravelin {

// The first lines: the interpreter, the note, and with logging the job's start in the log.
std::string scriptIntroduction(int job, bool logging, std::string_view time);

// A line that appends the text as one line to the job log.
std::string scriptLogLine(int job, std::string_view text);

// A program call: the words of the command line (split by the rules of command_words.h), each
// quoted for the shell.
std::string scriptCommandLine(std::string_view program, std::string_view commandLine);

// The last lines with logging: the log and the progress file are removed.
std::string scriptDeletionLines(int job);

} // namespace ravelin
