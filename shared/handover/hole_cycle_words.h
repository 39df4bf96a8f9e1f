#pragma once
// The words without which a canned hole cycle of the hole record (0x6800,
// its cycle code in d6) cannot be written: a controller refuses the block,
// or runs it without what the cycle is for.
//
// - Q, the peck of the peck cycles G73 and G83, and the shift of fine and
//   back boring, G76 and G87 (back boring without its shift would take the
//   cutter down through the hole against the wall);
// - P, the dwell at the bottom of G82, G88 and G89;
// - F, the feed of every cycle and of holes made by explicit moves.
//
// Kelto_Dorn's hole definition names such a step and its CAM data builder
// refuses it; Kelto_qup's hole output stops rather than write the block.
// The values are the tool's: its peck depth, dwell and feed (0 or less:
// none). Codes 0 and 1 are explicit moves, not a canned cycle.
namespace handover {

enum class CycleWord : char { kNone = 0, kQ = 'Q', kP = 'P', kF = 'F' };

CycleWord MissingCycleWord(int cycleCode, double peck, double dwell, double feed);

// What the word is, for the messages (UTF-8): "ペック量 Q", "シフト量 Q",
// "ドウェル P", "送り F"; empty for kNone.
const char* CycleWordName(int cycleCode, CycleWord word);

}  // namespace handover
