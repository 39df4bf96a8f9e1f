/*
 * Helpers for the contour tests that build drawn contours and check a program's moves against
 * them: Polyline chains points into lines, Reversed flips the direction of travel, and CheckWalls
 * hands a drawn contour to the shared contour check.
 */
#include "tests/kelto_dorn/camdata/contour_job_fixture.h"

namespace dorn::test {

DrawnContour Polyline(const std::vector<std::array<double, 2>>& points) {
  DrawnContour contour;
  // Only consecutive points are joined, with no closing side, so a closed polygon repeats its
  // first point last; fewer than two points give an empty contour.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    contour.push_back(Line(points[i][0], points[i][1], points[i + 1][0], points[i + 1][1]));
  }
  return contour;
}

DrawnContour Reversed(const DrawnContour& contour) {
  DrawnContour back;
  // Swapping the ends and negating the radius keeps each arc on its circle about the same centre
  // while it turns the other way.
  for (auto it = contour.rbegin(); it != contour.rend(); ++it) back.push_back({it->to, it->from, -it->radius, it->centre});
  return back;
}

testsupport::ContourCheckResult CheckWalls(const testsupport::MotionCheck& check, const DrawnContour& drawn,
                                          double radius, bool right,
                                          const std::vector<double>& depths) {
  testsupport::ContourCut cut;
  for (const DrawnPiece& p : drawn) {
    // The radius comes before the centre here, and a radius of zero stays a line.
    cut.contour.push_back({p.from[0], p.from[1], p.to[0], p.to[1], p.radius, p.centre[0], p.centre[1]});
  }
  cut.toolRadius = radius;
  cut.side = right ? testsupport::CutSide::kRight : testsupport::CutSide::kLeft;
  cut.depths = depths;
  return testsupport::CheckContourCut(cut, check.moves);
}

}  // namespace dorn::test
