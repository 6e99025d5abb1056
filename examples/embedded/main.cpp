// vexmira-embedded: vexmira's charts inside a host application's own window
// (see EmbeddedWindow): daily candles and a linked intraday view fed live.
//
//   vexmira-embedded [FILE.csv]

#include <QApplication>
#include <chrono>

#include "EmbeddedWindow.h"

int main(int argc, char** argv) {
    // Before the application: the charts' OpenGL contexts must survive their
    // move into this window.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    EmbeddedWindow window(argc > 1 ? argv[1] : VEXMIRA_SAMPLE_CSV);
    window.startFeed(std::chrono::milliseconds(500));
    window.show();
    return QApplication::exec();
}
