// The IGES reader: see iges_reader.h.
//
// The whole file is read first: directory entries by their pointer, the
// parameter lines of each entity gathered under the directory pointer they
// carry, the delimiters and the unit from the global section. Only then are
// the figures placed, so that a matrix that stands after the entity pointing
// to it is applied all the same, and matrices are found by pointer in a
// table as large as the file's directory.
#include "kelto_dorn/files/iges_reader.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/error_box.h"
#include "kelto_dorn/app/geometry.h"
#include "kelto_dorn/app/number_text.h"
#include "kelto_dorn/files/import_placement.h"

namespace dorn {

namespace {

constexpr double kSmallestArc = 0.001;
constexpr double kLargestArc = 1e7;
// The parameter step of a sampled ellipse arc (degrees): the curve through
// points this close keeps within 0.01 of the ellipse.
constexpr double kConicStep = 10.0;
// Chained matrices deeper than this are taken for a loop.
constexpr int kMatrixChainLimit = 64;

enum Topic { kTopicCut, kTopicNoEntry, kTopicNoMatrix, kTopicNotFinite, kTopicHugeArc };

struct Vec3 {
  double x = 0.0, y = 0.0, z = 0.0;
};

// A transformation: rows R11 R12 R13 T1 / R21 R22 R23 T2 / R31 R32 R33 T3.
struct IgesMatrix {
  std::array<std::array<double, 4>, 3> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};
  Vec3 Point(Vec3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
  }
  Vec3 Vector(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  // outer ∘ this
  IgesMatrix After(const IgesMatrix& outer) const {
    IgesMatrix r;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 4; ++j) {
        double v = j == 3 ? outer.m[i][3] : 0.0;
        for (int k = 0; k < 3; ++k) v += outer.m[i][k] * m[k][j];
        r.m[i][j] = v;
      }
    }
    return r;
  }
};

// One directory entry (two D lines) and its parameter text.
struct IgesEntry {
  int type = 0;
  int font = 0;
  int matrix = 0;  // directory pointer of its 124, 0 for none
  int colour = 0;
  int form = 0;
  int line = 0;        // file line of its first P line
  std::string params;  // columns 1-64 of its P lines
};

// Entity type to the figure kind the reader makes: 1 point (not stored), 2
// line, 3 arc, 4 conic arc, 8 matrix, 112 spline; 99 not read.
int MapIgesEntityType(int type) {
  switch (type) {
    case 116: return 1;
    case 110: return 2;
    case 100: return 3;
    case 104: return 4;
    case 124: return 8;
    case 112: return 112;
    default: return 99;
  }
}

// The next field of a parameter text from `pos`: a number (blanks skipped,
// a "D" exponent read as "E"), a Hollerith string (read as 0) or an empty
// field (0). Returns the position after its delimiter, -2 after the record
// delimiter, -1 when the text ends without one. `finite` turns false for a
// number that is not finite.
long ReadIgesReal(std::string_view text, std::size_t pos, char pdelim, char rdelim, double& value, bool& finite) {
  value = 0.0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  std::size_t j = pos;
  while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
  if (j > pos && j < text.size() && (text[j] == 'H' || text[j] == 'h') && j - pos < 9) {
    // A string: its characters may hold the delimiters.
    const std::size_t n = static_cast<std::size_t>(ImportInteger(text.substr(pos, j - pos)));
    pos = std::min(text.size(), j + 1 + n);
    while (pos < text.size() && text[pos] == ' ') ++pos;
  } else {
    char number[64];
    std::size_t len = 0;
    while (pos < text.size() && text[pos] != pdelim && text[pos] != rdelim) {
      const char c = text[pos++];
      if (c == ' ') continue;
      if (len < sizeof number) number[len++] = c == 'D' || c == 'd' ? 'E' : c;
    }
    value = ImportReal(std::string_view(number, len), finite);
  }
  if (pos >= text.size()) return -1;
  if (text[pos] == rdelim) return -2;
  if (text[pos] == pdelim) return static_cast<long>(pos + 1);
  return -1;
}

