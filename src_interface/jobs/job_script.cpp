#include "jobs/job_script.h"

#include "jobs/command_words.h"
#include "jobs/job_files.h"

namespace ravelin {

namespace {

std::string printLine(std::string_view text) {
    return "printf '%s\\n' " + shellWord(text);
}

} // namespace

std::string scriptIntroduction(int job, bool logging, std::string_view time) {
    std::string lines = "#!/bin/sh\n";
    lines += printLine("Rename this batchfile if you want to use it again") + "\n";
    if (logging) lines += scriptLogLine(job, "Starting at " + std::string(time) + " ");
    return lines;
}

std::string scriptLogLine(int job, std::string_view text) {
    return printLine(text) + " >> " + jobLogName(job) + "\n";
}

std::string scriptCommandLine(std::string_view program, std::string_view commandLine) {
    return shellCommand(program, commandLine) + "\n";
}

std::string scriptDeletionLines(int job) {
    return "rm -f " + jobLogName(job) + "\nrm -f " + jobProgressName(job) + "\n";
}

} // namespace ravelin
