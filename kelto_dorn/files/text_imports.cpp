// The small text readers: the program's own DRN figure list, point lists
// ("x, y" per line, joined by lines) and NC programs (their feed moves as
// lines and arcs). See text_imports.h.
#include "kelto_dorn/files/text_imports.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/geometry.h"
#include "kelto_dorn/files/import_placement.h"
#include "kelto_dorn/files/import_reading.h"

namespace dorn {

namespace {

// Radius below which an arc is not placed; both the DRN type-3 line and the NC arc move skip a
// radius under 0.001.
constexpr double kSmallestArc = 0.001;
// Closing message for every reader when the line reader reports binary content; the read ends at
// that line.
constexpr const char* kNotText = "テキストファイルではありません";

// The point-list reader tests the whole line with this. Its fields keep only number characters, so
// a header such as "X, Y" still yields two empty fields and would otherwise be read as a point.
bool HasDigit(std::string_view s) {
  for (char c : s)
    if (c >= '0' && c <= '9') return true;
  return false;
}

// Topics of the closing messages (once per read).
enum Topic { kTopicNotFinite, kTopicShortGroup };

// --- DRN ---------------------------------------------------------------------------

struct DrnLine {
  // 0 for an empty line, 9 for a line opening with ';', otherwise the first field as an integer;
  // Run stops reading at a negative type.
  int type = 0;
  int number = 0;
  // Reals from fields 2 to 19. The 20-field limit in ParseDrnLine keeps count at 18 or less, so
  // the index never passes 17; unread entries stay 0.0.
  std::array<double, 18> v{};
  int count = 0;       // reals given
  bool finite = true;  // every number was finite
};

// Fields are split on blanks and tabs, and ';' ends the line. Example: "2 7 0 0 10 5 ; edge" gives
// type 2, number 7, v = {0, 0, 10, 5}, count 4.
DrnLine ParseDrnLine(std::string_view line) {
  DrnLine out;
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i == line.size()) return out;  // an empty line: type 0
  if (line[i] == ';') {
    out.type = 9;
    return out;
  }
  int field = 0;
  // Two integer fields plus 18 reals fill v exactly; any further fields are dropped.
  while (i < line.size() && field < 20) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i == line.size() || line[i] == ';') break;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != ';') ++j;
    const std::string_view text = line.substr(i, j - i);
    if (field == 0) out.type = ImportInteger(text);
    else if (field == 1) out.number = ImportInteger(text);
    else out.v[static_cast<std::size_t>(out.count++)] = ImportReal(text, out.finite);
    ++field;
    i = j;
  }
  return out;
}

// Start and end angle of an arc, each within -180 to 180.
Vec2 ComputeDrnArcAngles(Vec2 start, Vec2 end, Vec2 centre) {
  auto angle = [&](Vec2 p) {
    const double a = VectorAngle(p.x - centre.x, p.y - centre.y);
    return a > 180.0 ? a - 360.0 : a;
  };
  return {angle(start), angle(end)};
}

// Lines of type 5 and 6 gather into curve_ as one curve group; a line of any other type closes the
// pending group before its own figure is placed.
class DrnReader {
 public:
  DrnReader(std::FILE* file, std::string name, bool quiet)
      : lines_(file), session_("ＤＲＮファイル", std::move(name), quiet) {}

  ImportOutcome Run() {
    // The table is read once, so every figure of this read lands in the same table.
    table_ = g_figureTableSelector;
    session_.Begin();
    bool any = false;
    while (lines_.Read()) {
      if (lines_.Binary()) return session_.Close(lines_.Number(), kNotText);
      const DrnLine d = ParseDrnLine(lines_.Line());
      if (d.type < 0) break;
      // The group is closed before the finite test, so a skipped non-finite line also ends a
      // group.
      if (d.type != 5 && d.type != 6) EndCurve();
      // Types 1, 2, 3, 5 and 6 count as figures even if the line is then skipped as non-finite, so
      // such a file gets no "no figures" message.
      if (d.type >= 1 && d.type <= 6 && d.type != 4) any = true;
      if (!d.finite) {
        session_.ReportOnce(kTopicNotFinite, lines_.Number(), "数でない値の行は読みません");
        continue;
      }
      Store(d);
    }
    // A group running to the end of the file is a curve too.
    EndCurve();
    // nullptr closes without a message when some figure line was seen.
    return session_.Close(lines_.Number(), any ? nullptr : "ＤＲＮの図形がありません");
  }

