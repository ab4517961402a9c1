#pragma once
// Small helpers for the render job tests: a main window model holding a given stack, and whole
// text files.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/main_window_model.h"

namespace ravelin::jobs_test {

// A model whose world list holds the worlds and "Custom", with the entries as its stack (the first
// is selected). Entries are stored as written, before the job reads them back.
inline void fillModel(MainWindowModel& model, const std::vector<std::string>& worlds,
                      const std::vector<std::string>& entries) {
    std::vector<std::string> items = worlds;
    items.emplace_back("Custom");
    model.editor().setWorldItems(items);
    model.setDefaultLayer(entries.empty() ? std::string("world 1 normal north") : entries.front());
    model.startUp();
    for (std::size_t i = 1; i < entries.size(); ++i)
        model.editor().stack().append(entries[i]);
    model.editor().stack().select(0);
}

inline std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeWhole(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace ravelin::jobs_test
