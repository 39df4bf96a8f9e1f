// The section cut from the hand-over to the NC program: a "CALL_ON" range
// before a set-up contour, machined by the overrun command after it.
#include "tests/kelto_qup/ncout/nc_run_fixture.h"

namespace ncrun {
namespace {

class SectionCutJobTest : public NcRunTest {
 protected:
  // A 100 x 60 rectangle drawn counter-clockwise from (0, 0) after its SET
  // TO figure (a line up from (setToX, -20)), cut outside (offset 5) at Z
  // -5: a "CALL_ON" stepping 0 to 100 by 25 before a set-up contour over a
  // figure group of it (or over its figures directly), then the overrun
  // command with the pitch feed.
  // How the set-up contour is called: stepped (0 to 100 by 25), not at
  // all, or in a call of one pass.
  enum class Call { kStepped, kNone, kOnePass };
  static HandoverBuilder Job(double setToX, bool overGroup, Call called = Call::kStepped) {
    HandoverBuilder job;
    job.Begin();
    job.Line(100, setToX, -20, setToX, 0);
    job.Line(100, 0, 0, 100, 0);
    job.Line(100, 100, 0, 100, 60);
    job.Line(100, 100, 60, 0, 60);
    job.Line(100, 0, 60, 0, 0);
    handover::NcElement& group = job.Add(110, 0x3100);
    group.d1 = -5.0;
    group.d4 = testsupport::RangeRef(100, 100);
    group.d5 = -5.0;
    group.d7 = 300.0;
    job.BeginProcess(400, 1, -30.0, -30.0, 50.0, 1000.0, 10.0);
    testsupport::CallSpec call;
    call.kind = 0x110;
    call.start = 0.0;
    call.step = called == Call::kOnePass ? 0.0 : 25.0;
    call.end = 100.0;
    if (called != Call::kNone) testsupport::AddCallOn(job, 401, call);
    handover::NcElement& cutIn = job.Add(401, 0x7300);
    cutIn.flags = 0x60 | 0x100;
    cutIn.d2 = setToX;
    cutIn.d3 = -20.0;
    cutIn.d5 = -5.0;
    job.Add(401, 0x6200).d4 = 10.0;
    handover::NcElement& setup = job.Add(401, 0x7140);
    setup.flags = 0x9000 | 0x300;
    setup.d1 = -5.0;
    setup.d3 = 5.0;
    setup.d4 = overGroup ? testsupport::RangeRef(110, 110) : testsupport::RangeRef(100, 100);
    setup.d5 = 0.0;
    setup.d7 = 300.0;
    handover::NcElement& overrun = job.Add(401, 0x7400);
    overrun.flags = 0x60 | 0x9000;
    overrun.d2 = setToX;
    overrun.d3 = -20.0;
    overrun.d7 = 150.0;
    job.Add(401, 0x6300).d4 = 10.0;
    job.ProcessEnd(500);
    job.End();
    return job;
  }
};

// A SET TO figure that meets no element of the contour: the set-up stops
// the run with its error before any cut, instead of stepping from a point
// off the contour; a set-up contour over its figures directly is set up as
// one over a figure group, never cut as one element of a finished program.
TEST_F(SectionCutJobTest, ASetToFigureThatMissesTheContourStopsTheRun) {
  for (const bool overGroup : {true, false}) {
    SCOPED_TRACE(overGroup ? "over a figure group" : "over its figures");
    Reset();
    HandoverBuilder job = Job(-20.0, overGroup);
    Run(job);
    ASSERT_FALSE(host.errorBoxes.empty()) << NcText();
    EXPECT_NE(host.errorBoxes.back().find("ERROR.2016"), std::string::npos) << host.errorBoxes.back();
    EXPECT_EQ(NcText().find("G01"), std::string::npos) << NcText();
  }
}

// The sections are the steps of the call the set-up contour runs in.
// Without a stepping call there is no range to step (the first element of
// the job would be stepped as one): the run stops with the call's error
// before the tool moves, and the program says it is unfinished.
TEST_F(SectionCutJobTest, ASetupContourOutsideASteppingCallIsRefused) {
  for (const Call called : {Call::kNone, Call::kOnePass}) {
    SCOPED_TRACE(called == Call::kNone ? "no call" : "a call of one pass");
    Reset();
    HandoverBuilder job = Job(50.0, true, called);
    EXPECT_EQ(Run(job), qup::kStopRun);
    ASSERT_EQ(host.errorBoxes.size(), 1u) << NcText();
    EXPECT_NE(host.errorBoxes[0].find("ERROR.2006"), std::string::npos) << host.errorBoxes[0];
    EXPECT_EQ(NcText().find("G01"), std::string::npos) << NcText();
    EXPECT_EQ(run->job.RunIncomplete, 1);
  }
}

}  // namespace
}  // namespace ncrun
