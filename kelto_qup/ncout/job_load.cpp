// The job load: the element stream and the code lines of the hand-over into
// the element table and the code-line table, the engine defaults, the two
// pre-passes (element_prepass.cpp), the post selection (post_selection.cpp)
// and the scan that sets the job-level switches. Runs once per program start,
// before the start mode is dispatched.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <unordered_set>

#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace qup {

namespace {

// Start modes that only show what an earlier run left: they read no job files.
bool IsDisplayOnlyMode(int startMode) { return startMode == 53 || startMode == 54; }

// The table's size at start-up, and the free slots kept ahead of the last
// record so that the contour routines can append their working elements.
constexpr int kInitialCapacity = 3800;
constexpr int kHeadroom = 300;
constexpr int kGrowthStep = 1000;

// Job errors of what a job asks for that the run cannot cut (the box shows
// 1000 more).
constexpr int kJobErrorFourAxisWire = 12;
constexpr int kJobErrorFilletForm = 13;
constexpr int kJobErrorSweepSections = 14;

bool AllFinite(const NcElement& e) {
  for (double v : e.DoubleValues()) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

}  // namespace

int RunContext::ReportJobError(int code, std::string_view utf8Fault) {
  const char* message = nullptr;
  switch (code) {
    case 1:
      message = "ポスト設定ができていません";
      break;
    case 2:
      message = "ＮＣコードファイルが見つかりません";
      break;
    case 11:
      message = "曲線が見つかりません....";
      break;
    case kJobErrorFourAxisWire:
      message = "４軸ワイヤー加工はＮＣデータを作成できません";
      break;
    case kJobErrorFilletForm:
      message = "フィレット曲面の形状指定が不正です";
      break;
    case kJobErrorSweepSections:
      message = "曲面の断面の指定が不正です";
      break;
    case 31:
      message = "> ERROR [POST_FILE id. ] ...";
      break;
    default:
      break;
  }
  // The heading, a line break and six blanks; the message replaces the tail
  // from the 23rd character on, so three blanks stay before it.
  char heading[40];
  std::snprintf(heading, sizeof heading, ">>> ERROR.%04d <<<\n      ", code + 1000);
  std::string text = heading;
  if (!utf8Fault.empty()) {
    text.resize(22);
    text += platform::Utf8ToCp932(utf8Fault);
  } else if (message != nullptr) {
    text.resize(22);
    text += platform::Sjis(message);
  }
  job.LoadFailed = 1;
  // Display-only start modes read no job files and want no box.
  if (AbortFlag == 0 && !IsDisplayOnlyMode(job.Modes.StartMode)) host.ShowErrorBox(text);
  AbortFlag = kStopRun;
  return kStopRun;
}

int RunContext::KeepElementHeadroom() {
  const int count = elements.ElementCount;
  if (count + kHeadroom > elements.Capacity()) {
    if (AllocElementTable(count, elements.Capacity() + kGrowthStep) != 0) {
      job.LoadFailed = 1;
      return kStopRun;
    }
  }
  // Growth is capped below the limit: a full table stops the load at once
  // instead of writing past the slots that exist.
  if (count >= elements.Capacity()) {
    if (AbortFlag == 0) host.ShowErrorBox(platform::Sjis("MEMORY_Over_ERROR... DORN_MAX98560 !"));
    AbortFlag = kStopRun;
    job.LoadFailed = 1;
    return kStopRun;
  }
  return 0;
}

void RunContext::SetEngineDefaults() {
  // The engine's order table: 22 entries, then 24..31, then the two values 2 and 8.
  constexpr int kOrder[22] = {2, 5, 12, 6, 3, 8, 11, 7, 13, 14, 10, 16, 4, 15, 9, 19, 18, 22, 23, 20, 17, 21};
  job.OrderTable.fill(0);
  for (int i = 0; i < 22; ++i) job.OrderTable[i] = kOrder[i];
  for (int i = 0; i < 8; ++i) job.OrderTable[22 + i] = 24 + i;
  job.OrderTableTail = {2, 8};
  for (auto& record : job.DefaultRecords32) record.fill(0);
  for (NcElement& element : job.DefaultElements) element = NcElement{};
  job.DefaultWords1115.fill(1115);
  job.DefaultNegativeWords = {-2, -12, -48};
  job.DefaultMinusOne = -1;
  for (int i = 0; i < 7; ++i) job.DefaultSequence[i] = i + 1;
  // 57.29577951308232 degrees per radian and 0.017453292519943295 radians
  // per degree, kept exactly: the engine's results depend on them.
  job.DefaultDoubles = {1.0, 1.0, 5.0, 100.0, 0.01, 0.0, 1.0, 57.29577951308232, 0.017453292519943295};
  job.DefaultWord16 = 16;
  job.DefaultWords31 = {31, 31};
  job.CommandQueue.fill(0);
  job.QueueCount = 0;
  job.QueueSnapshot.fill(0);
  job.QueueSnapshotCount = 0;
  job.WorkPath.clear();
  engine.core.PathLength = 0.0;
  engine.core.TimedLength = 0.0;
  engine.core.MachiningTime = 0.0;
  // The stepping, motion and offset-pass words and the call words start
  // afresh with every job (the section lists are empty, not in use).
  engine.stepping = SteppingWords{};
  engine.call = CallWords{};
  // The contour words start afresh too (no element, corner or pending move
  // is left over from a run before). A finished element's next step kind
  // is 5, which does nothing, so the element ends; arcs without corner
  // bits are not stepped by the corner path unless asked.
  engine.contour = ContourWords{};
  engine.contour.CornerNextState = 5;
  engine.contour.CornerStepOptions = 0;
  // No surface pass has set a line step yet.
  engine.surface = SurfacePassWords{};
  engine.baseLine = BaseLineWords{};
  engine.contourFillet = ContourFilletWords{};
  registers.RegisterStackDepth = 0;
}

int RunContext::LoadElementList() {
  elements.ElementCount = 0;
  const bool displayOnly = IsDisplayOnlyMode(job.Modes.StartMode);
  const platform::fs::path folder = displayOnly ? platform::fs::path{} : platform::ProgramFolder();
  if (!displayOnly) {
    // The file's size tells how far the table will grow while it is read:
    // the room is taken once, before the first slots, instead of moving
    // every record at each growth step.
    std::error_code sizeError;
    const std::uintmax_t bytes = platform::fs::file_size(folder / handover::kElementFileName, sizeError);
    if (!sizeError) {
      const std::uintmax_t records = bytes / sizeof(NcElement);
      if (records < static_cast<std::uintmax_t>(ElementTable::kMaxCapacity)) {
        elements.ReserveRoom(static_cast<int>(records) + kHeadroom + kGrowthStep);
      }
    }
  }
  if (elements.Capacity() < kInitialCapacity && !elements.Grow(kInitialCapacity)) return kStopRun;
  job.CodeLines = {};
  job.CodeLineCount = 0;
  if (displayOnly) return 0;

  const std::string stream = handover::kElementFileName;
  // A damaged stream is named with what is wrong with it, in the list and
  // in the box.
  auto damaged = [&](const std::string& file, const char* utf8What) {
    const std::string fault = file + " : " + utf8What;
    host.AddListLine(platform::Utf8ToCp932(fault));
    return ReportJobError(2, fault);
  };
  std::error_code kindError;
  if (platform::fs::is_directory(folder / handover::kElementFileName, kindError)) {
    return damaged(stream, "ファイルではなくフォルダです");
  }
  std::ifstream in(folder / handover::kElementFileName, std::ios::binary);
  if (!in) return ReportJobError(2);
  // The records are read in runs, one stream call for many records; a run
  // shorter than asked for is the end of the file.
  constexpr std::size_t kRecordsPerRead = 128;
  std::array<NcElement, kRecordsPerRead> run;
  for (bool more = true; more;) {
    in.read(reinterpret_cast<char*>(run.data()), static_cast<std::streamsize>(sizeof run));
    const auto got = static_cast<std::size_t>(in.gcount());
    more = got == sizeof run;
    if (in.bad()) return damaged(stream, "読めません");
    const std::size_t whole = got / sizeof(NcElement);
    // Room for the whole run with the headroom behind it: no record of the
    // run needs the table grown, nor can one fill it.
    const bool roomy = static_cast<std::size_t>(elements.ElementCount) + whole + kHeadroom <=
                       static_cast<std::size_t>(elements.Capacity());
    for (std::size_t i = 0; i <= whole; ++i) {
      const bool cut = i == whole;
      if (cut && got % sizeof(NcElement) == 0) break;
      if (cut || !AllFinite(run[i])) {
        // A cut or damaged stream: the run must not go on with part of a job.
        return damaged(stream, cut ? "途中で切れています" : "数値が不正です");
      }
      if (!roomy && KeepElementHeadroom() != 0) return kStopRun;
      elements[elements.ElementCount] = run[i];
      ++elements.ElementCount;
    }
  }
  if (!handover::StreamHasItsEnd(elements.InUse())) {
    // Whole records, but not the end the writer closes every stream with:
    // the stream was cut between two records.
    return damaged(stream, "終わりの記録がありません（途中で切れています）");
  }

  std::ifstream lines(folder / "$DORN_CDE.@@@", std::ios::binary);
  if (!lines) return 0;  // no code lines: no error
  while (job.CodeLineCount < kCodeLineCount) {
    handover::CodeLineSlot& slot = job.CodeLines[static_cast<std::size_t>(job.CodeLineCount)];
    constexpr std::streamsize kLineBytes = handover::CodeLineRecord::kSize;
    lines.read(slot.text, kLineBytes);
    const std::streamsize got = lines.gcount();
    if (got == 0) break;
    if (got != kLineBytes) {
      slot = handover::CodeLineSlot{};
      return damaged(handover::kCodeLineFileName, "途中で切れています");
    }
    ++job.CodeLineCount;
  }
  return 0;
}

int RunContext::LoadJob() {
  SetEngineDefaults();
  job.SurfaceJob = 0;
  output.SurfaceRangeOffset = 0;
  job.FirstProcessValue = 0.0;
  job.FirstProcessNumber = 0;
  job.FirstProcessProgram = 0;
  job.LoadFailed = 0;

  if (LoadElementList() != 0) return kStopRun;
  job.JobElementCount = elements.ElementCount;
  if (PrepareElements() != 0) return kStopRun;
  if (ExpandSurfaceElements() != 0) return kStopRun;
  job.JobElementCount = elements.ElementCount;

  if (!job.PostsLoaded && !IsDisplayOnlyMode(job.Modes.StartMode)) {
    const platform::FileResult read =
        handover::ReadPostTable(platform::DataRoot() / handover::kPostFileName, job.Posts);
    // A missing post file means the built-in post; a damaged one stops the job.
    if (!read.ok() && !read.missing()) {
      host.AddListLine(platform::Utf8ToCp932(read.message));
      return ReportJobError(1);
    }
    job.PostsLoaded = 1;
  }
  if (!IsDisplayOnlyMode(job.Modes.StartMode)) {
    FindFirstMarker();
    if (SelectPostDefinition() != 0) return kStopRun;
  }
  return ScanJobElements();
}

int RunContext::ScanJobElements() {
  const int count = elements.ElementCount;
  for (int i = 0; i < count; ++i) {
    const NcElement& e = elements[i];
    if (e.code == handover::element_code::kProcessStartAtc) {
      job.FirstProcessValue = e.d7;
      // A process value is a tool number: far below the 32-bit range.
      job.FirstProcessNumber = (e.d7 >= 0.0 && e.d7 < 1.0e9) ? static_cast<int>(e.d7) : 0;
      job.FirstProcessProgram = e.int2 != 0 ? e.int2 : job.FirstProcessNumber;
      break;
    }
    if (e.code == 0x3100 && (e.flags & 0x2000) != 0) job.SurfaceJob = 1;
    if (((static_cast<unsigned>(e.code) >> 8) & 0xFF) == 0x71) {
      if (!(e.d4 >= 0.0 && e.d4 < static_cast<double>(count))) {
        return ReportJobError(2, std::string(handover::kElementFileName) + " : 要素の参照が表の外を指しています");
      }
      const NcElement& target = elements[static_cast<int>(e.d4)];
      if (target.code == 0x3100 && (target.flags & 0x2000) != 0) {
        job.SurfaceJob = 1;
        if (e.d4 != 0.0) output.SurfaceRangeOffset = 1;
      }
    }
  }
  return RefuseWhatTheRunCannotCut();
}

// What a job asks for that the run cannot cut is refused by name when the
// job is loaded, before the run writes a block, rather than stopped in the
// middle of a run or cut wrong:
// - a four-axis wire: a contour command whose range starts at a surface
//   group that is no surface job's (a wire's start record names the group
//   of its two contours). No pass moves the wire between the two contours
//   (nothing computes the second contour's point of each move, which the
//   U/V words carry); cutting the lower contour alone would be wrong;
// - a fillet guide of form 4, which the fillet's contact search would turn
//   by an angular move no routine of the run makes (the fillet dialog gives
//   the forms 1 to 3);
// - a sweep surface (0x3100) whose list of sections does not fit its
//   pattern: sections on ribs (0x5900) belong to the rib patterns 5 to 7,
//   sections at turns about a centre (0x5400, SCALE) to pattern 3 and
//   sections placed along the base line (0x8800 and 0x8810, SPACE) to
//   pattern 4, both over one base line; one section curve to the patterns
//   1 to 4. The CAM data writes no other; the surface pass, the model's
//   rows and the element stepper have no placement for one.
// The message list names the surface (its key).
int RunContext::RefuseWhatTheRunCannotCut() {
  const int count = elements.ElementCount;
  auto target = [&](const NcElement& e) -> int {
    return e.d4 >= 0.0 && e.d4 < static_cast<double>(count) ? static_cast<int>(e.d4) : -1;
  };
  auto refuse = [&](int code, const std::string& what) {
    host.AddListLine(platform::Sjis("＊＊＊ " + what + " ＊＊＊"));
    return ReportJobError(code);
  };
  std::unordered_set<int> wireSurfaces;
  for (int i = 0; i < count; ++i) {
    const NcElement& e = elements[i];
    const int t = e.code == 0x3100 ? target(e) : -1;
    if (t >= 0 && t != i && elements[t].code == 0x3100 && (elements[t].flags & 0x2000) == 0) wireSurfaces.insert(t);
  }
  for (int i = 0; i < count; ++i) {
    const NcElement& e = elements[i];
    if ((e.code & 0xFF00) == 0x7100 && wireSurfaces.contains(target(e))) {
      return refuse(kJobErrorFourAxisWire, "４軸ワイヤー (曲面 No." + std::to_string(elements[target(e)].number) +
                                               ") は上下２輪郭の間を動く加工がないため加工しません");
    }
  }
  constexpr int kSweepGroup = 0x3100, kRibList = 0x5900, kTurnList = 0x5400, kPlacedList = 0x8800;
  constexpr int kBaseZValue = 0x5700, kBaseZCurve = 0x5800, kFirstListCode = 0x2000;
  constexpr int kRibPatterns = 5, kLastPattern = 7, kTurnPattern = 3, kPlacedPattern = 4;
  for (int i = 0; i < count; ++i) {
    const NcElement& e = elements[i];
    const int pattern = e.flags & 0xF;
    // A group naming no section, or a pattern of none of the sweeps, is
    // left to the run's own errors.
    if ((e.code & 0xFF00) != kSweepGroup || e.d1 == 0.0 || pattern == 0 || pattern > kLastPattern) continue;
    const int sections = SplitElementRange(e.d1).first;
    const int bases = SplitElementRange(e.d4).first;
    if (sections < 0 || sections >= count || bases < 0 || bases >= count) continue;
    const int list = elements[sections].code & 0xFF00;
    const int base = elements[bases].code & 0xFF00;
    const bool twoBases = base == kBaseZValue || base == kBaseZCurve;
    bool fits = true;
    if (list == kRibList) {
      fits = pattern >= kRibPatterns;
    } else if (list == kTurnList) {
      fits = pattern == kTurnPattern && !twoBases;
    } else if (list == kPlacedList) {
      fits = pattern == kPlacedPattern && !twoBases;
    } else if (list < kFirstListCode) {
      fits = pattern < kRibPatterns;
    }
    if (!fits) {
      return refuse(kJobErrorSweepSections, "曲面 No." + std::to_string(e.number) +
                                                " の断面の並びが曲面の種類に合わないため加工しません");
    }
  }
  constexpr int kFilletRecord = 0x3900, kFilletFormMask = 0xF, kAngularForm = 4;
  for (int i = 0; i < count; ++i) {
    const NcElement& e = elements[i];
    if (e.code == kFilletRecord && (e.flags & kFilletFormMask) == kAngularForm) {
      return refuse(kJobErrorFilletForm,
                    "フィレット曲面 No." + std::to_string(e.number) + " の形状 4 は加工できません");
    }
  }
  return 0;
}

}  // namespace qup
