#pragma once
// The screw lead profile of the lead dialog: built from the entry pitch, the
// exit pitch and the exit position, or edited at the entry and the exit, in
// records of 45 degrees (layout in shared/handover/screw_lead_record.h).
#include <string>
#include <vector>

#include "shared/handover/screw_lead_record.h"

namespace dorn {

// The records that the list box and the exit-position combo offer: angles
// up to 8461 degrees (records 0 .. 188).
inline constexpr int kScrewLeadListLines = 189;

// The profile from the pitches over a reset table: the entry part ramps
// the lead up to the entry pitch within the first turn (records 0 .. 8);
// past record 8 an acceleration part raises the increment per record
// evenly towards exit pitch / 8 up to the exit position; the exit part
// adds exit pitch / 8 per record for one more turn from there. An exit
// position below 405 degrees has no acceleration part: the exit part then
// overwrites the end of the entry part. Records beyond the table are not
// written.
handover::ScrewLeadTable ScrewLeadProfile(double entryPitch, double exitPitch, double exitPosition);

// A double click on list line i (i > 0) with the entry armed: the leads
// before i rise evenly to record i's lead, records 0 .. i the entry part.
void SetScrewLeadEntry(handover::ScrewLeadTable& table, int i);

// The same with the exit armed and no usable pitches: records i .. i + 8
// become the exit part, evenly spaced from record i to record i + 8's
// lead, and the records before i back to record 1 that are not entry part
// become acceleration part.
void SetScrewLeadExit(handover::ScrewLeadTable& table, int i);

// The text of list line k: "%6s[%2.3f回転]" with "%dA" of the angle (CP932).
std::string ScrewLeadListLine(int k);

// The turns of record k as the table shows them: "%d " for whole turns,
// "1/8 " .. "7/8 " below one turn, "%d･1/8 " .. above (CP932).
std::string ScrewLeadTurns(int k);

// The part's name ("入口部", "加速部", "出口部", or empty), CP932.
std::string ScrewLeadPartName(int part);

// The print-out lines of the screw lead list (CP932): the heading, the
// three pitch values and one line per record in use.
std::vector<std::string> ScrewLeadPrintLines(const handover::ScrewLeadTable& table, double entryPitch,
                                             double exitPitch, double exitPosition);

}  // namespace dorn
