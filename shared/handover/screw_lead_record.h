#pragma once
// ScrewLeadRecord: one record of a drawing's screw lead table, the file
// "<data root>\<unit>\<second name>\SEG\<drawing name>.SCW", 24 bytes, one
// per 45 degrees of A-axis rotation. The file holds the records in use from
// record 0, at most 200, without a header; the first record of part 0 (or the
// end of the file) ends the table.
//
// Written by Kelto_Dorn's screw lead dialog; read by that dialog, by its
// print-out and by Kelto_qup's screw pass, which develops the helix from it.
// The companion's engine knows the same record as ScrewLeadEntry.
//
// | off | type   | field | meaning                                              |
// |-----|--------|-------|------------------------------------------------------|
// |   0 | int32  | part  | 0 not in use (ends the table), 1 entry part,         |
// |     |        |       | 2 acceleration part, 3 exit part                     |
// |   4 | int32  | spare | 0                                                    |
// |   8 | double | angle | rotation angle in degrees, record k holds k x 45     |
// |  16 | double | lead  | axial lead value X at that angle (mm)                |
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "platform/record_file.h"
#include "shared/handover/drawing_header.h"

namespace handover {

struct ScrewLeadRecord {
  std::int32_t part = 0;
  std::int32_t spare = 0;
  double angle = 0.0;
  double lead = 0.0;
};
static_assert(sizeof(ScrewLeadRecord) == 24);
static_assert(offsetof(ScrewLeadRecord, part) == 0);
static_assert(offsetof(ScrewLeadRecord, angle) == 8);
static_assert(offsetof(ScrewLeadRecord, lead) == 16);
static_assert(platform::FileRecord<ScrewLeadRecord>);
using ScrewLeadEntry = ScrewLeadRecord;

namespace screw_part {
inline constexpr std::int32_t kUnused = 0;
inline constexpr std::int32_t kEntry = 1;
inline constexpr std::int32_t kAcceleration = 2;
inline constexpr std::int32_t kExit = 3;
}  // namespace screw_part

inline constexpr std::size_t kScrewLeadCapacity = 200;
inline constexpr double kScrewLeadAngleStep = 45.0;
// What a record read from a file may hold: angles (degrees) and leads (mm)
// of at most kScrewLeadLargest in magnitude, each 0 or at least
// kScrewLeadSmallest in magnitude, the angles rising record after record by
// at least kScrewLeadLeastAngleStep (the lead path is followed by angle).
inline constexpr double kScrewLeadLargest = 1e6;
inline constexpr double kScrewLeadSmallest = 1e-9;
inline constexpr double kScrewLeadLeastAngleStep = 0.001;
inline constexpr char kScrewLeadExtension[] = ".SCW";
using ScrewLeadTable = std::array<ScrewLeadRecord, kScrewLeadCapacity>;

// The reset table: record k of part 0 at angle k x 45 with lead 0.
ScrewLeadTable ResetScrewLeadTable();

// Number of records in use from record 0 (up to the first of part 0).
std::size_t ScrewLeadCount(const ScrewLeadTable& table);

// The drawing's ".SCW" under the data root; empty when a name is empty or
// not usable as a file name.
std::filesystem::path ScrewLeadFilePath(const DrawingHeader& header);

// Reads the file over a reset table: whole records, at most 200 (further
// records are not read), the table ending at the first record of part 0.
// Missing: status Missing and a reset table. A length that is not whole
// records, a part outside 0..3, a value that is not finite or not one a
// table holds (see kScrewLeadLargest), or an angle that does not rise from
// the record before: damaged (the message names the file, the record and
// the fault) and a reset table.
platform::FileResult ReadScrewLeadTable(const std::filesystem::path& path, ScrewLeadTable& table);

// Writes the records in use from record 0 atomically: a failed write leaves
// the previous file. Records the reading would refuse are refused before
// anything is written.
platform::FileResult WriteScrewLeadTable(const std::filesystem::path& path, const ScrewLeadTable& table);

}  // namespace handover
