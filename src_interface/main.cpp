#include <QApplication>

#include "forms/form1.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    // The settings, default and job files all live in the program folder.
    ravelin::interface_platform::enterProgramFolder();
    QApplication application(argc, argv);
    ravelin::forms::Form1 window;
    window.show();
    return application.exec();
}
