#pragma once
// What the companion's desktop dialog tests open: the NC program O100.NC of
// unit UNIT, second name PGM, named by the job's system record, and drive C
// mapped to a folder holding two machine folders.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/drives.h"
#include "platform/settings_store.h"
#include "platform/text.h"
#include "shared/handover/drawing_header.h"

namespace qup::shell::test {

// Names the program in `header` and writes it under `home`; returns its path.
inline std::filesystem::path WriteSampleNcProgram(handover::DrawingHeader& header, const std::filesystem::path& home) {
  platform::SetFieldText(header.unitName, "UNIT");
  platform::SetFieldText(header.secondName, "PGM");
  platform::SetFieldText(header.drawingName, "O100");
  platform::SetFieldText(header.dataExtension, "NC");
  header.programNumber = 100;
  const std::filesystem::path file = home / "UNIT" / "PGM" / "DAT" / "O100.NC";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "%\nO0100\nG90G00X0.Y0.\nG81X10.Y20.Z-5.R2.F80.\nM30\n%\n";
  return file;
}

// Drive C as a folder of `home` with MACHINE_1 and MACHINE_2 at its root.
inline void MapDriveWithMachineFolders(const std::filesystem::path& home) {
  for (const char* folder : {"MACHINE_1", "MACHINE_2"}) std::filesystem::create_directories(home / "cdrive" / folder);
  platform::SettingsStore store("Kelto_qup");
  store.SetString(platform::kDriveSection, "C", (home / "cdrive").string());
  ASSERT_TRUE(store.Save());
}

}  // namespace qup::shell::test
