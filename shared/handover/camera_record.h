#pragma once
// CameraRecord: "$FOV_QUPE.@@@" in the program folder, 16 bytes, written and
// read by Kelto_qup's 3-D display: the camera and light values that carry
// over to the next start. Read once when the view is created, written when
// it is destroyed. Little-endian.
//
// | off | type  | field             | meaning (the settings dialog's range)   |
// |-----|-------|-------------------|-----------------------------------------|
// |   0 | float | brightnessDivisor | colour components / it; 1 .. 510        |
// |   4 | float | lightLevel        | ambient light; 0.1 .. 1.0               |
// |   8 | float | viewAngle         | vertical field of view, deg; 5 .. 50    |
// |  12 | int32 | lightDirection    | 0 Front_Right, 1 Front_Left,            |
// |     |       |                   | 2 Back_Right, 3 Back_Left, 4 Top_Down   |
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "platform/record_file.h"

namespace handover {

inline constexpr char kCameraFileName[] = "$FOV_QUPE.@@@";

struct CameraRecord {
  float brightnessDivisor = 255.0f;
  float lightLevel = 0.5f;
  float viewAngle = 25.0f;
  std::int32_t lightDirection = 0;
};

static_assert(sizeof(CameraRecord) == 16);
static_assert(offsetof(CameraRecord, brightnessDivisor) == 0);
static_assert(offsetof(CameraRecord, lightLevel) == 4);
static_assert(offsetof(CameraRecord, viewAngle) == 8);
static_assert(offsetof(CameraRecord, lightDirection) == 12);
static_assert(platform::FileRecord<CameraRecord>);

// Reads the camera file. A missing file or one of another size leaves the
// defaults; each value outside its range (a divisor of 0 would be divided
// by, a direction outside 0-4 would index the light table, NaN) takes its
// default while the others are kept.
CameraRecord ReadCameraRecord(const std::filesystem::path& path);
platform::FileResult WriteCameraRecord(const std::filesystem::path& path, const CameraRecord& record);

}  // namespace handover
