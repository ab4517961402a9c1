#pragma once
// The window a job that went well ends with ("Ravelin G", `jobfinished`): when the job ended, and
// each map it made on a row of its own, its full path with "Open map" and "Open folder". A map is
// an image, or a web map's page, which the desktop opens in the browser. A file or folder gone
// since is left alone. "Close" (or closing the window) only closes it.

#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ravelin::forms {

class JobFinishedWindow : public QWidget {
    Q_OBJECT

  public:
    // Hands a file or folder to the desktop's program for it (platform/desktop_open.h).
    using Opener = std::function<bool(const std::filesystem::path& path)>;

    JobFinishedWindow(const std::string& time, std::vector<std::filesystem::path> maps, Opener open,
                      QWidget* parent);

    const std::vector<std::filesystem::path>& maps() const { return maps_; }
    // The headline: "The job finished at <time> and made <n> map(s):".
    static std::string headline(const std::string& time, std::size_t maps);
    // Opens map `index`, or its folder; nothing when it is gone.
    void openMap(std::size_t index);
    void openFolder(std::size_t index);

  private:
    void openExisting(const std::filesystem::path& path);

    std::vector<std::filesystem::path> maps_;
    Opener open_;
};

} // namespace ravelin::forms
