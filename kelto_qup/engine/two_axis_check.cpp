// The two-axis check of a contour before its walk: the range is offset in
// steps up to the full offset and the elements that survive are counted;
// arcs the offset turns inside out are marked consumed, and two neighbouring
// offset elements that no longer meet are bridged by a small arc of the
// corner radius. When bridges were made the range is rebuilt behind the last
// element of the table and the copy becomes the range to walk.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "kelto_qup/engine/engine_geometry.h"
#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/recess_line.h"
#include "kelto_qup/engine/run_context.h"
#include "platform/text.h"

namespace qup {

namespace {

constexpr int kContourCommand = 0x7100;
constexpr int kConsumedArc = 0x100FFFFF;
constexpr double kLargestStep = 0.5;
constexpr double kReducedStep = 0.425;
constexpr double kStepDecrement = 0.152;
constexpr double kSmallestStep = 0.01;
// What a bridging arc's radius has beyond the corner radius: a bridge is an
// arc even where no corner radius is given.
constexpr double kBridgeAllowance = 0.0001;
// Room the contour routines keep free behind the table's last element.
constexpr int kTableHeadroom = 300;
constexpr int kTableGrowth = 1000;

bool IsPoint(const NcElement& e) { return (e.code & 0xFF00) == kCodePoint; }
bool IsArcCode(const NcElement& e) { return e.code == kCodeArc; }
bool IsArcKind(const NcElement& e) { return (e.code & 0xFF00) == kCodeArc; }

// The kept copies of the registers and range words that every exit of the
// check gives back.
struct KeptWalk {
  NcElement r0, r1;
  int start = 0, end = 0, step = 1;
};

}  // namespace

// Grows the table so that `needed` records fit; false (the run stopped with
// the memory box) when it cannot.
static bool EnsureTableRoom(RunContext& run, int needed) {
  if (run.elements.Capacity() >= needed) return true;
  const int wanted = std::max(needed, run.elements.Capacity() + kTableGrowth);
  if (run.AllocElementTable(run.elements.Capacity(), wanted) != 0) return false;
  if (run.elements.Capacity() >= needed) return true;
  run.host.ShowErrorBox(platform::Sjis("MEMORY_Over_ERROR... DORN_MAX98560 !"));
  run.AbortFlag = kStopRun;
  return false;
}

namespace {

// cal_2ax's phases once the range is walked forwards, a member each: the
// side selector 1's offset (step 3), the offset walk in steps (6, 7), the
// usable elements counted (8 to 10) and the range rebuilt (14). Every exit
// gives the kept registers and range words back (GiveBack).
struct TwoAxisCheck {
  RunContext& run;
  const KeptWalk kept;
  const bool reversed;
  const double entryOffset;  // R2's d1 as the range is walked forwards
  ContourWords& c = run.engine.contour;
  ContourLoopWords& w = run.core.loop;
  EngineCoreWords& core = run.core;
  EngineState& engine = run.engine;
  const JobState& job = run.job;
  ElementTable& elements = run.elements;
  NcElement &R0 = run.R0, &R1 = run.R1, &R2 = run.R2, &R3 = run.R3;
  int &RangeStart = run.RangeStart, &RangeEnd = run.RangeEnd, &RangeStep = run.RangeStep;
  int& RangeOptions = run.RangeOptions;
  int& AbortFlag = run.AbortFlag;

  void GiveBack() {
    R0 = kept.r0;
    R1 = kept.r1;
    RangeStart = kept.start;
    RangeEnd = kept.end;
    RangeStep = kept.step;
  }

