#include "platform/file_exists.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace ravelin::interface_platform {

namespace {

char foldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// A folder that is missing (or a file where a folder should be) holds no files; any other error
// means the search itself failed.
bool meansMissing(const std::error_code& error) {
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

// A name cut at its last "/": the folder to search (with its "/", or the working folder) and the
// final part.
struct NameParts {
    std::string folder;
    std::string_view finalPart;
};

NameParts cutName(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) return {".", name};
    return {name.substr(0, slash + 1), std::string_view(name).substr(slash + 1)};
}

bool equalNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return foldCase(x) == foldCase(y); });
}

} // namespace

bool matchesNoCase(std::string_view pattern, std::string_view name) {
    // Greedy matching with one back-track point: the last `*` seen and where in the name it took
    // over. Linear in practice, with no recursion on long names.
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || foldCase(pattern[p]) == foldCase(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

FileSearch searchFiles(const std::string& name) {
    const NameParts parts = cutName(name);
    const std::string_view pattern = parts.finalPart;
    if (pattern.empty()) return FileSearch::NotFound;

    std::error_code error;
    std::filesystem::directory_iterator entry(parts.folder, error);
    if (error) return meansMissing(error) ? FileSearch::NotFound : FileSearch::Failed;
    const std::filesystem::directory_iterator end;
    while (entry != end) {
        std::error_code typeError;
        // Follows links: a link to a file counts as the file.
        if (matchesNoCase(pattern, entry->path().filename().string()) && entry->is_regular_file(typeError))
            return FileSearch::Found;
        entry.increment(error);
        if (error) return FileSearch::Failed;
    }
    return FileSearch::NotFound;
}

std::string existingNameNoCase(const std::string& name) {
    std::error_code error;
    if (std::filesystem::is_regular_file(name, error)) return name;
    const NameParts parts = cutName(name);
    std::filesystem::directory_iterator entry(parts.folder, error);
    const std::filesystem::directory_iterator end;
    while (!error && entry != end) {
        const std::string found = entry->path().filename().string();
        std::error_code typeError;
        if (equalNoCase(found, parts.finalPart) && entry->is_regular_file(typeError))
            return name.substr(0, name.size() - parts.finalPart.size()) + found;
        entry.increment(error);
    }
    return name;
}

bool FileExists(const std::string& name) {
    return searchFiles(name) != FileSearch::NotFound;
}

} // namespace ravelin::interface_platform
