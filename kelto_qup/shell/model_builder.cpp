// The model build of start mode 40: the steps of "$QUP.@@@" validated and
// run, the one point sink of the samplers, the two strip buffers and the
// strips written to "$DEC_QUPE.@@@".
#include "kelto_qup/shell/model_builder.h"

#include <cstdio>
#include <system_error>

#include "kelto_qup/engine/number_helpers.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "shared/handover/nc_element.h"

namespace qup::shell {

namespace {

// The model window kinds of "$QUP.@@@" name the figure records of the
// element stream that carry them.
constexpr int kBoxWindowKey = handover::kModelWindowBox;
constexpr int kArcWindowKey = handover::kModelWindowArc;

bool IsModelSurface(int kind) {
  switch (kind) {
    case kContourSurface:
    case kSweepYz:
    case kSweepXz:
    case kRotationSurface:
    case kReformSurface:
    case kFilletSurface:
      return true;
    default:
      return false;
  }
}

}  // namespace

ModelBuilder::ModelBuilder(RunContext& run, handover::ModelStripWriter* out)
    : run_(run),
      out_(out),
      current_(handover::kModelStripBuffer),
      previous_(handover::kModelStripBuffer),
      currentSamples_(handover::kModelStripBuffer),
      previousSamples_(handover::kModelStripBuffer),
      currentOwners_(handover::kModelStripBuffer),
      previousOwners_(handover::kModelStripBuffer) {
  reforms_.reserve(kReformLevels);
}

int ModelBuilder::Validate(const handover::QupSettings& settings) {
  bool valid = true;
  for (int row = 0; row < handover::kModelStepRows; ++row) {
    ModelStep& step = steps_[static_cast<std::size_t>(row)];
    step.record = settings.rows[row];
    step.link = 0;
    step.heights = false;
    const std::int32_t key = step.record.surfaceKey;
    if (key == 0) continue;
    int found = -1;
    for (int i = run_.RangeStart; i < run_.RangeEnd; ++i) {
      if (run_.elements[i].number == key && IsModelSurface(run_.elements[i].code & 0xFF00)) {
        found = i;
        break;
      }
    }
    if (found < 0) {
      // Every row is examined: each wrong key is listed, the first also
      // shown in the box.
      run_.R2.number = key;
      const std::string text = run_.ErrorMessage(kModelErrorSurface);
      run_.host.AddListLine(text.substr(text.find('\n') + 1));
      run_.ShowErrorCode(kModelErrorSurface);
      valid = false;
      continue;
    }
    step.link = found;
    step.kind = run_.elements[found].code & 0xFF00;
    PrepareHeights(step);
  }
  if (!valid) return -1;
  const std::int32_t windowKey = settings.windowKind;
  if (windowKey > 0) {
    const bool known = windowKey == kBoxWindowKey || windowKey == kArcWindowKey;
    if (!known || !BuildWindow(windowKey)) {
      run_.ShowErrorCode(kModelErrorWindow);
      run_.host.Beep();
      return -1;
    }
  }
  return 0;
}

int ModelBuilder::RunModelSteps(const handover::QupSettings& settings) {
  if (run_.elements.ElementCount <= 1) {
    // The hand-over holds no surface to build: named as such, not as a
    // fault of the engine.
    run_.StopWithFileFault(handover::kElementFileName, "要素がありません（モデルにする曲面がありません）");
    return 0;
  }
  run_.RangeStart = 1;
  run_.RangeEnd = run_.elements.ElementCount;
  drawnD4_.resize(static_cast<std::size_t>(run_.elements.ElementCount));
  for (int i = 0; i < run_.elements.ElementCount; ++i) drawnD4_[static_cast<std::size_t>(i)] = run_.elements[i].d4;
  if (Validate(settings) != 0) return -1;
  resolution_ = *ModelResolutionValues(4);
  firstRow_ = 0;
  for (int row = 0; row < handover::kModelStepRows && run_.AbortFlag == 0; ++row) {
    const ModelStep& step = steps_[static_cast<std::size_t>(row)];
    if (step.record.surfaceKey == 0) {
      firstRow_ = row + 1;
      continue;
    }
    if (RunStep(row) == kStopRun) break;
  }
  FlushStrips();
  return 0;
}

void ModelBuilder::ResetStripBuffers() {
  for (std::vector<handover::ModelPointRecord>* buffer : {&current_, &previous_}) {
    for (handover::ModelPointRecord& r : *buffer) {
      r.state = 0;
      r.count = 0;
      r.colour = 2;
    }
  }
  currentCount_ = previousCount_ = 0;
  lastOwner_ = -2;
}

int ModelBuilder::RunStep(int row) {
  const ModelStep& step = steps_[static_cast<std::size_t>(row)];
  stepRow_ = row;
  colour_ = step.record.colour;
  if (const ModelResolution* r = ModelResolutionValues(step.record.resolution)) resolution_ = *r;
  ResetStripBuffers();
  run_.R2 = run_.elements[step.link];
  // A step ends as a process does: the base lines the engine framed while
  // it ran (the fillet engine's steps keep theirs) are given back, or the
  // entries of many surfaces would pile up to the call list's limit.
  const std::size_t keptEntries = run_.job.SavedWordList.size();
  const int keptCount = run_.elements.ElementCount;
  const int status = RunSurface(step.link);
  run_.GiveBackCallEntries(keptEntries, keptCount);
  FlushStrips();
  return status == kStopRun || run_.AbortFlag != 0 ? kStopRun : 0;
}

int ModelBuilder::RunSurface(int index) {
  switch (run_.elements[index].code & 0xFF00) {
    case kRotationSurface:
      return SampleRotationSurface(index);
    case kSweepYz:
    case kSweepXz:
      return SampleSectionSweep(index);
    case kReformSurface:
      return RunReformSurface(index);
    case kContourSurface:
      return SampleContourRows(index);
    case kFilletSurface:
      return SampleFilletSurface(index);
    default:
      return run_.StopWithError(kModelErrorSurface);
  }
}

int ModelBuilder::WriteStrip(std::span<handover::ModelPointRecord> strip) {
  if (strip.empty()) return 0;
  if (out_ != nullptr && !out_->Write(strip, strip.front().colour)) return -1;
  ++stripsWritten_;
  return 0;
}

int ModelBuilder::FlushStrips() {
  // A strip cut short by a stop never reaches the file: only the one
  // before it, which is whole.
  const bool currentWhole = run_.AbortFlag == 0;
  int status = WriteStrip(std::span(previous_.data(), static_cast<std::size_t>(previousCount_)));
  if (currentWhole && currentCount_ > 0) {
    for (int i = 0; i < currentCount_; ++i) current_[static_cast<std::size_t>(i)].colour = colour_;
    if (WriteStrip(std::span(current_.data(), static_cast<std::size_t>(currentCount_))) != 0) status = -1;
  }
  previousCount_ = currentCount_ = 0;
  return status;
}

void ModelBuilder::DrawPoint(int mode, const ModelSample& p) {
  const int kind = mode == 3 && penDown_ ? 1 : 0;
  run_.host.DrawCommandSegment(p.x, p.y, p.z, kind, colour_ > 0 ? colour_ : 1, true);
  penDown_ = true;
}

int ModelBuilder::EmitModelPoint(int mode, const ModelSample& p) {
  if (mode == 0) {
    penDown_ = false;
    return 0;
  }
  if (mode == 7) {
    run_.host.FlushPanes();
    return 0;
  }
  if (mode == 1) {
    if (currentCount_ > 0) {
      // The finished strip shows in the panes at once.
      run_.host.FlushPanes();
      // The strip before the last one goes to the file; the last one waits
      // in the previous buffer.
      if (WriteStrip(std::span(previous_.data(), static_cast<std::size_t>(previousCount_))) != 0) {
        run_.AbortFlag = kStopRun;
        return kStopRun;
      }
      for (int i = 0; i < currentCount_; ++i) current_[static_cast<std::size_t>(i)].colour = colour_;
      std::swap(current_, previous_);
      std::swap(currentSamples_, previousSamples_);
      std::swap(currentOwners_, previousOwners_);
      previousCount_ = currentCount_;
      currentCount_ = 0;
    }
    lastOwner_ = -2;
    penDown_ = false;
  }
  if (currentCount_ >= kModelStripPoints) return run_.StopWithError(kModelErrorStripFull);
  // The view stays live during the build, and a stop ends it here.
  if (run_.YieldToUi() == kStopRun) return kStopRun;
  handover::ModelPointRecord& record = current_[static_cast<std::size_t>(currentCount_)];
  record = handover::MakeModelPoint(p.x, p.y, p.z, p.nx, p.ny, p.nz);
  if (!handover::IsFiniteModelPoint(record)) {
    // The record's 4-byte numbers cannot hold the point: written, it would
    // end the model where it stands. The build stops and names it.
    char line[160];
    std::snprintf(line, sizeof line, "X=%g Y=%g Z=%g (%g, %g, %g)", p.x, p.y, p.z, p.nx, p.ny, p.nz);
    run_.host.AddListLine(platform::Sjis("モデルの点が数の範囲を越えています: ") + line);
    return run_.StopWithError(kModelErrorPointRange);
  }
  record.colour = colour_;
  CombineModelPoint(mode, p, record);
  ++currentCount_;
  return 0;
}

namespace {

// What is wrong with a step file that could not be read, for its box.
const char* ModelStepFault(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return "ファイルではなくフォルダです";
  if (!std::filesystem::is_regular_file(path, ec)) return "通常のファイルではありません";
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    std::fclose(file);
    // Readable, and refused: its window values are no numbers.
    return "モデル枠の値が数ではありません";
  }
  return "読めません";
}

}  // namespace