// The global section: delimiters and the factor that turns model units into mm.
struct IgesGlobal {
  char pdelim = ',';
  char rdelim = ';';
  double unit = 1.0;
};

// Reads "1Hc" at pos into `c`; true when it was there.
bool ReadDelimiterField(std::string_view g, std::size_t& pos, char& c) {
  while (pos < g.size() && g[pos] == ' ') ++pos;
  if (pos + 2 < g.size() && g[pos] == '1' && (g[pos + 1] == 'H' || g[pos + 1] == 'h')) {
    c = g[pos + 2];
    pos += 3;
    return true;
  }
  return false;
}

IgesGlobal ReadIgesGlobal(std::string_view g) {
  IgesGlobal out;
  std::size_t pos = 0;
  ReadDelimiterField(g, pos, out.pdelim);
  if (pos < g.size() && g[pos] == out.pdelim) ++pos;
  ReadDelimiterField(g, pos, out.rdelim);
  if (pos < g.size() && g[pos] == out.pdelim) ++pos;
  // Fields 3 on: field 14 is the unit flag, 15 the unit name.
  double unitFlag = 2.0;
  std::string unitName;
  bool finite = true;
  for (int field = 3; field <= 15 && pos < g.size(); ++field) {
    std::size_t j = pos;
    while (j < g.size() && g[j] == ' ') ++j;
    std::size_t k = j;
    while (k < g.size() && g[k] >= '0' && g[k] <= '9') ++k;
    if (field == 15 && k > j && k < g.size() && (g[k] == 'H' || g[k] == 'h')) {
      const std::size_t n = static_cast<std::size_t>(ImportInteger(g.substr(j, k - j)));
      unitName = std::string(g.substr(k + 1, n));
    }
    double value = 0.0;
    const long next = ReadIgesReal(g, pos, out.pdelim, out.rdelim, value, finite);
    if (field == 14 && value != 0.0) unitFlag = value;
    if (next < 0) break;
    pos = static_cast<std::size_t>(next);
  }
  switch (static_cast<int>(unitFlag)) {
    case 1: out.unit = 25.4; break;
    case 3: out.unit = unitName == "IN" || unitName == "INCH" ? 25.4 : 1.0; break;
    case 4: out.unit = 304.8; break;
    case 6: out.unit = 1000.0; break;
    case 8: out.unit = 0.0254; break;
    case 9: out.unit = 0.001; break;
    case 10: out.unit = 10.0; break;
    case 11: out.unit = 0.0000254; break;
    default: out.unit = 1.0; break;
  }
  return out;
}

class IgesReader {
 public:
  IgesReader(std::FILE* file, std::string name, bool quiet)
      : lines_(file), session_("ＩＧＥＳファイル", std::move(name), quiet) {}

  ImportOutcome Run();

 private:
  void ReadIgesDirectoryLine1(std::string_view line);
  void ReadIgesDirectoryLine2(std::string_view line);
  // The fields of an entity after its type; false when its text ends
  // without the record delimiter.
  bool ReadIgesEntity(const IgesEntry& e, std::vector<double>& v, bool& finite) const;
  // The matrix of a directory pointer (chained matrices applied), or none
  // when the pointer names no matrix.
  std::optional<IgesMatrix> MatrixOf(int pointer, int depth);
  // Model point to drawing point.
  Vec2 ApplyIgesTransform(const IgesMatrix& m, Vec3 p) const {
    const Vec3 q = m.Point(p);
    return {q.x * global_.unit, q.y * global_.unit};
  }
  Vec2 PlaneTangent(const IgesMatrix& m, Vec3 t) const {
    const Vec3 q = m.Vector(t);
    const double n = std::hypot(q.x, q.y);
    return n > 0.0 ? Vec2{q.x / n, q.y / n} : Vec2{};
  }
  std::int32_t Attribute(const IgesEntry& e) const;
  void ReadLineEntity(const IgesEntry& e, const std::vector<double>& v, const IgesMatrix& m, bool transformed);
  void ReadArcEntity(const IgesEntry& e, const std::vector<double>& v, const IgesMatrix& m, bool transformed);
  void ReadIgesConicArc(const IgesEntry& e, const std::vector<double>& v, const IgesMatrix& m);
  void ReadIgesSpline(const IgesEntry& e, const std::vector<double>& v, const IgesMatrix& m);
  void AddIgesSplinePoint(std::vector<ImportCurvePoint>& points, const IgesMatrix& m, Vec3 p, Vec3 t) const;
  void EmitCurve(const IgesEntry& e, const std::vector<ImportCurvePoint>& points);
  void Note(int topic, int line, std::string_view what) { session_.ReportOnce(topic, line, what); }
  ImportOutcome Fail(int line, const char* what) {
    session_.Outcome().lastLine = lines_.Number();
    session_.Fail(line, what);
    return session_.Outcome();
  }