  // 3. Side selector 1: the offset is where the command's elements meet,
  // unless an arc of the range turns the wrong way. A value ends cal_2ax
  // with it.
  std::optional<int> SideSelectorOne() {
    const SavedStepWords words{RangeStart,
                               engine.stepping.SubRangeFirst,
                               engine.stepping.SubRangeLast,
                               RangeEnd,
                               RangeStep,
                               engine.stepping.RangeSpan,
                               RangeOptions,
                               engine.stepping.GroupFlags,
                               core.OffsetMode};
    if ((core.SideCheckFlags & 0x10) != 0) {
      for (int i = RangeStart + 1; i < RangeEnd; ++i) {
        if (!run.CheckedIndex(i) || !run.CheckedIndex(i - 1)) return kStopRun;
        const NcElement& arc = elements[i];
        if ((arc.code & 0xFF00) != kCodeArc) continue;
        const NcElement& before = elements[i - 1];
        geom::Vec2 a = geom::UnitOr({before.d4 - arc.d6, before.d5 - arc.d7}, {1.0, 0.0});
        geom::Vec2 b = geom::UnitOr({arc.d4 - arc.d6, arc.d5 - arc.d7}, {1.0, 0.0});
        if (arc.d1 <= 0.0) std::swap(a, b);
        const double angle = RoundTo3Decimals(std::atan2(geom::Cross(a, b), geom::Dot(a, b)) * kDegreesPerRadian);
        if (angle <= 0.0 || angle == 180.0) {
          core.SideCheckFlags = 0;
          break;
        }
      }
    }
    if (core.SideCheckFlags == 0) {
      R2.d1 = reversed ? -entryOffset : entryOffset;
      GiveBack();
      return 0;
    }
    const NcElement command = R2;
    R2 = w.CommandSave;
    R2.d4 = R2.d1;
    run.UnpackCommandValue(4);
    core.MotionPair = {run.Slot(SaveSlot::Slot551), core.Slot551Companion};
    const int met = run.IntersectElements();
    if (met == kStopRun || AbortFlag != 0) return kStopRun;
    if (met == 0) return 0;
    R2 = command;
    R2.d1 = R0.d4;
    if (engine.call.CallState == 17) {
      // The call's offset, bounded by the call command's values.
      R2.d1 = engine.call.CallValue + R2.d1;
      if (!run.CheckedIndex(engine.call.CallLimitIndex)) return kStopRun;
      const NcElement& limit = elements[engine.call.CallLimitIndex];
      R1.d1 = limit.d1;
      R1.d2 = limit.d2;
      R1.d3 = limit.d3;
      if (limit.d2 > 0.0 && R2.d1 > limit.d3) R2.d1 = limit.d3;
      if (limit.d2 <= 0.0 && R2.d1 > limit.d1) R2.d1 = limit.d1;
      core.OffsetMode = 1;
      core.OutputFlags &= ~0xF;
    }
    RangeStart = words.RangeStart;
    RangeEnd = words.RangeEnd;
    RangeStep = words.RangeStep;
    engine.stepping.GroupFlags = words.GroupFlags;
    engine.stepping.RangeSpan = words.RangeSpan;
    RangeOptions = words.RangeOptions;
    engine.stepping.SubRangeFirst = words.SubRangeFirst;
    engine.stepping.SubRangeLast = words.SubRangeLast;
    return std::nullopt;
  }

  // 6., 7. The offset walk in steps up to `target`: the count of the
  // offsets that consumed elements (8 or more: too many), or kStopRun.
  int OffsetInSteps(double target) {
    double step = std::fabs(w.TwoAxisStep);
    if (step > kLargestStep) step = kReducedStep;
    w.TwoAxisStep = step;
    int n = 0;
    if (step > 0.0) {
      n = 1;
      const double d = R2.d1;
      bool stopped = false;
      if (d != 0.0) {
        R2.d1 = 0.0;
        const bool up = d > 0.0 && target >= 0.0, down = d < 0.0 && target <= 0.0;
        while (up || down) {
          const int r = run.TryTwoAxisOffset();
          if (r == kStopRun || AbortFlag != 0) return kStopRun;
          if (r != 0) {
            n += r;
            R2.d1 = 0.0;
          }
          if (n >= 8) {
            stopped = true;
            break;
          }
          R2.d1 += up ? w.TwoAxisStep : -w.TwoAxisStep;
          if (up ? R2.d1 > target : R2.d1 < target) break;
        }
      }
      if (!stopped) {
        R2.d1 = target;
        const int r = run.TryTwoAxisOffset();
        if (r == kStopRun || AbortFlag != 0) return kStopRun;
        if (r != 0) n = 8;
      }
    }
    return n;
  }

