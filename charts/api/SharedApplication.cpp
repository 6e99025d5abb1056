#include "api/SharedApplication.h"

#include "api/HeadlessDisplay.h"

#include <QApplication>
#include <QSurfaceFormat>
#include <stdexcept>

#include "widgets/SurfaceFormat.h"

namespace {

QApplication* newApplication(int& argc, char** argv) {
    // Qt aborts the process when it finds no display, so one must exist first.
    HeadlessDisplay::ensureDisplay();
    // Every canvas's context joins one share group, so the programs linked
    // for one chart serve all later ones. Qt makes the group's first context
    // with the application, in the default format: the canvases' format, so
    // the group holds one kind of context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QSurfaceFormat::setDefaultFormat(utils_defaultSurfaceFormat(0));
    return new QApplication(argc, argv);
}

}  // namespace

QApplication& utils_sharedApplication() {
    if (QCoreApplication* existing = QCoreApplication::instance()) {
        auto* application = qobject_cast<QApplication*>(existing);
        if (application == nullptr) {
            throw std::runtime_error(
                "The process already has a Qt application object that is not a QApplication; "
                "Plotter needs a QApplication to show widgets.");
        }
        return *application;
    }
    // Qt keeps references to argc and argv for the application's lifetime.
    static int argc = 0;
    static char emptyArgument[] = "";
    static char* argv[] = {emptyArgument, nullptr};
    // Never destroyed: it must outlive every Plotter, and tearing Qt down during
    // static destruction (after its plugins may be gone) is not safe.
    static QApplication* application = newApplication(argc, argv);
    return *application;
}