  ImportLineReader lines_;
  ImportSession session_;
  IgesGlobal global_;
  int table_ = 0;
  std::vector<IgesEntry> entries_;
  std::vector<std::optional<IgesMatrix>> matrices_;  // by entry, once resolved
  std::vector<char> resolved_;
  std::map<int, int> notRead_;  // entity type -> count
  int dLines_ = 0;
};

void IgesReader::ReadIgesDirectoryLine1(std::string_view line) {
  IgesEntry e;
  e.type = ImportInteger(ImportColumns(line, 1, 8));
  e.font = ImportInteger(ImportColumns(line, 25, 32));
  e.matrix = ImportInteger(ImportColumns(line, 49, 56));
  entries_.push_back(std::move(e));
}

void IgesReader::ReadIgesDirectoryLine2(std::string_view line) {
  if (entries_.empty()) return;
  entries_.back().colour = ImportInteger(ImportColumns(line, 17, 24));
  entries_.back().form = ImportInteger(ImportColumns(line, 33, 40));
}

bool IgesReader::ReadIgesEntity(const IgesEntry& e, std::vector<double>& v, bool& finite) const {
  v.clear();
  const std::string_view text = e.params;
  double value = 0.0;
  // The type first.
  long pos = ReadIgesReal(text, 0, global_.pdelim, global_.rdelim, value, finite);
  while (pos >= 0) {
    pos = ReadIgesReal(text, static_cast<std::size_t>(pos), global_.pdelim, global_.rdelim, value, finite);
    v.push_back(value);
  }
  return pos == -2;
}

std::optional<IgesMatrix> IgesReader::MatrixOf(int pointer, int depth) {
  if (pointer == 0) return IgesMatrix{};
  if (pointer < 0 || pointer % 2 == 0 || depth > kMatrixChainLimit) return std::nullopt;
  const std::size_t k = static_cast<std::size_t>(pointer - 1) / 2;
  if (k >= entries_.size() || entries_[k].type != 124) return std::nullopt;
  if (resolved_[k] != 0) return matrices_[k];
  std::vector<double> v;
  bool finite = true;
  std::optional<IgesMatrix> result;
  if (ReadIgesEntity(entries_[k], v, finite) && finite && v.size() >= 12) {
    IgesMatrix own;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j) own.m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = v[static_cast<std::size_t>(i * 4 + j)];
    // A matrix may itself be placed by another.
    if (const std::optional<IgesMatrix> outer = MatrixOf(entries_[k].matrix, depth + 1)) result = own.After(*outer);
  }
  resolved_[k] = 1;
  matrices_[k] = result;
  return result;
}

std::int32_t IgesReader::Attribute(const IgesEntry& e) const {
  int colour = std::abs(e.colour);
  if (g_cadByColor == 0) colour = DefaultFigureColour() & 0xFF;
  colour &= 31;
  if (colour == 0) colour = kImportDefaultColour;
  const std::int32_t bits = e.font == 2 ? kLineTypeDashed : e.font == 4 ? kLineTypeChain : e.font == 3 ? kLineTypeTwoDotChain : 0;
  return MapImportColour(colour, bits);
}

