/*
 * Reads the camera record whole, falling back to all defaults when it is missing, unreadable or of
 * another size, then replaces each out-of-range field on its own; writing goes through
 * WriteFileAtomic.
 */
#include "shared/handover/camera_record.h"

#include <cmath>

namespace handover {

namespace {

bool Within(float v, float low, float high) { return std::isfinite(v) && v >= low && v <= high; }

}  // namespace

CameraRecord ReadCameraRecord(const std::filesystem::path& path) {
  CameraRecord read;
  if (!platform::ReadRecord(path, read).ok()) return {};
  const CameraRecord defaults;
  CameraRecord r = read;
  // Within also refuses NaN and infinity, so a divisor of 0 or NaN becomes 255.
  if (!Within(r.brightnessDivisor, 1.0f, 510.0f)) r.brightnessDivisor = defaults.brightnessDivisor;
  if (!Within(r.lightLevel, 0.1f, 1.0f)) r.lightLevel = defaults.lightLevel;
  if (!Within(r.viewAngle, 5.0f, 50.0f)) r.viewAngle = defaults.viewAngle;
  if (r.lightDirection < 0 || r.lightDirection > 4) r.lightDirection = defaults.lightDirection;
  return r;
}

platform::FileResult WriteCameraRecord(const std::filesystem::path& path, const CameraRecord& record) {
  return platform::WriteRecord(path, record);
}

}  // namespace handover