  // 8.-10. The usable elements of the range: too few make the count 8; an
  // open range is then cut as far as it goes (3). cal_2ax's result, or
  // kStopRun.
  int JudgeUsableElements(int n) {
    // 8.
    int usable = 0;
    bool firstArc = true;
    for (int i = RangeStart; i <= RangeEnd; ++i) {
      if (!run.CheckedIndex(i)) return kStopRun;
      const NcElement& e = elements[i];
      run.SubtypeWord = e.flags & 0xFFFF;
      if (IsPoint(e) || run.SubtypeWord == kConsumedMark) continue;
      usable += 1;
      if (IsArcCode(e) && firstArc && c.StyleResult == 2) usable += 1;
      if (IsArcCode(e)) firstArc = false;
    }
    // 9.
    if (RangeEnd - RangeStart > 4 && usable < 4) {
      n = 8;
    } else {
      c.ContourRunMark = 1;
    }
    // 10. Too few: an open range is cut as far as it goes.
    int result = n;
    if (n > 7) {
      const NcElement& first = elements[RangeStart];
      const NcElement& last = elements[RangeEnd];
      if (RoundTo3Decimals(std::hypot(first.d6 - last.d6, first.d7 - last.d7)) > 0.001) {
        c.ContourRunMark = 1;
        result = 3;
      }
    }
    return result;
  }

