#include "jobs/job_script.h"

#include "jobs/command_words.h"
#include "jobs/job_files.h"

namespace ravelin {

namespace {

std::string printLine(std::string_view text) {
    return "printf '%s\\n' " + shellWord(text);
}

// The checks every task calls. `fail` counts a failed task and, with logging, adds its failure
// line to the log. Texts that come from the arguments are expanded inside double quotes only, so
// the shell never reads them as code.
std::string checkFunctions(int job, bool logging) {
    std::string lines = "failed=0\nstack=made\n";
    lines += "fail() { failed=$((failed + 1))";
    if (logging)
        lines += "; printf '" + std::string(kFailureLinePrefix) + "%s\\n' \"$1\" >> " + jobLogName(job);
    lines += "; }\n";
    // The renderer's status file may hold several lines: a failure line is one line.
    lines += "rendered() {\n"
             "    [ -f \"$2\" ] && return 0\n"
             "    status=$( { tr '\\r\\n' '  ' < \"$3\"; } 2>/dev/null)\n"
             "    fail \"$1: no image was made; $3: ${status:-missing}\"\n"
             "    return 1\n"
             "}\n";
    lines += "post_failed() { fail \"$1: the post processor failed with code $2: $3\"; }\n";
    lines += "not_merged() {\n"
             "    task=$1\n"
             "    shift\n"
             "    left=\n"
             "    for image; do [ -f \"$image\" ] && left=\"$left $image\"; done\n"
             "    if [ -n \"$left\" ]; then\n"
             "        fail \"$task: skipped, as a layer it takes failed; the layer images made are left in "
             "$PWD:$left\"\n"
             "    else\n"
             "        fail \"$task: skipped, as a layer it takes failed\"\n"
             "    fi\n"
             "}\n";
    return lines;
}

} // namespace

std::string scriptIntroduction(int job, bool logging, std::string_view time) {
    std::string lines = "#!/bin/sh\n";
    lines += printLine("Rename this script if you want to use it again") + "\n";
    if (logging) lines += scriptLogLine(job, "Starting at " + std::string(time) + " ");
    lines += checkFunctions(job, logging);
    return lines;
}

std::string scriptLogLine(int job, std::string_view text) {
    return printLine(text) + " >> " + jobLogName(job) + "\n";
}

std::string programCommand(std::string_view name, const std::filesystem::path& programs) {
    if (programs.empty()) return "./" + std::string(name);
    return shellWord((programs / name).string());
}

std::string scriptCommandLine(std::string_view program, std::string_view commandLine) {
    return shellCommand(program, commandLine) + "\n";
}

std::string scriptRenderCheck(std::string_view task, std::string_view image, std::string_view statusFile,
                              bool layerOfStack) {
    std::string line = "rendered " + shellWord(task) + " " + shellWord(image) + " " + shellWord(statusFile);
    if (layerOfStack) line += " || stack=failed";
    return line + "\n";
}

std::string scriptPostProcessRun(std::string_view program, std::string_view task,
                                 std::string_view commandLine, const std::vector<std::string>& layerImages) {
    std::string lines = "if [ \"$stack\" = made ]; then\n";
    lines += "message=$(" + shellCommand(program, commandLine) + " 2>&1 >/dev/null) || post_failed " +
             shellWord(task) + " $? \"$message\"\n";
    lines += "else\nnot_merged " + shellWord(task);
    for (const std::string& image : layerImages)
        lines += " " + shellWord(image);
    lines += "\nfi\nstack=made\n";
    return lines;
}

std::string scriptDeletionLines(int job) {
    return "[ \"$failed\" = 0 ] || cp -f " + jobLogName(job) + " " + jobFailedLogName(job) + "\nrm -f " +
           jobLogName(job) + "\nrm -f " + jobProgressName(job) + "\n";
}

} // namespace ravelin
