#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <string>
#include <vector>

#include "app/program_words.h"
#include "forms/main_window_host.h"
#include "platform/platform.h"
#include "platform/working_folder.h"

int main(int argc, char** argv) {
    // Answered before Qt looks for a display, which a terminal may not have.
    if (const auto answer = ravelin::answerWithoutDisplay(std::vector<std::string>(argv + 1, argv + argc))) {
        std::fputs(answer->text.c_str(), stdout);
        return std::fflush(stdout) == 0 ? answer->exitCode : 1;
    }
    // The settings, default and job files live in the user's own folder when the interface is
    // installed, else in the program folder (platform/working_folder.h).
    const ravelin::interface_platform::WorkingFolder folder = ravelin::interface_platform::enterWorkingFolder(
        ravelin::interface_platform::programFolder(), ravelin::interface_platform::environmentValue);
    QApplication application(argc, argv);
    application.setWindowIcon(QIcon(":/ravelin-g/ravelin-g-256.png"));
    // Ties the windows to the installed desktop entry (its icon and name in docks and task bars).
    QGuiApplication::setDesktopFileName("ravelin-g");
    // The settings window lives for the whole run; its "Restart" replaces the main window.
    ravelin::forms::MainWindowHost windows(ravelin::interface_platform::environmentValue, folder.programs);
    windows.show();
    return application.exec();
}
