#include "tests/kelto_qup/engine/solver_comparison/fillet_row_solvers.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_multiroots.h>
#include <gsl/gsl_vector.h>

#include <cmath>
#include <utility>

#include "kelto_qup/engine/fillet_runs.h"
#include "tests/kelto_qup/engine/fillet_surfaces.h"

namespace qup::testing {

namespace {

// At most this many rounds of GSL's method per row (the engine's row search
// stops after 128 iterations of its own).
constexpr int kGslRounds = 128;

}  // namespace

struct FilletRowJob::Gsl {
  gsl_multiroot_fsolver* solver = nullptr;
  gsl_vector* start = nullptr;
};

FilletRowJob::FilletRowJob(double length, double step) : run_(host_), length_(length), step_(step) {
  ElementBuilder table;
  table.Line(0.0, 0.0, 1.0, 0.0);  // the stream's first record
  const int floor = SweptPlane(table, 0.0, 0.0);
  const int slope = SweptPlane(table, 1.0, 0.0);
  const int start = table.Point(0.0, 0.0);
  table.Line(0.0, 0.0, length, 0.0);
  NcElement guide{};
  guide.code = 0x3900;
  guide.flags = 0x80 | 2;  // a constant radius in d0; the guide a line
  guide.d0 = radius_;
  guide.d2 = RangeOf(start, start + 1);
  guide.d5 = RangeOf(floor, slope);
  const int index = table.Add(guide);
  run_.elements.Grow(static_cast<int>(table.records.size()) + 8);
  for (std::size_t i = 0; i < table.records.size(); ++i) run_.elements[static_cast<int>(i)] = table.records[i];
  run_.elements.ElementCount = static_cast<int>(table.records.size());
  run_.core.GuideCommandIndex = index;
  run_.FilletStep = step;
  StartFilletSurfaces(run_);
  // A failed row is an answer here, not an abort.
  gsl_set_error_handler_off();
  gsl_ = new Gsl;
  gsl_->solver = gsl_multiroot_fsolver_alloc(gsl_multiroot_fsolver_hybrids, 2);
  gsl_->start = gsl_vector_alloc(2);
}

FilletRowJob::~FilletRowJob() {
  gsl_vector_free(gsl_->start);
  gsl_multiroot_fsolver_free(gsl_->solver);
  delete gsl_;
}

int FilletRowJob::Rows() const { return static_cast<int>(std::lround(length_ / step_)) + 1; }

bool FilletRowJob::PrepareRow(int row) {
  if (run_.MatchFilletRowAt(std::fmin(row * step_, length_)) != 1) return false;
  engine_ = run_.engine;
  registers_ = run_.registers;
  return true;
}

void FilletRowJob::StartRow() {
  run_.engine = engine_;
  run_.registers = registers_;
}

bool FilletRowJob::EngineRow(RowContacts& out) {
  if (run_.StepFilletRow() != 1) return false;
  const auto& f = run_.fillet;
  out.first = f.ContactB;
  out.second = f.ContactA;
  return true;
}

namespace {

// The row's cross-section plane: its origin and its across and up axes.
struct RowPlane {
  RunContext* run;
  int first, second;
  double radius;
  std::array<double, 3> origin, across, up;
};

// The contact on `surface` at `u` across the row: the world point, its
// (u, v) in the plane and the normal's (u, v) components. The row axis of
// this job lies level, so the plane stands upright and a plan point at u
// is the surface's point in it.
bool ContactAt(const RowPlane& p, int surface, double u, std::array<double, 3>& world, double& cu, double& cv,
               double& nu, double& nv) {
  const double x = p.origin[0] + u * p.across[0], y = p.origin[1] + u * p.across[1];
  double z = 0.0;
  if (!p.run->StepSurfaceHeight(surface, x, y, z)) return false;
  world = {x, y, z};
  const std::array<double, 3> d{x - p.origin[0], y - p.origin[1], z - p.origin[2]};
  const std::array<double, 3>& n = p.run->core.ToolNormal;
  auto dot = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  };
  cu = dot(d, p.across);
  cv = dot(d, p.up);
  nu = dot(n, p.across);
  nv = dot(n, p.up);
  return true;
}

// The difference of the two centres the contacts at (u1, u2) give: 0 where
// one circle of the radius touches both surfaces.
int CentreGap(const gsl_vector* at, void* data, gsl_vector* gap) {
  const RowPlane& p = *static_cast<const RowPlane*>(data);
  std::array<double, 3> w{};
  double u1, v1, nu1, nv1, u2, v2, nu2, nv2;
  if (!ContactAt(p, p.first, gsl_vector_get(at, 0), w, u1, v1, nu1, nv1) ||
      !ContactAt(p, p.second, gsl_vector_get(at, 1), w, u2, v2, nu2, nv2))
    return GSL_EDOM;
  gsl_vector_set(gap, 0, (u1 + p.radius * nu1) - (u2 + p.radius * nu2));
  gsl_vector_set(gap, 1, (v1 + p.radius * nv1) - (v2 + p.radius * nv2));
  return GSL_SUCCESS;
}

}  // namespace

bool FilletRowJob::GslRow(RowContacts& out) {
  RunContext& run = run_;
  const double a = run.FilletAdvance, b = run.FilletAdvance2;
  const double c = run.FilletPlanCos, s = run.FilletPlanSin;
  if (std::fabs(b) > 1e-9) return false;  // a tilted row: not this job's
  RowPlane plane{&run,
                 run.fillet.FilletFirstSurface,
                 run.fillet.FilletSecondSurface,
                 run.FilletRadius,
                 {run.FilletOriginX, run.FilletOriginY, run.FilletOriginZ},
                 {-s, c, 0.0},
                 {-b * c, -b * s, a}};
  gsl_multiroot_function f{&CentreGap, 2, &plane};
  // Both contacts start at the first contact the engine's search starts from.
  const double u0 = run.core.FilletFrameB.d4;
  gsl_vector_set(gsl_->start, 0, u0);
  gsl_vector_set(gsl_->start, 1, u0);
  if (gsl_multiroot_fsolver_set(gsl_->solver, &f, gsl_->start) != GSL_SUCCESS) return false;
  int status = GSL_CONTINUE;
  for (int round = 0; round < kGslRounds && status == GSL_CONTINUE; ++round) {
    if (gsl_multiroot_fsolver_iterate(gsl_->solver) != GSL_SUCCESS) return false;
    status = gsl_multiroot_test_residual(gsl_->solver->f, kTolerance);
  }
  if (status != GSL_SUCCESS) return false;
  double cu, cv, nu, nv;
  const gsl_vector* x = gsl_->solver->x;
  if (!ContactAt(plane, plane.first, gsl_vector_get(x, 0), out.first, cu, cv, nu, nv) ||
      !ContactAt(plane, plane.second, gsl_vector_get(x, 1), out.second, cu, cv, nu, nv))
    return false;
  // As the engine gives them: first the contact on the surface that was
  // first before any row exchanged the two.
  if (run.fillet.FilletSurfacesSwapped == 1) std::swap(out.first, out.second);
  return true;
}

}  // namespace qup::testing
