#include "api/GuiThreadHandover.h"

#include <QCoreApplication>
#include <QThread>
#include <mutex>
#include <utility>
#include <vector>

namespace {

std::mutex pendingMutex;

// Never destroyed: a release may be handed over during static destruction.
std::vector<std::function<void()>>& pending() {
    static auto* releases = new std::vector<std::function<void()>>();
    return *releases;
}

}  // namespace

bool GuiThreadHandover::onGuiThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application == nullptr || QThread::currentThread() == application->thread();
}

void GuiThreadHandover::hand(std::function<void()> release) {
    {
        const std::lock_guard lock(pendingMutex);
        pending().push_back(std::move(release));
    }
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(application, &GuiThreadHandover::runPending, Qt::QueuedConnection);
    }
}

void GuiThreadHandover::runPending() {
    if (!onGuiThread()) {
        return;
    }
    std::vector<std::function<void()>> releases;
    {
        const std::lock_guard lock(pendingMutex);
        releases.swap(pending());
    }
    // A release may hand over more (a plotter owning plotters): those run on
    // the next round, not inside this one.
    for (std::function<void()>& release : releases) {
        release();
    }
}
