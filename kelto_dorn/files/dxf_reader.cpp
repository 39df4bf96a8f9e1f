// The DXF reader's main loop, its line reading, the layer and line-type
// tables and taking a failed read back: see dxf_reader.h.
#include "kelto_dorn/files/dxf_reader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/drawing/curve_through_points.h"
#include "kelto_dorn/files/dxf_reader_core.h"
#include "platform/message_box.h"
#include "platform/text.h"

namespace dorn {

namespace dxf {

namespace {

// A line longer than this is cut: the rest of the line is not read.
constexpr std::size_t kLineLimit = 90;
// The value GroupCode gives for any line that is not wholly an integer. Because it is never 0, an
// entry reader's loop reads such a line as an ordinary group and goes on.
constexpr int kNoCode = -9999;
// Only the start of the first line is compared with this. The `sizeof - 1` in Run leaves the
// terminating NUL out of the comparison.
constexpr char kBinaryDxfMark[] = "AutoCAD Binary DXF";

// The entity names the main loop dispatches on; codes below 10 are read only
// once entity reading is on.
enum EntityCode {
  // The ordering of these values decides what Run filters. Until entitiesOn_ is set, every code
  // below kBlocks except kEntities becomes kNone. Codes from kBlocks up are dispatched wherever
  // they appear, so a TEXT or INSERT word before ENTITIES still reaches its reader.
  kEntities = 0,
  kPoint = 1,
  kLine = 2,
  kArc = 3,
  kCircle = 4,
  kPolyline = 5,
  kEllipse = 6,
  kLwPolyline = 7,
  kSpline = 8,
  kLeader = 9,
  kBlocks = 10,
  kBlock = 15,
  kEndBlk = 16,
  kInsert = 18,
  kEndSec = 19,
  kSolid = 20,
  kText = 55,
  kMText = 56,
  kDimension = 58,
  kLType = 60,
  kLayer = 70,
  kEof = 91,
  kNone = 99,
};

// The match is against the whole line, exact and case-sensitive, with no trimming. So " LINE" or
// "line" gives kNone. The table is built on the first call.
int FindDxfEntity(const std::string& line) {
  static const std::unordered_map<std::string, int> kTable = {
      {"ENTITIES", kEntities}, {"POINT", kPoint},   {"LINE", kLine},         {"ARC", kArc},
      {"CIRCLE", kCircle},     {"POLYLINE", kPolyline}, {"ELLIPSE", kEllipse}, {"LWPOLYLINE", kLwPolyline},
      {"SPLINE", kSpline},     {"LEADER", kLeader}, {"BLOCKS", kBlocks},     {"BLOCK", kBlock},
      {"ENDBLK", kEndBlk},     {"INSERT", kInsert}, {"ENDSEC", kEndSec},     {"SOLID", kSolid},
      {"LTYPE", kLType},       {"LAYER", kLayer},   {"TEXT", kText},         {"MTEXT", kMText},
      {"DIMENSION", kDimension}, {"EOF", kEof}};
  const auto it = kTable.find(line);
  return it == kTable.end() ? kNone : it->second;
}

}  // namespace

// Lines longer than kLineLimit are cut by lines_. session_ receives the file-kind label, the file
// name and the quiet flag for its messages.
Reader::Reader(std::FILE* file, std::string name, bool quiet)
    : lines_(file, kLineLimit), session_("ＤＸＦファイル", std::move(name), quiet) {}

// --- lines and groups ------------------------------------------------------

bool Reader::ReadLine() { return lines_.Read(); }

std::string_view Reader::Value() const {
  // The view points into lines_'s current buffer and holds only until the next ReadLine. Only
  // leading blanks go, so layer "A " is not layer "A".
  std::string_view v(lines_.Line());
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  return v;
}

// Trailing blanks are also dropped, and from_chars must then use up the whole rest. For example, "
// 10 " gives 10, while "10a", "+10" and a blank line give kNoCode.
int Reader::GroupCode() const {
  std::string_view v = Value();
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  int code = kNoCode;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), code);
  if (ec != std::errc() || end != v.data() + v.size() || v.empty()) return kNoCode;
  return code;
}

// strtod's end pointer is ignored, so "abc" reads 0 and "1.5x" reads 1.5. Only a result that is
// not finite, such as "1e999" overflowing to infinity, marks the head bad.
double Reader::Real(EntityHead& head) const {
  const std::string text(Value());
  const double v = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(v)) {
    head.bad = true;
    return 0.0;
  }
  return v;
}

