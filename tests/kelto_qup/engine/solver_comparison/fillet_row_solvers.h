#pragma once
// The rows of a fillet between the floor z = 0 and the 45 degree slope
// z = y (R5, the guide along y = 0 from x 0 to a given length), set up by
// the engine up to the row search, and the row's two contacts found either
// by the engine's own row search or by GSL's hybrid root finder from the
// same first contact, its residuals stepped through the same element
// stepper.
#include <array>

#include "kelto_qup/engine/recording_host.h"
#include "kelto_qup/engine/run_context.h"

namespace qup::testing {

// The contacts of one row: on the first surface and on the second (world
// X, Y, Z).
struct RowContacts {
  std::array<double, 3> first{}, second{};
};

class FilletRowJob {
 public:
  // The job over a guide of `length` mm, rows `step` apart.
  FilletRowJob(double length, double step);

  ~FilletRowJob();
  FilletRowJob(const FilletRowJob&) = delete;
  FilletRowJob& operator=(const FilletRowJob&) = delete;

  // Rows along the guide, the first at its start and the last at its end.
  int Rows() const;
  // Sets up row `row` as the engine does for its row search (the guide
  // walk, the radius, the point where the surfaces meet and the row's
  // frame) and keeps the run as it then stands; false when the position
  // gives none.
  bool PrepareRow(int row);
  // Puts the run back as PrepareRow left it.
  void StartRow();
  // The engine's row search; false when it found no row.
  bool EngineRow(RowContacts& out);
  // GSL's hybrid method on the same row to the same tolerance; false when
  // it did not converge.
  bool GslRow(RowContacts& out);

  double Radius() const { return radius_; }

  // The tolerance both solvers stop at (mm): the row search's own.
  static constexpr double kTolerance = 0.0005;

 private:
  RecordingHost host_;
  RunContext run_;
  double length_, step_;
  double radius_ = 5.0;
  // The run as PrepareRow left it.
  EngineState engine_;
  RegisterState registers_;
  // GSL's solver, made once for every row.
  struct Gsl;
  Gsl* gsl_ = nullptr;
};

}  // namespace qup::testing
