/*
 * Builds the cone-and-plane hand-over in one HandoverBuilder and writes it, then writes the model
 * steps that name its two surface groups. The function's result comes only from writing the step
 * file.
 */
#include "tests/end_to_end/model_job.h"

#include "tests/kelto_qup/support/handover_builder.h"

namespace e2e {

bool WriteConeAndPlaneModel(const std::filesystem::path& programFolder, int windowKind) {
  testsupport::HandoverBuilder job;
  job.header.startMode = 40;
  job.header.subMode = 0;
  job.Begin();
  job.Line(600, 10.0, 0.0, 20.0, 10.0);
  handover::NcElement& cone = job.Add(700, 0x3500);
  cone.d1 = testsupport::RangeRef(600, 600);
  job.Line(601, -30.0, 0.0, 30.0, 0.0);
  job.Line(602, -30.0, 4.0, 30.0, 4.0);
  handover::NcElement& plane = job.Add(701, 0x3300);
  plane.d4 = testsupport::RangeRef(601, 601);
  plane.d1 = testsupport::RangeRef(602, 602);
  job.End();
  job.Write(programFolder);
  handover::QupSettings steps;
  steps.windowKind = windowKind;
  // Rows name groups 700 and 701 by the numbers given to Add, so renumbering a group means
  // changing its row too.
  steps.rows[0] = {700, 3, 1, kConeColour, 0};
  steps.rows[1] = {701, 3, 1, kPlaneColour, 0};
  return handover::WriteModelSteps(programFolder / handover::kModelStepFileName, steps).ok();
}

}  // namespace e2e
