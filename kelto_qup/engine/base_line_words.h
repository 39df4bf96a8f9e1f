#pragma once
// The words of the base-line helpers (base_line_ranges.cpp): the range whose
// length is measured, the records the nearest-point search keeps, and the
// section words of the surface-pattern drivers. Reset with the engine
// state at the job start.
#include <array>
#include <deque>
#include <vector>

#include "kelto_qup/engine/surface_curve.h"
#include "kelto_qup/engine/sweep_station.h"
#include "shared/handover/nc_element.h"

namespace qup {

struct BaseLineWords {
  // The most call entries (framed base-line copies) one command nests.
  static constexpr int kMaxCallEntries = 35;
  // The first and last element index of the range whose length is
  // measured; the joint pass keeps its joint flag in the first.
  std::array<int, 2> MeasureRange{};
  // The measured length of the current range, kept while ContourPassWord
  // is set, and whether it holds one; whether the length pass of the
  // current range has run.
  double LengthCache = 0.0;
  int LengthCached = 0;
  int LengthPassDone = 0;
  // The two section words: the element at which the running length
  // reached its target and the one before it (LocateRangePosition).
  std::array<int, 2> SectionElements{};
  // The base record against which the nearest point is measured, the
  // nearest point found (R0 as it was) with the base record then, and how
  // many points were recorded.
  handover::NcElement BaseRecord{};
  handover::NcElement NearestRecord{};
  handover::NcElement NearestBase{};
  int NearestCount = 0;
  // The pattern mode (the surface command's flags & 0xF), the base-step
  // flag byte (0x1 the tool offset R3's d0 applies, 0x2/0x4 a motion run
  // of the two-base-line driver active, 0x20 the second base line in use),
  // the section-active word, the joint pass's done word and mode word, and
  // the cross value CheckSectionDirection stored.
  int PatternMode = 0;
  int BaseStepFlags = 0;
  int SectionActive = 0;
  int JointPassDone = 0;
  int JointPassMode = 0;
  double StoredCross = 0.0;
  // The base-line frame of a station on two base lines: the first base
  // line's point in d0/d1, the section's direction in d2/d3 and the tool
  // point's signed distance from that point in d4; the crossings with the
  // second base line found, the nearest one's distance along the section
  // and the tool point's share of it in percent.
  handover::NcElement BaseLineFrame{};
  int CrossingCount = 0;
  double CrossingDistance = 0.0;
  double CrossingPercent = 0.0;
  // The engine's motion flag word; the length helpers set its bits 0x8001.
  int MotionFlags = 0;
  // The sweep surfaces the base-line drivers have built, one per surface,
  // each kept while its records, ranges and the table's count stay the same
  // (sweep_station.h); the one the running station uses (-1: none), and a
  // curve for the scans of any other range, rebuilt in place.
  // A deque: a base height taken from another surface steps that surface
  // (and may build its station) while a station of this one is in use.
  std::deque<SweepStation> KeptStations;
  int ActiveStation = -1;
  // How deep base heights taken from other surfaces are nested now.
  int HeightSourceDepth = 0;
  SurfaceCurve ScratchCurve;
};

}  // namespace qup
