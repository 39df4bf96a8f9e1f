#include "shared/handover/model_point_record.h"

#include <cmath>

namespace handover {

namespace {

bool Finite(const ModelPointRecord& r) {
  for (const ModelSlot& s : r.slot) {
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.z) || !std::isfinite(s.nx) ||
        !std::isfinite(s.ny) || !std::isfinite(s.nz)) {
      return false;
    }
  }
  return true;
}

}  // namespace

ModelStripReader::ModelStripReader(const std::filesystem::path& path) : file_(std::fopen(path.c_str(), "rb")) {}

ModelStripReader::~ModelStripReader() {
  if (file_ != nullptr) std::fclose(file_);
}

int ModelStripReader::Next(std::span<ModelPointRecord, kModelStripBuffer> buffer) {
  if (file_ == nullptr || ended_) return 0;
  ended_ = true;  // until the strip is read whole
  if (std::fread(&buffer[0], sizeof(ModelPointRecord), 1, file_) != 1) return 0;
  const std::int32_t count = buffer[0].count;
  if (count < 1 || count > kModelStripBuffer) return 0;
  const auto rest = static_cast<std::size_t>(count - 1);
  if (rest > 0 && std::fread(&buffer[1], sizeof(ModelPointRecord), rest, file_) != rest) return 0;
  for (std::size_t i = 0; i <= rest; ++i) {
    if (buffer[i].count != count || !Finite(buffer[i])) return 0;
  }
  ended_ = false;
  return count;
}

}  // namespace handover
