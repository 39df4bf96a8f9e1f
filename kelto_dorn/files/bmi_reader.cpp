// The BMI reader's main loop, its records in both forms, blocks and texts:
// see bmi_reader.h.
#include "kelto_dorn/files/bmi_reader.h"

#include <cmath>
#include <cstring>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/geometry.h"
#include "kelto_dorn/files/bmi_reader_core.h"

namespace dorn {

namespace bmi {

namespace {

// Ellipse half-axes, and keyword-form radii, below this size are not placed.
constexpr double kSmallestAxis = 0.0001;
// Degrees between the points of an ellipse's polyline.
constexpr double kEllipseStep = 9.0;
// Block figures take this colour when their insertion gives colour 0.
constexpr int kInsertionColour = 16;
// Codes of ReadBmiSubRecord besides a value position.
constexpr int kSubFileEnd = 0xFFFF;
// These codes sit above any key position ReadBmiSubRecord returns, which is at most 8.
constexpr int kSubRecordOver = 0x8000;
constexpr int kSubShortKey = 0x4000;
// Text limits: output bytes (the record keeps 59 of them) and input bytes.
constexpr std::size_t kTextOutput = 60;
// Input is counted over the continuation lines too, so a long text stops after 62 bytes read.
constexpr std::size_t kTextInput = 62;

bool Blank(char c) { return c == ' ' || c == '\t'; }

// The Shift-JIS lead-byte ranges.
bool LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

Vec2 Unit(Vec2 v) {
  const double n = std::hypot(v.x, v.y);
  return n > 0.0 ? Vec2{v.x / n, v.y / n} : Vec2{};
}

}  // namespace

int FindBmiKey(std::string_view line) {
  // A line shorter than four characters has no key; a tab followed by three blanks marks a
  // continuation line.
  if (line.size() < 4) return kNoKey;
  const std::string_view key = line.substr(0, 4);
  if (key == "\t   ") return kContinuation;
  static const std::pair<std::string_view, int> kTable[] = {
      {"PONT", kPont}, {"LINE", kLine}, {"CIRC", kCirc}, {"SPLN", kSpln}, {"ELPS", kElps}, {"MLTL", kMltl},
      {"FLST", kFlst}, {"FLEN", kFlen}, {"BEGD", kBegd}, {"ENDD", kEndd}, {"DITO", kDito}, {"DITE", kDite},
      {"AROW", kArow}, {"DIMI", kDimi}, {"SUPT", kSupt}, {"ISAR", kIsar}, {"ISLN", kIsln}, {"ISAC", kIsac},
      {"ISTX", kIstx}, {"BEGV", kBegv}, {"SYMB", kSymb}};
  for (const auto& [name, code] : kTable)
    if (key == name) return code;
  return kNoKey;
}

Reader::Reader(std::FILE* file, std::string name, bool quiet)
    : lines_(file), session_("ＢＭＩファイル", std::move(name), quiet) {}

// --- lines and numbers ----------------------------------------------------------

bool Reader::ReadBmiLine() { return lines_.Read(); }

// Columns are 1-based and inclusive, so 17-28 is twelve characters. CheckColumns runs first so a
// cut last line is recorded; finite_ goes with the read and is checked before anything is stored.
double Reader::Real(int first, int last) {
  CheckColumns(first, last);
  return ImportReal(ImportColumns(Line(), first, last), finite_);
}

int Reader::Integer(int first, int last) {
  CheckColumns(first, last);
  return ImportInteger(ImportColumns(Line(), first, last));
}

void Reader::CheckColumns(int first, int last) {
  // Lines with their line end may leave trailing fields blank; a last line
  // without one that stops short of a field was cut by the end of the file.
  if (lines_.Terminated() || Line().size() >= static_cast<std::size_t>(last) || !missing_.empty()) return;
  // Only the first missing field is described, and cut_ ends the main loop.
  missing_ = std::to_string(first) + "-" + std::to_string(last) + "桁目の数がありません";
  cut_ = true;
}

// For records that go on over a fixed number of lines: an end of file there marks the read as cut.
bool Reader::NeedLine() {
  if (ReadBmiLine()) return true;
  cut_ = true;
  return false;
}

// --- placing ------------------------------------------------------------------------

bool Reader::AcceptBmiLineType(int code, std::int32_t& bits) const {
  bits = 0;
  const auto in = [code](int a, int b) { return code >= a && code <= b; };
  // Solid codes are accepted with no bits; dashed, chain and two-dot codes set their bits and are
  // accepted only when that line type is shown; other codes are refused.
  if (code == 0 || code == 1 || code == 2 || code == 7 || in(115, 118) || in(215, 218)) return true;
  if (code == 3 || code == 4 || in(101, 106) || in(201, 206)) {
    bits = kLineTypeDashed;
    return g_showDashed != 0;
  }
  if (code == 5 || in(110, 114) || in(210, 214)) {
    bits = kLineTypeChain;
    return g_showChain1 != 0;
  }
  if (code == 6 || in(107, 109) || in(207, 209)) {
    bits = kLineTypeTwoDotChain;
    return g_showChain2 != 0;
  }
  return false;
}

// A block number goes with the target only while a block is being defined.
PlacementTarget Reader::Target() const { return PlacementTarget{table_, inBlock_ ? block_ : -1}; }

// A record with a non-finite value is reported once and not placed. During a mode-1 insertion
// outside a block the figure is transformed first. Inside a block the figure's import-table index
// is recorded for later insertions and is not counted until inserted.
void Reader::Place(FigureRecord f, int colour, std::int32_t bits) {
  if (!finite_) {
    session_.ReportOnce(kTopicNotFinite, lines_.Number(), "数でない値の記録は読みません");
    return;
  }
  g_curFigure = f;
  g_curFigure.layer = g_curLayer;
  g_curFigure.style = kNewFigureStyle;
  g_curFigure.attribute = MapImportColour(colour, bits);
  if (!inBlock_ && inserting_) TransformInsertedFigure(g_curFigure, insertion_);
  if (!PlaceImportedFigure(Target())) return;
  if (inBlock_) blockFigures_[block_].push_back(GetFigureCount(kTableImport) - 1);
  else ++session_.Outcome().figures;
}

void Reader::PlaceLine(Vec2 a, Vec2 b, int colour, std::int32_t bits) { Place(ImportLine(a, b), colour, bits); }

void Reader::PlaceCurve(const std::vector<ImportCurvePoint>& given, int colour, std::int32_t bits) {
  if (!finite_) {
    session_.ReportOnce(kTopicNotFinite, lines_.Number(), "数でない値の記録は読みません");
    return;
  }
  std::vector<ImportCurvePoint> points = given;
  // The points are placed where their pieces go; the pieces are not moved again.
  const bool moved = !inBlock_ && inserting_;
  if (moved) {
    for (ImportCurvePoint& p : points) {
      p.p = insertion_.Apply(p.p);
      if (p.tangent) p.t = Unit({p.t.x * insertion_.scaleX, p.t.y * insertion_.scaleY});
    }
  }
  const auto sink = [this, colour, bits](FigureRecord& piece) {
    // inserting_ is cleared around each piece so Place does not transform it a second time, then
    // restored.
    const bool keep = inserting_;
    inserting_ = false;
    Place(piece, colour, bits);
    inserting_ = keep;
  };
  // Inside a block the points wait in work table 100 and only the pieces
  // join the block.
  session_.Outcome().figures += EmitCurvePoints(points, inBlock_ ? kTableWork100 : table_, {},
                                                MapImportColour(colour, bits), sink, !inBlock_);
}

// An ellipse from its start point counter-clockwise to its end point (the
// whole ellipse when they meet), laid through points every 9 degrees.
void Reader::PlaceEllipse(Vec2 c, double a, double b, double rotation, Vec2 start, Vec2 end, int colour,
                          std::int32_t bits) {
  const double r = rotation * kRadiansPerDegree, cs = std::cos(r), sn = std::sin(r);
  // Turns a point into its angle on the ellipse: rotate into the ellipse's frame, divide by the
  // half-axes. With a = 2, b = 1, no rotation, centre at the origin: start (0, 1) gives 90, end
  // (2, 0) gives 0, raised to 360, so the arc runs 90 to 360.
  const auto param = [&](Vec2 p) {
    const double u = (p.x - c.x) * cs + (p.y - c.y) * sn, w = -(p.x - c.x) * sn + (p.y - c.y) * cs;
    return std::atan2(w / b, u / a) * kDegreesPerRadian;
  };
  double from = 0.0, to = 360.0;
  // Start and end closer than 1e-6 give the whole ellipse.
  if (std::hypot(start.x - end.x, start.y - end.y) > 1e-6) {
    from = param(start);
    to = param(end);
    while (to <= from) to += 360.0;
  }
  PlaceCurve(EllipseCurvePoints(c, a, b, rotation, from, to, kEllipseStep, false), colour, bits);
}

// --- fixed-column records ----------------------------------------------------------------

void Reader::ReadLineRecord() {
  std::int32_t bits = 0;
  // Line type in 5-8, colour 9-12, start in 17-40, end in 41-64.
  if (!AcceptBmiLineType(Integer(5, 8), bits)) return;
  const int colour = Integer(9, 12);
  PlaceLine({Real(17, 28), Real(29, 40)}, {Real(41, 52), Real(53, 64)}, colour, bits);
}

void Reader::ReadCircleRecord() {
  std::int32_t bits = 0;
  if (!AcceptBmiLineType(Integer(5, 8), bits)) return;
  const int colour = Integer(9, 12), form = Integer(17, 20);
  const Vec2 c{Real(21, 32), Real(33, 44)};
  const double r = Real(45, 56);
  // Form 2 is an arc with its angles in 57-80; any other form gives equal angles for a full
  // circle.
  const double a0 = form == 2 ? Real(57, 68) : 0.0, a1 = form == 2 ? Real(69, 80) : 0.0;
  // The radius is tested after every column is read, so a cut line is still noticed.
  if (std::fabs(r) < 0.001) return;
  Place(ImportArc(c, r, ImportPolar(c, r, a0), ImportPolar(c, r, a1)), colour, bits);
}

// The points follow on continuation lines: the option chooses which of them carry tangents and the
// count says how many there are. A value of 3 in 17-20 only beeps.
void Reader::ReadCurveHeader() {
  inCurve_ = true;
  curveAccepted_ = AcceptBmiLineType(Integer(5, 8), curveBits_);
  curveColour_ = Integer(9, 12);
  if (Integer(17, 20) == 3) SignalBeep();
  curveOption_ = Integer(21, 24);
  curveCount_ = Integer(25, 28);
  curve_.clear();
}

void Reader::FinishCurve() {
  inCurve_ = false;
  if (curveAccepted_ && curve_.size() >= 2) PlaceCurve(curve_, curveColour_, curveBits_);
  curve_.clear();
}

void Reader::ReadEllipseHeader() {
  inEllipse_ = true;
  ellipseAccepted_ = AcceptBmiLineType(Integer(5, 8), ellipseBits_);
  ellipseColour_ = Integer(9, 12);
  // The file gives full axis lengths; the reader keeps halves.
  ellipseA_ = Real(17, 28) / 2.0;
  ellipseB_ = Real(29, 40) / 2.0;
  ellipseRotation_ = Real(41, 52);
}

void Reader::ReadContinuation() {
  if (inCurve_) {
    const std::size_t index = curve_.size();
    // The point whose index + 1 reaches the count ends the curve: with count 4, the point at index
    // 3. A count of 0 or 1 ends at the first point, and FinishCurve then places nothing.
    const bool first = index == 0, last = static_cast<int>(index) + 1 >= curveCount_;
    ImportCurvePoint p{{Real(5, 16), Real(17, 28)}, {}, false};
    // Option 21 gives the first point a tangent, 22 the last, 23 both, 24 every point; a zero
    // tangent is dropped.
    const bool tangent = (curveOption_ == 21 && first) || (curveOption_ == 22 && last) ||
                         (curveOption_ == 23 && (first || last)) || curveOption_ == 24;
    if (tangent) {
      const Vec2 t = Unit({Real(29, 40), Real(41, 52)});
      if (t.x != 0.0 || t.y != 0.0) p = {p.p, t, true};
    }
    curve_.push_back(p);
    if (last) FinishCurve();
    return;
  }
  if (inEllipse_) {
    // An ellipse takes exactly one continuation line; the flag is cleared first so a further one
    // adds nothing.
    inEllipse_ = false;
    const Vec2 c{Real(5, 16), Real(17, 28)}, s{Real(29, 40), Real(41, 52)}, e{Real(53, 64), Real(65, 76)};
    if (!ellipseAccepted_ || std::fabs(ellipseA_) < kSmallestAxis || std::fabs(ellipseB_) < kSmallestAxis) return;
    PlaceEllipse(c, std::fabs(ellipseA_), std::fabs(ellipseB_), ellipseRotation_, s, e, ellipseColour_, ellipseBits_);
  }
}

void Reader::ReadInsertion() {
  // Mode 1 makes the figures that follow outside a block be placed through the transform until a
  // block or insertion key resets it; any other mode copies block number's figures and texts now.
  // One scale serves both axes, with no rotation.
  const int colour = Integer(9, 12), number = Integer(17, 20), mode = Integer(21, 24);
  double scale = Real(33, 44);
  // A scale left blank places the block as it was drawn.
  if (scale == 0.0) scale = 1.0;
  if (!NeedLine()) return;
  const Vec2 at{Real(5, 16), Real(17, 28)};
  // Cleared before the checks so an earlier insertion's transform cannot go on past this record.
  inBlock_ = false;
  inserting_ = false;
  if (!finite_) {
    session_.ReportOnce(kTopicNotFinite, lines_.Number(), "数でない値の記録は読みません");
    return;
  }
  const InsertTransform t{scale, scale, 0.0, at};
  if (mode == 1) {
    inserting_ = true;
    insertion_ = t;
    return;
  }
  const auto found = blockFigures_.find(number);
  bool any = found != blockFigures_.end();
  if (any) {
    // A copy per insertion: the block keeps its figures for the next one.
    const std::vector<int> indices = found->second;
    const FigureTable* work = g_figureStore.Table(kTableImport);
    for (const int i : indices) {
      FigureRecord f = work->slot(i);
      f.number = 0;
      TransformInsertedFigure(f, t);
      // Line-type bits of the stored figure are kept; colour 0 means kInsertionColour.
      Place(f, colour == 0 ? kInsertionColour : colour, f.attribute & kLineTypeBits);
    }
  }
  for (const auto& [block, text] : blockTexts_) {
    if (block != number) continue;
    any = true;
    TextRecord copy = text;
    // Text base points are scaled and moved; text sizes are not.
    copy.layer = table_;
    copy.baseX = static_cast<float>(copy.baseX * scale + at.x);
    copy.baseY = static_cast<float>(copy.baseY * scale + at.y);
    session_.AppendText(copy, lines_.Number());
  }
  if (!any) session_.ReportOnce(kTopicNoBlock, lines_.Number(), "定義のない部品の配置は読みません");
}

void Reader::ReadIsoArrow() {
  // The header gives a mode, the end and the start; the next line gives a point joined to the
  // start and, in mode 2, one joined to the end.
  const int mode = Integer(5, 8);
  const Vec2 end{Real(13, 24), Real(25, 36)}, start{Real(37, 48), Real(49, 60)};
  if (!NeedLine()) return;
  PlaceLine(start, end, kDimensionColour);
  PlaceLine({Real(5, 16), Real(17, 28)}, start, kDimensionColour);
  if (mode == 2) PlaceLine({Real(29, 40), Real(41, 52)}, end, kDimensionColour);
}

void Reader::Dispatch(int code) {
  switch (code) {
    case kContinuation: return ReadContinuation();
    case kLine: return ReadLineRecord();
    case kCirc: return ReadCircleRecord();
    case kSpln: return ReadCurveHeader();
    case kElps: return ReadEllipseHeader();
    case kBegd:
      inBlock_ = true;
      inserting_ = false;
      block_ = Integer(5, 8);
      return;
    case kEndd:
    case kDite:
      inBlock_ = false;
      inserting_ = false;
      return;
    case kDito: return ReadInsertion();
    case kArow:
    case kDimi:
    case kSupt:
    case kIstx: return ParseBmiText(code);
    case kBegv:
      // With display by layer the following figures go to the next table, the last wrapping round
      // to 0.
      if (g_cadByLayer != 0) table_ = (table_ + 1) % kLayerCount;
      return;
    case kIsar: return ReadIsoArrow();
    case kIsln:
      return PlaceLine({Real(21, 32), Real(33, 44)}, {Real(45, 56), Real(57, 68)}, kDimensionColour);
    case kIsac: {
      const Vec2 c{Real(21, 32), Real(33, 44)};
      const double r = Real(45, 56);
      if (std::fabs(r) < 0.001) return;
      // The arc's angles take ten columns each, 57-66 and 67-76.
      return Place(ImportArc(c, r, ImportPolar(c, r, Real(57, 66)), ImportPolar(c, r, Real(67, 76))),
                   kDimensionColour, 0);
    }
    // Keys without a case here, such as PONT, MLTL, FLST, FLEN and SYMB, are skipped.
    default: return;
  }
}

// --- texts ----------------------------------------------------------------------------

std::string Reader::CopyBmiText(std::size_t column) {
  // Copies from the 1-based column, at most 60 bytes out and 62 bytes in. '!' is dropped, and the
  // single-byte ± and φ codes become their two-byte forms.
  std::string out;
  std::size_t input = 0;
  std::string_view line = Line();
  std::size_t i = column - 1;
  while (true) {
    while (i < line.size() && out.size() < kTextOutput && input < kTextInput) {
      const unsigned char c = static_cast<unsigned char>(line[i]);
      if (LeadByte(c) && i + 1 < line.size()) {
        // A double-byte character stays whole, whatever its bytes are.
        if (out.size() + 2 > kTextOutput) break;
        out.append(line.substr(i, 2));
        i += 2;
        input += 2;
        continue;
      }
      ++i;
      ++input;
      if (c == '!') continue;
      if (c == 0x95) out += "\x81\x7D";       // ±
      else if (c == '{') out += "\x83\xD3";   // φ
      else out.push_back(static_cast<char>(c));
    }
    // The text goes on in column 5 of a following line that begins with a blank.
    if (!ReadBmiLine()) break;
    line = Line();
    if (line.empty() || !Blank(line[0])) {
      // A line that does not go on the text is pushed back and read again as the next key.
      lines_.PushBack();
      break;
    }
    // Column 5 of a continuation line.
    i = 4;
  }
  // A full-width "｛" (the first one) is a diameter sign as well.
  for (std::size_t k = 0; k + 1 < out.size();) {
    const unsigned char c = static_cast<unsigned char>(out[k]);
    if (c == 0x81 && static_cast<unsigned char>(out[k + 1]) == 0x6F) {
      out[k] = '\x83';
      out[k + 1] = '\xD3';
      break;
    }
    // Stepping two bytes at each lead byte keeps a trail byte from being taken as the start of a
    // character.
    k += LeadByte(c) ? 2 : 1;
  }
  return out;
}

void Reader::ParseBmiText(int code) {
  TextRecord t{};
  t.size = 4.0f;
  // The figures of a dimension whose text stays empty are taken out again.
  const int mainMark = GetFigureCount(table_), workMark = GetFigureCount(kTableImport);
  const int figureMark = session_.Outcome().figures;
  std::vector<int>* blockList = inBlock_ ? &blockFigures_[block_] : nullptr;
  const std::size_t blockMark = blockList != nullptr ? blockList->size() : 0;
  bool pictured = true;
  std::string text;
  int colour = 0;
  if (code == kDimi) {
    const int type = Integer(5, 8), flag = Integer(17, 18);
    colour = Integer(13, 16);
    const Vec2 at{Real(45, 56), Real(57, 68)};
    t.baseX = static_cast<float>(at.x);
    t.baseY = static_cast<float>(at.y);
    if (!NeedLine()) return;
    pictured = BuildBmiDimension(type, at, t.angle);
    if (!NeedLine()) return;
    // Flag 0 has the text at column 5 of the third line; type 8 has the size in 17-28 and the text
    // from column 29; others have the size on the third line and the text on a fourth.
    if (flag == 0) {
      text = CopyBmiText(5);
    } else if (type == 8) {
      t.size = static_cast<float>(Real(17, 28));
      text = CopyBmiText(29);
    } else {
      t.size = static_cast<float>(Real(5, 16));
      if (!NeedLine()) return;
      text = CopyBmiText(5);
    }
  } else if (code == kSupt) {
    colour = Integer(9, 12);
    const int flag = Integer(17, 20);
    // The angle is given in tenths of a degree: 450 reads as 45.0.
    t.angle = static_cast<float>(Real(25, 30) / 10.0);
    t.size = static_cast<float>(Real(31, 42));
    t.baseX = static_cast<float>(Real(43, 54));
    t.baseY = static_cast<float>(Real(55, 66));
    if (!NeedLine()) return;
    // Flag 0 has one more line before the text.
    if (flag == 0 && !NeedLine()) return;
    text = CopyBmiText(5);
  } else if (code == kIstx) {
    const int flag = Integer(21, 24);
    colour = Integer(9, 12);
    t.angle = static_cast<float>(Real(29, 34) / 10.0);
    t.baseX = static_cast<float>(Real(35, 46));
    t.baseY = static_cast<float>(Real(47, 58));
    t.size = static_cast<float>(Real(71, 80));
    if (!NeedLine()) return;
    const std::string_view c56 = ImportColumns(Line(), 5, 6);
    // Flag 0, or blank columns 5-6, has the text one line further on.
    if ((flag == 0 || c56.find_first_not_of(" \t") == std::string_view::npos) && !NeedLine()) return;
    text = CopyBmiText(5);
  } else {
    // AROW: a leader from the header's first point to its tip, a second
    // line to it from the next line, the text there.
    colour = Integer(9, 12);
    const Vec2 from{Real(45, 56), Real(57, 68)}, tip{Real(21, 32), Real(33, 44)};
    if (!NeedLine()) return;
    PlaceLine(from, tip, kLeaderColour);
    PlaceLine({Real(5, 16), Real(17, 28)}, from, kLeaderColour);
    AddBmiArrowhead(tip, Unit({tip.x - from.x, tip.y - from.y}));
    t.baseX = static_cast<float>(Real(29, 40));
    t.baseY = static_cast<float>(Real(41, 52));
    text = CopyBmiText(53);
  }
  if (!pictured || text.empty()) {
    if (!pictured) session_.ReportOnce(kTopicNoIntersection, lines_.Number(), "線の交点が求まらない寸法は読みません");
    // Removes the figures added since the marks: with mainMark 10 and 14 figures now, 4 go.
    DecrementFigureCount(table_, GetFigureCount(table_) - mainMark);
    DecrementFigureCount(kTableImport, GetFigureCount(kTableImport) - workMark);
    if (blockList != nullptr) blockList->resize(blockMark);
    session_.Outcome().figures = figureMark;
    return;
  }
  while (colour > 31) colour -= 31;
  if (colour <= 0) colour = 7;
  t.colour = colour;
  t.layer = table_;
  const Vec2 origin = CurrentLayerOrigin();
  t.originX = static_cast<float>(origin.x);
  t.originY = static_cast<float>(origin.y);
  SetTextRecordText(t, text);
  // Figures already placed for the text stay; only the text is not stored.
  if (!finite_ || !std::isfinite(t.size) || !std::isfinite(t.angle)) {
    session_.ReportOnce(kTopicNotFinite, lines_.Number(), "数でない値の記録は読みません");
    return;
  }
  // Texts inside a block wait for ReadInsertion to place their copies.
  if (inBlock_) blockTexts_.emplace_back(block_, t);
  else session_.AppendText(t, lines_.Number());
}

// --- keyword form -----------------------------------------------------------------------

int Reader::ReadBmiSubRecord(std::string_view& value) {
  if (!ReadBmiLine()) return kSubFileEnd;
  const std::string& line = Line();
  // A sub-record line starts with a blank; any other line ends the record.
  if (line.empty() || !Blank(line[0])) {
    // The record is over: the line is read again as the next key.
    lines_.PushBack();
    return kSubRecordOver;
  }
  subKey_.clear();
  std::size_t i = 0;
  // The key is the first four non-blanks within eight columns, and the value is what follows: from
  // "\tLTYP 1" the key is LTYP and the value " 1".
  for (; i < line.size() && i < 8 && subKey_.size() < 4; ++i)
    if (!Blank(line[i])) subKey_.push_back(line[i]);
  if (subKey_.size() < 4) return kSubShortKey;
  value = std::string_view(line).substr(i);
  return static_cast<int>(i);
}

// Skips lines whose key is short; the end of the file marks the read as cut, and a new key ends
// the record.
bool Reader::NextSubKey(std::string_view& value) {
  while (true) {
    const int r = ReadBmiSubRecord(value);
    if (r == kSubFileEnd) {
      cut_ = true;
      return false;
    }
    if (r == kSubRecordOver) return false;
    if (r != kSubShortKey) return true;
  }
}

bool Reader::KeywordPair(std::string_view value, Vec2& p) {
  const std::size_t comma = value.find(',');
  // "12.5, 3" gives (12.5, 3). Without a comma, p is left as it was and false is returned.
  const bool noY = comma == std::string_view::npos ||
                   value.find_first_not_of(" \t", comma + 1) == std::string_view::npos;
  if (noY && !lines_.Terminated() && missing_.empty()) {
    // The last line, cut before the second number of its pair.
    missing_ = "「x,y」の y がありません";
    cut_ = true;
  }
  if (comma == std::string_view::npos) return false;
  p = {ImportReal(value.substr(0, comma), finite_), ImportReal(value.substr(comma + 1), finite_)};
  return true;
}

// Each parser reads sub-records to the one that ends its record; a record
// cut by the end of the file cuts the read, one ended by the next key adds
// nothing.
void Reader::ParseBmiLine() {
  // EDXY ends the record and places the line from whatever STXY gave, unless no accepted LTYP came
  // first.
  bool accepted = false;
  std::int32_t bits = 0;
  int colour = kImportDefaultColour;
  Vec2 a, b;
  std::string_view value;
  while (NextSubKey(value)) {
    if (subKey_ == "LTYP") accepted = AcceptBmiLineType(ImportInteger(value), bits);
    else if (subKey_ == "ICOL") colour = ImportInteger(value);
    else if (subKey_ == "STXY") KeywordPair(value, a);
    else if (subKey_ == "EDXY") {
      KeywordPair(value, b);
      if (accepted) PlaceLine(a, b, colour, bits);
      return;
    }
  }
}

void Reader::ParseBmiArc() {
  // Form 1 is a full circle ended by CTRP; any other form needs SANG and ends at EANG. IIPT and
  // RADS count only when they come before their closing key.
  bool accepted = false, rejected = false;
  std::int32_t bits = 0;
  int colour = kImportDefaultColour, form = 1;
  double r = 0.0, a0 = 0.0;
  Vec2 c;
  std::string_view value;
  while (NextSubKey(value)) {
    if (subKey_ == "LTYP") accepted = AcceptBmiLineType(ImportInteger(value), bits);
    else if (subKey_ == "IIPT") form = ImportInteger(value);
    else if (subKey_ == "ICOL") colour = ImportInteger(value);
    else if (subKey_ == "RADS") {
      r = ImportReal(value, finite_);
      rejected = std::fabs(r) < kSmallestAxis;
    } else if (subKey_ == "CTRP") {
      KeywordPair(value, c);
      if (form == 1) {
        if (accepted && !rejected) Place(ImportArc(c, r, ImportPolar(c, r, 0.0), ImportPolar(c, r, 0.0)), colour, bits);
        return;
      }
    } else if (subKey_ == "SANG") {
      a0 = ImportReal(value, finite_);
    } else if (subKey_ == "EANG") {
      const double a1 = ImportReal(value, finite_);
      if (accepted && !rejected) Place(ImportArc(c, r, ImportPolar(c, r, a0), ImportPolar(c, r, a1)), colour, bits);
      return;
    }
  }
}

void Reader::ParseBmiPolyline() {
  bool accepted = false;
  std::int32_t bits = 0;
  // The option defaults to 24, a tangent at every point.
  int colour = kImportDefaultColour, count = 0, option = 24;
  std::vector<ImportCurvePoint> points;
  std::string_view value;
  const auto build = [&] {
    if (accepted && points.size() >= 2) PlaceCurve(points, colour, bits);
  };
  while (NextSubKey(value)) {
    if (subKey_ == "LTYP") accepted = AcceptBmiLineType(ImportInteger(value), bits);
    else if (subKey_ == "ICOL") colour = ImportInteger(value);
    else if (subKey_ == "NOPT") count = ImportInteger(value);
    else if (subKey_ == "IOPT") option = ImportInteger(value);
    else if (subKey_ == "PTXY") {
      Vec2 p;
      KeywordPair(value, p);
      points.push_back({p, {}, false});
      // Further pairs come one per blank-led line until the count is reached; a new key before
      // then drops the curve.
      while (static_cast<int>(points.size()) < count) {
        if (!ReadBmiLine()) {
          cut_ = true;
          return;
        }
        if (Line().empty() || !Blank(Line()[0])) {
          lines_.PushBack();
          session_.ReportOnce(kTopicShortCurve, lines_.Number(), "点の足りない曲線は読みません");
          return;
        }
        KeywordPair(Line(), p);
        points.push_back({p, {}, false});
      }
      // Option 10 has no tangents, so the points end the record.
      if (option == 10) return build();
    } else if (subKey_ == "PTAB") {
      const std::size_t n = points.size();
      if (n == 0) continue;
      std::vector<std::size_t> targets;
      // Which points take tangents follows the same options as the fixed form; the pairs after the
      // first come on their own lines.
      if (option == 21) targets = {0};
      else if (option == 22) targets = {n - 1};
      else if (option == 23) targets = {0, n - 1};
      else for (std::size_t k = 0; k < n; ++k) targets.push_back(k);
      std::string_view text = value;
      for (std::size_t k = 0; k < targets.size(); ++k) {
        if (k > 0) {
          if (!ReadBmiLine()) {
            cut_ = true;
            return;
          }
          if (Line().empty() || !Blank(Line()[0])) {
            lines_.PushBack();
            break;
          }
          text = Line();
        }
        Vec2 t;
        if (KeywordPair(text, t) && (t = Unit(t), t.x != 0.0 || t.y != 0.0)) {
          ImportCurvePoint& p = points[targets[k]];
          p = {p.p, t, true};
        }
      }
      return build();
    }
  }
  // A record ended by the next key is built with what it has; one cut by
  // the end of the file is not.
  if (!cut_) build();
}

// EXY2 ends the record; the axes are halved like the fixed form.
void Reader::ParseBmiEllipse() {
  bool accepted = false, rejected = false;
  std::int32_t bits = 0;
  int colour = kImportDefaultColour;
  double a = 0.0, b = 0.0, rotation = 0.0;
  Vec2 c, s, e;
  std::string_view value;
  while (NextSubKey(value)) {
    if (subKey_ == "LTYP") accepted = AcceptBmiLineType(ImportInteger(value), bits);
    else if (subKey_ == "ICOL") colour = ImportInteger(value);
    else if (subKey_ == "AMAJ") a = ImportReal(value, finite_) / 2.0;
    else if (subKey_ == "AMIN") b = ImportReal(value, finite_) / 2.0;
    else if (subKey_ == "ANGL") rotation = ImportReal(value, finite_);
    else if (subKey_ == "CTRP") KeywordPair(value, c);
    else if (subKey_ == "SXY1") KeywordPair(value, s);
    else if (subKey_ == "EXY2") {
      KeywordPair(value, e);
      rejected = std::fabs(a) < kSmallestAxis || std::fabs(b) < kSmallestAxis;
      if (accepted && !rejected) PlaceEllipse(c, std::fabs(a), std::fabs(b), rotation, s, e, colour, bits);
      return;
    }
  }
}

// Once the keyword form is met, the rest of the file is read here. finite_ is reset for each
// record; after a key with no parser the next line is read, and the read stops at a cut, the end
// or binary data.
void Reader::ReadKeywordForm(int code) {
  while (!cut_) {
    finite_ = true;
    switch (code) {
      case kLine: ParseBmiLine(); break;
      case kCirc: ParseBmiArc(); break;
      case kSpln: ParseBmiPolyline(); break;
      case kElps: ParseBmiEllipse(); break;
      case kBegv:
        if (g_cadByLayer != 0) table_ = (table_ + 1) % kLayerCount;
        break;
      case kEndd:
      case kDito:
      case kDite: inBlock_ = false; break;
      default: break;
    }
    if (cut_ || !ReadBmiLine()) return;
    if (lines_.Binary()) return;
    code = FindBmiKey(Line());
  }
}

// --- the read ------------------------------------------------------------------------------

ImportOutcome Reader::Run() {
  // Figures go to the table selected when the read begins; the import table is emptied to hold
  // block figures.
  table_ = g_figureTableSelector;
  ClearFigureTable(kTableImport);
  session_.Begin();
  while (!cut_ && ReadBmiLine()) {
    if (lines_.Binary()) break;
    finite_ = true;
    const int code = FindBmiKey(Line());
    // A non-continuation line ends any curve still short of points, reported once, and any ellipse
    // still waiting for its line.
    if (code != kContinuation) {
      if (inCurve_) {
        session_.ReportOnce(kTopicShortCurve, lines_.Number(), "点の足りない曲線は読みません");
        inCurve_ = false;
        curve_.clear();
      }
      inEllipse_ = false;
    }
    if (code == kNoKey) continue;
    anyRecord_ = true;
    std::string_view line = Line();
    while (!line.empty() && Blank(line.back())) line.remove_suffix(1);
    // A key alone on its line, once trailing blanks are trimmed and with a code from kPont to
    // kElps, switches to the keyword form for the rest of the file.
    if (line.size() == 4 && code >= kPont && code <= kElps) {
      ReadKeywordForm(code);
      break;
    }
    Dispatch(code);
  }
  ImportOutcome& outcome = session_.Outcome();
  outcome.lastLine = lines_.Number();
  const char* fault = nullptr;
  std::string cutLine;
  // Faults in order: binary data, a line cut short, a record cut short, no record at all. cutLine
  // lives until Fail so the pointer into it stays valid.
  if (lines_.Binary()) fault = "テキストファイルではありません";
  else if (!missing_.empty()) fault = (cutLine = "行の途中でファイルが終わっています（" + missing_ + "）").c_str();
  else if (cut_ || inCurve_ || inEllipse_) fault = "記録の途中でファイルが終わっています";
  else if (!anyRecord_) fault = "ＢＭＩの記録がありません";
  if (fault != nullptr) session_.Fail(lines_.Number(), fault);
  return outcome;
}

}  // namespace bmi

ImportOutcome ReadBmiFile(std::FILE* file, const std::string& name, bool quiet) {
  // One reader per file, so no state carries over from an earlier read.
  bmi::Reader reader(file, name, quiet);
  return reader.Run();
}

}  // namespace dorn