 private:
  std::int32_t Colour() const { return MapImportColour(kImportDefaultColour, 0); }

  void Store(const DrnLine& d) {
    // Fields 0-1 are the start, 2-3 the end and 4-5 the centre; type 3 takes its radius from field
    // 6, and type 6 reads field 4 as a tangent angle instead.
    const Vec2 s{d.v[0], d.v[1]}, e{d.v[2], d.v[3]}, c{d.v[4], d.v[5]};
    switch (d.type) {
      case 1: {
        FigureRecord f;
        // A point figure carries both the start and the end pair from the line.
        f.kind = kKindPoint;
        f.start = s;
        f.end = e;
        PlaceImportFigure(f, Colour(), table_, session_.Outcome());
        return;
      }
      case 2:
        PlaceImportFigure(ImportLine(s, e), Colour(), table_, session_.Outcome());
        return;
      case 3: {
        const double r = d.v[6];
        if (std::fabs(r) < kSmallestArc) return;
        FigureRecord f = ImportArc(c, r, s, e);
        const Vec2 angles = ComputeDrnArcAngles(s, e, c);
        // The folded angles replace the dir that ImportArc set.
        f.dir = angles;
        PlaceImportFigure(f, Colour(), table_, session_.Outcome());
        return;
      }
      case 5:
        curve_.push_back({s, {}, false});
        return;
      case 6: {
        // The file's tangent angle becomes the unit tangent the curve keeps.
        const Vec2 t = UnitVectorFromAngle(d.v[4]);
        curve_.push_back({s, t, true});
        return;
      }
      default:
        return;
    }
  }

  // A one-point group is reported once and dropped. Two or more points go to EmitCurvePoints,
  // which places its pieces through sink and returns how many to add to the count. Both paths
  // clear the group.
  void EndCurve() {
    if (curve_.empty()) return;
    if (curve_.size() < 2) {
      session_.ReportOnce(kTopicShortGroup, lines_.Number(), "点が一つだけの曲線は作れません");
    } else {
      const auto sink = [this](FigureRecord& piece) { PlaceImportFigure(piece, Colour(), table_, session_.Outcome()); };
      session_.Outcome().figures += EmitCurvePoints(curve_, table_, {}, Colour(), sink, true);
    }
    curve_.clear();
  }

  ImportLineReader lines_;
  ImportSession session_;
  int table_ = 0;
  std::vector<ImportCurvePoint> curve_;
};

// --- point lists ------------------------------------------------------------------

bool PointListNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'E' || c == 'e' || c == '+';
}

// The fields of a point-list line: blanks, tabs and commas separate them; a
// comma with blanks around it is one separator, so "10, 20" is two fields,
// while ",," leaves an empty field between. Characters that belong to no
// number are passed over. Leading blanks are no field.
std::vector<std::string> PointListFields(std::string_view line, bool& stop) {
  std::vector<std::string> fields;
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t i = 0;
  while (i < line.size() && blank(line[i])) ++i;
  // Only the first two fields are collected, so a third value on the line is ignored.
  while (i < line.size() && fields.size() < 2) {
    std::string field;
    while (i < line.size() && !blank(line[i]) && line[i] != ',') {
      // A 0xFF byte ends the whole read once this line's fields are used; the field read so far is
      // kept.
      if (static_cast<unsigned char>(line[i]) == 0xFF) {
        stop = true;
        break;
      }
      if (PointListNumberChar(line[i])) field.push_back(line[i]);
      ++i;
    }
    fields.push_back(field);
    if (stop || i == line.size()) break;
    // One separator: blanks, at most one comma, blanks.
    bool comma = false;
    while (i < line.size() && (blank(line[i]) || (!comma && line[i] == ','))) {
      comma = comma || line[i] == ',';
      ++i;
    }
    // So "10," gives one field and no point.
    if (i == line.size()) break;  // blanks or a comma at the end start no field
  }
  return fields;
}

