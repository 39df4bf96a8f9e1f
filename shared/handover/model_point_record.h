#pragma once
// ModelPointRecord: one point of the 3-D machining model, 112 bytes, the
// record of "$DEC_QUPE.@@@" (program folder). Kelto_qup's model builder
// (start mode 40) writes the file strip after strip with no header; a strip
// is `count` consecutive records. Kelto_qup's 3-D display reads it strip by
// strip through two buffers and draws neighbouring strips as polygons.
// Little-endian.
//
// | off | type     | field  | meaning                                         |
// |-----|----------|--------|-------------------------------------------------|
// |   0 | int32    | state  | 0 the point stands, 1 outside the bounding      |
// |     |          |        | figure, -1 owned by another step                |
// |   4 | int32    | flags  | vertex slots the display uses: 0 a plain point, |
// |     |          |        | 0x1 slot 1, 0x10 slot 2, 0x100 slot 3, 0x1000   |
// |     |          |        | slot 4; 0x8000 the point gives no vertex        |
// |   8 | int32    | count  | points of this strip (the same in each record)  |
// |  12 | int32    | colour | colour number of the step that made the strip   |
// |  16 | float[6] | slot 1 | x, y, z, nx, ny, nz                             |
// |  40 | float[6] | slot 2 |                                                 |
// |  64 | float[6] | slot 3 |                                                 |
// |  88 | float[6] | slot 4 |                                                 |
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include "platform/record_file.h"

namespace handover {

inline constexpr char kModelFileName[] = "$DEC_QUPE.@@@";

struct ModelSlot {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float nx = 0.0f, ny = 0.0f, nz = 0.0f;
};

struct ModelPointRecord {
  std::int32_t state = 0;
  std::int32_t flags = 0;
  std::int32_t count = 0;
  std::int32_t colour = 0;
  ModelSlot slot[4] = {};

  static constexpr std::int32_t kSlot1 = 0x1;
  static constexpr std::int32_t kSlot2 = 0x10;
  static constexpr std::int32_t kSlot3 = 0x100;
  static constexpr std::int32_t kSlot4 = 0x1000;
  static constexpr std::int32_t kNoVertex = 0x8000;
};

static_assert(sizeof(ModelSlot) == 24);
static_assert(sizeof(ModelPointRecord) == 112);
static_assert(offsetof(ModelPointRecord, state) == 0);
static_assert(offsetof(ModelPointRecord, flags) == 4);
static_assert(offsetof(ModelPointRecord, count) == 8);
static_assert(offsetof(ModelPointRecord, colour) == 12);
static_assert(offsetof(ModelPointRecord, slot) == 16);
static_assert(platform::FileRecord<ModelPointRecord>);

// The strip buffers of the builder and of the display: a strip never holds
// more records than one buffer.
inline constexpr int kModelStripBuffer = 1280;

// Reads "$DEC_QUPE.@@@" one strip at a time, never the whole file. The file
// is untrusted: the model ends (quietly, what was read stays drawn) at its
// end, at a short tail, at a count outside 1 .. kModelStripBuffer, at records
// of one strip that disagree on the count, and at a coordinate or normal
// that is not finite.
class ModelStripReader {
 public:
  // A missing file reads as a model without strips.
  explicit ModelStripReader(const std::filesystem::path& path);
  ~ModelStripReader();
  ModelStripReader(const ModelStripReader&) = delete;
  ModelStripReader& operator=(const ModelStripReader&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  // The next strip into `buffer`; its count, or 0 when the model ends.
  int Next(std::span<ModelPointRecord, kModelStripBuffer> buffer);

 private:
  std::FILE* file_ = nullptr;
  bool ended_ = false;
};

// A new point: state 0, no slot flags, all four slots the position and
// its unit normal. A value past the range of a 4-byte float becomes an
// infinity there: IsFiniteModelPoint tells.
ModelPointRecord MakeModelPoint(double x, double y, double z, double nx, double ny, double nz);
// Every position and normal of the four slots is a finite number.
bool IsFiniteModelPoint(const ModelPointRecord& record);

// Writes "$DEC_QUPE.@@@" strip by strip. The strips go to a temporary file
// beside the model file, which Finish renames over it: a build that stops
// still leaves every whole strip written so far, and a file that cannot be
// written never leaves the previous model to pass for the new one (the old
// file is removed then).
class ModelStripWriter {
 public:
  explicit ModelStripWriter(std::filesystem::path path);
  ~ModelStripWriter();
  ModelStripWriter(const ModelStripWriter&) = delete;
  ModelStripWriter& operator=(const ModelStripWriter&) = delete;

  // False when the temporary file could not be made (message() says why).
  bool IsOpen() const { return file_ != nullptr; }
  // One strip, whole: every record gets the strip's count and `colour`; a
  // record that stands not (removed, or outside the model window) and has
  // no slot of its own gets kNoVertex, so that it gives the display no
  // vertex. Strips of 0 or more than kModelStripBuffer records are refused,
  // and so is a strip with a point that is not finite (the reader would end
  // the model there): the write fails as a failed disk write does.
  bool Write(std::span<ModelPointRecord> strip, std::int32_t colour);
  // Closes the file and puts it in place; false (message() says why) when
  // that fails, and then no model file is left.
  bool Finish();
  int StripCount() const { return strips_; }
  const std::string& message() const { return message_; }

 private:
  void Fail(const char* what);
  std::filesystem::path path_;
  std::filesystem::path temporary_;
  std::FILE* file_ = nullptr;
  int strips_ = 0;
  std::string message_;
};

}  // namespace handover
