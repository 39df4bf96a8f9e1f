/*
 * Builds and edits screw lead tables and renders their text, with no state of its own except the
 * shared g_textBuffer used for numbers. ScrewLeadProfile fills a reset table from the two pitches
 * and the exit position, and SetScrewLeadEntry and SetScrewLeadExit reshape one part of an
 * existing table around a record. The list, turns, part-name and print-line functions turn records
 * into CP932 text for the dialog and the print-out.
 */
#include "kelto_dorn/camdata/screw_lead_table.h"

#include <cmath>
#include <cstdio>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/number_text.h"
#include "platform/text.h"

namespace dorn {

namespace {

using handover::ScrewLeadTable;
namespace part = handover::screw_part;
constexpr int kRecords = static_cast<int>(handover::kScrewLeadCapacity);

std::string Number4(double value) {
  FormatNumber4(value);
  return g_textBuffer;
}

}  // namespace

ScrewLeadTable ScrewLeadProfile(double entryPitch, double exitPitch, double exitPosition) {
  ScrewLeadTable t = handover::ResetScrewLeadTable();
  const double p = entryPitch;
  // Records 0 .. 8 rise evenly; an entry pitch of 8 gives leads 0, 1, .. 8.
  for (int k = 0; k <= 8; ++k) {
    t[k].lead = k * p / 8.0;
    t[k].part = part::kEntry;
  }
  // d is the exit position in records, e its whole record and f the exit lead per record.
  const double d = exitPosition / 45.0;
  const int e = static_cast<int>(std::trunc(d));
  const double f = exitPitch / 8.0;
  double g = p / 8.0;
  if (e > 8) {
    for (int k = 9; k <= e && k < kRecords; ++k) {
      // The increment grows by the same step each record. Entry 8, exit pitch 16, exit position
      // 450: d 10, f 2, the step (2 - 1) / 3, so record 9 is 9.333 and record 10 is 11.0. Here d
      // is at least 9, so d - 7 is never zero.
      g += (f - p / 8.0) / (d - 7.0);
      t[k].lead = t[k - 1].lead + g;
      t[k].part = part::kAcceleration;
    }
  }
  for (int k = e + 1; k <= e + 8 && k < kRecords; ++k) {
    // From record e on, each record adds f; in the example records 11 .. 18 reach 27. The k >= 1
    // check keeps a negative e from reading before record 0.
    if (k >= 1) t[k].lead = t[k - 1].lead + f;
  }
  // Record e is labelled exit although its lead came from the part before it.
  for (int k = std::max(e, 0); k <= e + 8 && k < kRecords; ++k) t[k].part = part::kExit;
  return t;
}

void SetScrewLeadEntry(ScrewLeadTable& t, int i) {
  if (i <= 0 || i >= kRecords) return;
  // Record i's lead 6 with i 4 gives 0, 1.5, 3, 4.5 before it.
  for (int j = 0; j < i; ++j) t[j].lead = t[i].lead * j / i;
  for (int j = 0; j <= i; ++j) t[j].part = part::kEntry;
}

void SetScrewLeadExit(ScrewLeadTable& t, int i) {
  if (i <= 0 || i >= kRecords) return;
  const int last = std::min(i + 8, kRecords - 1);
  // Taken before the leads change: record 10 at 11 and record 18 at 27 give a rise of 2.
  const double rise = (t[last].lead - t[i].lead) / 8.0;
  for (int j = i; j <= last; ++j) t[j].part = part::kExit;
  for (int j = i + 1; j <= last; ++j) t[j].lead = t[j - 1].lead + rise;
  // Record 0 keeps its part.
  for (int j = i - 1; j >= 1; --j) {
    if (t[j].part != part::kEntry) t[j].part = part::kAcceleration;
  }
}

std::string ScrewLeadListLine(int k) {
  const int angle = k * 45;
  char a[32], line[96];
  std::snprintf(a, sizeof a, "%dA", angle);
  std::snprintf(line, sizeof line, "%6s[%2.3f", a, angle / 360.0);
  return line + platform::Sjis("回転]");
}

std::string ScrewLeadTurns(int k) {
  // Record 9 gives "1･1/8 ".
  const int whole = k / 8, eighth = k % 8;
  char text[32];
  if (eighth == 0) {
    std::snprintf(text, sizeof text, "%d ", whole);
    return text;
  }
  if (whole == 0) {
    std::snprintf(text, sizeof text, "%d/8 ", eighth);
    return text;
  }
  std::snprintf(text, sizeof text, "%d", whole);
  char tail[16];
  std::snprintf(tail, sizeof tail, "%d/8 ", eighth);
  return text + platform::Sjis("･") + tail;
}

std::string ScrewLeadPartName(int p) {
  switch (p) {
    case part::kEntry:
      return platform::Sjis("入口部");
    case part::kAcceleration:
      return platform::Sjis("加速部");
    case part::kExit:
      return platform::Sjis("出口部");
    default:
      return {};
  }
}

std::vector<std::string> ScrewLeadPrintLines(const ScrewLeadTable& table, double entryPitch, double exitPitch,
                                             double exitPosition) {
  std::vector<std::string> lines = {
      "*** =============================================== ***",
      platform::Sjis("**      [ スクリュー ]     リード登録一覧表          **"),
      "*** =============================================== ***",
      platform::Sjis(" 入口ピッチ = ") + Number4(entryPitch),
      platform::Sjis(" 出口ピッチ = ") + Number4(exitPitch),
      platform::Sjis("出口位置[A] = ") + Number4(exitPosition),
      platform::Sjis(" [ 回転角度 ]  [ 回転数 ]  [ リード_Ｘ値 ]  [ パーツ ]"),
  };
  // Only the records in use are printed.
  const std::size_t n = handover::ScrewLeadCount(table);
  for (std::size_t k = 0; k < n; ++k) {
    char angle[32];
    std::snprintf(angle, sizeof angle, "%7d", static_cast<int>(std::lround(table[k].angle)));
    const int i = static_cast<int>(k);
    std::string turns;
    // The same turns as ScrewLeadTurns, without the trailing space and with the whole turns padded
    // to two places above one turn.
    if (i % 8 == 0) {
      turns = std::to_string(i / 8);
    } else if (i < 8) {
      turns = std::to_string(i % 8) + "/8";
    } else {
      char t[16];
      std::snprintf(t, sizeof t, "%2d", i / 8);
      turns = t + platform::Sjis("･") + std::to_string(i % 8) + "/8";
    }
    const std::string lead = Number4(table[k].lead);
    const std::string name = ScrewLeadPartName(table[k].part);
    char line[160];
    std::snprintf(line, sizeof line, "  %9s   %8s    %12s      %8s", angle, turns.c_str(), lead.c_str(), name.c_str());
    lines.emplace_back(line);
  }
  return lines;
}

}  // namespace dorn