void IgesReader::ReadLineEntity(const IgesEntry& e, const std::vector<double>& v, const IgesMatrix& m, bool) {
  if (v.size() < 6) return;
  const Vec2 a = ApplyIgesTransform(m, {v[0], v[1], v[2]});
  const Vec2 b = ApplyIgesTransform(m, {v[3], v[4], v[5]});
  PlaceImportFigure(ImportLine(a, b), Attribute(e), table_, session_.Outcome());
}

// The start and end angles of an arc (degrees, above 180 taken minus 360).
Vec2 ComputeIgesArcAngles(Vec2 c, Vec2 s, Vec2 e) {
  auto angle = [&](Vec2 p) {
    const double a = VectorAngle(p.x - c.x, p.y - c.y);
    return a > 180.0 ? a - 360.0 : a;
  };
  return {angle(s), angle(e)};
}

// A transformed arc: its centre set again equidistant from its ends, on the
// side that gives its counter-clockwise sweep from start to end (below or
// from 180 degrees); left as it is when the ends are too far apart.
Vec2 RebuildIgesArc(Vec2 c, double r, Vec2 s, Vec2 e) {
  const Vec2 angles = ComputeIgesArcAngles(c, s, e);
  double a0 = std::fmod(Round3(angles.x) + 360.0, 360.0), a1 = std::fmod(Round3(angles.y) + 360.0, 360.0);
  const double sweep = std::fmod(a1 - a0 + 720.0, 360.0);
  const double dx = e.x - s.x, dy = e.y - s.y, chord = std::hypot(dx, dy);
  if (chord < 1e-9) return c;
  const double half = chord / 2.0, k = r * r - half * half;
  if (k < 0.0) return c;
  const double h = std::sqrt(k), side = sweep < 180.0 ? 1.0 : -1.0;
  return {s.x + dx / 2.0 - side * h * dy / chord, s.y + dy / 2.0 + side * h * dx / chord};
}

void IgesReader::ReadArcEntity(const IgesEntry& e, const std::vector<double>& v, const IgesMatrix& m, bool transformed) {
  if (v.size() < 7) return;
  const double zt = v[0];
  const bool full = std::hypot(v[3] - v[5], v[4] - v[6]) < 1e-9;
  const Vec2 c = ApplyIgesTransform(m, {v[1], v[2], zt});
  Vec2 s = ApplyIgesTransform(m, {v[3], v[4], zt});
  Vec2 end = ApplyIgesTransform(m, {v[5], v[6], zt});
  // A matrix that turns the plane over makes the arc run clockwise as seen
  // from above: from its end to its start it runs counter-clockwise.
  if (transformed && m.m[2][2] < 0.0) std::swap(s, end);
  const double r = std::hypot(s.x - c.x, s.y - c.y);
  if (r > kLargestArc) {
    SignalBeep();
    Note(kTopicHugeArc, e.line, "半径が大きすぎる円弧は読みません");
    return;
  }
  if (r < kSmallestArc) return;
  Vec2 centre = c;
  if (full) end = s;
  else if (transformed) centre = RebuildIgesArc(c, r, s, end);
  PlaceImportFigure(ImportArc(centre, r, s, end), Attribute(e), table_, session_.Outcome());
}

void IgesReader::EmitCurve(const IgesEntry& e, const std::vector<ImportCurvePoint>& points) {
  const std::int32_t attribute = Attribute(e);
  const auto sink = [this, attribute](FigureRecord& piece) {
    PlaceImportFigure(piece, attribute, table_, session_.Outcome());
  };
  session_.Outcome().figures += EmitCurvePoints(points, table_, {}, attribute, sink, true);
}

