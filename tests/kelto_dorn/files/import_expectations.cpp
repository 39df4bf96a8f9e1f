// Checking an import against its expected values: see import_expectations.h.
#include "tests/kelto_dorn/files/import_expectations.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/figure_store.h"
#include "platform/text.h"
#include "tests/kelto_dorn/files/files_fixture.h"

namespace dorn::test {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Compares Euclidean distance, not each axis separately.
bool Near(Vec2 a, Vec2 b, double tol) { return std::hypot(a.x - b.x, a.y - b.y) <= tol; }

// The point of an arc figure halfway along it (counter-clockwise from start
// to end for a positive radius).
Vec2 ArcMiddle(const FigureRecord& f) {
  // A negative radius swaps the ends, so the angle always runs counter-clockwise from s to e.
  const Vec2 s = f.radius > 0 ? f.start : f.end, e = f.radius > 0 ? f.end : f.start;
  double a0 = std::atan2(s.y - f.centre.y, s.x - f.centre.x), a1 = std::atan2(e.y - f.centre.y, e.x - f.centre.x);
  while (a1 <= a0 + 1e-12) a1 += 2 * kPi;
  const double m = (a0 + a1) / 2, r = std::fabs(f.radius);
  // For example, centre (0, 0) with ends (10, 0) and (0, 10) gives (7.07, 7.07) for radius 10, and
  // (-7.07, -7.07) for radius -10.
  return {f.centre.x + r * std::cos(m), f.centre.y + r * std::sin(m)};
}

// Points along a piece of a curve.
std::vector<Vec2> Samples(const FigureRecord& f, int n) {
  // Returns n+1 points, both ends included. Any kind other than a line is sampled as an arc.
  std::vector<Vec2> out;
  if (f.kind == kKindLine) {
    for (int i = 0; i <= n; ++i)
      out.push_back({f.start.x + (f.end.x - f.start.x) * i / n, f.start.y + (f.end.y - f.start.y) * i / n});
    return out;
  }
  const Vec2 s = f.radius > 0 ? f.start : f.end, e = f.radius > 0 ? f.end : f.start;
  double a0 = std::atan2(s.y - f.centre.y, s.x - f.centre.x), a1 = std::atan2(e.y - f.centre.y, e.x - f.centre.x);
  while (a1 <= a0 + 1e-12) a1 += 2 * kPi;
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + (a1 - a0) * i / n;
    out.push_back({f.centre.x + std::fabs(f.radius) * std::cos(a), f.centre.y + std::fabs(f.radius) * std::sin(a)});
  }
  return out;
}

double DistanceToEllipse(Vec2 p, Vec2 c, double a, double b, double rotDeg) {
  const double r = rotDeg * kPi / 180, cs = std::cos(r), sn = std::sin(r);
  // Moves p into the ellipse's own frame: shifted by c and rotated back by rotDeg.
  const double u = (p.x - c.x) * cs + (p.y - c.y) * sn, v = -(p.x - c.x) * sn + (p.y - c.y) * cs;
  double best = 1e300, bestT = 0;
  // Coarse search at 0.1-degree steps of the parameter t on (a cos t, b sin t).
  for (int i = 0; i < 3600; ++i) {
    const double t = 2 * kPi * i / 3600, d = std::hypot(u - a * std::cos(t), v - b * std::sin(t));
    if (d < best) best = d, bestT = t;
  }
  // Refine around the best sample.
  for (double step = 2 * kPi / 3600; step > 1e-10; step /= 2) {
    // Each halved step tries both neighbours of bestT and moves only to a closer one.
    for (const double t : {bestT - step, bestT + step}) {
      const double d = std::hypot(u - a * std::cos(t), v - b * std::sin(t));
      if (d < best) best = d, bestT = t;
    }
  }
  return best;
}

}  // namespace

std::vector<Expect> ParseExpected(std::istream& in) {
  std::vector<Expect> out;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    Expect e;
    s >> e.kind;
    // Blank lines are skipped. A kind that CheckImport does not know is kept but checks nothing.
    if (e.kind.empty()) continue;
    if (e.kind == "named" || e.kind == "text") {
      if (e.kind == "text")
        for (int i = 0; i < 3; ++i) {
          double d = 0;
          s >> d;
          e.v.push_back(d);
        }
      std::string rest;
      std::getline(s, rest);
      // Leading spaces are dropped, and the UTF-8 text is converted to CP932 to compare with the
      // text records.
      e.text = platform::Utf8ToCp932(rest.substr(rest.find_first_not_of(' ')));
    } else {
      // Reads numbers until the first field that is not one.
      for (double d; s >> d;) e.v.push_back(d);
    }
    out.push_back(e);
  }
  return out;
}

