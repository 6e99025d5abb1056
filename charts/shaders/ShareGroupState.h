#pragma once

#include <QObject>
#include <QOpenGLContext>

#include <memory>
#include <unordered_map>

// One State per GL share group, made when a context of the group first asks
// for it and forgotten when Qt deletes the group. The group goes after its
// last context, and the driver frees every GL object of the group with that
// context, so a State must not make GL calls from its destructor. Holders of
// the shared pointer keep the State itself, never the group's objects, alive.
// A context without a group (none current) gets a State of its own.
template <class State>
std::shared_ptr<State> utils_shareGroupState(QOpenGLContext* context) {
    QOpenGLContextGroup* group = context != nullptr ? context->shareGroup() : nullptr;
    if (group == nullptr) {
        return std::make_shared<State>();
    }
    // Never destroyed: a group may be deleted during static destruction.
    static auto* states = new std::unordered_map<const QOpenGLContextGroup*, std::shared_ptr<State>>();
    auto found = states->find(group);
    if (found == states->end()) {
        found = states->emplace(group, std::make_shared<State>()).first;
        // A later group may be given the same address.
        QObject::connect(group, &QObject::destroyed, [group] { states->erase(group); });
    }
    return found->second;
}