// A conic arc: an ellipse is laid through points every 10 degrees of its
// parameter, each with its tangent, from the start counter-clockwise to the
// end; other conics get their two ends with the tangents across the
// conic's gradient there.
void IgesReader::ReadIgesConicArc(const IgesEntry& e, const std::vector<double>& v, const IgesMatrix& m) {
  if (v.size() < 11) return;
  const double A = v[0], B = v[1], C = v[2], D = v[3], E = v[4], F = v[5], zt = v[6];
  const Vec2 p1{v[7], v[8]}, p2{v[9], v[10]};
  std::vector<ImportCurvePoint> local;
  const double det = 4.0 * A * C - B * B;
  bool sampled = false;
  if (det > 0.0) {
    const double cx = (-2.0 * C * D + B * E) / det, cy = (-2.0 * A * E + B * D) / det;
    const double f0 = A * cx * cx + B * cx * cy + C * cy * cy + D * cx + E * cy + F;
    const double theta = 0.5 * std::atan2(B, A - C), ct = std::cos(theta), st = std::sin(theta);
    const double a2 = A * ct * ct + B * ct * st + C * st * st, c2 = A * st * st - B * st * ct + C * ct * ct;
    if (a2 != 0.0 && c2 != 0.0 && -f0 / a2 > 0.0 && -f0 / c2 > 0.0) {
      const double a = std::sqrt(-f0 / a2), b = std::sqrt(-f0 / c2);
      auto param = [&](Vec2 p) {
        const double u = (p.x - cx) * ct + (p.y - cy) * st, w = -(p.x - cx) * st + (p.y - cy) * ct;
        return std::atan2(w / b, u / a) * kDegreesPerRadian;
      };
      const double t1 = param(p1);
      double t2 = param(p2);
      while (t2 <= t1 + 1e-9) t2 += 360.0;
      local = EllipseCurvePoints({cx, cy}, a, b, theta * kDegreesPerRadian, t1, t2, kConicStep, true);
      if (local.size() >= 2) {
        local.front().p = p1;
        local.back().p = p2;
        sampled = true;
      }
    }
  }
  if (!sampled) {
    // The tangent lies across the gradient, turned towards the other end.
    const Vec2 chord{p2.x - p1.x, p2.y - p1.y};
    auto tangent = [&](Vec2 p, ImportCurvePoint& out) {
      const double gx = 2.0 * A * p.x + B * p.y + D, gy = B * p.x + 2.0 * C * p.y + E, n = std::hypot(gx, gy);
      out.p = p;
      if (n == 0.0) return;
      Vec2 t{-gy / n, gx / n};
      if (t.x * chord.x + t.y * chord.y < 0.0) t = {-t.x, -t.y};
      out.t = t;
      out.tangent = true;
    };
    local.resize(2);
    tangent(p1, local[0]);
    tangent(p2, local[1]);
  }
  std::vector<ImportCurvePoint> points;
  points.reserve(local.size());
  for (const ImportCurvePoint& p : local) {
    ImportCurvePoint q;
    q.p = ApplyIgesTransform(m, {p.p.x, p.p.y, zt});
    if (p.tangent) {
      q.t = PlaneTangent(m, {p.t.x, p.t.y, 0.0});
      q.tangent = q.t.x != 0.0 || q.t.y != 0.0;
    }
    points.push_back(q);
  }
  EmitCurve(e, points);
}

void IgesReader::AddIgesSplinePoint(std::vector<ImportCurvePoint>& points, const IgesMatrix& m, Vec3 p, Vec3 t) const {
  const double n = std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z);
  if (n == 0.0) return;
  const Vec2 tangent = PlaneTangent(m, {t.x / n, t.y / n, t.z / n});
  if (tangent.x == 0.0 && tangent.y == 0.0) return;
  points.push_back({ApplyIgesTransform(m, p), tangent, true});
}

// A parametric spline curve: one point with its tangent at the start of
// every segment and at the end of the last (the terminal values).
void IgesReader::ReadIgesSpline(const IgesEntry& e, const std::vector<double>& v, const IgesMatrix& m) {
  if (v.size() < 4) return;
  const double n = v[3];
  if (!(n >= 0.0)) return;
  // The coefficients follow the N + 1 breakpoints; a count beyond the data
  // ends where the data ends.
  const double first = 4.0 + n + 1.0;
  if (first >= static_cast<double>(v.size())) return;
  std::vector<ImportCurvePoint> points;
  for (std::size_t base = static_cast<std::size_t>(first); base + 12 <= v.size(); base += 12) {
    AddIgesSplinePoint(points, m, {v[base], v[base + 4], v[base + 8]}, {v[base + 1], v[base + 5], v[base + 9]});
  }
  EmitCurve(e, points);
}

