#pragma once
// The words of the surface pass (command 0x8000 and its variant 0x8040):
// what the command gave, the line bookkeeping of the line passes, the range
// list of the 0x3600 transformations, and the section frame the passes and
// the model builder set. Reset with the engine state at the job start.
#include <array>
#include <utility>

#include "shared/handover/nc_element.h"

namespace qup {

struct SurfacePassWords {
  // From the 0x8000 command: the variant (code & 0xF0: 0x00 lines along the
  // guide, 0x40 lines across the section), the side bits (flags & 0xF0000;
  // 0x50000 the opposite side: the stations run from the guide's far end),
  // the mode bit (flags & 0x100: every line starts with the full approach)
  // and the line pitch d3 (mm across the section).
  int Variant = 0;
  int SideBits = 0;
  int ModeBit = 0;
  double Pitch = 0.0;
  // The part of the section the command machines (its d1 and d6, percent,
  // 0 to 100 when both are 0) and the measure those percentages and, when
  // a unit is given, the pitch are taken in (int2)
  // (handover::element_code::kSurfacePass): 0 the section's length, or
  // one of the range units named there.
  int RangeUnit = 0;
  double RangeStart = 0.0;
  double RangeEnd = 100.0;
  // The range was given from its end to its start: the first line runs
  // at (or from) its end.
  bool RangeFromEnd = false;
  // A line across the section runs back from the range's end (the lines
  // linked, the one before having run to it, or the range given so).
  bool AcrossBack = false;
  // The signed line step in percent of the section (or profile) length,
  // kept from one surface command to the next: a command whose pitch is 0
  // steps as the one before it. StepSet says whether any command set it.
  double LineStep = 0.0;
  bool StepSet = false;
  // The current line position (percent) and the line state: 0 before the
  // first move of a line, 0xFFFF after it.
  double LinePosition = 0.0;
  int LineState = 0;
  // 0x8000 while a surface pass runs.
  int ActiveCommand = 0;
  // The 0x74xx line-end element after the command (its index and variant)
  // and the 0x75xx exit move after that (0: none).
  int LineEndIndex = 0;
  int LineEndVariant = 0;
  int ExitIndex = 0;
  // The element the run's stored range word names, kept when the pass starts.
  handover::NcElement KeptRangeElement{};
  // The surface group's first element: its index and kind (code >> 8 & 0xF).
  int SurfaceElement = 0;
  int SurfaceKind = 0;
  // The 0x3600 pass's ranges (first, last), at most 23.
  static constexpr int kMaxTransformRanges = 23;
  std::array<std::pair<int, int>, kMaxTransformRanges> TransformRanges{};
  int TransformCount = 0;
  // The height added by 0x100 transformations.
  double TransformZ = 0.0;
  // The unit normal of the surface at the point being output, pointing to
  // the side the tool stands on (the tool offset goes along it).
  std::array<double, 3> SurfaceNormal{0.0, 0.0, 1.0};
  // The point last output and the horizontal direction the line was
  // travelling in when it got there: an exit move "on along the line"
  // continues that way, off the surface's edge.
  std::array<double, 2> LastOutput{};
  long LinePoints = 0;  // points output on the current line
  std::array<double, 2> Travel{1.0, 0.0};
  // The section frame: the station along the guide, the tilt of the
  // section (cos, sin) and its height offset. The passes set the station
  // and leave the tilt (1, 0) and the offset 0; the model builder stands
  // each section on its guide point and writes all four.
  double SectionX = 0.0;
  double SectionTiltCos = 1.0;
  double SectionTiltSin = 0.0;
  double SectionZ0 = 0.0;
  // The length (mm) of the section (or profile) the line positions are
  // percentages of, set with the line pitch.
  double SectionLength = 0.0;
  // While the surface is sampled into facets the passes' placers need no
  // normal.
  bool SamplingOnly = false;
  // A surface group run only for its facets (a check surface, a surface a
  // fillet lies against): its pass samples it and walks no lines.
  bool FacetsOnly = false;
};

}  // namespace qup
