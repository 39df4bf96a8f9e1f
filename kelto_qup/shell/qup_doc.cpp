/*
 * Holds the display list: the 32-byte records that the panes replay on every repaint. Records come
 * from three sources: raw words, a file read by LoadDisplayList, or the run's drawn moves through
 * RecordDrawnSegment. RecordDrawnSegment may insert a colour-change record before a move. It also
 * asks the views to repaint every 2000 calls. Adding a record sets modified_, which only
 * FreeDisplayList clears. RecordWords returns the same bytes as eight words per record.
 */
#include "kelto_qup/shell/qup_doc.h"

#include <algorithm>
#include <cstring>

namespace qup::shell {

namespace {

constexpr int kUpdateEvery = 2000;
constexpr std::uint16_t kColourBits = handover::CDisplayRecord::kColorMask;

// The tool number keeps only its colour bits, and the side flags are added on top. A move marked
// noTrace gets radius 0, which the trace replay skips.
handover::CDisplayRecord MakeRecord(int kind, const DrawnMove& m, int tool) {
  handover::CDisplayRecord r;
  r.kind = static_cast<std::int16_t>(kind);
  r.colorWord = static_cast<std::uint16_t>(tool & kColourBits);
  if (m.side == 1) r.colorWord |= handover::CDisplayRecord::kSideOne;
  if (m.side == 2) r.colorWord |= handover::CDisplayRecord::kSideOther;
  r.x = static_cast<float>(m.x);
  r.y = static_cast<float>(m.y);
  r.z = static_cast<float>(m.z);
  for (int i = 0; i < 3; ++i) r.dir[i] = static_cast<float>(m.direction[static_cast<std::size_t>(i)]);
  r.radius = m.noTrace ? 0.0f : static_cast<float>(m.traceRadius);
  return r;
}

}  // namespace

void CQupDoc::AddDisplayRecord(const std::array<std::uint32_t, 8>& words) {
  handover::CDisplayRecord r;
  static_assert(sizeof r == sizeof words);
  // The static_assert pins the record to exactly eight 32-bit words, so the bytes copy over
  // unchanged.
  std::memcpy(static_cast<void*>(&r), words.data(), sizeof r);
  AddDisplayRecord(r);
}

void CQupDoc::AddDisplayRecord(const handover::CDisplayRecord& record) {
  records_.push_back(record);
  modified_ = true;
}

// Unlike FreeDisplayList, this keeps the capacity and leaves modified_ as it was.
void CQupDoc::RemoveAllDisplayRecords() { records_.clear(); }

void CQupDoc::FreeDisplayList() {
  records_.clear();
  records_.shrink_to_fit();
  modified_ = false;
}

void CQupDoc::RecordDrawnSegment(int kind, const DrawnMove& move) {
  ++recordCalls_;
  const int tool = move.tool & kColourBits;
  // A cutting move in another tool's colour starts with a record in that
  // colour where the last move ended. Markers hold no point (their
  // coordinates are zeros): the last move is found behind them.
  const auto lastMove = std::find_if(records_.rbegin(), records_.rend(), [](const handover::CDisplayRecord& r) {
    return !handover::display_marker::IsMarker(r);
  });
  // Only cutting moves (kind 1 or more) trigger the change record. Example: the last move was
  // drawn in colour 3 and the tool is now 5. A kind-0 record in colour 5 goes to the last point,
  // then the move follows.
  if (kind >= 1 && lastMove != records_.rend() && (lastMove->colorWord & kColourBits) != tool) {
    DrawnMove change = move;
    change.x = lastMove->x;
    change.y = lastMove->y;
    change.z = lastMove->z;
    AddDisplayRecord(MakeRecord(0, change, tool));
  }
  AddDisplayRecord(MakeRecord(kind, move, tool));
  // The repaint runs on the 2000th, 4000th and later calls, and only if a view has set the
  // callback.
  if (recordCalls_ % kUpdateEvery == 0 && updateAllViews) updateAllViews();
}

std::string CQupDoc::LoadDisplayList(const std::filesystem::path& path) {
  std::vector<handover::CDisplayRecord> read;
  const platform::FileResult r = handover::ReadDisplayList(path, read);
  // A missing file adds nothing and reports no fault, just as a successful read does.
  if (r.missing()) return {};
  if (!r.ok()) return r.message;
  records_.reserve(records_.size() + read.size());
  for (const auto& rec : read) AddDisplayRecord(rec);
  return {};
}

std::string CQupDoc::SaveDisplayList(const std::filesystem::path& path, int colorOffset) const {
  const platform::FileResult r = handover::WriteDisplayList(path, records_, colorOffset);
  return r.ok() ? std::string() : r.message;
}

std::vector<std::array<std::uint32_t, 8>> CQupDoc::RecordWords() const {
  std::vector<std::array<std::uint32_t, 8>> words(records_.size());
  // 32 bytes per record, matching the eight words checked above.
  if (!records_.empty()) std::memcpy(static_cast<void*>(words.data()), records_.data(), records_.size() * 32);
  return words;
}

}  // namespace qup::shell
