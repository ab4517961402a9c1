// The window module's side (ravelin_g_renderer_window.so, loaded only when the renderer starts without words).
#include "window/run_window.h"

#include "window/render_window.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace ravelin {

namespace {

// While the application is made, a platform plugin that cannot reach its display ends the process
// through a fatal message (an abort). The program's answer to that is the failure text and exit
// code 0; the plugin's own complaints before it are left out.
void startupMessage(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type != QtFatalMsg) return;
    reportNoWindow();
    std::_Exit(0);
}

} // namespace

int runWindow(int argc, char** argv) {
    if (!displayNamed(environmentValue)) {
        reportNoWindow();
        return 0;
    }
    const QtMessageHandler previous = qInstallMessageHandler(startupMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    application.setWindowIcon(QIcon(":/ravelin-g/ravelin-g-256.png"));

    RenderWindow window;
    QMessageBox::warning(nullptr, "Warning!", "This interface is deprecated, please use Ravelin_G");
    window.show();
    return application.exec();
}

} // namespace ravelin
