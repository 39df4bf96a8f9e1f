// The install of the operations' entries: see operation_engines.h.
#include "kelto_dorn/drawing/operation_engines.h"

#include <algorithm>
#include <cmath>

#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/drawing_hooks.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/view_access.h"
#include "kelto_dorn/app/view_state.h"
#include "kelto_dorn/dialogs/modal_run.h"
#include "kelto_dorn/drawing/figure_operations.h"
#include "kelto_dorn/drawing/layer_split.h"
#include "kelto_dorn/drawing/origins.h"
#include "kelto_dorn/drawing/rib_line_dialog.h"

namespace dorn {

namespace {

constexpr int kMirrorAxisBlock = 5;

// The curve commands keep their mirror axis in block 5.
void MirrorAboutAxisBlock() {
  const FigureRecord* axis = g_figureStore.SegmentBlock(kMirrorAxisBlock);
  FigureOperationParams& p = g_figureOperation;
  p.mirrorPoint = {axis->start.x + axis->origin.x, axis->start.y + axis->origin.y};
  const Vec2 d{axis->end.x - axis->start.x, axis->end.y - axis->start.y};
  p.mirrorDirection = std::hypot(d.x, d.y) > 0.0 ? d : axis->dir;
  MirrorCurrentFigure();
}

}  // namespace

// Fills the drawing hook and the command engine slots with lambdas that forward to the operations;
// it must run before those slots are called.
void InstallOperationEngines() {
  g_drawingHooks.drawOriginMark = [](platform::DeviceContext& dc, int mode) { DrawOriginMark(dc, mode); };
  CommandEngines& e = g_commandEngines;
  e.originMoveCommand = [](int) { BeginOriginMove(); };
  e.selectOriginNearPoint = [](double x, double y) { return SelectOriginNearPoint(0, x, y); };
  // After reassigning, origin-move mode is cleared and the view is redrawn.
  e.reassignFigureOrigin = [](double x, double y) {
    ReassignFigureOrigin(x, y);
    g_view.m_originMoveMode = 0;
    RedrawView();
  };
  e.mirrorCurrentFigure = [] { MirrorAboutAxisBlock(); };
  e.selectCurvesInBox = [] { return SelectCurvesInBox(); };
  e.reverseCurve = [] { ReverseCurve(); };
  e.toggleCornerJoin = [] { ToggleCornerJoin(); };
  e.setCurveColour = [] { SetCurveColour(); };
  e.moveCurvesToLayer = [] { MoveCurvesToLayer(); };
  // count is capped at kRibLineEntries. The keys fill RibLineKeys from index 1, and the same
  // positions are copied back after the dialog, which returns its end code. A count of zero or
  // less copies nothing.
  e.ribLineDialog = [](std::int32_t* keys, int count) {
    count = std::min(count, kRibLineEntries);
    ResetRibLines();
    for (int i = 0; i < count; ++i) RibLineKeys[static_cast<std::size_t>(i + 1)] = keys[i];
    CRibLineDlg dialog;
    const int code = RunModalDialog(dialog);
    for (int i = 0; i < count; ++i) keys[i] = RibLineKeys[static_cast<std::size_t>(i + 1)];
    return code;
  };
}

}  // namespace dorn
