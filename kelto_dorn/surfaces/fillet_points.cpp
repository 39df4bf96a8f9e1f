// The R values and R points of the fillet kinds, and the length along the
// guide line up to each R point. A fillet keeps 16 R points: x[0..15],
// y[0..15] the points, x[16..31] their radii, y[16..31] the lengths.
#include <array>
#include <cmath>
#include <cstdio>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/surfaces/surface_flow_steps.h"
#include "kelto_dorn/surfaces/surface_state.h"

namespace dorn {

namespace {

using namespace surface_flow;

constexpr int kRPoints = 16;
constexpr int kRadiusBase = 16;  // x[16 + i] radius, y[16 + i] length of R point i
constexpr int kRepickRadius = 200;
constexpr int kRepickRPoint = 300;
// Option bits of the fillets.
constexpr std::int32_t kClosedGuide = 0x400;
// The first and the last R point closer than this lie on a closed guide (mm).
constexpr double kClosedGuideDistance = 1.0;
// The distance's square root is taken only above this square (mm²).
constexpr double kSquareRootFrom = 0.001;

SurfaceDefinition& S() { return g_curSurface; }

}  // namespace

int InputFilletRPoints() {
  for (;;) {
    const int n = g_surfaceSection;
    switch (Step()) {
      case 2: {
        if (TookCurve()) S().baseLine1 = TakenKey();
        Input() = {};
        if (Repicking() && g_surfaceRepick != kRepickRadius) return 1;
        // The table holds 16 R points: the series stops there.
        if (n < 0 || n >= kRPoints) return 1;
        char label[64];
        std::snprintf(label, sizeof label, "［Ｒ_%02d］＝ ", n + 1);
        double radius = 0.0;
        const int r = AskValue({"\t [ FILLET曲面 ] : フィレットＲを入力して下さい ......", label, "", {}, {}}, radius);
        if (r == kPromptCancel) return 1;
        if (r != kPromptAnswered) return 0;
        HandOnValue(radius);
        SetStep(3);
        break;
      }
      case 3: {
        if (n < 0 || n >= kRPoints) return 1;
        if (TookValue()) S().x[kRadiusBase + n] = Input().value;
        Input() = {};
        if (Repicking() && g_surfaceRepick != kRepickRPoint) return 1;
        char labelX[64], labelY[64];
        std::snprintf(labelX, sizeof labelX, "［PＸ_%02d］＝ ", n + 1);
        std::snprintf(labelY, sizeof labelY, "［PＹ_%02d］＝ ", n + 1);
        Vec2 point{S().x[n], S().y[n]};
        const int r =
            AskPoint({"\t [ FILLET曲面 ] : 誘導線上のＲポイントを入力して下さい ", labelX, labelY, {}, {}}, point);
        if (r == kPromptCancel) return 1;
        if (r != kPromptAnswered) return 0;
        HandOnPoint(point);
        SetStep(4);
        break;
      }
      case 4: {
        if (n < 0 || n >= kRPoints) return 1;
        if (TookPoint()) {
          S().x[n] = Input().point.x;
          S().y[n] = Input().point.y;
        }
        Input() = {};
        if (Repicking()) return 1;
        g_surfaceSection = n + 1;
        SetStep(2);
        if (n + 1 >= kRPoints) return 1;
        break;
      }
      default:
        return 1;
    }
  }
}

void ComputeFilletRPoints() {
  SurfaceDefinition& s = S();
  const int curve = FindCurveByKey(s.baseLine1);
  if (curve == kNone) return;
  int count = 0;
  while (count < kRPoints && s.x[kRadiusBase + count] != 0.0) ++count;
  if (count == 0) return;
  std::array<Vec2, kRPoints> points{};
  std::array<double, kRPoints> lengths{};
  for (int i = 0; i < count; ++i) points[static_cast<std::size_t>(i)] = {s.x[i], s.y[i]};
  if (g_surfaceFlow.curveLengths) {
    g_surfaceFlow.curveLengths(curve, std::span<const Vec2>(points.data(), static_cast<std::size_t>(count)),
                               std::span<double>(lengths.data(), static_cast<std::size_t>(count)));
  }
  for (int i = 0; i < count; ++i) s.y[kRadiusBase + i] = lengths[static_cast<std::size_t>(i)];
  const double dx = s.x[0] - s.x[count - 1];
  const double dy = s.y[0] - s.y[count - 1];
  double distance = dx * dx + dy * dy;
  if (distance > kSquareRootFrom) distance = std::sqrt(distance);
  // The bit follows the points: an edit that moved them apart clears it.
  if (distance < kClosedGuideDistance) {
    s.option |= kClosedGuide;
  } else {
    s.option &= ~kClosedGuide;
  }
}

}  // namespace dorn
