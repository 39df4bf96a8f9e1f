// The contour fillet calculation: the tool point is stepped along the
// current contour by the element stepper and corrected sideways until its
// distance from the point of the next element (R1) is the signed fillet
// radius within 0.0015. Phases: the words and registers saved, the
// command at the junction found in the command chain, then pass after
// pass of the side search over the following commands, each step a
// stepper run and its correction; everything saved is put back however
// the calculation ends. It shows no message and tells its outcome by its
// result alone.
#include <cmath>

#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"

namespace qup {

namespace {

// The entry kind that ends the calculation at once at a junction whose two
// element numbers are equal.
constexpr int kEqualJunctionEnds = 336;
constexpr double kNoErrorYet = 99999.0;
constexpr int kFirstBudget = 16;
constexpr int kRestartBudget = 8;
// The budget's divisors: 3 while it is at least 0, 4 down to -32, then 5.
constexpr int kBudgetOfFour = -32;
// Distances the correction takes as reached (mm).
constexpr double kReached = 0.0015;
constexpr double kZeroDirection = 1e-7;
// The correction's counters, and the scale of the along value in mode 80.
constexpr int kInnerSteps = 64;
constexpr int kOuterRounds = 16;
constexpr int kFineMode = 80;
constexpr double kFineScale = 0.125;
// Rounds of the search before its step is halved (after a restart fewer),
// and how often it may halve before it gives up.
constexpr int kSearchRounds = 24;
constexpr int kRestartRounds = 8;
constexpr int kMostHalvings = 8;

}  // namespace

int RunContext::ChooseFilletDivisor() {
  ContourFilletWords& f = engine.contourFillet;
  --f.FilletRetryBudget;
  if (f.FilletRetryBudget >= 0) return 3;
  if (f.FilletRetryBudget >= kBudgetOfFour) return 4;
  return 5;
}

// The command of the chain at `position` in R2, its value 5 taken as its
// range (RangeStart/RangeEnd); false at the chain's end or a bad index.
bool RunContext::LoadChainCommand(int position) {
  const std::vector<int>& chain = engine.contourFillet.CommandChainList;
  if (position < 0 || position >= static_cast<int>(chain.size()) || chain[static_cast<std::size_t>(position)] == 0)
    return false;
  const int index = chain[static_cast<std::size_t>(position)];
  if (index < 0 || index >= elements.ElementCount) return false;
  R2 = elements[index];
  R2.d4 = R2.d5;
  UnpackCommandValue(4);
  return true;
}

int RunContext::FindCommandAtElement(int position, int junction) {
  if (AbortFlag != 0) return position + 1;
  for (int p = position;; ++p) {
    if (!LoadChainCommand(p)) {
      LoadChainCommand(0);
      return -1;
    }
    if (RangeStart == junction || RangeEnd == junction) return p;
  }
}

int RunContext::CalcContourFillet(int entryKind) {
  ContourFilletWords& f = engine.contourFillet;
  auto& r = registers;
  // 1.
  const int junction = f.JunctionElementNumbers[0];
  ElementIndex = junction;
  if (AbortFlag != 0) return -1;
  // 2.-3. Everything the calculation changes is kept to be put back.
  f.SavedDirection = {R0.d2, R0.d3};
  f.FilletBestError = kNoErrorYet;
  f.ContourFilletActive = 1;
  const int offsetMode = core.OffsetMode;
  const FixedPointPair value1 = r.CommandValue1Pair;
  const int rangeStart = RangeStart, rangeEnd = RangeEnd, rangeStep = RangeStep;
  const int stepFraction = engine.RangeStepFraction;
  const std::uint32_t value6 = r.CommandValue6Pair.whole;
  core.OffsetMode = 0;
  r.CommandValue6Pair.whole = 0;
  f.FilletRetryBudget = kFirstBudget;
  const bool pushed = PushRegs() != kStopRun;
  bool aborted = false;

  // 4.-5. The command of the chain the junction belongs to.
  int position = 0;
  bool stepping = LoadChainCommand(0);
  if (stepping && junction != 0) {
    position = FindCommandAtElement(0, junction);
    if (position < 0) {
      position = 0;
      const int other = f.JunctionElementNumbers[1];
      if (junction == other) {
        stepping = entryKind != kEqualJunctionEnds;
      } else if (other != 0 && FindCommandAtElement(0, other) >= 0) {
        stepping = false;
      }
      LoadChainCommand(0);
    }
  }
  while (stepping && !aborted) {
    // 6. The stepper from the current element.
    RangeStep = 1;
    engine.RangeStepFraction = 0;
    R0.d2 = f.SavedDirection[0];
    R0.d3 = f.SavedDirection[1];
    if (StepElement(0) != 1) break;
    // 7. The side search over the commands that follow.
    bool restart = false;
    for (int p = position + 1;; ++p) {
      LoadR1FromSlot(f.AlternateSlot != 0 ? SaveSlot::Slot53 : SaveSlot::Slot52);
      f.FilletBestError = kNoErrorYet;
      if (PollAbort() == kStopRun || AbortFlag != 0) {
        aborted = true;
        break;
      }
      const int searched = ContourFilletSearch();
      if (searched < 0) {
        stepping = false;
        break;
      }
      const NcElement keptR2 = R2;
      if (!LoadChainCommand(p)) {
        R2 = keptR2;
        f.State = {R1.d0, R1.d1, R1.d2, R1.d3};
        stepping = false;
        break;
      }
      if (RangeStart == junction || RangeEnd == junction) {
        position = p;
        f.FilletRetryBudget = kRestartBudget;
        restart = true;
        break;
      }
      R2 = keptR2;
    }
    if (!restart) break;
  }
  // 8.
  if (!aborted) R1.d7 = f.State.S3;
  // 9.
  if (pushed) PopRegs();
  R1.d7 = f.State.S3;
  core.OffsetMode = offsetMode;
  r.CommandValue1Pair = value1;
  RangeStart = rangeStart;
  RangeEnd = rangeEnd;
  RangeStep = rangeStep;
  engine.RangeStepFraction = stepFraction;
  r.CommandValue6Pair.whole = value6;
  f.ContourFilletActive = 0;
  return 0;
}

void RunContext::RestoreFilletPoint() {
  ContourFilletWords& f = engine.contourFillet;
  const double x = R2.d4, y = R2.d5, z = R1.d7;
  PopRegs();
  R0.d4 = x;
  R0.d5 = y;
  R1.d7 = z;
  f.State.S3 = z;
}

int RunContext::ContourFilletSearch() {
  ContourFilletWords& f = engine.contourFillet;
  // Secant steps: each step's error divided by how squarely the two
  // directions cross moves the point; after a budget of rounds the step is
  // halved. It ends converged (1) or having found no side position (0).
  f.SearchStart = {R0.d4, R0.d5};
  const int rounds = f.FilletRetryBudget < kFirstBudget && f.FilletRetryBudget <= kRestartBudget ? kRestartRounds
                                                                                                 : kSearchRounds;
  int round = 0, halvings = 0;
  while (AbortFlag == 0) {
    const int step = ContourFilletStep();
    if (step < 0) return -1;
    if (step == 2) {
      f.KeptDirection = {R0.d2, R0.d3};
      f.State.S0 = R0.d2;
      f.State.S1 = R0.d3;
      f.State.S3 = R1.d7;
      return 1;
    }
    if (step == 1) return 0;
    // Overshot: the kept sideways step is taken.
    R0.d4 += f.PendingStep[0];
    R0.d5 += f.PendingStep[1];
    if (++round >= rounds) {
      round = 0;
      if (++halvings > kMostHalvings) return 0;
      f.StepDirection = {f.StepDirection[0] * 0.5, f.StepDirection[1] * 0.5};
      SwapR1WithSlot(SaveSlot::Slot437);
      SwapR1WithSlot(SaveSlot::Slot437);
    }
  }
  return -1;
}

int RunContext::ContourFilletStep() {
  ContourFilletWords& f = engine.contourFillet;
  if (AbortFlag != 0) return 0;
  // 1.
  const int divisor = ChooseFilletDivisor();
  // 2. The first attempt: sideways by the radius along the kept direction.
  f.InnerCounter = kInnerSteps;
  f.OuterCounter = kOuterRounds;
  const double t0 = f.KeptDirection[0], t1 = f.KeptDirection[1];
  const double vx = f.StepDirection[0], vy = f.StepDirection[1];
  R0.d4 += -t1 * FilletRadius * vx;
  R0.d5 += -t1 * FilletRadius * vy;
  R1.d7 += t0 * FilletRadius;
  bool stepped = StepElement(0) == 1;
  // 3. Two more attempts: on by the radius, then back from the start.
  if (!stepped && AbortFlag == 0) {
    R0.d4 += FilletRadius * vx;
    R0.d5 += FilletRadius * vy;
    stepped = StepElement(0) == 1;
  }
  if (!stepped && AbortFlag == 0) {
    R0.d4 = f.SearchStart[0] - FilletRadius * vx;
    R0.d5 = f.SearchStart[1] - FilletRadius * vy;
    stepped = StepElement(0) == 1;
  }
  if (!stepped) return 1;
  // 4. Correct until converged, overshot or given up.
  for (;;) {
    if (PollAbort() == kStopRun || AbortFlag != 0) return -1;
    SwapR1WithSlot(SaveSlot::Slot61);
    const int answer = ContourFilletCorrection(kFineMode, divisor);
    SwapR1WithSlot(SaveSlot::Slot61);
    switch (answer) {
      case 1:
        return 2;
      case 2:
        return 1;
      case 3:
        return 0;
      default:
        break;
    }
    if (StepElement(0) != 1) return 1;
  }
}

int RunContext::ContourFilletCorrection(int mode, int divisor) {
  ContourFilletWords& f = engine.contourFillet;
  const FilletState& s = f.State;
  // 1. The direction of the neighbouring element.
  if (s.S2 == 0.0) {
    R2.d2 = f.FallbackDirection[0];
    R2.d3 = f.FallbackDirection[1];
  } else {
    const double gx = s.S2, gy = -(s.S0 * R1.d0 + s.S1 * R1.d1);
    const double length = std::hypot(gx, gy);
    R2.d2 = length < kZeroDirection ? 1.0 : gx / length;
    R2.d3 = length < kZeroDirection ? 0.0 : gy / length;
  }
  // 2. The distance to the next element's point, signed by its side.
  WorkVectorX() = R1.d4 - R0.d4;
  WorkVectorY() = R1.d5 - R0.d5;
  NormalizeWorkVector();
  double d = WorkLength;
  if (WorkVectorX() * R1.d0 + WorkVectorY() * R1.d1 < 0.0) d = -d;
  // 3.
  WorkVectorX() = d;
  WorkVectorY() = R1.d3 - R1.d7;
  NormalizeWorkVector();
  const double gx = R2.d2, gy = R2.d3;
  double along = (gx * WorkVectorX() + gy * WorkVectorY()) * WorkLength;
  double across = (gx * WorkVectorY() - gy * WorkVectorX()) * WorkLength;
  // 4.-5.
  double along0 = along;
  if (mode == kFineMode) along *= kFineScale;
  if (FilletRadius < 0.0) across = -across;
  // 6.
  if (across >= 0.0) {
    if (std::fabs(along) >= kReached) {
      along0 *= R2.d2;
      if (--f.InnerCounter < 0) {
        f.InnerCounter = 0;
        // Every round of steps used up without getting there: give up
        // rather than correct for ever.
        if (--f.OuterCounter < 0) return 2;
        SwapR1WithSlot(SaveSlot::Slot472);
        SwapR1WithSlot(SaveSlot::Slot472);
      }
      R0.d4 += along0 * R1.d0;
      R0.d5 += along0 * R1.d1;
      return 0;
    }
    const double e = FilletRadius < 0.0 ? d + FilletRadius : d - FilletRadius;
    if (std::fabs(e / divisor) < kReached) return 1;
    return RoundTo3Decimals(e / divisor) <= 0.0 ? 3 : 2;
  }
  // 7. On the wrong side: the step back is kept, not taken.
  double px = along0 * R1.d0, py = along0 * R1.d1;
  if (!(std::fabs(f.FilletBestError) > std::fabs(across))) {
    px = -px;
    py = -py;
  }
  f.PendingStep = {px, py};
  f.FilletBestError = across;
  return 3;
}

}  // namespace qup