  // 14. The rebuild walks the range in index order with the offset of the
  // forward walk. It copies the whole contour the command names, also what
  // the walk's first fetch skipped at its head because the offset makes it
  // vanish (our own: the range words alone left a consumed corner fillet
  // drawn first out of the copy, which then no longer closed, and the
  // closing joint took the crossing of the paths beside the fillet as if
  // they met, past the last arc's end: 0.05 of wall uncut in a
  // complete-looking program).
  int Rebuild() {
    const double keptOffset = R2.d1;
    int lo = std::min(kept.start, kept.end), hi = std::max(kept.start, kept.end);
    const int namedLo = core.loop.NamedRangeLo, namedHi = core.loop.NamedRangeHi;
    if (namedLo >= 0 && namedLo <= lo && namedHi >= hi && run.CheckedIndex(namedLo) && run.CheckedIndex(namedHi)) {
      lo = namedLo;
      hi = namedHi;
    }
    if (reversed) R2.d1 = -R2.d1;
    const int rebuilt = run.RebuildTwoAxisRange(lo, hi, kept.step);
    R2.d1 = keptOffset;
    if (rebuilt == kStopRun) return kStopRun;
    return 0;
  }
};

}  // namespace

int RunContext::cal_2ax() {
  ContourWords& c = engine.contour;
  TraceStep(144, 1);
  // 1. Fewer than four elements: nothing to check.
  const bool small = RangeStep == 1 ? !(RangeStart + 2 < RangeEnd) : !(RangeEnd + 2 < RangeStart);
  if (small) {
    core.SideCheckFlags = 0;
    c.StyleResult = 0;
    return 0;
  }
  // 2.
  const KeptWalk kept{R0, R1, RangeStart, RangeEnd, RangeStep};
  const bool reversed = RangeStep != 1;
  if (reversed) {
    R2.d1 = -R2.d1;
    std::swap(RangeStart, RangeEnd);
    RangeStep = 1;
  }
  TwoAxisCheck check{*this, kept, reversed, R2.d1};

  const int selector = core.OutputFlags & 7;
  if (selector == 1) {
    if (std::optional<int> done = check.SideSelectorOne()) return *done;
  } else if ((core.SideCheckFlags & 0x20) != 0) {
    // 4.
    core.SideCheckFlags = 0;
    R2.d1 = reversed ? -check.entryOffset : check.entryOffset;
    check.GiveBack();
    return 0;
  }

  // 5. The offset to reach.
  core.SideCheckFlags &= 0xF;
  const double walkOffset = R2.d1;
  double target = walkOffset;
  if ((R2.code & 0xFF00) == kContourCommand) {
    if (job.ToolOffsetNumber == 0) target = engine.stepping.ExtraOffset + walkOffset;
    if ((core.OutputFlags & 0xED10) == 0) target = R3.d0 + target;
  }

  // 6., 7.
  const int n = check.OffsetInSteps(target);
  if (n == kStopRun) return kStopRun;
  // 8.-10.
  const int result = check.JudgeUsableElements(n);
  if (result == kStopRun) return kStopRun;
  // 11.
  R2.d1 = walkOffset;
  core.SideCheckFlags &= 0xF;
  if (selector == 1) R2.d1 = check.entryOffset;
  if (reversed) R2.d1 = -R2.d1;
  check.GiveBack();
  // 12., 13.
  TraceMessage("CQupView::cal_2ax New_Sentaku=%d gvCallON=%d", c.StyleResult, job.CallOnActive);
  if (c.StyleResult != 2 && job.CallOnActive != 0) return result;
  // 14.
  return check.Rebuild();
}

// The arc test of the rebuild: an arc the offset turns inside out is marked
// consumed and its successor (when it lies in the range) takes its side.
// True when the arc was consumed.
static bool ConsumeInvertedArc(ElementTable& elements, int index, int last, double offset) {
  NcElement& arc = elements[index];
  if (!IsArcCode(arc) || RoundTo3Decimals(arc.d1 - offset) * arc.d1 > 0.0) return false;
  const int oldFlags = arc.flags;
  arc.flags = kConsumedArc;
  if (index + 1 <= last) {
    NcElement& next = elements[index + 1];
    next.flags = (oldFlags & kReversedSide) != 0 ? (next.flags & 0xFFFF) : (oldFlags & static_cast<int>(0xFFFF0000u));
  }
  return true;
}

// The drawn element of the table as a curve: a line through `a` along the
// unit `u` (it runs from d6/d7 to d4/d5), or a circle about `c` of signed
// radius `r` (counter-clockwise for a positive one; from d2/d3 to d4/d5).
struct TableCurve {
  bool arc = false;
  geom::Vec2 a{}, u{}, c{};
  double r = 0.0;
};
static TableCurve CurveOf(const NcElement& e) {
  TableCurve k;
  k.arc = IsArcKind(e);
  if (k.arc) {
    k.c = geom::PointD6(e);
    k.r = e.d1;
  } else {
    k.a = geom::PointD6(e);
    k.u = geom::UnitOr(geom::DirectionD2(e), {1.0, 0.0});
  }
  return k;
}
// The direction of travel along the curve at its point p.
static geom::Vec2 TravelAt(const TableCurve& k, geom::Vec2 p) {
  if (!k.arc) return k.u;
  return geom::QuarterTurn(geom::UnitOr(p - k.c, {1.0, 0.0}), k.r);
}
// The curve offset by o to the left of its travel (an arc's radius shrinks).
static TableCurve OffsetCurve(TableCurve k, double o) {
  if (k.arc) {
    k.r -= o;
  } else {
    k.a = k.a + o * geom::Vec2{-k.u.y, k.u.x};
  }
  return k;
}
// The point of the curve nearest p.
static geom::Vec2 FootOn(const TableCurve& k, geom::Vec2 p) {
  if (!k.arc) return k.a + geom::Dot(p - k.a, k.u) * k.u;
  return k.c + std::fabs(k.r) * geom::UnitOr(p - k.c, {1.0, 0.0});
}
// Where the two curves cross, the crossing nearest `near`; false when they
// do not meet.
static bool CrossingNear(const TableCurve& k0, const TableCurve& k1, geom::Vec2 near, geom::Vec2& at) {
  std::vector<geom::Vec2> found;
  auto lineCircle = [&found](const TableCurve& l, const TableCurve& k) {
    const geom::Vec2 foot = l.a + geom::Dot(k.c - l.a, l.u) * l.u;
    const double h2 = k.r * k.r - geom::Dot(foot - k.c, foot - k.c);
    if (h2 < 0.0) return;
    const double h = std::sqrt(h2);
    found.push_back(foot + h * l.u);
    found.push_back(foot - h * l.u);
  };
  if (!k0.arc && !k1.arc) {
    const double across = geom::Cross(k0.u, k1.u);
    if (std::fabs(across) < 1e-12) return false;
    found.push_back(k0.a + (geom::Cross(k1.a - k0.a, k1.u) / across) * k0.u);
  } else if (!k0.arc) {
    lineCircle(k0, k1);
  } else if (!k1.arc) {
    lineCircle(k1, k0);
  } else {
    const double r0 = std::fabs(k0.r), r1 = std::fabs(k1.r);
    const geom::Vec2 d = k1.c - k0.c;
    const double h = geom::Length(d);
    if (h < 1e-12 || h > r0 + r1 || h < std::fabs(r0 - r1)) return false;
    const double along = (r0 * r0 - r1 * r1 + h * h) / (2.0 * h);
    const double across = std::sqrt(std::max(r0 * r0 - along * along, 0.0));
    const geom::Vec2 u = (1.0 / h) * d, n{-u.y, u.x};
    found.push_back(k0.c + along * u + across * n);
    found.push_back(k0.c + along * u - across * n);
  }
  if (found.empty()) return false;
  at = found.front();
  for (const geom::Vec2& q : found) {
    if (geom::Distance(q, near) < geom::Distance(at, near)) at = q;
  }
  return true;
}

// The bridge between the drawn elements e1 and e2 (e2 follows e1) whose
// offsets by `offset` (to the left of travel) no longer meet: an arc of
// radius g tangent to both at their joint, on the side away from the tool,
// turning the way the contour turns there. Offset with the walk it becomes
// the arc that takes the tool round the joint from the one offset element
// to the other. False when no bridge belongs there: two arcs of one circle
// (they go on into each other, their offsets too), a joint that turns
// towards the tool or not at all (the tool never goes round it), or
// elements that do not meet.
//
// The bridge is built here as the fillet it is meant to be. Widening both
// elements by g and crossing them as the table holds them takes a
// clockwise arc's end point for its centre and its start point for a
// direction, which put the bridge about a point near the arc's centre (a
// D whose round side is drawn as two clockwise arcs of one circle, cut
// outside, stopped with error 13 at their joint).
static bool BridgeFillet(const NcElement& e1, const NcElement& e2, double offset, double g, NcElement& bridge) {
  if (offset == 0.0) return false;
  const TableCurve k1 = CurveOf(e1), k2 = CurveOf(e2);
  const geom::Vec2 joint = geom::PointD4(e1);
  constexpr double kSame = 0.001;
  if (k1.arc && k2.arc && geom::Distance(k1.c, k2.c) < kSame && std::fabs(k1.r - k2.r) < kSame) return false;
  const double side = offset > 0.0 ? 1.0 : -1.0;
  // The tool goes round the joint where the contour turns away from it.
  const double turn = geom::Cross(TravelAt(k1, joint), TravelAt(k2, joint));
  if (turn * side > -1e-9) return false;
  geom::Vec2 centre{};
  if (!CrossingNear(OffsetCurve(k1, -side * g), OffsetCurve(k2, -side * g), joint, centre)) return false;
  bridge = NcElement{};
  bridge.code = kCodeArc;
  bridge.d1 = -side * g;
  geom::SetD2(bridge, FootOn(k1, centre));
  geom::SetD4(bridge, FootOn(k2, centre));
  geom::SetD6(bridge, centre);
  return true;
}

double RunContext::TwoAxisBridgeRadius() const { return job.Value8400 + kBridgeAllowance; }

bool RunContext::IsTwoAxisBridge(int index) const {
  if (index <= job.JobElementCount || index >= elements.ElementCount) return false;
  const NcElement& e = elements[index];
  return IsArcCode(e) && std::fabs(e.d1) == TwoAxisBridgeRadius();
}

std::string RecessNotCutLine(const RunContext& run, int first, int last, int lo, int hi) {
  const ElementTable& elements = run.elements;
  while (first != last && run.IsTwoAxisBridge(first)) first = first == hi ? lo : first + 1;
  while (last != first && run.IsTwoAxisBridge(last)) last = last == lo ? hi : last - 1;
  const auto place = [&](int i) {
    const auto drawnBefore = [&](int j) {
      const int kind = elements[j].code & 0xFF00;
      return elements[j].number == elements[i].number && (kind == kCodeLine || kind == kCodeArc);
    };
    int at = 1;
    for (int j = i - 1; j >= 0 && (run.IsTwoAxisBridge(j) || drawnBefore(j)); --j) {
      if (!run.IsTwoAxisBridge(j)) ++at;
    }
    return at;
  };
  const int from = place(first), to = place(last);
  // From the first to the last as the walk meets them (round the curve's
  // start where the recess spans it).
  const std::string which =
      from == to ? std::to_string(from) + " 番目" : std::to_string(from) + " 番目から " + std::to_string(to) + " 番目";
  return platform::Sjis("＊＊＊ 口が工具より狭い凹み：輪郭 No." + std::to_string(elements[first].number) + " の " +
                        which + "の要素は加工されません ＊＊＊");
}

int RunContext::RebuildTwoAxisRange(int first, int last, int step) {
  const NcElement keptR0 = R0, keptR1 = R1;
  const int keptStart = RangeStart, keptEnd = RangeEnd, keptStep = RangeStep;
  const int before = elements.ElementCount;
  const double offset = R2.d1;
  const double g = TwoAxisBridgeRadius();
  std::vector<int> insertions;
  auto giveBack = [&]() {
    R0 = keptR0;
    R1 = keptR1;
    RangeStart = keptStart;
    RangeEnd = keptEnd;
    RangeStep = keptStep;
  };
  // 15. Over the kept range only: past its end an element belongs to
  // another contour and is left as it is.
  for (int i = first; i <= last; ++i) {
    const bool hasNext = i + 1 <= last;
    bool consumed = ConsumeInvertedArc(elements, i, last, offset);
    if (hasNext) consumed = ConsumeInvertedArc(elements, i + 1, last, offset) || consumed;
    if (!hasNext || consumed) continue;
    const NcElement e1 = elements[i], e2 = elements[i + 1];
    if (!IsArcKind(e1) && !IsArcKind(e2)) continue;
    // c. Do the offset copies still meet?
    R1 = e1;
    ResolveNextElement(0, 0);
    R0 = R1;
    R1 = e2;
    ResolveNextElement(0, 0);
    if (AbortFlag != 0) return kStopRun;
    const bool vanished = ElementIndex == 0;
    R0.d4 = R0.d6;
    R0.d5 = R0.d7;
    R1.d4 = R1.d6;
    R1.d5 = R1.d7;
    if (IntersectWithNext() != 0 || vanished) continue;
    // d., e. The bridging arc.
    NcElement bridge{};
    if (!BridgeFillet(e1, e2, offset, g, bridge)) continue;
    // f. The table grows before the bridge is written.
    if (!EnsureTableRoom(*this, elements.ElementCount + 1 + kTableHeadroom)) return kStopRun;
    elements[elements.ElementCount] = bridge;
    elements.ElementCount += 1;
    insertions.push_back(i);
  }
  // 16., 17.
  giveBack();
  if (elements.ElementCount == before) return 0;
  if (keptStart < first || keptStart > last || keptEnd < first || keptEnd > last) {
    return StopWithFault("two-axis rebuild outside its range");
  }

  // 18. The range and its bridges copied behind the table, room made first.
  const int copyStart = elements.ElementCount + 1;
  const int copies = (last - first + 1) + static_cast<int>(insertions.size());
  if (!EnsureTableRoom(*this, copyStart + copies + kTableHeadroom)) return kStopRun;
  int at = copyStart;
  std::size_t nextInsertion = 0;
  bool clearNext = false;
  std::vector<int> copyOf(static_cast<std::size_t>(last - first + 1));
  for (int i = first; i <= last; ++i) {
    copyOf[static_cast<std::size_t>(i - first)] = at;
    elements[at] = elements[i];
    if (clearNext) elements[at].flags = 0;
    clearNext = false;
    at += 1;
    if (nextInsertion < insertions.size() && insertions[nextInsertion] == i) {
      elements[at] = elements[before + static_cast<int>(nextInsertion)];
      elements[at].flags = 0;
      at += 1;
      nextInsertion += 1;
      clearNext = true;
    }
  }
  // The walk goes on over the copies of the elements it stood on (a
  // backward walk from the copy's end, as it started at the range's); the
  // copy of the whole contour is the named range from now on.
  RangeStart = copyOf[static_cast<std::size_t>(keptStart - first)];
  RangeEnd = copyOf[static_cast<std::size_t>(keptEnd - first)];
  RangeStep = step;
  core.loop.NamedRangeLo = copyStart;
  core.loop.NamedRangeHi = at - 1;
  elements.ElementCount = at;
  ElementIndex = 0;
  return 0;
}

int RunContext::TryTwoAxisOffset() {
  // 1., 2.
  const int n = CountUsableOffsetElements();
  if (n == kStopRun || AbortFlag != 0) return kStopRun;
  if (RangeEnd - RangeStart <= 4 || n >= 3) return 0;
  // 3.
  if (PollAbort() == kStopRun) return 8;
  // 4.
  if (n == 0 && CheckedIndex(RangeStart + 1) && IsPoint(elements[RangeStart]) && IsArcCode(elements[RangeStart + 1])) {
    core.FlagWord = elements[RangeStart + 1].flags & 0xFFFF;
    return core.FlagWord != 0 ? 8 : 0;
  }
  // 5. The elements are free again; the next try takes a smaller step.
  for (int i = RangeStart; i <= RangeEnd; ++i) elements[i].flags &= static_cast<int>(0xFFFF0000u);
  core.loop.TwoAxisStep -= kStepDecrement;
  return core.loop.TwoAxisStep < kSmallestStep ? 9 : 1;
}

int RunContext::CountUsableOffsetElements() {
  ContourWords& c = engine.contour;
  const int keptStart = RangeStart, keptEnd = RangeEnd;
  auto result = [&](int value) {
    RangeStart = keptStart;
    RangeEnd = keptEnd;
    return value;
  };
  // 1.
  if (!CheckedIndex(RangeStart) || !CheckedIndex(RangeEnd)) return kStopRun;
  elements[RangeStart].flags &= static_cast<int>(0xFFFF0000u);
  R1 = elements[RangeStart];
  if (IsPoint(R1)) {
    ResolveNextElement(0, 0);
    core.MoveStartPoint = {R1.d4, R1.d5};
    RangeStart += 1;
    RangeEnd -= 1;
    if (!CheckedIndex(RangeStart)) return kStopRun;
    elements[RangeStart].flags &= static_cast<int>(0xFFFF0000u);
    R1 = elements[RangeStart];
  }
  // 2.
  ResolveNextElement(0, 0);
  if (AbortFlag != 0) return kStopRun;
  if (ElementIndex == 0) {
    elements[RangeStart].flags |= kConsumedMark;
    return result(0);
  }
  // 3., 4.
  R0 = R1;
  core.OffsetRadiusSum = 0.0;
  int count = 0, skipped = 0;
  bool firstArc = true;
  while (RangeStart < RangeEnd) {
    core.SideCheckFlags |= 0x8000;
    RangeStart += 1;
    if (!CheckedLoad(R1, RangeStart)) return kStopRun;
    if (core.OffsetRadiusSum < 0.0) {
      R1.flags |= kReversedSide;
      elements[RangeStart].flags |= kReversedSide;
    }
    core.OffsetRadiusSum = 0.0;
    if ((R1.flags & 0xFFFF) == kConsumedMark) {
      skipped += 1;
      continue;
    }
    const double radius = R1.d1;
    const bool arc = IsArcCode(R1);
    ResolveNextElement(c.StyleResult == 2 ? kResolveModeA : kResolveModeB, skipped);
    if (AbortFlag != 0) return kStopRun;
    if (ElementIndex == 0) {
      elements[RangeStart].flags |= kConsumedMark;
      core.OffsetRadiusSum = arc ? R2.d1 + radius : 0.0;
      skipped += 1;
      continue;
    }
    const double keepX = R1.d4, keepY = R1.d5;
    R0.d4 = R0.d6;
    R0.d5 = R0.d7;
    R1.d4 = R1.d6;
    R1.d5 = R1.d7;
    IntersectWithNext();
    R1.d4 = keepX;
    R1.d5 = keepY;
    core.MoveStartPoint = {R0.d4, R0.d5};
    R0 = R1;
    count += 1;
    if (arc && firstArc && c.StyleResult != 2) count += 1;
    if (arc) firstArc = false;
    skipped = 0;
  }
  // 5.
  ElementIndex = count;
  return result(count);
}

}  // namespace qup
