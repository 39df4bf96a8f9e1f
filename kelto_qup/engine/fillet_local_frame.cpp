// The fillet's local frame: a row is computed in the cross-section plane
// w = 0 of a frame whose origin and axes the matching of the two surfaces
// sets up. With a = FilletAdvance, b = FilletAdvance2 and the plan direction
// (c, s) = (FilletPlanCos, FilletPlanSin):
//   across U = (-s, c, 0), up V = (-b c, -b s, a), along the row W = (a c, a s, b).
// The frame lives in the first row buffer (save slot 224), so loading R0
// from it puts the origin into R0's point.
#include "kelto_qup/engine/run_context.h"

namespace qup {

namespace {

struct LocalAxes {
  Vec3 u, v, w;
};

LocalAxes AxesOf(double planCos, double planSin, double a, double b) {
  return {{-planSin, planCos, 0.0}, {-b * planCos, -b * planSin, a}, {a * planCos, a * planSin, b}};
}

double Dot(const Vec3& p, const Vec3& q) { return p[0] * q[0] + p[1] * q[1] + p[2] * q[2]; }

}  // namespace

// The working normal becomes its local components (w, u, v) in (NX, NY, NZ).
void RunContext::NormalToLocal() {
  const LocalAxes axes = AxesOf(FilletPlanCos, FilletPlanSin, FilletAdvance, FilletAdvance2);
  const Vec3 n = core.ToolNormal;
  core.ToolNormal = {Dot(axes.w, n), Dot(axes.u, n), Dot(axes.v, n)};
}

// A normal of the cross-section plane, u in NX and v in NY, into part
// coordinates. Deliberately not the inverse of NormalToLocal: the row points
// hand their in-plane normal over in this form.
void RunContext::NormalToWorld() {
  const LocalAxes axes = AxesOf(FilletPlanCos, FilletPlanSin, FilletAdvance, FilletAdvance2);
  const double nu = core.ToolNormal[0];
  const double nv = core.ToolNormal[1];
  for (int k = 0; k < 3; ++k) core.ToolNormal[k] = nu * axes.u[k] + nv * axes.v[k];
}

// The current frame's point (d4 = u, d5 = v) into part coordinates: X and Y
// into d4 and d5, Z into d7.
void RunContext::PointToWorld() {
  const LocalAxes axes = AxesOf(FilletPlanCos, FilletPlanSin, FilletAdvance, FilletAdvance2);
  NcElement& frame = CurrentFrameRecord();
  const double u = frame.d4;
  const double v = frame.d5;
  frame.d4 = FilletOriginX + u * axes.u[0] + v * axes.v[0];
  frame.d5 = FilletOriginY + u * axes.u[1] + v * axes.v[1];
  frame.d7 = FilletOriginZ + u * axes.u[2] + v * axes.v[2];
}

// The point (R0's d4, R0's d5, stored height) into local coordinates:
// R0's d4 := w, R0's d5 := u, stored height := v.
void RunContext::PointToLocal() {
  const LocalAxes axes = AxesOf(FilletPlanCos, FilletPlanSin, FilletAdvance, FilletAdvance2);
  double& height = engine.contour.StoredHeight;
  const Vec3 d{R0.d4 - FilletOriginX, R0.d5 - FilletOriginY, height - FilletOriginZ};
  const double w = Dot(axes.w, d);
  R0.d4 = w;
  R0.d5 = Dot(axes.u, d);
  height = Dot(axes.v, d);
  fillet.FilletPlaneOffset = w;
}

}  // namespace qup
