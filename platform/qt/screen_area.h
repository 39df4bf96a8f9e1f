#pragma once
// The part of the screen a window may take: the screen's available area
// (panels and docks excluded), and the room a window frame (title bar and
// borders) adds around a window before the window system can tell.
#include <QRect>
#include <QSize>

class QWidget;

namespace platform::qt {

// The available area of the screen `window` is on (the primary screen when
// it is on none yet).
QRect AvailableArea(const QWidget* window);

// What a frame adds to a window's client size: generous, so that a window
// sized within the area keeps its title bar and edges in sight.
QSize FrameAllowance();

// The largest client size a window may have on its screen.
QSize RoomOnScreen(const QWidget* window);

}  // namespace platform::qt
