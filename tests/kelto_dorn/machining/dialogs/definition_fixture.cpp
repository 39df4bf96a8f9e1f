/*
 * Builds a fresh program around each definition test, because the flow keeps its state in module
 * globals. SetUp resets all of them, installs the headless backend and points the data root at the
 * temporary folder. It then starts the figure store, creates the document with a cleared machining
 * table and installs the commands plus hooks that record prompts and ended picks. TearDown
 * destroys the document, resets again and removes the backend. Helpers add curves to the global
 * curve and figure tables, write a machine's ATC table to disk, drive the view's pick handler and
 * fill the order list the CAM builder reads.
 */
#include "tests/kelto_dorn/machining/dialogs/definition_fixture.h"

#include <cmath>
#include <filesystem>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/app/drawing_hooks.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/app/view_access.h"
#include "kelto_dorn/app/view_state.h"
#include "kelto_dorn/camdata/camdata_state.h"
#include "kelto_dorn/camdata/order_items.h"
#include "kelto_dorn/document/system_state.h"
#include "kelto_dorn/machining/definition_flow.h"
#include "kelto_dorn/machining/definition_resets.h"
#include "kelto_dorn/machining/hole_rules.h"
#include "kelto_dorn/machining/dialogs/machining_commands.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_dorn/tooldb/atc_list.h"
#include "kelto_dorn/tooldb/atc_table.h"
#include "kelto_dorn/tooldb/db_messages.h"
#include "kelto_dorn/tooldb/db_selection.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "tests/support/shown_texts.h"