int BuildMachiningModel(RunContext& run) {
  const std::filesystem::path folder = platform::ProgramFolder();
  if (run.job.LoadFailed != 0) {
    // The hand-over did not load (its box said why): no model is built, and
    // the last one is not left to pass for this job's.
    run.host.AddListLine(platform::Sjis("＊＊＊ ジョブが読めないため実行しません ＊＊＊"));
    std::error_code ec;
    std::filesystem::remove(folder / handover::kModelFileName, ec);
    return kStopRun;
  }
  const std::filesystem::path stepPath = folder / handover::kModelStepFileName;
  handover::QupSettings settings;
  settings.windowKind = handover::kModelWindowOff;
  // Rows the file does not hold (a partial one too) stay cleared.
  for (handover::ModelStepRecord& row : settings.rows) row = {0, 0, 0, 2, 0};
  const platform::FileResult read = handover::ReadModelSteps(stepPath, settings);
  bool damaged = false;
  if (!read.ok() && !read.missing()) {
    run.host.AddListLine(platform::Utf8ToCp932(read.message));
    damaged = true;
  } else if (read.ok() && !read.message.empty()) {
    // An empty step file: no window and no step, as when it is missing, but
    // said.
    run.host.AddListLine(platform::Sjis(handover::kModelStepFileName) +
                         platform::Sjis(" : 空のファイルです（モデルの工程はありません）"));
  }
  const std::filesystem::path modelPath = folder / handover::kModelFileName;
  handover::ModelStripWriter writer(modelPath);
  if (!writer.IsOpen()) {
    run.host.ShowErrorBox(platform::Utf8ToCp932(writer.message()));
    return kStopRun;
  }
  ModelBuilder builder(run, &writer);
  builder.EmitModelPoint(0, {});
  if (damaged) {
    // A step list that cannot be read is named with what is wrong with it.
    run.StopWithFileFault(handover::kModelStepFileName, ModelStepFault(stepPath));
    run.host.Beep();
  } else if (!read.missing()) {
    builder.RunModelSteps(settings);
  }
  builder.EmitModelPoint(7, {});
  if (!writer.Finish()) {
    run.host.ShowErrorBox(platform::Utf8ToCp932(writer.message()));
    return kStopRun;
  }
  return 0;
}

}  // namespace qup::shell