// A malformed value reads 0. Results are clamped symmetrically, so "-2147483648" gives
// -2147483647.
int Reader::Integer() const {
  const std::string text(Value());
  const long v = std::strtol(text.c_str(), nullptr, 10);
  if (v > 0x7FFFFFFFL) return 0x7FFFFFFF;
  if (v < -0x7FFFFFFFL) return -0x7FFFFFFF;
  return static_cast<int>(v);
}

// At end of file, cut_ is set and `code` is left as it was. Run's loop then stops and reports the
// read as cut.
bool Reader::NextCode(int& code) {
  if (!ReadLine()) {
    cut_ = true;
    return false;
  }
  code = GroupCode();
  return true;
}

bool Reader::NextValue() {
  if (ReadLine()) return true;
  cut_ = true;
  return false;
}

// --- tables and mapping ----------------------------------------------------

void Reader::ResetTables() {
  // Run calls this before its loop. curBlock_ goes back to kNoBlock, so figures go to the drawing
  // and not into a block.
  layers_.clear();
  layerIndex_.clear();
  lineTypes_.clear();
  lineTypeIndex_.clear();
  blocks_.clear();
  blockIndex_.clear();
  blockTexts_.clear();
  curBlock_ = kNoBlock;
}

// Line types defined by the file's LTYPE entries take precedence over these built-in names. A name
// found in neither gives 0. Both lookups are case-sensitive.
std::int32_t Reader::MapDxfLineType(std::string_view name) const {
  const auto it = lineTypeIndex_.find(std::string(name));
  if (it != lineTypeIndex_.end()) return it->second;
  static const std::unordered_map<std::string_view, std::int32_t> kKnown = {
      {"CENTER", kLineTypeChain},      {"CENTER2", kLineTypeChain},       {"CENTERX2", kLineTypeChain},
      {"DASHDOT", kLineTypeChain},     {"DASHED", kLineTypeDashed},       {"DASHED2", kLineTypeDashed},
      {"DOT", kLineTypeDashed},        {"DOT2", kLineTypeDashed},         {"HIDDEN2", kLineTypeDashed},
      {"PHANTOM", kLineTypeTwoDotChain}, {"PHANTOM2", kLineTypeTwoDotChain}, {"PHANTOMX2", kLineTypeTwoDotChain}};
  const auto known = kKnown.find(name);
  return known == kKnown.end() ? 0 : known->second;
}

// An unknown layer leaves the head untouched. The layer's colour and line bits are copied only
// inside a placed block, in the order the groups come: a 62 read before the 8 is overwritten by
// the layer's colour.
void Reader::MapDxfLayer(std::string_view name, EntityHead& head) const {
  const auto it = layerIndex_.find(std::string(name));
  if (it == layerIndex_.end()) return;
  const Layer& layer = layers_[static_cast<std::size_t>(it->second)];
  if (curBlock_ >= 0) {
    head.colour = layer.colour;
    head.lineBits = layer.lineBits;
  }
  if (g_cadByLayer != 0) head.table = it->second % kLayerCount;
}

// Every entity starts on the table Run captured at its start. Only MapDxfLayer, under
// g_cadByLayer, moves it.
EntityHead Reader::NewHead() const {
  EntityHead head;
  head.table = selectedTable_;
  return head;
}

// Value() must already be this group's value line, so callers read the value before calling. A
// non-finite 230 value marks the head bad.
bool Reader::CommonGroup(int code, EntityHead& head) {
  switch (code) {
    case 8:
      MapDxfLayer(Value(), head);
      return true;
    case 6:
      head.lineBits = MapDxfLineType(Value());
      return true;
    case 62:
      head.colour = Integer();
      head.colourGiven = true;
      return true;
    case 230:
      head.mirrorX = Real(head) < 0.0;
      return true;
    default:
      return false;
  }
}

// Code and value pairs are read up to a 0 code. The line after that 0, the next entity name, is
// left for Run's loop. The count of negative 49 lengths picks the pattern. For example, 0.5,
// -0.25, 0.1, -0.25 has 2 gaps and gives kLineTypeChain. A non-finite length reads 0 and is not
// counted.
void Reader::ReadLineTypeEntry() {
  std::string name;
  int gaps = 0;
  EntityHead scratch;
  int code = 0;
  while (NextCode(code) && code != 0) {
    if (!NextValue()) break;
    if (code == 2) name = std::string(Value());
    if (code == 49 && Real(scratch) < 0.0) ++gaps;
  }
  if (cut_ || name.empty()) return;
  const std::int32_t bits = gaps == 0 ? 0 : gaps == 1 ? kLineTypeDashed : gaps == 2 ? kLineTypeChain : kLineTypeTwoDotChain;
  // A repeated name still takes a slot in lineTypes_, and the later definition wins in
  // lineTypeIndex_.
  if (lineTypes_.size() >= static_cast<std::size_t>(kDxfLineTypeLimit)) {
    ReportOnce(kFullLineTypes, "線種が多すぎます: 残りの線種は実線として読みます");
    return;
  }
  lineTypeIndex_[name] = bits;
  lineTypes_.emplace_back(name, bits);
}

