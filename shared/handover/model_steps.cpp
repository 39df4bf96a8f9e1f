// "$QUP.@@@": see model_steps.h.
#include "shared/handover/model_steps.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace handover {

// The seven window doubles start at offset 4, so they are stored as raw bytes. The rows keep
// ModelStepRecord's own defaults.
QupSettings::QupSettings() {
  static constexpr double kDefaults[kModelWindowValues] = {-100.0, -100.0, 100.0, 100.0, 100.0, 0.0, 0.0};
  std::memcpy(valueBytes, kDefaults, sizeof valueBytes);
}

double QupSettings::Value(int i) const {
  double v = 0.0;
  // Value i occupies bytes i*8 to i*8+7. memcpy reads it without needing an aligned address.
  // Callers must keep i within 0..6.
  std::memcpy(&v, valueBytes + static_cast<std::size_t>(i) * sizeof v, sizeof v);
  return v;
}

void QupSettings::SetValue(int i, double v) {
  std::memcpy(valueBytes + static_cast<std::size_t>(i) * sizeof v, &v, sizeof v);
}

namespace {

bool WindowIsFinite(const QupSettings& s) {
  for (int i = 0; i < kModelWindowValues; ++i) {
    if (!std::isfinite(s.Value(i))) return false;
  }
  return true;
}

}  // namespace

platform::FileResult ReadModelSteps(const std::filesystem::path& path, QupSettings& settings) {
  std::vector<std::uint8_t> bytes;
  platform::FileResult r = platform::ReadWholeFile(path, bytes);
  if (!r.ok()) return r;
  if (bytes.empty()) {
    r.message = path.string() + ": the file is empty: no window and no step";
    return r;
  }
  // Whole fields only: the word, whole window values, then whole rows.
  QupSettings read = settings;
  constexpr std::size_t kHead = offsetof(QupSettings, rows);
  // Sizes are rounded down to whole fields. A 100-byte file gives 60 + 40/20*20 = 100, the head
  // and two rows. A 30-byte file gives 4 + 26/8*8 = 28, the word and three window values. Under 4
  // bytes, nothing is copied.
  std::size_t n = bytes.size() < sizeof read ? bytes.size() : sizeof read;
  if (n >= kHead) {
    n = kHead + (n - kHead) / sizeof(ModelStepRecord) * sizeof(ModelStepRecord);
  } else if (n < sizeof(std::int32_t)) {
    n = 0;
  } else {
    n = sizeof(std::int32_t) + (n - sizeof(std::int32_t)) / sizeof(double) * sizeof(double);
  }
  if (n > 0) std::memcpy(&read, bytes.data(), n);
  // The check runs on the merged record, so a value kept from `settings` must be finite too.
  if (!WindowIsFinite(read)) {
    r.status = platform::FileStatus::ReadError;
    r.message = path.string() + ": a model window value is not a number";
    return r;
  }
  settings = read;
  return r;
}

platform::FileResult WriteModelSteps(const std::filesystem::path& path, const QupSettings& settings) {
  if (!WindowIsFinite(settings))
    return {platform::FileStatus::WriteError, path.string() + ": a model window value is not a number"};
  return platform::WriteFileAtomic(path, &settings, sizeof settings);
}

}  // namespace handover