// Each point after the first is joined to the previous one by a line. Header and non-finite lines
// leave previous as it is, so the next good point joins the last good one.
class PointListReader {
 public:
  PointListReader(std::FILE* file, std::string name, bool quiet)
      : lines_(file), session_("点列ファイル", std::move(name), quiet) {}

  ImportOutcome Run() {
    const int table = g_figureTableSelector;
    session_.Begin();
    bool havePrevious = false, any = false;
    Vec2 previous;
    // Only the low byte of the default figure colour is mapped.
    const std::int32_t colour = MapImportColour(DefaultFigureColour() & 0xFF, 0);
    while (lines_.Read()) {
      if (lines_.Binary()) return session_.Close(lines_.Number(), kNotText);
      bool stop = false;
      const std::vector<std::string> fields = PointListFields(lines_.Line(), stop);
      // A header line (no digit) gives no point.
      if (fields.size() >= 2 && HasDigit(lines_.Line())) {
        bool finite = true;
        const Vec2 p{ImportReal(fields[0], finite), ImportReal(fields[1], finite)};
        if (!finite) {
          session_.ReportOnce(kTopicNotFinite, lines_.Number(), "数でない値の行は読みません");
        } else {
          any = true;
          if (havePrevious) PlaceImportFigure(ImportLine(previous, p), colour, table, session_.Outcome());
          previous = p;
          havePrevious = true;
        }
      }
      // The 0xFF stop takes effect only after the point on this line is placed.
      if (stop) break;
    }
    return session_.Close(lines_.Number(), any ? nullptr : "座標の行がありません");
  }

 private:
  ImportLineReader lines_;
  ImportSession session_;
};

// --- NC programs --------------------------------------------------------------------

// Word codes of the address letters; 0 closes a word without code (E, L, N,
// P, Q); -1 is no address.
int NcWordCode(char c) {
  // Lower-case letters are folded to upper case. Codes 1-7 (X, Y, Z/W, I, J, K, R) are the
  // coordinate words that CloseWord scales.
  switch (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) {
    case 'X': return 1;
    case 'Y': return 2;
    case 'Z': case 'W': return 3;
    case 'I': return 4;
    case 'J': return 5;
    case 'K': return 6;
    case 'R': return 7;
    case 'G': return 8;
    case 'F': return 9;
    case 'M': return 10;
    case 'T': return 11;
    case 'O': return 12;
    case 'S': return 13;
    case 'H': return 14;
    case 'D': return 15;
    case 'U': return 16;
    case 'V': return 17;
    case 'A': return 18;
    case 'B': return 19;
    case 'C': return 20;
    case 'E': case 'L': case 'N': case 'P': case 'Q': return 0;
    default: return -1;
  }
}

// Words past the twentieth on one line are dropped.
constexpr int kWordsPerLine = 20;

struct NcWord {
  int code = 0;
  double value = 0.0;
};

// Each line is split into letter-and-number words, with parenthesised text skipped, and
// ApplyNcWords then acts on them. Motion, plane, absolute mode and position carry over from line
// to line; the word buffers are reset for each line.
class NcProgramReader {
 public:
  NcProgramReader(std::FILE* file, std::string name, bool quiet)
      : lines_(file), session_("ＮＣプログラム", std::move(name), quiet) {}

