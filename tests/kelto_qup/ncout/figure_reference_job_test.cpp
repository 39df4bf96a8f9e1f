// A figure reference in a contour job: the run shows the figure between its
// markers and writes the same NC program as without it.
#include <cstring>

#include "tests/kelto_qup/ncout/nc_run_fixture.h"

namespace ncrun {
namespace {

class FigureReferenceJobTest : public NcRunTest {
 protected:
  // The square contour job of the contour tests, with or without a
  // reference to its figure (at Z -3) just before the contour.
  static HandoverBuilder Job(bool withFigure) {
    HandoverBuilder job;
    job.Begin();
    job.Line(100, 50, 0, 100, 0);
    job.Line(100, 100, 0, 100, 100);
    job.Line(100, 100, 100, 0, 100);
    job.Line(100, 0, 100, 0, 0);
    job.Line(100, 0, 0, 50, 0);
    job.BeginProcess(400, 1, 0.0, 0.0, 50.0, 1000.0, 10.0);
    if (withFigure) {
      handover::NcElement& figure = job.Add(401, 0xFA00);
      figure.d4 = testsupport::RangeRef(100, 100);
      figure.d5 = -3.0;
      figure.d6 = -3.0;
    }
    testsupport::ContourOptions options;
    options.offset = -5.0;
    options.toX = 50.0;
    options.toY = -20.0;
    testsupport::AddContour(job, 402, options);
    job.ProcessEnd(500);
    job.End();
    return job;
  }
};

TEST_F(FigureReferenceJobTest, TheFigureIsShownAndTheProgramIsUnchanged) {
  HandoverBuilder plain = Job(false);
  ASSERT_EQ(Run(plain), 0) << (host.errorBoxes.empty() ? "" : host.errorBoxes.back());
  const std::string expected = NcText();
  ASSERT_FALSE(expected.empty());

  Reset();
  HandoverBuilder withFigure = Job(true);
  ASSERT_EQ(Run(withFigure), 0) << (host.errorBoxes.empty() ? "" : host.errorBoxes.back());
  EXPECT_EQ(NcText(), expected);

  // The figure: the square at Z -3 between the markers, before the contour.
  std::vector<handover::CDisplayRecord> records;
  for (const auto& words : host.displayRecords) {
    handover::CDisplayRecord r;
    std::memcpy(static_cast<void*>(&r), words.data(), sizeof r);
    records.push_back(r);
  }
  const auto open = std::find_if(records.begin(), records.end(), [](const handover::CDisplayRecord& r) {
    return r.kind == handover::display_marker::kFigureOpen;
  });
  const auto close = std::find_if(open, records.end(), [](const handover::CDisplayRecord& r) {
    return r.kind == handover::display_marker::kFigureClose;
  });
  ASSERT_NE(open, records.end());
  ASSERT_NE(close, records.end());
  int lines = 0;
  for (auto r = open + 1; r != close; ++r) {
    EXPECT_EQ(r->z, -3.0f);
    lines += r->kind == 1;
  }
  EXPECT_EQ(lines, 5);
}

}  // namespace
}  // namespace ncrun
