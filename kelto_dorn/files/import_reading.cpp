// What the CAD readers share: see import_reading.h.
#include "kelto_dorn/files/import_reading.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/geometry.h"
#include "kelto_dorn/files/import_placement.h"
#include "platform/message_box.h"
#include "platform/text.h"

namespace dorn {

namespace {

// Bytes taken from the file per fread; a line longer than this is built up across several refills
// of the buffer.
constexpr std::size_t kReadChunk = 1 << 16;
// Added to the curve counter at every read so that the read's curves are
// numbered apart from the drawing's.
constexpr int kCurveNumberGap = 257;

}  // namespace

// --- lines --------------------------------------------------------------------

ImportLineReader::ImportLineReader(std::FILE* file, std::size_t limit)
    : file_(file), limit_(limit), buffer_(kReadChunk) {}

// After PushBack the current line and its number are given again unchanged. Otherwise bytes are
// taken until a line end; a last line without one is still returned (Terminated false), and false
// comes only when the file ends before any byte of a new line.
bool ImportLineReader::Read() {
  if (repeat_) {
    repeat_ = false;
    return true;
  }
  line_.clear();
  terminated_ = false;
  bool any = false;
  while (true) {
    if (pos_ == size_) {
      // Once eof_ is set no further fread is tried, so every later Read returns false at once.
      size_ = file_ != nullptr && !eof_ ? std::fread(buffer_.data(), 1, buffer_.size(), file_) : 0;
      pos_ = 0;
      if (size_ == 0) {
        eof_ = true;
        // The file ended right after a line end: no empty extra line is counted or numbered.
        if (!any) return false;
        break;
      }
    }
    const char c = buffer_[pos_++];
    // A CR ended the previous line, so an LF right here completes that CR LF and is passed over
    // before `any` is set; "...\r\n" at the end of the file therefore gives no empty line.
    if (pendingLf_) {
      pendingLf_ = false;
      if (c == '\n') continue;
    }
    any = true;
    if (c == '\n') {
      terminated_ = true;
      break;
    }
    if (c == '\r') {
      pendingLf_ = true;
      terminated_ = true;
      break;
    }
    // A NUL is noted even in the part of a line cut off by the limit.
    if (c == '\0') binary_ = true;
    // Bytes past `limit` are still read and dropped, so the next Read starts after this line's
    // end; limit 0 keeps whole lines.
    if (limit_ == 0 || line_.size() < limit_) line_.push_back(c);
  }
  // Only returned lines are counted, so the first line is 1.
  ++number_;
  return true;
}

// --- the account of one read ----------------------------------------------------

ImportSession::ImportSession(std::string_view utf8Kind, std::string name, bool quiet)
    : kind_(platform::Sjis(utf8Kind)), name_(std::move(name)), quiet_(quiet) {}

// Must come before anything is added, since Rollback cuts every table from 0 to kTableCurves back
// to these counts.
void ImportSession::Begin() {
  for (int t = 0; t <= kTableCurves; ++t) tableCounts_[t] = GetFigureCount(t);
  textStart_ = textEnd_ = TextRecordsInUse();
  curveNumberStart_ = g_pointCurveNumber;
  // With the counter at 10, the read numbers its curves from 267 on; Rollback sets it back to 10.
  g_pointCurveNumber += kCurveNumberGap;
}

void ImportSession::Rollback() {
  for (int t = 0; t <= kTableCurves; ++t) {
    FigureTable* table = g_figureStore.Table(t);
    // A table that did not grow, or that does not exist, is left alone.
    if (table == nullptr || table->count() <= tableCounts_[t]) continue;
    // Slots past the old count are marked empty before the count is cut back.
    for (int i = tableCounts_[t]; i < table->count(); ++i) table->slot(i).kind = kKindEmpty;
    table->set_count(tableCounts_[t]);
  }
  // AppendText keeps a free mark behind the last text, so putting that mark on the first slot the
  // read wrote ends the texts where they stood at Begin.
  if (textStart_ < kTextRecordCount) g_textRecords[static_cast<std::size_t>(textStart_)].layer = kTextRecordFree;
  textEnd_ = textStart_;
  g_pointCurveNumber = curveNumberStart_;
  // Only the counts are cleared; message and ok stay, so Fail can still report after rolling back.
  outcome_.figures = outcome_.texts = 0;
}

// Rolls back first, then reports, so the message survives the rollback.
void ImportSession::Fail(int line, std::string_view utf8What) {
  Rollback();
  Report(line, utf8What);
  outcome_.ok = false;
}

// With no fault, ok stays as earlier calls left it, so a Fail before Close still returns a failed
// outcome.
ImportOutcome ImportSession::Close(int lastLine, const char* utf8Fault) {
  outcome_.lastLine = lastLine;
  if (utf8Fault != nullptr) Fail(lastLine, utf8Fault);
  return outcome_;
}

void ImportSession::Report(int line, std::string_view utf8What) {
  // Shape: kind, space, file name, newline, then "N行目: " only when line > 0, then the text.
  std::string text = kind_ + " " + name_ + "\n";
  if (line > 0) text += std::to_string(line) + platform::Sjis("行目: ");
  text += platform::Sjis(utf8What);
  // The messages of one read are gathered one per line, in the order reported.
  if (!outcome_.message.empty()) outcome_.message += "\n";
  outcome_.message += text;
  if (!quiet_) {
    platform::ShowMessageBox({text, "", platform::MessageButtons::Ok, platform::MessageIcon::Exclamation});
  }
}

void ImportSession::ReportOnce(int topic, int line, std::string_view utf8What) {
  // Only the low five bits choose the flag, so topic 33 shares its flag with topic 1.
  const std::uint32_t bit = 1u << (topic & 31);
  if ((shown_ & bit) != 0) return;
  shown_ |= bit;
  Report(line, utf8What);
}

bool ImportSession::AppendText(const TextRecord& record, int line) {
  // When the table is full, the record is not stored and the report is made only for the first
  // refusal.
  if (textEnd_ >= kTextRecordCapacity) {
    ReportOnce(31, line, "テキストが多すぎます: 残りのテキストは読みません");
    return false;
  }
  g_textRecords[static_cast<std::size_t>(textEnd_)] = record;
  ++textEnd_;
  // Keeps the free mark right behind the last appended text, the end Rollback relies on.
  g_textRecords[static_cast<std::size_t>(textEnd_)].layer = kTextRecordFree;
  ++outcome_.texts;
  return true;
}

TextRecord& ImportSession::Text(int index) { return g_textRecords[static_cast<std::size_t>(index)]; }

// --- curves through points ---------------------------------------------------------

int EmitCurvePoints(const std::vector<ImportCurvePoint>& points, int table, Vec2 shift, std::int32_t attribute,
                    const CurvePieceSink& sink, bool keepPoints) {
  // Fewer than two points: nothing is appended, the selector is untouched and 0 is returned.
  if (points.size() < 2) return 0;
  // The selector is switched to `table` for the appends and the curve build, and set back before
  // returning.
  const int selected = g_figureTableSelector;
  const int before = GetFigureCount(table);
  g_figureTableSelector = table;
  for (const ImportCurvePoint& point : points) {
    // A point the file gave out of all range takes no part in the curve.
    if (!std::isfinite(point.p.x) || !std::isfinite(point.p.y) || !std::isfinite(point.t.x) ||
        !std::isfinite(point.t.y))
      continue;
    FigureRecord& f = g_curFigure;
    f = FigureRecord{};
    f.layer = g_curLayer;
    f.style = kNewFigureStyle;
    f.kind = point.tangent ? kKindCurvePointAngle : kKindCurvePoint;
    f.start = f.end = {point.p.x - shift.x, point.p.y - shift.y};
    f.number = g_pointCurveNumber;
    f.origin = CurrentLayerOrigin();
    f.attribute = attribute;
    if (point.tangent) {
      f.dir = point.t;
      // For a point with a tangent, the radius field holds the tangent's angle from VectorAngle0
      // and dir the tangent itself.
      f.radius = VectorAngle0(point.t.x, point.t.y);
    }
    // When the table refuses a figure the remaining points are dropped; the curve is built through
    // those already stored.
    if (!AppendFigure(0)) break;
  }
  const int end = GetFigureCount(table);
  const int number = g_pointCurveNumber;
  // The curve is built from the figures between `before` and `end`; the build may move the curve
  // counter on itself.
  ComputeCurveFromPoints(before, end, end, sink);
  // Every curve its own number, a curve of one span too.
  if (g_pointCurveNumber == number) ++g_pointCurveNumber;
  // Skipped non-finite points are not in this count.
  int kept = end - before;
  if (!keepPoints) {
    // Everything the table gained since `before` is taken out, not only the points.
    DecrementFigureCount(table, GetFigureCount(table) - before);
    kept = 0;
  }
  g_figureTableSelector = selected;
  return kept;
}

std::vector<ImportCurvePoint> EllipseCurvePoints(Vec2 centre, double a, double b, double slope, double from, double to,
                                                 double step, bool tangentsEverywhere) {
  std::vector<ImportCurvePoint> points;
  // A step of zero, below zero or NaN, or a `to` not above `from`, gives no points; the negated
  // comparisons catch NaN too.
  if (!(step > 0.0) || !(to > from)) return points;
  const double s = slope * kRadiansPerDegree, cs = std::cos(s), sn = std::sin(s);
  // From 0 to 90 every 40: ceil(2.25) + 1 = 4 points at 0, 40, 80 and 90. The 1e-9 keeps an exact
  // division, such as every 30, from gaining a point through rounding.
  const int count = static_cast<int>(std::ceil((to - from) / step - 1e-9)) + 1;
  points.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double t = std::min(to, from + i * step) * kRadiansPerDegree;
    const double x = a * std::cos(t), y = b * std::sin(t);
    // The derivative of the unturned ellipse, turned below by the same slope as the point.
    const double tx = -a * std::sin(t), ty = b * std::cos(t);
    ImportCurvePoint point{{centre.x + x * cs - y * sn, centre.y + x * sn + y * cs}, {}, false};
    if (tangentsEverywhere || i == 0 || i == count - 1) {
      const Vec2 d{tx * cs - ty * sn, tx * sn + ty * cs};
      const double n = std::hypot(d.x, d.y);
      // A zero-length tangent, as with a and b both 0, leaves the point without one.
      if (n > 0.0) point = {point.p, {d.x / n, d.y / n}, true};
    }
    points.push_back(point);
  }
  return points;
}

