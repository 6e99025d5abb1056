/*
 * Keeps linked canvases in step by translating the leader's data indices into each follower's own.
 * link and unlink maintain two sides that must agree: the group's member list and the group each
 * canvas holds. shareView and shareHover then walk the members, skip the leader and hand each
 * follower its translated position.
 */
#include "widgets/XLinkGroup.h"

#include <algorithm>

#include "core/FollowedXIndex.h"
#include "scene/RenderManager.h"
#include "widgets/CentralOpenGlWidget.h"

void XLinkGroup::link(CentralOpenGlWidget& first, CentralOpenGlWidget& second) {
    // Canvases already together must stop here, or the merge below would list the members a second
    // time.
    if (first.linkGroup() != nullptr && first.linkGroup() == second.linkGroup()) {
        return;
    }
    // The first canvas's group survives a merge. With A and B in one group and C and D in another,
    // linking A and C moves C and D into the group of A and B.
    std::shared_ptr<XLinkGroup> group = first.linkGroup() != nullptr ? first.linkGroup() : std::make_shared<XLinkGroup>();
    if (first.linkGroup() == nullptr) {
        group->members.emplace_back(&first);
        first.setLinkGroup(group);
    }
    // The second canvas brings its whole group along.
    const std::vector<QPointer<CentralOpenGlWidget>> joining =
        second.linkGroup() != nullptr ? second.linkGroup()->members : std::vector<QPointer<CentralOpenGlWidget>>{&second};
    // The list walked is a copy, so canvases can change groups during the loop without disturbing
    // it. Members already deleted are left behind.
    for (const QPointer<CentralOpenGlWidget>& canvas : joining) {
        if (canvas) {
            group->members.push_back(canvas);
            canvas->setLinkGroup(group);
        }
    }
}

void XLinkGroup::unlink(CentralOpenGlWidget& canvas) {
    if (canvas.linkGroup() == nullptr) {
        return;
    }
    // Erased while the canvas still holds its group, since the group is reached through the
    // canvas. Entries of deleted canvases are swept out in the same pass.
    std::erase_if(canvas.linkGroup()->members, [&](const QPointer<CentralOpenGlWidget>& member) {
        return member.isNull() || member == &canvas;
    });
    canvas.setLinkGroup(nullptr);
    // No leader will update this canvas any more, so the hover it was following is cleared here.
    canvas.followHover(std::nullopt);
}

void XLinkGroup::shareView(const CentralOpenGlWidget& leader, double left, double right) {
    if (leader.renderManager() == nullptr) {
        return;
    }
    // Copied: a follower may be deleted while it follows (a host's slot).
    const std::vector<QPointer<CentralOpenGlWidget>> followers = members;
    for (const QPointer<CentralOpenGlWidget>& follower : followers) {
        // Tested at each turn rather than once before the loop, because following may delete a
        // canvas later in the list.
        if (!follower || follower == &leader || follower->renderManager() == nullptr) {
            continue;
        }
        const SharedXData& from = leader.renderManager()->sharedXData();
        const SharedXData& to = follower->renderManager()->sharedXData();
        const std::optional<double> followedLeft = utils_followedIndex(left, from, to);
        const std::optional<double> followedRight = utils_followedIndex(right, from, to);
        // A follower keeps its view unless both ends translate and still span something: ends of
        // 10 and 20 that both landed on 4 would leave an empty range.
        if (followedLeft && followedRight && *followedLeft < *followedRight) {
            follower->followView(*followedLeft, *followedRight);
        }
    }
}

void XLinkGroup::shareHover(const CentralOpenGlWidget& leader, std::optional<double> index) {
    const std::vector<QPointer<CentralOpenGlWidget>> followers = members;
    for (const QPointer<CentralOpenGlWidget>& follower : followers) {
        if (!follower || follower == &leader) {
            continue;
        }
        // Stays empty when the leader hovers over no data, when either side has no render manager
        // or when the index has no counterpart. The follower is told even then, so that an earlier
        // crosshair does not linger.
        std::optional<double> followed;
        if (index && leader.renderManager() != nullptr && follower->renderManager() != nullptr) {
            followed = utils_followedIndex(*index, leader.renderManager()->sharedXData(),
                                           follower->renderManager()->sharedXData());
        }
        follower->followHover(followed);
    }
}
