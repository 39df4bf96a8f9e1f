/*
 * Builds a drawing's relative file path from its header's fixed-width unit and second-name fields,
 * joined by backslashes.
 */
#include "shared/handover/dat_folder.h"

#include "platform/text.h"

namespace handover {

std::string DatFileRelative(const DrawingHeader& header, std::string_view fileName) {
  std::string relative = platform::FieldText(header.unitName, sizeof header.unitName);
  relative += '\\';
  relative += platform::FieldText(header.secondName, sizeof header.secondName);
  relative += "\\DAT\\";
  relative += fileName;
  return relative;
}

}  // namespace handover