// --- figures ---------------------------------------------------------------------------

FigureRecord ImportLine(Vec2 a, Vec2 b) {
  FigureRecord f;
  f.kind = kKindLine;
  f.start = a;
  f.end = b;
  return f;
}

FigureRecord ImportArc(Vec2 centre, double radius, Vec2 start, Vec2 end) {
  FigureRecord f;
  f.kind = kKindArc;
  f.centre = centre;
  f.radius = radius;
  f.start = start;
  f.end = end;
  // The direction pair holds the start and end angles seen from the centre, not a vector.
  f.dir = {VectorAngle0(start.x - centre.x, start.y - centre.y), VectorAngle0(end.x - centre.x, end.y - centre.y)};
  return f;
}

Vec2 ImportPolar(Vec2 c, double r, double degrees) {
  return {c.x + r * std::cos(degrees * kRadiansPerDegree), c.y + r * std::sin(degrees * kRadiansPerDegree)};
}

bool PlaceImportFigure(const FigureRecord& f, std::int32_t attribute, int table, ImportOutcome& outcome) {
  // Layer, style and attribute overwrite whatever f carried.
  g_curFigure = f;
  g_curFigure.layer = g_curLayer;
  g_curFigure.style = kNewFigureStyle;
  g_curFigure.attribute = attribute;
  const bool stored = PlaceImportedFigure(PlacementTarget{table, -1});
  if (stored) ++outcome.figures;
  return stored;
}

