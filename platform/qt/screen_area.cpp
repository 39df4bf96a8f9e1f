/*
 * Computes the room a window may take: its screen's available area, less a fixed frame allowance,
 * floored in each dimension.
 */
#include "platform/qt/screen_area.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace platform::qt {

QRect AvailableArea(const QWidget* window) {
  const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
}

QSize FrameAllowance() { return {16, 48}; }

QSize RoomOnScreen(const QWidget* window) {
  const QSize room = AvailableArea(window).size() - FrameAllowance();
  // Example: an area of 1920x1040 gives 1904x992.
  return {std::max(200, room.width()), std::max(150, room.height())};
}

}  // namespace platform::qt
