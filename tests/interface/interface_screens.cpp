// Saves pictures of the interface's windows for a look by eye: the main window compact and wide,
// each option panel, and the two pickers. Usage: ravelin_g_interface_screens <folder>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QWidget>

#include <cstdio>

#include "forms/form1.h"
#include "forms/form2.h"
#include "forms/form3.h"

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
    return ok ? 0 : 1;
}
