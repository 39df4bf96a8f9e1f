// The fillet searches' step controller (see fillet_step_control.h).
#include "kelto_qup/engine/fillet_step_control.h"

#include <cmath>

namespace qup {

namespace {

// Below this size a step or a last step counts as none (mm).
constexpr double kTinyStep = 0.00001;
// A step at or below this size is no step: the proposal is taken whole.
constexpr double kNoStep = 1e-7;
// The fallback steps where a halved step would be too small (mm).
constexpr double kForwardFallback = 0.05;
constexpr double kHeldFallback = 0.15;
constexpr double kBackFallback = 0.025;

}  // namespace

double AdjustFilletStep(double p, handover::NcElement& controller) {
  const double entryLast = controller.d2;
  double& s = controller.d2;
  double& restarts = controller.d3;
  double o = 0.0;
  if (s == 0.0) {
    o = p;
    s = p;
  } else if (p >= 0.0 && s > 0.0) {
    if (p > s) {
      o = s >= kTinyStep ? s / 2.0 : kForwardFallback;
    } else {
      o = p >= kTinyStep ? p / 2.0 : kHeldFallback;
    }
    s = o;
  } else if (p < 0.0 && s < 0.0) {
    if (p > s) {
      o = p >= -kTinyStep ? p / 2.0 : -kForwardFallback;
    } else {
      o = s >= -kTinyStep ? s / 2.0 : -kForwardFallback;
    }
    s = o;
  } else if (std::fabs(p) <= std::fabs(s)) {
    // The sign turned within the last step: half the way back.
    if (std::fabs(p) >= kTinyStep) {
      o = p / 2.0;
    } else {
      o = p >= 0.0 ? kForwardFallback : -kBackFallback;
    }
    s = o;
  } else if (std::fabs(s) >= kTinyStep) {
    // The sign turned beyond the last step: back by half of it.
    o = -s / 2.0;
    s = s / 2.0;
  } else {
    // Beyond a last step too small to halve: restart with a small step,
    // and after two restarts follow the proposal by half.
    restarts += 1.0;
    if (restarts <= 2.0) {
      o = std::copysign(kBackFallback, -s);
      s = std::copysign(kBackFallback, s);
    } else {
      o = -p / 2.0;
      s = p / 2.0;
    }
  }
  if (std::fabs(o) <= kNoStep) {
    s = 0.0;
    return p + entryLast;
  }
  return o;
}

}  // namespace qup