// Group 6 is mapped at read time, so only line types read before this layer are found. Any other
// name falls back to the built-in names or 0.
void Reader::ReadLayerEntry() {
  Layer layer;
  EntityHead scratch;
  int code = 0;
  while (NextCode(code) && code != 0) {
    if (!NextValue()) break;
    if (code == 2) layer.name = std::string(Value());
    if (code == 62) layer.colour = Integer();
    if (code == 6) layer.lineBits = MapDxfLineType(Value());
  }
  // A table head has no name and takes no place among the layers.
  if (cut_ || layer.name.empty()) return;
  if (layers_.size() >= static_cast<std::size_t>(kDxfLayerLimit)) {
    ReportOnce(kFullLayers, "レイヤーが多すぎます: 残りのレイヤーの図形は選択中のレイヤーに入ります");
    return;
  }
  // With a repeated name, the first layer keeps the index. The later copy still fills a slot but
  // is never looked up.
  if (layerIndex_.count(layer.name) == 0) layerIndex_[layer.name] = static_cast<int>(layers_.size());
  layers_.push_back(std::move(layer));
}

// --- placing ----------------------------------------------------------------

PlacementTarget Reader::Target(const EntityHead& head) const {
  // kNoBlock and kSkippedBlock both become -1. Finish and PlacePiece return before using it in a
  // skipped block.
  return PlacementTarget{head.table, curBlock_ >= 0 ? curBlock_ : -1};
}

// Inside a block the figure is shifted by that block's base, and outside by the zero vector. Only
// stored figures outside blocks add to the outcome's count.
bool Reader::Finish(const EntityHead& head, int colour) {
  if (curBlock_ == kSkippedBlock || head.bad) return false;
  g_curFigure.attribute = MapImportColour(colour, head.lineBits);
  const Vec2 base = curBlock_ >= 0 ? blocks_[static_cast<std::size_t>(curBlock_)].base : Vec2{};
  const bool stored = ShiftImportedFigure(Target(head), base);
  if (stored && curBlock_ < 0) ++session_.Outcome().figures;
  return stored;
}

void Reader::PlacePiece(FigureRecord& piece, const EntityHead& head) {
  if (curBlock_ == kSkippedBlock) return;
  g_curFigure = piece;
  // EntityColour is applied here, so a piece whose head has colour 0 takes the import default.
  g_curFigure.attribute = MapImportColour(EntityColour(head), head.lineBits);
  // The points were shifted into the block already.
  if (PlaceImportedFigure(Target(head)) && curBlock_ < 0) ++session_.Outcome().figures;
}

int Reader::EntityColour(const EntityHead& head) const {
  // Any other value, 256 included, passes through unchanged.
  return head.colour == 0 ? kImportDefaultColour : head.colour;
}

void Reader::ResetCurrentFigure() {
  // Every field of the shared current figure is cleared, so nothing of the previous entity carries
  // over. The layer comes from g_curLayer.
  FigureRecord& f = g_curFigure;
  f = FigureRecord{};
  f.layer = g_curLayer;
  f.style = 5;
  f.attribute = kImportDefaultColour;
}

void Reader::StoreLine(Vec2 a, Vec2 b, const EntityHead& head, int colour) {
  ResetCurrentFigure();
  g_curFigure.kind = kKindLine;
  g_curFigure.start = a;
  g_curFigure.end = b;
  Finish(head, colour);
}

// --- texts ------------------------------------------------------------------

void Reader::AddText(const TextRecord& record) {
  // Texts inside a block wait in blockTexts_. Texts in a skipped block are dropped. Other texts go
  // to the session with the current line number for messages.
  if (curBlock_ == kSkippedBlock) return;
  if (curBlock_ >= 0) {
    blockTexts_.push_back(record);
    return;
  }
  session_.AppendText(record, lines_.Number());
}

void Reader::ReportOnce(FullTable table, std::string_view utf8What) {
  session_.ReportOnce(table, lines_.Number(), utf8What);
}

