/*
 * Writes and reads the 3-D model file strip by strip. ModelStripWriter streams strips into a
 * ".part" file and stamps every record with its strip's count and colour. It renames that file
 * over the model only in Finish. Each failure goes through Fail, which removes both files and
 * keeps the first message. ModelStripReader fills the caller's buffer with one strip per Next
 * call, checks the count and every coordinate, and stops for good at the first bad strip.
 */
#include "shared/handover/model_point_record.h"

#include <cmath>
#include <system_error>

namespace handover {

bool IsFiniteModelPoint(const ModelPointRecord& r) {
  for (const ModelSlot& s : r.slot) {
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.z) || !std::isfinite(s.nx) ||
        !std::isfinite(s.ny) || !std::isfinite(s.nz)) {
      return false;
    }
  }
  return true;
}

ModelStripReader::ModelStripReader(const std::filesystem::path& path) : file_(std::fopen(path.c_str(), "rb")) {}

ModelStripReader::~ModelStripReader() {
  if (file_ != nullptr) std::fclose(file_);
}

int ModelStripReader::Next(std::span<ModelPointRecord, kModelStripBuffer> buffer) {
  if (file_ == nullptr || ended_) return 0;
  // ended_ is set before any read, so every early return below leaves the reader ended. Later
  // calls then return 0 without reading past a damaged strip.
  ended_ = true;  // until the strip is read whole
  if (std::fread(&buffer[0], sizeof(ModelPointRecord), 1, file_) != 1) return 0;
  const std::int32_t count = buffer[0].count;
  // count comes from the file. A value of 0, negative, or 1281 ends the model before the second
  // fread could run past the 1280-record buffer.
  if (count < 1 || count > kModelStripBuffer) return 0;
  const auto rest = static_cast<std::size_t>(count - 1);
  if (rest > 0 && std::fread(&buffer[1], sizeof(ModelPointRecord), rest, file_) != rest) return 0;
  for (std::size_t i = 0; i <= rest; ++i) {
    // Every record must repeat the first record's count, or the strip boundaries of the file
    // disagree.
    if (buffer[i].count != count || !IsFiniteModelPoint(buffer[i])) return 0;
  }
  ended_ = false;
  return count;
}

ModelPointRecord MakeModelPoint(double x, double y, double z, double nx, double ny, double nz) {
  ModelPointRecord r;
  // The values are narrowed to float once. A double such as 1e40 becomes infinity here, and
  // IsFiniteModelPoint then refuses it.
  const ModelSlot slot{static_cast<float>(x),  static_cast<float>(y),  static_cast<float>(z),
                       static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz)};
  for (ModelSlot& s : r.slot) s = slot;
  return r;
}

ModelStripWriter::ModelStripWriter(std::filesystem::path path) : path_(std::move(path)) {
  temporary_ = path_;
  temporary_ += ".part";
  file_ = std::fopen(temporary_.c_str(), "wb");
  if (file_ == nullptr) Fail("cannot be written");
}

ModelStripWriter::~ModelStripWriter() {
  // A file still open here means Finish did not run. The partial temporary is removed, and the
  // model file at path_ is left as it stands.
  if (file_ != nullptr) {
    std::fclose(file_);
    std::error_code ec;
    std::filesystem::remove(temporary_, ec);
  }
}

void ModelStripWriter::Fail(const char* what) {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  std::filesystem::remove(temporary_, ec);
  // The previous model must not be shown as the result of this build.
  std::filesystem::remove(path_, ec);
  // Only the first failure's message is kept, because a later Fail call follows from that one.
  if (message_.empty()) message_ = path_.string() + ": " + what;
}

bool ModelStripWriter::Write(std::span<ModelPointRecord> strip, std::int32_t colour) {
  if (file_ == nullptr) return false;
  if (strip.empty() || strip.size() > static_cast<std::size_t>(kModelStripBuffer)) return false;
  for (const ModelPointRecord& r : strip) {
    if (!IsFiniteModelPoint(r)) {
      Fail("would hold a point that is not a finite number");
      return false;
    }
  }
  const auto count = static_cast<std::int32_t>(strip.size());
  for (ModelPointRecord& r : strip) {
    r.count = count;
    r.colour = colour;
    // A record that does not stand and has no slot flags is marked kNoVertex. A record with its
    // own slot flags keeps them unchanged.
    if (r.state != 0 && r.flags == 0) r.flags = ModelPointRecord::kNoVertex;
  }
  if (std::fwrite(strip.data(), sizeof(ModelPointRecord), strip.size(), file_) != strip.size()) {
    Fail("could not be written whole");
    return false;
  }
  // strips_ counts only strips that were written whole.
  ++strips_;
  return true;
}

bool ModelStripWriter::Finish() {
  if (file_ == nullptr) return false;
  const bool flushed = std::fflush(file_) == 0;
  // Buffered data may first fail to reach the file at fflush or fclose, so both results are
  // checked.
  const bool closed = std::fclose(file_) == 0;
  // file_ is cleared before Fail so that Fail does not close the handle a second time.
  file_ = nullptr;
  if (!flushed || !closed) {
    Fail("could not be written whole");
    return false;
  }
  std::error_code ec;
  // The model appears at path_ only once every strip has been flushed and closed.
  std::filesystem::rename(temporary_, path_, ec);
  if (ec) {
    Fail("could not be put in place");
    return false;
  }
  return true;
}

}  // namespace handover
