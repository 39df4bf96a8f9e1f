#include "kelto_dorn/files/cad_import.h"

#include "kelto_dorn/files/bmi_reader.h"
#include "kelto_dorn/files/dxf_reader.h"
#include "kelto_dorn/files/files_messages.h"
#include "kelto_dorn/files/iges_reader.h"
#include "kelto_dorn/files/text_imports.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace dorn {

ImportOutcome ReadCadFile(int kind, const std::filesystem::path& path) {
  ImportOutcome outcome;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    outcome.ok = false;
    outcome.message = platform::Sjis(" >>> CAD_FILE::オープンエラー！？\n") + platform::SystemName(path);
    ShowFilesMessage(outcome.message);
    return outcome;
  }
  const std::string name = platform::SystemName(path.filename());
  switch (kind & 0xF) {
    case 1: outcome = ReadBmiFile(file, name); break;
    case 2: outcome = ReadDxfFile(file, name); break;
    case 3: outcome = ReadIgesFile(file, name); break;
    case 4: outcome = ReadDrnFile(file, name); break;
    case 5: outcome = ReadNcProgramFile(file, name); break;
    case 6: outcome = ReadPointListFile(file, name); break;
    default: outcome.ok = false; break;
  }
  std::fclose(file);
  return outcome;
}

}  // namespace dorn
