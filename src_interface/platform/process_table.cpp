#include "platform/process_table.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace ravelin::interface_platform {

namespace {

// One blank-separated field; `text` moves past it.
std::string_view nextField(std::string_view& text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        text = {};
        return {};
    }
    text.remove_prefix(start);
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::string_view field = text.substr(0, end);
    text.remove_prefix(end);
    return field;
}

std::optional<int> wholeNumber(std::string_view field, int least) {
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size() || value < least) return std::nullopt;
    return value;
}

} // namespace

std::optional<ProcessState> parseProcessStat(std::string_view line) {
    const std::size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string_view::npos || line.find('(') > nameEnd) return std::nullopt;
    std::string_view rest = line.substr(nameEnd + 1);
    const std::string_view state = nextField(rest);
    nextField(rest); // the parent
    // A group or session whose leader lies outside this process's namespace reads as 0 (a
    // sandbox or container started from outside): known, just not ours to name.
    const std::optional<int> group = wholeNumber(nextField(rest), 0);
    const std::optional<int> session = wholeNumber(nextField(rest), 0);
    if (state.size() != 1 || !group || !session) return std::nullopt;
    return ProcessState{state.front(), *group, *session};
}

std::optional<ProcessState> readProcessState(int process) {
    if (process <= 0) return std::nullopt;
    std::ifstream in("/proc/" + std::to_string(process) + "/stat", std::ios::binary);
    std::string line;
    // The line is short; a command name is at most 64 characters.
    if (!in || !std::getline(in, line) || line.size() > 4096) return std::nullopt;
    return parseProcessStat(line);
}

bool groupHasLiveProcess(int group, int session) {
    if (group <= 0 || session <= 0) return false;
    // No process at all in the group: the common answer once a job is over, without a look at the
    // whole table.
    if (::kill(-group, 0) != 0 && errno == ESRCH) return false;
    auto ours = [&](const std::optional<ProcessState>& process) {
        return process && process->group == group && process->session == session && process->alive();
    };
    // The group's leader, the started shell (or what it was replaced with), usually answers.
    if (ours(readProcessState(group))) return true;
    std::error_code error;
    std::filesystem::directory_iterator entry("/proc", error);
    const std::filesystem::directory_iterator end;
    while (!error && entry != end) {
        const std::optional<int> process = wholeNumber(entry->path().filename().native(), 1);
        if (process && *process != group && ours(readProcessState(*process))) return true;
        entry.increment(error);
    }
    return false;
}

} // namespace ravelin::interface_platform