  ImportOutcome Run() {
    table_ = g_figureTableSelector;
    session_.Begin();
    // Reading starts at the origin in incremental mode, with no motion until a G word arrives.
    ResetNcReaderState();
    bool stop = false;
    while (!stop && lines_.Read()) {
      if (lines_.Binary()) return session_.Close(lines_.Number(), kNotText);
      words_.clear();
      word_ = {};
      wordOpen_ = false;
      digits_ = false;
      point_ = false;
      number_.clear();
      // The comment flag is per line, so a '(' without its ')' hides only the rest of that line.
      bool comment = false;
      for (const char c : lines_.Line()) {
        if (static_cast<unsigned char>(c) == 0xFF) {
          stop = true;
          break;
        }
        if (comment) {
          if (c == ')') comment = false;
          continue;
        }
        // The open word is closed first, so "X10(" keeps X10.
        if (c == '(') {
          CloseWord();
          comment = true;
          continue;
        }
        const int code = NcWordCode(c);
        if (code >= 0) {
          // A letter with code 0 (N, E and the others) still closes the previous word and opens a
          // new one. CloseWord then drops it, so "N10" never adds digits to the word before it.
          CloseWord();
          word_.code = code;
          wordOpen_ = true;
          continue;
        }
        // Blanks, '+' and any other characters are passed over.
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
          if (c >= '0' && c <= '9') digits_ = true;
          if (c == '.') point_ = true;
          number_.push_back(c);
        }
      }
      CloseWord();
      ApplyNcWords();
    }
    return session_.Close(lines_.Number(), anyWord_ ? nullptr : "ＮＣプログラムのワードがありません");
  }

 private:
  void ResetNcReaderState() {
    motion_ = -1;
    plane_ = 1;
    absolute_ = false;
    position_ = {};
  }

  // Closes the word in progress: a word with a letter code and a digit is
  // kept; coordinates without a decimal point are in thousandths.
  void CloseWord() {
    // Both the digit test and code > 0 are needed, so "X-" or a bare "N5" keeps nothing.
    if (wordOpen_ && word_.code > 0 && digits_ && words_.size() < kWordsPerLine) {
      bool finite = true;
      double v = ImportReal(number_, finite);
      if (!finite) {
        session_.ReportOnce(kTopicNotFinite, lines_.Number(), "数でない値のワードは読みません");
      } else {
        // "X100" becomes 0.1 while "X100." stays 100.0; G, F and the other non-coordinate words
        // are never scaled.
        if (word_.code <= 7 && !point_) v *= 0.001;
        words_.push_back({word_.code, v});
        anyWord_ = true;
      }
    }
    word_ = {};
    wordOpen_ = digits_ = point_ = false;
    number_.clear();
  }

  void SetNcGCode(double value) {
    // Scaling by ten tells one-decimal codes apart: "G01" gives 10 and "G17" gives 170.
    const int g = static_cast<int>(std::lround(value * 10.0));
    switch (g) {
      case 0: motion_ = 0; break;
      case 10: motion_ = 1; break;
      // In plane 2 (ZX) the motion numbers for G02 and G03 are swapped.
      case 20: motion_ = plane_ == 2 ? 3 : 2; break;
      case 30: motion_ = plane_ == 2 ? 2 : 3; break;
      case 170: plane_ = 1; break;
      case 180: plane_ = 2; break;
      case 190: plane_ = 3; break;
      case 900: absolute_ = true; break;
      case 910: absolute_ = false; break;
      // Motion 5 draws nothing. The line's coordinates still become the position, absolute, and
      // motion stays 5 until the next motion code.
      case 920: motion_ = 5, absolute_ = true; break;
      default: break;
    }
  }

  // G words are applied before the target is computed, so "X10 G91" and "G91 X10" both move
  // incrementally.
  void ApplyNcWords() {
    std::array<bool, 3> given{};
    std::array<double, 3> axes{};
    bool arcValues = false;
    // I, J, K and R hold only for their own line.
    ijk_ = {};
    r_ = 0.0;
    haveR_ = false;
    bool any = false;
    for (const NcWord& w : words_) {
      switch (w.code) {
        case 1: case 2: case 3:
          given[static_cast<std::size_t>(w.code - 1)] = true;
          axes[static_cast<std::size_t>(w.code - 1)] = w.value;
          any = true;
          break;
        case 4: case 5: case 6:
          ijk_[static_cast<std::size_t>(w.code - 4)] = w.value;
          arcValues = true;
          break;
        case 7:
          r_ = w.value;
          haveR_ = arcValues = true;
          break;
        case 8:
          SetNcGCode(w.value);
          break;
        default:
          break;
      }
    }
    // A line holding only G or other words changes state and draws nothing.
    if (!any && !arcValues) return;
    std::array<double, 3> target = position_;
    for (std::size_t a = 0; a < 3; ++a) {
      if (!given[a]) continue;
      // Example: from X 5, incremental X10 gives 15; absolute X10 gives 10. An axis not given
      // keeps its position.
      target[a] = absolute_ ? axes[a] : position_[a] + axes[a];
    }
    DrawNcMove(target, arcValues);
    // The position moves even when nothing is drawn, as with G00.
    position_ = target;
  }

  // Centre of the arc from the current point to the target in the active
  // plane (u, v are the plane's first and second axes).
  std::array<double, 3> ComputeNcArcCentre(const std::array<double, 3>& target, std::size_t u, std::size_t v) const {
    std::array<double, 3> centre = position_;
    if (!haveR_) {
      for (std::size_t a = 0; a < 3; ++a) centre[a] = position_[a] + ijk_[a];
      return centre;
    }
    const double hu = (target[u] - position_[u]) / 2.0, hv = (target[v] - position_[v]) / 2.0;
    const double d2 = hu * hu + hv * hv;
    centre[u] = position_[u] + hu;
    centre[v] = position_[v] + hv;
    const double k = r_ * r_ - d2;
    // When R is no longer than half the chord, the midpoint is the centre.
    if (k <= 0.00001) return centre;
    const double d = std::sqrt(d2), h = std::sqrt(k);
    // Right of the travel: (hv, -hu) / d.
    const bool right = (motion_ == 2 && r_ >= 0.0) || (motion_ == 3 && r_ <= 0.0);
    const double s = right ? 1.0 : -1.0;
    centre[u] += s * h * hv / d;
    centre[v] -= s * h * hu / d;
    return centre;
  }

  // Only X and Y reach the figure; Z moves only the tracked position.
  void DrawNcMove(const std::array<double, 3>& target, bool arcValues) {
    const Vec2 a{position_[0], position_[1]}, b{target[0], target[1]};
    const std::int32_t colour = MapImportColour(kImportDefaultColour, 0);
    if (motion_ == 1) {
      PlaceImportFigure(ImportLine(a, b), colour, table_, session_.Outcome());
      return;
    }
    // G00, G92, no motion yet, or an arc line without I, J, K or R: nothing is drawn.
    if ((motion_ != 2 && motion_ != 3) || !arcValues) return;
    if (plane_ != 1) {
      // An arc outside the XY plane shows as the line between its X-Y ends.
      PlaceImportFigure(ImportLine(a, b), colour, table_, session_.Outcome());
      return;
    }
    const std::array<double, 3> c3 = ComputeNcArcCentre(target, 0, 1);
    const Vec2 c{c3[0], c3[1]};
    // K plays no part in the drawn radius.
    const double r = haveR_ ? std::fabs(r_) : std::hypot(ijk_[0], ijk_[1]);
    if (r < kSmallestArc) return;
    // G02 passes the radius negated and G03 passes it positive.
    PlaceImportFigure(ImportArc(c, motion_ == 2 ? -r : r, a, b), colour, table_, session_.Outcome());
  }

  ImportLineReader lines_;
  ImportSession session_;
  int table_ = 0;
  std::vector<NcWord> words_;
  NcWord word_;
  // anyWord_ spans the whole read; the closing message depends on it.
  bool wordOpen_ = false, digits_ = false, point_ = false, anyWord_ = false;
  std::string number_;
  int motion_ = -1;  // 0 G00, 1 G01, 2 clockwise, 3 counter-clockwise, 5 G92
  int plane_ = 1;    // 1 XY, 2 ZX, 3 YZ
  bool absolute_ = false;
  std::array<double, 3> position_{};
  std::array<double, 3> ijk_{};
  double r_ = 0.0;
  bool haveR_ = false;
};

}  // namespace

ImportOutcome ReadDrnFile(std::FILE* file, const std::string& name, bool quiet) {
  return DrnReader(file, name, quiet).Run();
}

ImportOutcome ReadPointListFile(std::FILE* file, const std::string& name, bool quiet) {
  return PointListReader(file, name, quiet).Run();
}

ImportOutcome ReadNcProgramFile(std::FILE* file, const std::string& name, bool quiet) {
  return NcProgramReader(file, name, quiet).Run();
}

}  // namespace dorn
