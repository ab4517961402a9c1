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
    // The renderer's status file may hold several lines: a failure line is one line. The renderer
    // replaces a map only when it is whole, so after a failed run an older map of the same name may
    // still be there: an error in the status file fails the render all the same, and so does an
    // exit code other than 0, whatever the status file and the map say (a web map's page may be
    // there while its tiles or assets are not).
    lines += "rendered() {\n"
             "    status=$( { tr '\\r\\n' '  ' < \"$3\"; } 2>/dev/null)\n"
             "    if [ ! -f \"$2\" ]; then\n"
             "        fail \"$1: no image was made; $3: ${status:-missing}\"\n"
             "        return 1\n"
             "    fi\n"
             "    case $status in\n"
             "    Error:*)\n"
             "        fail \"$1: the renderer reported an error; $3: $status\"\n"
             "        return 1\n"
             "        ;;\n"
             "    esac\n"
             "    if [ \"$4\" != 0 ]; then\n"
             "        fail \"$1: the renderer failed with code $4; $3: ${status:-missing}\"\n"
             "        return 1\n"
             "    fi\n"
             "}\n";
    // The post processor keeps its input images when it fails; they are named, as nothing else
    // will remove them.
    lines +=
        "post_failed() {\n"
        "    task=$1\n"
        "    reason=\"the post processor failed with code $2: $(printf '%s' \"$3\" | tr '\\r\\n' '  ')\"\n"
        "    shift 3\n"
        "    left=\n"
        "    for image; do [ -f \"$image\" ] && left=\"$left $image\"; done\n"
        "    if [ -n \"$left\" ]; then\n"
        "        fail \"$task: $reason; the layer images made are left in $PWD:$left\"\n"
        "    else\n"
        "        fail \"$task: $reason\"\n"
        "    fi\n"
        "}\n";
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
    std::string line =
        "rendered " + shellWord(task) + " " + shellWord(image) + " " + shellWord(statusFile) + " $?";
    if (layerOfStack) line += " || stack=failed";
    return line + "\n";
}

std::string scriptPostProcessRun(std::string_view program, std::string_view task,
                                 std::string_view commandLine, const std::vector<std::string>& layerImages) {
    std::string lines = "if [ \"$stack\" = made ]; then\n";
    std::string images;
    for (const std::string& image : layerImages)
        images += " " + shellWord(image);
    lines += "message=$(" + shellCommand(program, commandLine) + " 2>&1 >/dev/null) || post_failed " +
             shellWord(task) + " $? \"$message\"" + images + "\n";
    lines += "else\nnot_merged " + shellWord(task) + images;
    lines += "\nfi\nstack=made\n";
    return lines;
}

std::string scriptDeletionLines(int job, std::string_view keptLog) {
    return "[ \"$failed\" = 0 ] || cp -f " + jobLogName(job) + " " + shellWord(keptLog) + "\nrm -f " +
           jobLogName(job) + "\nrm -f " + jobProgressName(job) + "\n";
}

} // namespace ravelin