ImportOutcome IgesReader::Run() {
  table_ = g_figureTableSelector;
  session_.Begin();
  std::string global;
  bool sawT = false;
  int strayP = 0, strayLine = 0;
  while (lines_.Read()) {
    if (lines_.Binary()) return Fail(lines_.Number(), "テキストファイルではありません");
    const std::string& line = lines_.Line();
    if (line.size() < 73) continue;
    switch (line[72]) {
      case 'G':
        global.append(line, 0, 72);
        break;
      case 'D':
        if (dLines_++ % 2 == 0) ReadIgesDirectoryLine1(line);
        else ReadIgesDirectoryLine2(line);
        break;
      case 'P': {
        const int pointer = ImportInteger(ImportColumns(line, 66, 72));
        const std::size_t k = static_cast<std::size_t>(pointer - 1) / 2;
        if (pointer <= 0 || pointer % 2 == 0 || k >= entries_.size()) {
          if (strayP++ == 0) strayLine = lines_.Number();
          break;
        }
        IgesEntry& entry = entries_[k];
        if (entry.params.empty()) entry.line = lines_.Number();
        entry.params.append(line, 0, 64);
        break;
      }
      case 'T':
        sawT = true;
        break;
      default:
        break;
    }
  }
  session_.Outcome().lastLine = lines_.Number();
  if (entries_.empty()) return Fail(lines_.Number(), "ＩＧＥＳの要素（Ｄ行）がありません");
  if (!sawT) return Fail(lines_.Number(), "Ｔ行の前でファイルが終わっています");
  global_ = ReadIgesGlobal(global);
  matrices_.assign(entries_.size(), std::nullopt);
  resolved_.assign(entries_.size(), 0);
  if (strayP > 0) Note(kTopicNoEntry, strayLine, "Ｄ行のないＰ行は読みません");

  std::vector<double> v;
  for (const IgesEntry& e : entries_) {
    const int kind = MapIgesEntityType(e.type);
    if (kind == 8 || e.type == 0) continue;
    if (kind == 99 || kind == 1) {
      ++notRead_[e.type];
      continue;
    }
    if (e.params.empty()) {
      Note(kTopicNoEntry, e.line, "パラメータのない要素は読みません");
      continue;
    }
    bool finite = true;
    if (!ReadIgesEntity(e, v, finite)) {
      return Fail(e.line, "要素の途中（「;」の前）でファイルが終わっています");
    }
    if (!finite) {
      Note(kTopicNotFinite, e.line, "数でない値のある要素は読みません");
      continue;
    }
    const std::optional<IgesMatrix> m = MatrixOf(e.matrix, 0);
    if (!m) {
      Note(kTopicNoMatrix, e.line, "変換行列が見つからない要素は読みません");
      continue;
    }
    const bool transformed = e.matrix != 0;
    switch (kind) {
      case 2: ReadLineEntity(e, v, *m, transformed); break;
      case 3: ReadArcEntity(e, v, *m, transformed); break;
      case 4: ReadIgesConicArc(e, v, *m); break;
      case 112: ReadIgesSpline(e, v, *m); break;
      default: break;
    }
  }
  // A matrix whose parameters are cut also makes the file a cut one.
  for (std::size_t k = 0; k < entries_.size(); ++k) {
    if (entries_[k].type != 124 || entries_[k].params.empty()) continue;
    bool finite = true;
    if (!ReadIgesEntity(entries_[k], v, finite)) return Fail(entries_[k].line, "要素の途中（「;」の前）でファイルが終わっています");
  }
  if (!notRead_.empty()) {
    std::string list = "読まなかった要素:";
    for (const auto& [type, count] : notRead_) {
      list.append(" ").append(std::to_string(type)).append(type == 126 ? "(Bスプライン)" : "").append("×");
      list.append(std::to_string(count));
    }
    session_.Report(0, list);
  }
  return session_.Outcome();
}

}  // namespace

ImportOutcome ReadIgesFile(std::FILE* file, const std::string& name, bool quiet) {
  return IgesReader(file, name, quiet).Run();
}

}  // namespace dorn
