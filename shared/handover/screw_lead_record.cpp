#include "shared/handover/screw_lead_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/text.h"
#include "shared/handover/record_io.h"

namespace handover {

namespace {

// Why a lead or angle value cannot be one of a lead table's, or nullptr.
// Values are millimetres and degrees: past kScrewLeadLargest they lie beyond
// any machine, and a value nearer 0 than kScrewLeadSmallest that is not 0
// (a subnormal number, say) is no typed value but damage, which the lead
// path would turn into a segment too short to cross.
const char* LeadValueFault(double v) {
  if (std::fabs(v) > kScrewLeadLargest) return "lies beyond the values a table holds";
  if (v != 0.0 && std::fabs(v) < kScrewLeadSmallest) return "is too near 0 to be a value of the table";
  return nullptr;
}

// Why record r (after `before`, when there is one) cannot stand in a lead
// table; empty when it can.
std::string RecordFault(const ScrewLeadRecord& r, const ScrewLeadRecord* before) {
  if (!std::isfinite(r.angle) || !std::isfinite(r.lead)) return "holds a value that is not a number";
  if (const char* fault = LeadValueFault(r.angle)) return std::string("has an angle that ") + fault;
  if (const char* fault = LeadValueFault(r.lead)) return std::string("has a lead that ") + fault;
  if (before != nullptr && !(r.angle >= before->angle + kScrewLeadLeastAngleStep)) {
    return "has an angle that does not rise from the one before";
  }
  return {};
}

bool UsableName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

}  // namespace

ScrewLeadTable ResetScrewLeadTable() {
  ScrewLeadTable table{};
  for (std::size_t k = 0; k < table.size(); ++k) table[k].angle = static_cast<double>(k) * kScrewLeadAngleStep;
  return table;
}

std::size_t ScrewLeadCount(const ScrewLeadTable& table) {
  std::size_t n = 0;
  while (n < table.size() && table[n].part != screw_part::kUnused) ++n;
  return n;
}

std::filesystem::path ScrewLeadFilePath(const DrawingHeader& header) {
  const std::string unit = platform::FieldText(header.unitName);
  const std::string second = platform::FieldText(header.secondName);
  const std::string name = platform::FieldText(header.drawingName);
  if (!UsableName(unit) || !UsableName(second) || !UsableName(name)) return {};
  return platform::ResolvePath(platform::DataRoot(),
                               unit + "\\" + second + "\\SEG\\" + name + kScrewLeadExtension);
}

platform::FileResult ReadScrewLeadTable(const std::filesystem::path& path, ScrewLeadTable& table) {
  table = ResetScrewLeadTable();
  std::vector<std::uint8_t> bytes;
  platform::FileResult result = platform::ReadWholeFile(path, bytes);
  if (!result.ok()) return result;
  if (bytes.size() % sizeof(ScrewLeadRecord) != 0) {
    return DamagedFile(path, std::to_string(bytes.size()) + " bytes is not a whole number of 24-byte records");
  }
  const std::size_t n = std::min(bytes.size() / sizeof(ScrewLeadRecord), kScrewLeadCapacity);
  ScrewLeadTable read = ResetScrewLeadTable();
  for (std::size_t k = 0; k < n; ++k) {
    ScrewLeadRecord r;
    std::memcpy(&r, bytes.data() + k * sizeof r, sizeof r);
    if (r.part == screw_part::kUnused) break;
    if (r.part < screw_part::kEntry || r.part > screw_part::kExit) {
      return DamagedFile(path, "record " + std::to_string(k) + " has part " + std::to_string(r.part) +
                                   " (0 to 3 expected)");
    }
    const std::string fault = RecordFault(r, k > 0 ? &read[k - 1] : nullptr);
    if (!fault.empty()) return DamagedFile(path, "record " + std::to_string(k) + " " + fault);
    read[k] = r;
  }
  table = read;
  return result;
}

platform::FileResult WriteScrewLeadTable(const std::filesystem::path& path, const ScrewLeadTable& table) {
  if (path.empty()) return RefusedWrite(path, "the drawing has no usable name");
  const std::size_t n = ScrewLeadCount(table);
  // What the reading would refuse is not written as if it were sound.
  for (std::size_t k = 0; k < n; ++k) {
    const std::string fault = RecordFault(table[k], k > 0 ? &table[k - 1] : nullptr);
    if (!fault.empty()) return RefusedWrite(path, "record " + std::to_string(k) + " " + fault);
  }
  return platform::WriteFileAtomic(path, table.data(), n * sizeof(ScrewLeadRecord));
}

}  // namespace handover
