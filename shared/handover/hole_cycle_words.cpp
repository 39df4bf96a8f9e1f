/*
 * Decides which word a canned hole cycle still lacks and names it for messages. MissingCycleWord
 * checks F first, then Q for codes 73, 83, 76 and 87, then P for codes 82, 88 and 89.
 * CycleWordName turns the result into UTF-8 text, using the shift wording only for 76 and 87.
 */
#include "shared/handover/hole_cycle_words.h"

namespace handover {

namespace {

bool NeedsQ(int cycle) { return cycle == 73 || cycle == 83 || cycle == 76 || cycle == 87; }
bool NeedsP(int cycle) { return cycle == 82 || cycle == 88 || cycle == 89; }
bool IsBoringShift(int cycle) { return cycle == 76 || cycle == 87; }

}  // namespace

CycleWord MissingCycleWord(int cycleCode, double peck, double dwell, double feed) {
  // Writing it as !(x > 0.0) also catches NaN. F is checked first, so a G83 block lacking both F
  // and Q reports F.
  if (!(feed > 0.0)) return CycleWord::kF;
  if (NeedsQ(cycleCode) && !(peck > 0.0)) return CycleWord::kQ;
  if (NeedsP(cycleCode) && !(dwell > 0.0)) return CycleWord::kP;
  return CycleWord::kNone;
}

const char* CycleWordName(int cycleCode, CycleWord word) {
  switch (word) {
    case CycleWord::kQ:
      return IsBoringShift(cycleCode) ? "シフト量 Q" : "ペック量 Q";
    case CycleWord::kP:
      return "ドウェル P";
    case CycleWord::kF:
      return "送り F";
    case CycleWord::kNone:
      break;
  }
  return "";
}

}  // namespace handover
