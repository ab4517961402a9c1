#include <QApplication>

#include "forms/main_window_host.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    // The settings, default and job files all live in the program folder.
    ravelin::interface_platform::enterProgramFolder();
    QApplication application(argc, argv);
    // The settings window lives for the whole run; its "Restart" replaces the main window.
    ravelin::forms::MainWindowHost windows;
    windows.show();
    return application.exec();
}
