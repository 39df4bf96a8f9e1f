// The engine's fillet row search and GSL's hybrid root finder, started from
// the same first contact of each row and stepping the same surfaces, land
// on the same two contacts, and both on the circle of the radius touching
// the floor and the 45 degree slope (the planes' own geometry).
#include <gtest/gtest.h>

#include <cmath>

#include "tests/kelto_qup/engine/solver_comparison/fillet_row_solvers.h"

namespace qup::testing {
namespace {

TEST(FilletRowSolvers, TheRowSearchAndGslFindTheSameContactsOnTheCircle) {
  FilletRowJob job(100.0, 12.5);
  const double r = job.Radius();
  // The circle of radius r touching both planes from above, in the plane x.
  const double cy = r * (1.0 - std::sqrt(2.0)), cz = r;
  const double floorY = cy, slopeY = cy + r / std::sqrt(2.0), slopeZ = r - r / std::sqrt(2.0);
  // Each solver stops within 0.0005 of touching; a contact slides along
  // its plane by up to a few times that.
  constexpr double kSame = 0.005;
  for (int row = 0; row < job.Rows(); ++row) {
    SCOPED_TRACE(row);
    ASSERT_TRUE(job.PrepareRow(row));
    const double x = 12.5 * row;
    RowContacts engine, gsl;
    job.StartRow();
    ASSERT_TRUE(job.EngineRow(engine));
    job.StartRow();
    ASSERT_TRUE(job.GslRow(gsl));
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(engine.first[k], gsl.first[k], kSame) << k;
      EXPECT_NEAR(engine.second[k], gsl.second[k], kSame) << k;
    }
    for (const RowContacts* c : {&engine, &gsl}) {
      EXPECT_NEAR(c->first[0], x, 1e-6);
      EXPECT_NEAR(c->first[1], floorY, kSame);
      EXPECT_NEAR(c->first[2], 0.0, kSame);
      EXPECT_NEAR(c->second[0], x, 1e-6);
      EXPECT_NEAR(c->second[1], slopeY, kSame);
      EXPECT_NEAR(c->second[2], slopeZ, kSame);
      EXPECT_NEAR(std::hypot(c->second[1] - cy, c->second[2] - cz), r, kSame);
    }
  }
}

}  // namespace
}  // namespace qup::testing
