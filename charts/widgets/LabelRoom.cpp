#include "widgets/LabelRoom.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// Used when no screen is known (a platform without screens): a common
// desktop size.
constexpr QSize kFallbackScreen{1920, 1080};
constexpr int kThicknessShare = 4;

}  // namespace

LabelRoom utils_labelRoom(const QWidget& label, bool vertical) {
    const QScreen* screen = label.screen() != nullptr ? label.screen() : QGuiApplication::primaryScreen();
    QSize available = screen != nullptr ? screen->availableGeometry().size() : kFallbackScreen;
    if (available.isEmpty()) {
        available = kFallbackScreen;
    }
    const QSize along = vertical ? available.transposed() : available;
    return {std::max(1, along.width()), std::max(1, along.height() / kThicknessShare)};
}
