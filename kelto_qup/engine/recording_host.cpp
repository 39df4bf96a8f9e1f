// The headless run host's list deletion and figure moves (the rest is inline).
#include "kelto_qup/engine/recording_host.h"

#include <cstring>
#include <utility>

#include "shared/handover/display_record.h"

namespace qup {

// Out-of-range indices are ignored; the erase goes through ListLines, which moves its split to the
// index so repeated deletes at one place shift no other line.
void RecordingHost::DeleteListLine(int index) {
  if (index >= 0 && index < static_cast<int>(listLines.size())) {
    listLines.erase(std::as_const(listLines).begin() + index);
  }
}

int RecordingHost::DrawCommandSegment(double x, double y, double z, int kind, int pen, bool record) {
  // A pen of zero or less takes figurePen.
  if (pen <= 0) pen = figurePen;
  figureMoves.push_back({x, y, z, kind, pen, record});
  if (record) {
    handover::CDisplayRecord r;
    r.kind = static_cast<std::int16_t>(kind);
    r.colorWord = static_cast<std::uint16_t>(pen);
    r.x = static_cast<float>(x);
    r.y = static_cast<float>(y);
    r.z = static_cast<float>(z);
    r.dir[2] = 1.0f;
    // The record is copied byte for byte into eight 32-bit words; the assertion keeps both sizes
    // equal.
    std::array<std::uint32_t, 8> words{};
    static_assert(sizeof words == sizeof r);
    std::memcpy(words.data(), &r, sizeof r);
    displayRecords.push_back(words);
  }
  return pen;
}

}  // namespace qup
