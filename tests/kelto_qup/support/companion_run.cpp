/*
 * Copies the handed-over drawing header into the run's job, forces data-creation start mode with
 * output, loads the job, then initialises and starts NC creation.
 */
#include "tests/kelto_qup/support/companion_run.h"

namespace testsupport {

int RunNcCreationOverHandover(qup::RunContext& run, const handover::DrawingHeader& header) {
  constexpr int kDataCreation = 4;
  constexpr int kWithOutput = 6;
  // The whole header is copied first, so the mode fields set below overwrite its values rather
  // than being overwritten by them.
  run.job.Header = header;
  run.job.Header.startMode = kDataCreation;
  run.job.Header.subMode = kWithOutput;
  run.job.Modes.StartMode = kDataCreation;
  const int loaded = run.LoadJob();
  if (loaded != 0) return loaded;
  run.InitNcJob();
  return run.StartNcCreation();
}

}  // namespace testsupport
