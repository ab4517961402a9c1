/*
 * Builds a window with a headline and one row per map, and passes a map or its folder to the
 * opener it was given. The list of maps is fixed at construction, and the buttons and public
 * methods refer to a map by its index in it. Both kinds of opening end in one check that the path
 * still exists at that moment.
 */
#include "forms/job_finished_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <system_error>

#include "forms/widget_factory.h"

namespace ravelin::forms {

JobFinishedWindow::JobFinishedWindow(const std::string& time, std::vector<std::filesystem::path> maps,
                                     Opener open, QWidget* parent)
    : QWidget(parent, Qt::Window), maps_(std::move(maps)), open_(std::move(open)) {
    setObjectName("jobfinished");
    setWindowTitle("Ravelin G");
    // Closing destroys the object, so it must be created with new, and an owner needs a pointer
    // that notices its end.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    // Reads maps_, as the parameter maps has already been moved from.
    auto* title = new QLabel(toQString(headline(time, maps_.size())), this);
    title->setObjectName("lblfinished");
    layout->addWidget(title);
    auto* rows = new QGridLayout();
    for (std::size_t i = 0; i < maps_.size(); ++i) {
        const int row = static_cast<int>(i);
        const std::string suffix = std::to_string(i);
        auto* path = new QLabel(toQString(maps_[i].string()), this);
        path->setObjectName(toQString("lblmap" + suffix));
        // The path can be copied from the window.
        path->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* openMap = new QPushButton("Open map", this);
        openMap->setObjectName(toQString("cmdopenmap" + suffix));
        auto* openFolder = new QPushButton("Open folder", this);
        openFolder->setObjectName(toQString("cmdopenfolder" + suffix));
        rows->addWidget(path, row, 0);
        rows->addWidget(openMap, row, 1);
        rows->addWidget(openFolder, row, 2);
        // The index is captured by value because i changes with the loop. The explicit this-> is
        // needed since the local button openMap hides the method of that name.
        connect(openMap, &QPushButton::clicked, this, [this, i] { this->openMap(i); });
        connect(openFolder, &QPushButton::clicked, this, [this, i] { this->openFolder(i); });
    }
    // Extra width goes to the paths; the buttons keep theirs.
    rows->setColumnStretch(0, 1);
    layout->addLayout(rows);
    auto* close = new QPushButton("Close", this);
    close->setObjectName("cmdclose");
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

std::string JobFinishedWindow::headline(const std::string& time, std::size_t maps) {
    if (maps == 0) return "The job finished at " + time + " but wrote no map.";
    return "The job finished at " + time + " and made " + std::to_string(maps) +
           (maps == 1 ? " map:" : " maps:");
}

void JobFinishedWindow::openExisting(const std::filesystem::path& path) {
    std::error_code error;
    // An empty opener is skipped too, as calling an empty std::function throws.
    if (!std::filesystem::exists(path, error) || !open_) return;
    open_(path);
}

void JobFinishedWindow::openMap(std::size_t index) {
    if (index < maps_.size()) openExisting(maps_[index]);
}

void JobFinishedWindow::openFolder(std::size_t index) {
    // For "out/a.png" this is "out". A bare file name has an empty parent, which does not exist,
    // so nothing opens.
    if (index < maps_.size()) openExisting(maps_[index].parent_path());
}

} // namespace ravelin::forms