// --- numbers and columns -------------------------------------------------------------

std::string_view ImportColumns(std::string_view line, int first, int last) {
  // A first column of 0 or less wraps to a huge offset and gives nothing; ("ABCDEF", 3, 10) gives
  // "CDEF".
  const std::size_t from = static_cast<std::size_t>(first - 1);
  if (from >= line.size() || last < first) return {};
  return line.substr(from, static_cast<std::size_t>(last - first + 1));
}

namespace {

// Whether a decimal number the conversion found out of range lies below the
// smallest double (too near 0, "1.0E-400") rather than above the largest:
// its first significant digit stands at a negative power of ten once its
// exponent is counted in. Only the magnitude's order is needed, so a long
// exponent is clamped instead of converted.
bool BelowDoubleRange(std::string_view number) {
  std::size_t i = 0;
  if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
  long long wholeDigits = 0, leadingZeros = 0;  // "123.4": 3 and 0; "0.004": 0 and 2
  bool significant = false, point = false;
  for (; i < number.size(); ++i) {
    const char c = number[i];
    if (c == '.') {
      point = true;
    } else if (c >= '0' && c <= '9') {
      if (!point) {
        if (significant || c != '0') {
          significant = true;
          ++wholeDigits;
        }
      } else if (!significant) {
        if (c == '0') ++leadingZeros;
        else significant = true;
      }
    } else {
      break;
    }
  }
  // The power of ten of the first significant digit.
  const long long order = wholeDigits > 0 ? wholeDigits - 1 : -(leadingZeros + 1);
  long long exponent = 0;
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    const bool negative = i < number.size() && number[i] == '-';
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
    for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i) {
      // The clamp keeps the exponent from overflowing a long long.
      exponent = std::min(exponent * 10 + (number[i] - '0'), 1'000'000'000LL);
    }
    if (negative) exponent = -exponent;
  }
  // "1.0E-400" gives 0 - 400, below zero; "1E400" gives 400, so it is too large.
  return order + exponent < 0;
}

}  // namespace

