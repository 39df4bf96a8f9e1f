/*
 * Sets up and tears down the CAM data test fixture, and builds drawings for it by hand. SetUp
 * clears every global state, installs the headless backend, starts the figure store and fills a
 * default drawing header, then makes a fresh ATC table and fresh definition slots. TearDown drops
 * the builder, slots and ATC table, clears state again and uninstalls the backend. The helpers
 * write figures into the global curve and figure tables, store definitions with their index
 * records and fill the machining order list. The shown callers add curves and definitions, call
 * OrderAllItems, then Build, which keeps the builder so its records can be read afterwards.
 */
#include "tests/kelto_dorn/camdata/cam_fixture.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/app/view_state.h"
#include "kelto_dorn/camdata/camdata_state.h"
#include "kelto_dorn/camdata/order_items.h"
#include "kelto_dorn/machining/definition_resets.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_dorn/tooldb/db_selection.h"
#include "platform/paths.h"
#include "platform/record_file.h"
#include "platform/text.h"
#include "tests/support/shown_texts.h"

namespace dorn::test {

namespace {

// Called from both SetUp and TearDown, so each test begins and ends with every global state
// cleared.
void ResetAll() {
  ResetAppState();
  ResetViewState();
  ResetCommandEngines();
  ResetSurfaceState();
  ResetMachiningState();
  ResetDbSelection();
  ResetCamDataState();
}

}  // namespace

void CamDataTest::SetUp() {
  ProgramFolderTest::SetUp();
  ResetAll();
  // The backend is kept so ShownTexts can read the message boxes it recorded; TearDown uninstalls
  // it and clears the pointer.
  backend_ = &platform::headless::InstallHeadlessBackend();
  platform::SetDataRoot(home());
  // Because ASSERT_TRUE returns from the void SetUp when it fails, a store that fails to start
  // skips the rest of the setup.
  ASSERT_TRUE(g_figureStore.Start());
  InitLayerDefaults();
  g_drawingHeader = handover::DefaultDrawingHeader();
  platform::SetFieldText(g_drawingHeader.drawingName, "HOLE");
  platform::SetFieldText(g_drawingHeader.unitName, "UNIT");
  platform::SetFieldText(g_drawingHeader.secondName, "PGM");
  platform::SetFieldText(g_drawingHeader.dataExtension, "NC");
  g_drawingHeader.workSizeX = 100.0;
  g_drawingHeader.workSizeY = 80.0;
  g_drawingHeader.workSizeZ = 20.0;
  g_drawingHeader.workOriginPosition = 3;  // lower left
  // Each test gets its own ATC table and definition slots, which ClearMachiningTable then clears
  // against each other.
  atc_ = std::make_unique<DocAtcTable>();
  slots_ = std::make_unique<DefinitionSlots>();
  ClearMachiningTable(*slots_, *atc_);
}

void CamDataTest::TearDown() {
  // The builder is released first because Build constructs it from *slots_ and *atc_, so it must
  // not outlive them.
  builder_.reset();
  slots_.reset();
  atc_.reset();
  ResetAll();
  platform::UninstallBackend();
  backend_ = nullptr;
  ProgramFolderTest::TearDown();
}

std::vector<std::string> CamDataTest::ShownTexts() const { return testsupport::ShownMessageTexts(*backend_); }

void CamDataTest::AddPointCurve(std::int32_t key, const std::vector<Point>& points, std::int32_t kind,
                                const char* name) {
  CurveRecord c;
  c.key = key;
  c.kind = kind;
  // The curve spans figures first up to, but not including, end. For example, 100 points added to
  // an empty curve table give first 0 and end 100.
  c.first = GetFigureCount(kTableCurves);
  // The selector sends AppendFigure to the curve table; it is set back to 0 once the curve record
  // is stored.
  g_figureTableSelector = kTableCurves;
  for (const Point& p : points) {
    ClearCurrentFigure();
    g_curFigure.kind = kKindPoint;
    g_curFigure.start = {p.x, p.y};
    g_curFigure.end = {p.x, p.y};
    ASSERT_TRUE(AppendFigure(0));
  }
  c.end = GetFigureCount(kTableCurves);
  platform::SetFieldText(c.name, name);
  // The record goes in at the old count, and the count is then increased by one.
  g_curveTable[static_cast<std::size_t>(g_curveCount++)] = c;
  g_figureTableSelector = 0;
}

void CamDataTest::AddLineCurve(std::int32_t key, const std::vector<Point>& points, std::int32_t kind,
                               const char* name) {
  CurveRecord c;
  c.key = key;
  c.kind = kind;
  c.first = GetFigureCount(kTableCurves);
  g_figureTableSelector = kTableCurves;
  // Starting at 1 makes one line between each pair of neighbouring points. The five points of
  // AddTwoToolJob's rectangle, which return to the origin, give four lines.
  for (std::size_t i = 1; i < points.size(); ++i) {
    ClearCurrentFigure();
    g_curFigure.kind = kKindLine;
    g_curFigure.start = {points[i - 1].x, points[i - 1].y};
    g_curFigure.end = {points[i].x, points[i].y};
    const double dx = points[i].x - points[i - 1].x, dy = points[i].y - points[i - 1].y;
    const double length = std::hypot(dx, dy);
    // The direction is a unit vector: from (0, 0) to (0, 60), dx is 0, dy is 60 and the length is
    // 60, giving (0, 1).
    g_curFigure.dir = {dx / length, dy / length};
    ASSERT_TRUE(AppendFigure(0));
  }
  c.end = GetFigureCount(kTableCurves);
  platform::SetFieldText(c.name, name);
  g_curveTable[static_cast<std::size_t>(g_curveCount++)] = c;
  g_figureTableSelector = 0;
}

int CamDataTest::StoreDefinition(const MachiningDefinition& d, const char* nameUtf8) {
  // The slot is the current machining count, so stored definitions fill slots 0, 1, 2 and so on,
  // and the count rises only after the index record is written.
  const int slot = g_machiningCount;
  slots_->Slot(slot) = d;
  DefinitionIndexRecord& r = g_machiningIndexTable.records[static_cast<std::size_t>(slot)];
  r = DefinitionIndexRecord{};
  r.recordKind = kIndexRecordMachining;
  r.key = d.number;
  r.slot = slot;
  r.kindCode = d.kind;
  platform::SetFieldText(r.name, platform::Sjis(nameUtf8));
  ++g_machiningCount;
  // Marks the machining order as out of date; OrderAllItems sets it up to date again.
  MachiningOrderValid = 0;
  return slot;
}

MachiningDefinition CamDataTest::MakeHoleDefinition(const HoleDefinition& h) const {
  // Resets g_curMachiningDef, which is then copied as the base, so any field not set below keeps
  // its reset value.
  ResetMachiningRecord(*atc_);
  MachiningDefinition d = g_curMachiningDef;
  d.kind = h.kind;
  d.number = h.number;
  d.generalA = h.post;
  d.generalB = h.workCoordinate;
  d.general16[0] = 0;
  // The return level goes in the second entry (0 for G98, 1 for G99, per the header), and the
  // first entry is forced to 0.
  d.general16[1] = h.returnLevel;
  d.value[3] = h.atcOriginX;
  d.value[4] = h.atcOriginY;
  d.zOrigin = h.zOrigin;
  d.holeIPoint = h.iPoint;
  d.holeRPoint = h.rPoint;
  d.curves[0].type = 1;
  d.curves[0].key = h.curveKey;
  StepCondition& c = d.steps[0];
  c.depth = h.surfaceZ;
  c.endDepth = h.bottom;
  AtcRecord& t = d.stepTools[0];
  t.inUse = 1;
  t.atcNumber = h.atc;
  t.outputTNumber = h.outputT;
  t.cannedCycle = h.cycle;
  t.spindleSpeed = h.spindle;
  t.diameter = h.diameter;
  t.feed = h.feed;
  t.peckDepth = h.peck;
  t.pCode = h.dwell;
  t.tipLength = h.tipLength;
  t.kCode = h.repeat;
  platform::SetFieldText(t.secName, "DRILL");
  platform::SetFieldText(t.toolName, "TOOLS");
  return d;
}

MachiningDefinition CamDataTest::MakePlaneContourDefinition(std::int32_t number, std::int32_t curveKey) const {
  // Uses every value of a default hole definition except the kind, number and curve key.
  MachiningDefinition d = MakeHoleDefinition(HoleDefinition{});
  d.kind = 0xA000;
  d.number = number;
  d.curves[0].key = curveKey;
  return d;
}

int CamDataTest::AddHoleDefinition(const HoleDefinition& h) { return StoreDefinition(MakeHoleDefinition(h), h.name); }

MachiningDefinition CamDataTest::MakePlaneContour(std::int32_t key) const {
  HoleDefinition base;
  MachiningDefinition d = MakeHoleDefinition(base);
  d.kind = 0xA000;
  // Replaces the whole first curve entry, not just its key.
  d.curves[0] = CurveListItem{1, key, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f};
  StepCondition& c = d.steps[0];
  c.endDepth = -5.0;
  c.zone1Key = 0xFFFF;
  c.zone2Key = 0xFFFF;
  AtcRecord& t = d.stepTools[0];
  t.diameter = 10.0f;
  t.feed = 500.0f;
  return d;
}

void CamDataTest::AddTwoToolJob() {
  AddLineCurve(601, {{0, 0}, {0, 60}, {100, 60}, {100, 0}, {0, 0}}, 0, "RECT");
  MachiningDefinition contour = MakePlaneContour(601);
  // The entry and exit points are both set to (-20, 30), outside the rectangle's left edge.
  contour.steps[0].zone1X = contour.steps[0].zone2X = -20.0;
  contour.steps[0].zone1Y = contour.steps[0].zone2Y = 30.0;
  AtcRecord& endMill = contour.stepTools[0];
  endMill.atcNumber = 3;
  endMill.spindleSpeed = 1500;
  endMill.cannedCycle = 0;
  endMill.coolant = 1;  // oil; the drill asks for none
  platform::SetFieldText(endMill.secName, "ENDMILL");
  // The contour is stored before the drill, so it takes the earlier slot.
  StoreDefinition(contour, "輪郭加工_10000");
  AddPointCurve(501, {{20, 20}, {80, 20}, {80, 40}, {20, 40}});
  HoleDefinition drill;
  drill.number = 10001;
  AddHoleDefinition(drill);
  OrderAllItems();
}

void CamDataTest::OrderAllItems() {
  BuildOrderItems(*slots_, *atc_);
  MachiningOrderValid = kMachiningOrderUpToDate;
  // Empties the order list before it is refilled below.
  TruncateMachiningOrder(0);
  const int n = OrderItemCount();
  for (int i = 0; i < n; ++i) {
    // Positions are 1-based in table order, so two items get positions 1 and 2, and the list holds
    // their ids in the same order.
    g_orderItems[static_cast<std::size_t>(i)].orderPosition = i + 1;
    g_machiningOrderList[static_cast<std::size_t>(i)] = g_orderItems[static_cast<std::size_t>(i)].id;
  }
  // The count is set to kOrderListInForce, not to n.
  g_machiningOrderCount = kOrderListInForce;
}

CamBuildResult CamDataTest::Build(int pitInClassification) {
  // Each call replaces the previous builder, which holds the fixture's slots, ATC table, surfaces
  // and finish-pass settings.
  builder_ = std::make_unique<CCamDataBuilder>(*slots_, *atc_, g_surfaceSlots, finishPass_);
  return builder_->CreateCamData(pitInClassification);
}

CamServices CamDataTest::Services() {
  // The pointers are owned by the fixture and stay valid only until TearDown.
  CamServices s;
  s.definitions = slots_.get();
  s.atc = atc_.get();
  s.surfaces = &g_surfaceSlots;
  s.finishPass = &finishPass_;
  return s;
}

std::vector<handover::NcElement> WithCode(const std::vector<handover::NcElement>& elements, std::int32_t code) {
  std::vector<handover::NcElement> out;
  for (const handover::NcElement& e : elements) {
    if (e.code == code) out.push_back(e);
  }
  return out;
}

std::vector<std::int32_t> Codes(const std::vector<handover::NcElement>& elements) {
  std::vector<std::int32_t> out;
  out.reserve(elements.size());
  for (const handover::NcElement& e : elements) out.push_back(e.code);
  return out;
}

void WriteSameRecordsTogether(const CCamDataBuilder& b) {
  const std::filesystem::path folder = platform::ProgramFolder();
  std::vector<handover::CodeLineRecord> lines;
  // The element file is written straight from the builder's vector, while the other three files
  // are prepared from the builder's records. The lines vector passed to PrepareCodeLineFile lives
  // until after the joint write.
  platform::FileWrite files[4];
  files[0] = {folder / handover::kElementFileName, b.Elements().data(),
              b.Elements().size() * sizeof(handover::NcElement)};
  handover::PrepareToolMapFile(folder / handover::kToolMapFileName, b.ToolMap(), files[1]);
  handover::PrepareCodeLineFile(folder / handover::kCodeLineFileName, b.CodeLines(),
                                static_cast<std::size_t>(b.CodeLineCount()), lines, files[2]);
  handover::PreparePitInMap(folder / handover::kPitInMapFileName, b.PitInMap(), files[3]);
  // Writes the four files as one set, all replaced or none.
  platform::WriteFilesTogether(files);
}

}  // namespace dorn::test
