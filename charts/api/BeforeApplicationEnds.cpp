#include "api/BeforeApplicationEnds.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Never destroyed: a plotter of static storage duration may unregister after
// every other static of the library is gone.
std::vector<BeforeApplicationEnds*>& registered() {
    static auto* hooks = new std::vector<BeforeApplicationEnds*>();
    return *hooks;
}

// Qt forgets its post routines once it has run them, so each application
// object needs the routine added anew.
bool postRoutineAdded = false;

}  // namespace

BeforeApplicationEnds::BeforeApplicationEnds(std::function<void()> release) : release(std::move(release)) {
    registered().push_back(this);
    if (!postRoutineAdded) {
        // Qt runs its post routines first thing in the application's destructor.
        qAddPostRoutine(&BeforeApplicationEnds::releaseAll);
        postRoutineAdded = true;
    }
}

BeforeApplicationEnds::~BeforeApplicationEnds() { std::erase(registered(), this); }

void BeforeApplicationEnds::releaseAll() {
    postRoutineAdded = false;
    // Deleting one plotter's widgets may end other registered objects: only
    // those still registered run.
    std::vector<BeforeApplicationEnds*> pending = registered();
    while (!pending.empty()) {
        BeforeApplicationEnds* hook = pending.back();
        pending.pop_back();
        if (std::find(registered().begin(), registered().end(), hook) == registered().end()) {
            continue;
        }
        std::function<void()> release = std::exchange(hook->release, nullptr);
        if (release) {
            release();
        }
    }
}
