// The figure data at the head of the element stream: the first record, the
// work outline and the figures of the drawing's curves as geometry records,
// each filled from the current figure after its values are snapped to zero.
#include <algorithm>
#include <cmath>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/work_box.h"
#include "kelto_dorn/camdata/cam_builder.h"
#include "platform/text.h"

namespace dorn {

namespace {

namespace code = handover::element_code;

// Numbers of the fixed records of the figure data.
constexpr std::int32_t kFirstRecordNumber = 0;
constexpr std::int32_t kWorkOutlineNumber = 3;
// The arc form of the 3-D model's window.
constexpr std::int32_t kModelWindowArcNumber = 4;
// Curves of this kind (characters) are not written as figures.
constexpr std::int32_t kCharacterCurveKind = 1332;
// Taper curves, whose figures are written again under key + 2.
constexpr std::int32_t kTaperCurveKind8 = 8;
constexpr std::int32_t kTaperCurveKind9 = 9;
// Curves above this kind end with their point under key + 1.
constexpr std::int32_t kLastPlainCurveKind = 4;
// The running number of the point pairs of a marked taper curve: it starts
// here, moves on by one per figure and by 35 per curve, and the curve key is
// added to it.
constexpr std::int32_t kTaperPointCounterStart = 8217;
constexpr std::int32_t kTaperPointCounterPerCurve = 35;
// A marked figure of a curve.
constexpr std::int32_t kFigureMarked = 1;
constexpr std::int32_t kElementMarked = 0x50000;

// Values this close to zero are written as zero, so that the companion's
// joint tests see exact zeros (mm, and unit vectors).
constexpr double kStartXZero = 1e-11;
constexpr double kCoordinateZero = 1e-10;
constexpr double kRadiusZero = 1e-12;

// A value that is no number stays as it is, so that the element check leaves
// its figure out and names the curve instead of writing it at 0.
double Snapped(double v, double threshold) { return std::fabs(v) < threshold ? 0.0 : v; }

void SnapFigure(FigureRecord& f) {
  f.start.x = Snapped(f.start.x, kStartXZero);
  for (double* v : {&f.start.y, &f.end.x, &f.end.y, &f.centre.x, &f.centre.y, &f.dir.x, &f.dir.y}) {
    *v = Snapped(*v, kCoordinateZero);
  }
  f.radius = Snapped(f.radius, kRadiusZero);
  f.kind &= 0xFF;
}

// A point, line or arc as 0x1100, 0x1200 or 0x1300 (an arc's start only
// when `flag` is not 0), flags 0x50000 for a marked line or arc; any other
// kind fills nothing and gives 0. Each value is snapped as it is taken, as
// SnapFigure leaves it: the record can be filled from a figure that is not
// snapped itself, reading only the values its kind writes.
int FillFromFigure(int flag, const FigureRecord& f, handover::NcElement& record) {
  const double startX = Snapped(f.start.x, kStartXZero);
  const double startY = Snapped(f.start.y, kCoordinateZero);
  switch (f.kind & 0xFF) {
    case kKindPoint:
    case kKindPointMark:
      record.code = code::kPoint;
      record.d2 = Snapped(f.dir.x, kCoordinateZero);
      record.d3 = Snapped(f.dir.y, kCoordinateZero);
      record.d4 = record.d6 = startX;
      record.d5 = record.d7 = startY;
      return 1;
    case kKindLine:
      record.code = code::kLine;
      record.d2 = Snapped(f.dir.x, kCoordinateZero);
      record.d3 = Snapped(f.dir.y, kCoordinateZero);
      record.d4 = Snapped(f.end.x, kCoordinateZero);
      record.d5 = Snapped(f.end.y, kCoordinateZero);
      record.d6 = startX;
      record.d7 = startY;
      break;
    case kKindArc:
      record.code = code::kArc;
      record.d1 = Snapped(f.radius, kRadiusZero);
      if (flag != 0) {
        record.d2 = startX;
        record.d3 = startY;
      }
      record.d4 = Snapped(f.end.x, kCoordinateZero);
      record.d5 = Snapped(f.end.y, kCoordinateZero);
      record.d6 = Snapped(f.centre.x, kCoordinateZero);
      record.d7 = Snapped(f.centre.y, kCoordinateZero);
      break;
    default:
      return 0;
  }
  if (f.choice == kFigureMarked) record.flags = kElementMarked;
  return 1;
}

}  // namespace

void CCamDataBuilder::WriteFigureData() {
  work_.number = kFirstRecordNumber;
  work_.code = code::kLine;
  work_.d2 = 1.0;
  WriteCamRecord();
  WriteWorkOutline();
  WriteModelWindowArc();
  WriteCurveFigures();
}

// The rectangle form of the work outline: the lower left and the upper
// right corner of the work box.
void CCamDataBuilder::WriteWorkOutline() {
  if (modelSteps_ != nullptr && modelSteps_->windowKind == handover::kModelWindowBox) {
    // The 3-D model's box window stands in for the work box: corners
    // ordered to the lower left and upper right. A box of no area (or not
    // a number) writes no outline; the model build then refuses the window.
    const double x1 = modelSteps_->Value(0), y1 = modelSteps_->Value(1);
    const double x2 = modelSteps_->Value(2), y2 = modelSteps_->Value(3);
    for (const double v : {x1, y1, x2, y2}) {
      if (!std::isfinite(v)) return;
    }
    if (!(std::fabs(x2 - x1) > 0.0) || !(std::fabs(y2 - y1) > 0.0)) return;
    for (const Vec2& p : {Vec2{std::min(x1, x2), std::min(y1, y2)}, Vec2{std::max(x1, x2), std::max(y1, y2)}}) {
      work_.number = kWorkOutlineNumber;
      work_.code = code::kPoint;
      work_.d4 = work_.d6 = p.x;
      work_.d5 = work_.d7 = p.y;
      WriteCamRecord();
    }
    return;
  }
  const std::optional<WorkBoxCorners> corners = FindWorkBoxCorners();
  if (!corners) {
    Skip(platform::Sjis("ワークの原点位置が不明です: 外形は書かれません"));
    return;
  }
  for (const Vec2& p : {corners->lowerLeft, corners->upperRight}) {
    work_.number = kWorkOutlineNumber;
    work_.code = code::kPoint;
    work_.d4 = work_.d6 = p.x;
    work_.d5 = work_.d7 = p.y;
    WriteCamRecord();
  }
  if (definitionFault_) {
    definitionFault_ = false;
    Skip(platform::Sjis("ワークの大きさが数値ではありません: 外形は書かれません"));
  }
}

// The 3-D model's arc window: one arc record with the radius (d1) and the
// centre (d6, d7). A radius of 0 or less (or not a number) writes none.
void CCamDataBuilder::WriteModelWindowArc() {
  if (modelSteps_ == nullptr || modelSteps_->windowKind != handover::kModelWindowArc) return;
  const double r = modelSteps_->Value(4), cx = modelSteps_->Value(5), cy = modelSteps_->Value(6);
  if (!(r > 0.0) || !std::isfinite(r) || !std::isfinite(cx) || !std::isfinite(cy)) return;
  work_.number = kModelWindowArcNumber;
  work_.code = code::kArc;
  work_.d1 = r;
  work_.d4 = cx + r;
  work_.d5 = cy;
  work_.d6 = cx;
  work_.d7 = cy;
  WriteCamRecord();
}

int CCamDataBuilder::SetRecordFromElement(int flag, handover::NcElement& record) {
  return SetRecordFromFigure(flag, g_curFigure, record);
}

int CCamDataBuilder::SetRecordFromFigure(int flag, FigureRecord& f, handover::NcElement& record) {
  // A point figure is no element of its own here: a curve's start and end
  // marks follow the figures they mark.
  if ((f.kind & 0xFF) == kKindPoint) return 0;
  return FillGeometryRecord(flag, f, record);
}

int CCamDataBuilder::FillGeometryRecord(int flag, handover::NcElement& record) {
  return FillGeometryRecord(flag, g_curFigure, record);
}

int CCamDataBuilder::FillGeometryRecord(int flag, FigureRecord& f, handover::NcElement& record) {
  SnapFigure(f);
  return FillFromFigure(flag, f, record);
}

int CCamDataBuilder::TrimRecordElement(int flag, double distance, handover::NcElement& record) {
  if (record.code == code::kArc) {
    // The signed radius changes as an offset to the same side changes it;
    // a radius that would vanish or turn the arc inside out is refused.
    // A full circle keeps its centre: an offset circle is concentric.
    const double radius = record.d1 - distance;
    if (std::fabs(radius) < kTrimRadiusLimit || radius * record.d1 < 0.0) return 0;
    record.d1 = radius;
    return 1;
  }
  if (record.code != code::kLine && record.code != code::kPoint) return 0;
  // Along the normal of the direction, to the side a positive offset takes.
  const double nx = -distance * record.d3, ny = distance * record.d2;
  if ((flag & kTrimEnd) != 0) record.d4 += nx, record.d5 += ny;
  if ((flag & kTrimStart) != 0) record.d6 += nx, record.d7 += ny;
  return 1;
}

void CCamDataBuilder::WriteGeometryRecord(bool withStart) {
  if (FillGeometryRecord(withStart ? 1 : 0, work_) == 0) {
    ClearCamRecord();
    return;
  }
  WriteCamRecord();
}

void CCamDataBuilder::WritePointRecord(double x, double y, double dx, double dy, std::int32_t number,
                                       std::int32_t flags) {
  work_.number = number;
  work_.code = code::kPoint;
  work_.flags = flags;
  work_.d2 = dx;
  work_.d3 = dy;
  work_.d4 = work_.d6 = x;
  work_.d5 = work_.d7 = y;
  WriteCamRecord();
}

void CCamDataBuilder::WriteCurveFigure(int figureIndex, std::int32_t number) {
  GetFigure(kTableCurves, figureIndex);
  work_.number = number;
  WriteGeometryRecord();
}

void CCamDataBuilder::WriteCurveFigureRange(int first, int end, std::int32_t number) {
  first = std::max(first, 0);
  end = std::min(end, GetFigureCount(kTableCurves));
  if (first >= end) return;
  // Every figure below the count is the curve table's own: the records are
  // filled from its slots where the stream keeps them, without going through
  // the current figure and the work record one by one.
  FigureTable& table = *g_figureStore.Table(kTableCurves);
  for (int i = first; i < end; ++i) {
    if (!failure_.empty() || elements_.size() >= handover::kMaxElements) {
      // The rest the ordinary way, which drops the records or fails the build.
      for (; i < end; ++i) WriteCurveFigure(i, number);
      return;
    }
    handover::NcElement& e = elements_.emplace_back(work_);
    e.number = number;
    if (FillFromFigure(1, table.slot(i), e) == 0) {
      elements_.pop_back();
    } else {
      KeepLastElement();
    }
  }
  // The current figure and the work record as writing the last figure one by
  // one leaves them.
  g_curFigure = table.slot(end - 1);
  SnapFigure(g_curFigure);
  ClearCamRecord();
}

void CCamDataBuilder::WriteCurveFigures() {
  std::int32_t taperCounter = kTaperPointCounterStart;
  const int figures = GetFigureCount(kTableCurves);
  const int curves = g_curveCount < kCurveTableSize ? g_curveCount : kCurveTableSize;
  for (int c = 0; c < curves; ++c) {
    const CurveRecord& curve = g_curveTable[static_cast<std::size_t>(c)];
    if (curve.layer == kCurveEntryEmpty || curve.kind == kCharacterCurveKind) continue;
    const int first = curve.first < 0 ? 0 : curve.first;
    const int end = curve.end < figures ? curve.end : figures;
    const bool taper = curve.kind == kTaperCurveKind8 || curve.kind == kTaperCurveKind9;
    const bool pointPairs = curve.kind == kTaperCurveKind8 && curve.taperCode != 0;
    if (pointPairs) {
      for (int i = first; i < end; ++i) {
        // Each figure between a point at its start and one at its end.
        GetFigure(kTableCurves, i);
        const FigureRecord f = g_curFigure;
        WritePointRecord(f.start.x, f.start.y, 0.0, 0.0, taperCounter + curve.key);
        WriteCurveFigure(i, curve.key);
        WritePointRecord(f.end.x, f.end.y, 0.0, 0.0, taperCounter + curve.key);
        ++taperCounter;
      }
      taperCounter += kTaperPointCounterPerCurve;
    } else {
      WriteCurveFigureRange(first, end, curve.key);
    }
    if (taper) WriteCurveFigureRange(first, end, curve.key + 2);
    if (curve.kind > kLastPlainCurveKind) WritePointRecord(curve.ipX, curve.ipY, 0.0, 0.0, curve.key + 1);
    if (definitionFault_) {
      definitionFault_ = false;
      Skip(platform::Sjis("曲線 ") + platform::FieldText(curve.name) +
           platform::Sjis(" に数値でない値があり、その図形を除きました"));
    }
  }
}

}  // namespace dorn
