#pragma once
// QupSettings: "$QUP.@@@" in the program folder, the 700-byte list of the
// 3-D machining model's steps. Kelto_Dorn writes it when a surface is
// registered with "モデル" and when the model drawing table is closed, then
// starts Kelto_qup in start mode 40, which reads it and builds the model.
// Little-endian, no padding.
//
// | off | type       | field      | meaning                                   |
// |-----|------------|------------|-------------------------------------------|
// |   0 | int32      | windowKind | model window: 0 off, 3 box, 4 arc          |
// |   4 | double[7]  | window     | X1, Y1, X2, Y2 (box), R, centre X, Y (arc),|
// |     |            |            | mm; kept as bytes: they follow the int      |
// |  60 | 32 x 20    | rows       | ModelStepRecord, row 0 is the surface just  |
// |     |            |            | registered, rows 1-31 the model table's    |
//
// ModelStepRecord (20 bytes): surface key (0: empty row), resolution 1-7,
// side (1 keeps the higher surface "[GtZ]", 2 the lower "[LtZ]"), palette
// colour 0-31, a flag that the companion uses in memory (written as 0).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <type_traits>

#include "platform/record_file.h"

namespace handover {

inline constexpr char kModelStepFileName[] = "$QUP.@@@";

struct ModelStepRecord {
  std::int32_t surfaceKey = 0;
  std::int32_t resolution = 4;
  std::int32_t side = 1;
  std::int32_t colour = 0;
  std::int32_t flag = 0;
};
static_assert(std::is_standard_layout_v<ModelStepRecord>);
static_assert(sizeof(ModelStepRecord) == 20);

// Model window kinds of windowKind.
inline constexpr std::int32_t kModelWindowOff = 0;
inline constexpr std::int32_t kModelWindowBox = 3;
inline constexpr std::int32_t kModelWindowArc = 4;
inline constexpr int kModelStepRows = 32;
inline constexpr int kModelWindowValues = 7;

struct QupSettings {
  // The defaults: no window, the box -100, -100 .. 100, 100, R 100; every
  // row empty with resolution 4, side 1 and colour 0.
  QupSettings();
  std::int32_t windowKind = kModelWindowOff;
  std::uint8_t valueBytes[kModelWindowValues * sizeof(double)];
  ModelStepRecord rows[kModelStepRows];

  double Value(int i) const;
  void SetValue(int i, double v);
};
static_assert(std::is_standard_layout_v<QupSettings>);
static_assert(sizeof(QupSettings) == 700);
static_assert(offsetof(QupSettings, valueBytes) == 4);
static_assert(offsetof(QupSettings, rows) == 60);

// Reads the file into `settings`. A missing file leaves it untouched (status
// Missing); so does an empty one, whose result is Ok with a message that
// says the file is empty (a caller may name it). A short file fills the
// whole fields it holds and leaves the rest as `settings` held them; a
// window value that is not a number refuses the file with nothing applied.
platform::FileResult ReadModelSteps(const std::filesystem::path& path, QupSettings& settings);
// Writes the record whole (a window value that is not a number refuses it).
platform::FileResult WriteModelSteps(const std::filesystem::path& path, const QupSettings& settings);

}  // namespace handover
