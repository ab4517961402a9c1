// Saves pictures of the interface's windows for a look by eye: the main window compact, wide and
// enlarged, each option panel, the two pickers, the settings window, and the progress window at
// the end of a real job that failed and of one that went well (run with the programs of the build,
// on a small world). Usage: ravelin_g_interface_screens <folder>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "forms/form1.h"
#include "forms/form2.h"
#include "forms/form3.h"
#include "forms/form4.h"
#include "forms/form5.h"
#include "forms/job_finished_window.h"
#include "jobs/command_words.h"
#include "jobs/script_start.h"
#include "world_builder.h"

namespace {

bool save(QWidget* window, const QString& file) {
    QApplication::processEvents();
    if (window->grab().save(file)) return true;
    std::fprintf(stderr, "could not write %s\n", qPrintable(file));
    return false;
}

void press(QWidget* window, const char* button) {
    window->findChild<QPushButton*>(button)->click();
}

namespace fs = std::filesystem;

// A program folder as the build assembles it, with a saves folder holding one small world.
bool assembleProgramFolder(const fs::path& folder) {
    const fs::path built = RAVELIN_PROGRAM_DIR;
    fs::create_directories(folder);
    for (const char* name : {"ravelin_g_renderer", "ravelin_g_post_processor", "texture.png", "WLF.png"}) {
        if (!fs::exists(built / name)) return false;
        fs::create_symlink(built / name, folder / name);
    }
    ravelin::test_support::WorldBuilder world(folder / "saves" / "MyWorld",
                                              ravelin::test_support::WorldFiles::RegionFiles);
    for (int x = -1; x <= 1; ++x)
        for (int z = -1; z <= 1; ++z)
            world.chunk(x, z).fillGround(60 + x + z, 2);
    world.write();
    return true;
}

// Renders the main window's stack as a job run to its end, then lets the progress window see it.
void renderToTheEnd(ravelin::forms::Form1& window) {
    window.setScriptStarter([](const fs::path& script, const fs::path& folder, ravelin::JobProcess* process) {
        *process = {};
        const std::string command = "cd " + ravelin::shellWord(folder.string()) + " && /bin/sh " +
                                    ravelin::shellWord(script.filename().string()) + " > /dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    });
    press(&window, "Command5");
    window.progressWindow()->tick();
}

void typeCustomPath(ravelin::forms::Form1& window, const QString& path, const std::string& mapName) {
    auto* worlds = window.findChild<QComboBox*>("comboworldfolders");
    worlds->setCurrentIndex(worlds->count() - 1);
    emit worlds->activated(worlds->count() - 1);
    window.findChild<QComboBox*>("txtcustompath")->setEditText(path);
    window.model().editor().setText(ravelin::Field::MapName, mapName);
    window.refresh();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    ravelin::forms::Form1 window;
    window.show();
    bool ok = save(&window, folder.filePath("form1_compact.png"));
    press(&window, "Command6");
    ok = save(&window, folder.filePath("form1_wide.png")) && ok;
    for (const char* panel : {"toggleL", "toggleU", "toggleR"}) {
        press(&window, panel);
        ok = save(&window, folder.filePath(QString("form1_%1.png").arg(panel))) && ok;
    }
    press(&window, "toggleR");
    press(&window, "Command7");
    ok = save(window.layerPicker(), folder.filePath("form2.png")) && ok;
    press(&window, "Command8");
    ok = save(window.blockPicker(), folder.filePath("form3.png")) && ok;
    window.blockPicker()->hide();
    window.layerPicker()->hide();

    // The wide window enlarged, and the settings window with its "Browse…" button.
    window.resize(1100, 760);
    ok = save(&window, folder.filePath("form1_enlarged.png")) && ok;
    window.resize(840, 584);
    window.settingsWindow()->show();
    ok = save(window.settingsWindow(), folder.filePath("form5.png")) && ok;
    window.settingsWindow()->hide();

    // Real jobs in a program folder of their own: a stack with a layer in nether mode of a world
    // without a nether, then a stack that goes well.
    ravelin::test_support::TempFolder program;
    const fs::path previous = fs::current_path();
    if (!assembleProgramFolder(program.path())) {
        std::fprintf(stderr, "programs not built in %s\n", RAVELIN_PROGRAM_DIR);
        return 1;
    }
    fs::current_path(program.path());
    {
        ravelin::forms::Form1 jobs;
        // A refused job must not wait for a click on its message.
        jobs.setJobWarning([&ok](const QString& text) {
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
            ok = false;
        });
        jobs.show();
        press(&jobs, "Command6");
        const QString saves = QString::fromStdString((program.path() / "saves").string());
        typeCustomPath(jobs, saves + "/MyWorld", "MyWorld");
        press(&jobs, "Command13");
        typeCustomPath(jobs, saves + "/MyWorld", "Hot");
        jobs.model().editor().setCheck(ravelin::Check::Nether, true);
        jobs.refresh();
        renderToTheEnd(jobs);
        ok = save(jobs.progressWindow(), folder.filePath("form4_failed.png")) && ok;
        jobs.progressWindow()->hide();

        // The good job runs on its own while the window polls it, as in use.
        press(&jobs, "Command4");
        jobs.setScriptStarter(
            [](const fs::path& script, const fs::path& workingFolder, ravelin::JobProcess* process) {
                return ravelin::startScriptDetached(script, workingFolder, process);
            });
        press(&jobs, "Command5");
        ravelin::forms::Form4* progress = jobs.progressWindow();
        progress->findChild<QCheckBox*>("checkdontclose")->setChecked(true);
        for (int i = 0; i < 600 && progress->watcher().timerEnabled(); ++i) {
            progress->tick();
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ok = save(jobs.progressWindow(), folder.filePath("form4_good.png")) && ok;
        // The window the good job ended with, naming its map.
        ravelin::forms::JobFinishedWindow* finished = progress->finishedWindow();
        ok = finished != nullptr && save(finished, folder.filePath("form4_finished.png")) && ok;
    }
    fs::current_path(previous);
    return ok ? 0 : 1;
}