// Checks the drawing (table 0) and the outcome against the expectations:
// every line and arc once, nothing else outside curves; each curve's pieces
// join from one end to the other through its points.
void CheckImport(const std::vector<Expect>& expected, const ImportOutcome& outcome, const std::string& what,
                 bool dashedShown) {
  // On failure the ASSERT returns from CheckImport, and nothing else is checked.
  ASSERT_TRUE(outcome.ok) << what << ": " << outcome.message;
  std::vector<FigureRecord> plain;
  std::vector<int> plainLayer;
  std::vector<std::vector<FigureRecord>> curves;
  std::vector<int> curveNumbers;
  for (int layer = 0; layer < kLayerCount; ++layer) {
  const FigureTable* t = g_figureStore.Table(layer);
  for (int i = 0; t != nullptr && i < t->count(); ++i) {
    const FigureRecord& f = t->slot(i);
    // plainLayer is filled under the same condition as plain, so the two stay index-parallel.
    if (f.number == 0 && (f.kind == kKindLine || f.kind == kKindArc)) plainLayer.push_back(layer);
    if (f.kind != kKindLine && f.kind != kKindArc) continue;
    if (f.number == 0) {
      plain.push_back(f);
      continue;
    }
    // Numbered figures are grouped by number in first-seen order, with table order kept inside
    // each group. Points and other kinds are ignored.
    std::size_t k = 0;
    while (k < curveNumbers.size() && curveNumbers[k] != f.number) ++k;
    if (k == curveNumbers.size()) curveNumbers.push_back(f.number), curves.emplace_back();
    curves[k].push_back(f);
  }
  }
  // Each figure, curve and text can match at most one expectation, so duplicate expectation lines
  // need duplicate figures.
  std::vector<bool> used(plain.size(), false), curveUsed(curves.size(), false);
  std::vector<TextRecord> texts;
  for (int i = 0; i < TextRecordsInUse(); ++i) texts.push_back(g_textRecords[static_cast<std::size_t>(i)]);
  std::vector<bool> textUsed(texts.size(), false);
  std::size_t textsExpected = 0;
  // The index of the curve most recently matched, which the ellipse check uses.
  int lastCurve = -1;
  std::size_t plainExpected = 0;
  for (const Expect& e : expected) {
    std::ostringstream label;
    label << what << ": " << e.kind;
    for (double d : e.v) label << " " << d;
    if (e.kind == "named") {
      EXPECT_NE(outcome.message.find(e.text), std::string::npos) << label.str() << "\n" << outcome.message;
    } else if (e.kind == "text") {
      ++textsExpected;
      bool found = false;
      for (std::size_t i = 0; i < texts.size() && !found; ++i) {
        const TextRecord& r = texts[i];
        // A text matches the first unused record whose base point and angle are within 1e-4 and
        // whose text is equal.
        found = !textUsed[i] && std::fabs(r.baseX - e.v[0]) < 1e-4 && std::fabs(r.baseY - e.v[1]) < 1e-4 &&
                std::fabs(r.angle - e.v[2]) < 1e-4 && e.text == r.text;
        if (found) textUsed[i] = true;
      }
      EXPECT_TRUE(found) << label.str() << " " << e.text << " is not in the text list";
    } else if (e.kind == "dashed" && !dashedShown) {
      continue;
    } else if (e.kind == "line" || e.kind == "dashed" || e.kind == "arc") {
      ++plainExpected;
      bool found = false;
      for (std::size_t i = 0; i < plain.size() && !found; ++i) {
        const FigureRecord& f = plain[i];
        if (used[i]) continue;
        if (e.kind != "arc") {
          const Vec2 a{e.v[0], e.v[1]}, b{e.v[2], e.v[3]};
          // An optional fifth number requires the figure to be on that layer.
          if (e.v.size() > 4 && plainLayer[i] != static_cast<int>(e.v[4])) continue;
          found = f.kind == kKindLine && ((Near(f.start, a, 1e-6) && Near(f.end, b, 1e-6)) ||
                                          (Near(f.start, b, 1e-6) && Near(f.end, a, 1e-6)));
        } else {
          const Vec2 c{e.v[0], e.v[1]}, s{e.v[3], e.v[4]}, en{e.v[5], e.v[6]};
          // The centre and |radius| must match. The expected radius is positive.
          if (f.kind != kKindArc || !Near(f.centre, c, 1e-6) || std::fabs(std::fabs(f.radius) - e.v[2]) > 1e-6) continue;
          if (Near(s, en, 1e-9)) {
            found = Near(f.start, f.end, 1e-9);  // a full circle
          } else {
            // The ends are compared in counter-clockwise order. Comparing midpoints as well makes
            // the two spans agree, not only the ends.
            const Vec2 fs = f.radius > 0 ? f.start : f.end, fe = f.radius > 0 ? f.end : f.start;
            FigureRecord expect = f;
            expect.start = s, expect.end = en, expect.radius = e.v[2];
            found = Near(fs, s, 1e-6) && Near(fe, en, 1e-6) && Near(ArcMiddle(f), ArcMiddle(expect), 1e-6);
          }
        }
        if (found) used[i] = true;
      }
      EXPECT_TRUE(found) << label.str() << " is not in the drawing";
    } else if (e.kind == "curve") {
      bool found = false;
      for (std::size_t k = 0; k < curves.size() && !found; ++k) {
        if (curveUsed[k]) continue;
        std::vector<FigureRecord> pieces = curves[k];
        // The first and last point pairs come from the ends of e.v.
        const Vec2 first{e.v[0], e.v[1]}, last{e.v[e.v.size() - 2], e.v.back()};
        // Either way round.
        Vec2 from = pieces.front().start, to = pieces.back().end;
        const bool forward = Near(from, first, 1e-6) && Near(to, last, 1e-6);
        const bool backward = Near(from, last, 1e-6) && Near(to, first, 1e-6);
        if (!forward && !backward) continue;
        bool joined = true;
        for (std::size_t i = 1; i < pieces.size(); ++i) joined = joined && Near(pieces[i - 1].end, pieces[i].start, 1e-6);
        bool through = true;
        // Each interior point must be the start of some piece. For example, "curve 0 0 5 5 10 0"
        // checks only (5, 5).
        for (std::size_t p = 2; p + 2 < e.v.size(); p += 2) {
          bool on = false;
          for (const FigureRecord& f : pieces) on = on || Near(f.start, {e.v[p], e.v[p + 1]}, 1e-6);
          through = through && on;
        }
        found = joined && through;
        if (found) curveUsed[k] = true, lastCurve = static_cast<int>(k);
      }
      std::ostringstream seen;
      for (const auto& c : curves) {
        seen << "\n  curve:";
        for (const FigureRecord& f : c) seen << " (" << f.start.x << "," << f.start.y << ")-(" << f.end.x << "," << f.end.y << ")";
      }
      EXPECT_TRUE(found) << label.str() << " is not one curve of the drawing; its curves:" << seen.str();
    } else if (e.kind == "ellipse") {
      // An ellipse line must follow a matched curve, and it checks that curve.
      ASSERT_GE(lastCurve, 0) << label.str();
      double worst = 0;
      // Samples 17 points per piece and keeps the greatest distance from the ellipse.
      for (const FigureRecord& f : curves[static_cast<std::size_t>(lastCurve)])
        for (Vec2 p : Samples(f, 16)) worst = std::max(worst, DistanceToEllipse(p, {e.v[0], e.v[1]}, e.v[2], e.v[3], e.v[4]));
      EXPECT_LE(worst, 0.01) << label.str();
    }
  }
  // Since each expectation matches at most one figure, any unmatched plain figure makes these
  // counts differ.
  EXPECT_EQ(plain.size(), plainExpected) << what << ": lines and arcs beyond the expected ones";
  EXPECT_EQ(texts.size(), textsExpected) << what << ": texts beyond the expected ones";
  for (std::size_t k = 0; k < curves.size(); ++k) EXPECT_TRUE(curveUsed[k]) << what << ": an unexpected curve";
}


}  // namespace dorn::test
