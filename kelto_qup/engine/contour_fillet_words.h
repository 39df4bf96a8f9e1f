#pragma once
// The words of the contour fillet calculation (contour_fillet.cpp), and
// FilletState, the four doubles that the fillet search, the two-base-line
// driver, the zone sub-pass and the set-up pass keep between their steps.
// Reset with the engine state at the job start.
#include <array>
#include <vector>

namespace qup {

// S0, S1: a unit direction of the neighbouring element (the two-base-line
// driver: a point or vector); S2: a third component (the driver: the step
// height); S3: the end value (the driver: the end height), which R1's d7
// gets back when the fillet calculation ends.
struct FilletState {
  double S0 = 0.0;
  double S1 = 0.0;
  double S2 = 0.0;
  double S3 = 0.0;
};

struct ContourFilletWords {
  // The two element numbers of the junction the fillet is computed at; the
  // calculation looks for the command whose value-5 range begins or ends at
  // the first of them. Set by the contour and command handlers.
  std::array<int, 2> JunctionElementNumbers{};
  // Command indices of ElementTable, ended by a 0 entry.
  std::vector<int> CommandChainList;
  // 1 while the calculation runs.
  int ContourFilletActive = 0;
  // The smallest side error seen (99999 at the start and before each pass).
  double FilletBestError = 99999.0;
  // 16 at the start (8 after a restart), one less at each side step; it
  // chooses the step's divisor: 3 while at least 0, 4 down to -32, then 5.
  int FilletRetryBudget = 16;
  FilletState State;
  // R0's direction when the calculation began.
  std::array<double, 2> SavedDirection{};
  // The correction's counters: an inner one of 64 steps and an outer one
  // of 16 rounds of it, set at each first attempt of a step.
  int InnerCounter = 64;
  int OuterCounter = 16;
  // The search keeps its step direction V, its last direction (T0, T1),
  // the point it started from and the neighbour's fallback direction.
  std::array<double, 2> StepDirection{1.0, 0.0};
  std::array<double, 2> KeptDirection{1.0, 0.0};
  std::array<double, 2> SearchStart{};
  std::array<double, 2> FallbackDirection{1.0, 0.0};
  // A sideways step the correction found and keeps, not yet applied.
  std::array<double, 2> PendingStep{};
  // Non-zero: the search's R1 comes from save slot 53 instead of 52.
  int AlternateSlot = 0;
};

}  // namespace qup