// --- the main loop ----------------------------------------------------------

void Reader::Dispatch(int code) {
  // kEntities sets entitiesOn_ for the rest of the read, since nothing clears it. BLOCKS lifts the
  // filter only with g_dxfCompound. Any ENDSEC clears inEntities_, but only the ENDSEC that closes
  // ENTITIES sets entitiesEnded_.
  switch (code) {
    case kEntities:
      entitiesOn_ = true;
      inEntities_ = true;
      return;
    case kBlocks:
      if (g_dxfCompound != 0) entitiesOn_ = true;
      return;
    case kEndSec:
      if (inEntities_) entitiesEnded_ = true;
      inEntities_ = false;
      return;
    case kLine: return ReadLineEntity();
    case kArc: return ReadArc(false);
    case kCircle: return ReadArc(true);
    case kPolyline: return ReadPolyline();
    case kEllipse: return ReadEllipse();
    case kLwPolyline: return ReadLwPolyline();
    case kSpline: return ReadSpline();
    case kLeader: return ReadLeader();
    case kSolid: return ReadSolid();
    case kBlock: return ReadBlock();
    case kEndBlk: return EndBlock();
    case kInsert: return ReadInsert();
    case kDimension: return ReadDimension();
    case kText: return ReadText(false);
    case kMText: return ReadText(true);
    case kLType: return ReadLineTypeEntry();
    case kLayer: return ReadLayerEntry();
    default: return;
  }
}

// The group code line and then the value line after "$ACADVER" are read. The first six characters
// are compared as text: "AC1018" gives false and "AC1024" gives true.
void Reader::ReadVersion() {
  int code = 0;
  if (!NextCode(code) || !NextValue()) return;
  utf8Texts_ = Value().substr(0, 6) >= "AC1021";
}

ImportOutcome Reader::Run() {
  selectedTable_ = g_figureTableSelector;
  ClearFigureTable(kTableImport);
  session_.Begin();
  ResetTables();
  bool any = false;
  bool ended = false;
  while (!cut_ && ReadLine()) {
    const std::string& line = lines_.Line();
    // Binary DXF is checked on the first line only.
    if (lines_.Number() == 1 && line.compare(0, sizeof kBinaryDxfMark - 1, kBinaryDxfMark) == 0) {
      session_.Fail(1, "バイナリＤＸＦは読めません");
      break;
    }
    if (line == "SECTION") sawSection_ = true;
    // The version's own lines are consumed by ReadVersion, and `continue` keeps them from being
    // dispatched.
    if (line == "$ACADVER") {
      ReadVersion();
      continue;
    }
    int code = FindDxfEntity(line);
    // For example, a LINE word in the HEADER becomes kNone and is skipped. With g_dxfCompound,
    // entities inside BLOCKS are read.
    if (code != kEntities && code < kBlocks && !entitiesOn_) code = kNone;
    if (code == kEof) {
      ended = true;
      break;
    }
    // Only words that survive the filter count, so a file whose only keywords are filtered ones
    // still counts as holding nothing.
    if (code != kNone) any = true;
    Dispatch(code);
  }
  ImportOutcome& outcome = session_.Outcome();
  outcome.lastLine = lines_.Number();
  // A read already failed by the binary check keeps its own message, and no second fault is added.
  if (!outcome.ok) return outcome;
  const char* fault = nullptr;
  if (cut_) {
    fault = "図形の途中でファイルが終わっています";
  } else if (!ended && (inEntities_ || curBlock_ != kNoBlock || (sawSection_ && !entitiesEnded_))) {
    // A file of sections that stops before its entities have all come
    // (in the header, the tables or the blocks) is cut, not empty; a
    // fragment without sections is read for what it holds.
    fault = "ＥＮＴＩＴＩＥＳの終わり（ＥＮＤＳＥＣ）の前でファイルが終わっています";
  } else if (!any && !sawSection_) {
    // A sectioned file whose ENTITIES section is empty but ends properly is accepted with no
    // figures.
    fault = "ＤＸＦとして読めるデータがありません";
  }
  // Nothing of a damaged read stays: the drawing is as it was.
  if (fault != nullptr) session_.Fail(lines_.Number(), fault);
  return outcome;
}

}  // namespace dxf

// The reader and all its tables live only for this call. The file is neither rewound nor closed.
ImportOutcome ReadDxfFile(std::FILE* file, const std::string& name, bool quiet) {
  dxf::Reader reader(file, name, quiet);
  return reader.Run();
}

}  // namespace dorn