double ImportReal(std::string_view text, bool& finite) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  // from_chars takes a minus but neither a plus nor blanks, so these are skipped first.
  if (i < text.size() && text[i] == '+') ++i;
  double v = 0.0;
  const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // A number too small for a double is 0; only one too large is no number.
    if (BelowDoubleRange(std::string_view(text.data() + i, static_cast<std::size_t>(end - (text.data() + i))))) {
      return 0.0;
    }
    finite = false;
    return 0.0;
  }
  // A malformed number reads 0 without touching `finite`; `finite` is only ever set false, so the
  // caller sets it true first.
  if (ec != std::errc()) return 0.0;
  // from_chars also reads "inf" and "nan"; these are turned into 0 with finite false.
  if (!std::isfinite(v)) {
    finite = false;
    return 0.0;
  }
  return v;
}

int ImportInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && text[i] == '+') ++i;
  long long v = 0;
  const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
  // Out of range: the sign is taken from a '-' anywhere in the text.
  if (ec == std::errc::result_out_of_range) return text.find('-') != std::string_view::npos ? -0x7FFFFFFF : 0x7FFFFFFF;
  if (ec != std::errc()) return 0;
  // The clamp is symmetric, so INT_MIN is never returned.
  if (v > 0x7FFFFFFFLL) return 0x7FFFFFFF;
  if (v < -0x7FFFFFFFLL) return -0x7FFFFFFF;
  return static_cast<int>(v);
}

}  // namespace dorn