namespace dorn::test {

namespace {

// Runs in both SetUp and TearDown, so nothing a test leaves in a global reaches the next test.
void ResetAll() {
  ResetAppState();
  ResetViewState();
  ResetCommandState();
  ResetDrawingHooks();
  ResetCommandEngines();
  ResetViewAccess();
  ResetSurfaceState();
  ResetMachiningState();
  ResetDbSelection();
  ResetDocumentState();
  ResetCamDataState();
  ResetAtcListState();
  ResetMessageValueSources();
  // The flow services are replaced by a value-initialised object rather than by a reset call.
  g_definitionFlow = DefinitionFlowServices{};
}

}  // namespace

void DefinitionFlowTest::SetUp() {
  ProgramFolderTest::SetUp();
  ResetAll();
  // The backend is installed before the figure store and the commands, so any dialog or message
  // box they raise goes to the headless backend.
  backend_ = &platform::headless::InstallHeadlessBackend();
  platform::SetDataRoot(home());
  ASSERT_TRUE(g_figureStore.Start());
  InitLayerDefaults();
  g_drawingHeader = handover::DefaultDrawingHeader();
  // The flow saves the drawing here; the flow test expects SAMPLE/PGM/SEG/TEST.KWD after a cancel.
  std::filesystem::create_directories(home() / "SAMPLE" / "PGM" / "SEG");
  document_ = std::make_unique<CKelDoc>();
  ClearMachiningTable(document_->definitions, document_->atc);
  InstallMachiningCommands();
  // These lambdas read the globals at the moment a message is built, so a message shows the
  // current text buffer and step index.
  MessageValueSources sources;
  sources.textBuffer = [] { return std::string(g_textBuffer); };
  sources.currentStepIndex = [] { return g_curStepIndex; };
  SetMessageValueSources(std::move(sources));
  // These hooks capture `this`; TearDown's ResetAll resets the drawing hooks and the view access
  // after the document is gone.
  g_drawingHooks.showPrompt = [this](int code) { prompts_.push_back(code); };
  g_viewAccess.endPick = [this](int command) { endedPicks_.push_back(command); };
}

void DefinitionFlowTest::TearDown() {
  document_.reset();
  ResetAll();
  platform::UninstallBackend();
  backend_ = nullptr;
  ProgramFolderTest::TearDown();
}

std::vector<std::string> DefinitionFlowTest::ShownTexts() const { return testsupport::ShownMessageTexts(*backend_); }

// Appends one line figure per pair of neighbouring points to the curve figure table, and the
// record spans the figures [first, end). Five points give four lines: with n figures already
// present, first is n and end is n+4. endZ is always topZ − 5.
int DefinitionFlowTest::AddLineCurve(std::int32_t key, const std::vector<Point2>& points, double topZ, int colour) {
  CurveRecord c;
  c.key = key;
  c.colour = colour;
  c.topZ = topZ;
  c.endZ = topZ - 5.0;
  c.ipX = points.front().x;
  c.ipY = points.front().y;
  c.first = GetFigureCount(kTableCurves);
  // Figures are appended to whichever table the selector names, so it is switched to curves here
  // and set back to 0 afterwards.
  g_figureTableSelector = kTableCurves;
  for (std::size_t i = 1; i < points.size(); ++i) {
    ClearCurrentFigure();
    g_curFigure.kind = kKindLine;
    g_curFigure.start = {points[i - 1].x, points[i - 1].y};
    g_curFigure.end = {points[i].x, points[i].y};
    const double dx = points[i].x - points[i - 1].x, dy = points[i].y - points[i - 1].y;
    const double length = std::hypot(dx, dy);
    g_curFigure.dir = {dx / length, dy / length};
    AppendFigure(0);
  }
  c.end = GetFigureCount(kTableCurves);
  platform::SetFieldText(c.name, "CURVE");
  g_curveTable[static_cast<std::size_t>(g_curveCount)] = c;
  g_figureTableSelector = 0;
  // Returns the count before the increment, which is the new record's index in g_curveTable.
  return g_curveCount++;
}

// Always four figures, with centres at x 10, 30, 50 and 70. Point marks get start and end equal to
// the centre, and every figure gets radius diameter/2, so the default 6.8 gives 3.4.
int DefinitionFlowTest::AddHoleGroup(std::int32_t key, double y, double diameter, std::int32_t figureKind) {
  CurveRecord c;
  c.key = key;
  c.kind = kCurveKindHoleGroup;
  c.colour = 3;
  c.flags = 0x80;
  c.first = GetFigureCount(kTableCurves);
  g_figureTableSelector = kTableCurves;
  for (int i = 0; i < 4; ++i) {
    ClearCurrentFigure();
    g_curFigure.kind = figureKind;
    g_curFigure.centre = {10.0 + 20.0 * i, y};
    if (figureKind == kKindPointMark) g_curFigure.start = g_curFigure.end = g_curFigure.centre;
    g_curFigure.radius = diameter / 2.0;
    AppendFigure(0);
  }
  c.end = GetFigureCount(kTableCurves);
  c.values[6] = static_cast<float>(diameter);
  platform::SetFieldText(c.name, "HOLES");
  g_curveTable[static_cast<std::size_t>(g_curveCount)] = c;
  g_figureTableSelector = 0;
  return g_curveCount++;
}

void DefinitionFlowTest::WriteMachine(const std::vector<AtcRow>& rows) {
  DocAtcTable& atc = document_->atc;
  // Every row of the table is cleared first, so rows from an earlier call do not survive past the
  // new rows.
  for (int slot = 0; slot < DocAtcTable::kRowCount; ++slot) ClearAtcRecord(atc, slot);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    AtcRecord& r = atc.Record(static_cast<int>(i));
    const AtcRow& row = rows[i];
    r.inUse = 1;
    r.atcNumber = static_cast<std::int32_t>(i) + 1;
    platform::SetFieldText(r.toolName, platform::Sjis(row.toolName));
    platform::SetFieldText(r.secName, platform::Sjis(row.secName));
    r.diameter = row.diameter;
    r.cornerRadius = row.cornerRadius;
    r.tipAngle = row.tipAngle;
    r.tipLength = row.tipLength;
    r.dCode = row.dCode;
    r.cannedCycle = row.cannedCycle;
    r.spindleSpeed = row.spindle;
    r.feed = row.feed;
    r.hCode = static_cast<std::int16_t>(i + 1);
  }
  // The loaded count equals the number of rows, so an empty `rows` leaves a machine with no tools.
  atc.SetLoadedCount(static_cast<int>(rows.size()));
  platform::SetFieldText(g_dbSelection.machineName, "MC1");
  std::filesystem::create_directories(home() / "_ATC" / "MC1");
  // The table is written under home()/_ATC/MC1, and the folder is created first; a failed write
  // fails the test here.
  ASSERT_TRUE(WriteAtcTable(atc, "MC1").ok());
}

// Sets the curve index the handler reads, then calls it with true for a pick; EndPicks calls it
// with false.
void DefinitionFlowTest::PickCurve(int index) {
  g_curCurveIndex = index;
  g_commandEngines.definitionCurvePick(true);
}

void DefinitionFlowTest::EndPicks() { g_commandEngines.definitionCurvePick(false); }

// Positions run 1, 2, … in item order, and list entry i is item i's id. The count is then set to
// kOrderListInForce, not to the number of items.
void DefinitionFlowTest::OrderAllItems() {
  BuildOrderItems(document().definitions, document().atc);
  MachiningOrderValid = kMachiningOrderUpToDate;
  TruncateMachiningOrder(0);
  for (int i = 0; i < OrderItemCount(); ++i) {
    g_orderItems[static_cast<std::size_t>(i)].orderPosition = i + 1;
    g_machiningOrderList[static_cast<std::size_t>(i)] = g_orderItems[static_cast<std::size_t>(i)].id;
  }
  g_machiningOrderCount = kOrderListInForce;
}

}  // namespace dorn::test
