// Capsule files: export, loading twice, loading into a nearly full table,
// a damaged file, and the names and numbers the loaded definitions get.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/machining/capsule_file.h"
#include "kelto_dorn/machining/dialogs/capsule_name_dialogs.h"
#include "kelto_dorn/machining/dialogs/condition_openers.h"
#include "platform/headless/dialog_driver.h"
#include "kelto_dorn/machining/definition_resets.h"
#include "kelto_dorn/machining/machining_state.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "tests/kelto_dorn/machining/dialogs/definition_fixture.h"

namespace dorn::test {
namespace {

using platform::Sjis;

// Fixture over the definition flow that fills the document's definition slots and the global
// machining index table directly, without going through the dialogs.
class CapsuleFileTest : public DefinitionFlowTest {
 protected:
  // Stores a contour in slot 0 and a hole in slot 1 whose index keys equal their numbers (10000,
  // 11000); escapeStamp is set to number + 2 so the tests can see whether it follows a renumbered
  // definition.
  void StoreTwo() {
    const char* names[] = {"輪郭加工_10000", "穴加工_11000"};
    for (int i = 0; i < 2; ++i) {
      MachiningDefinition& d = document().definitions.Slot(i);
      d.kind = i == 0 ? 0xA000 : 0xB400;
      d.number = 10000 + 1000 * i;
      d.steps[0].repeat[0].escapeStamp = d.number + 2;
      DefinitionIndexRecord& r = g_machiningIndexTable.records[static_cast<std::size_t>(i)];
      r.recordKind = 2;
      r.key = d.number;
      r.slot = i;
      r.kindCode = d.kind;
      platform::SetFieldText(r.name, Sjis(names[i]));
    }
    g_machiningCount = 2;
  }
  // Reads record i's name field (64 bytes, CP932) back as UTF-8 so it can be compared with literal
  // names.
  std::string Name(int i) {
    return platform::Cp932ToUtf8(platform::FieldText(g_machiningIndexTable.records[static_cast<std::size_t>(i)].name, 64));
  }
};

// Each load appends both definitions after the last one, so two loads take the count from 2 to 6,
// and every key keeps the step of 1000 per slot (slot 5: 15000).
TEST_F(CapsuleFileTest, TwoDefinitionsExportAndLoadTwiceWithNumbersEqualToKeys) {
  StoreTwo();
  const std::string name = "CAPS";
  ASSERT_TRUE(ExportCapsuleFile(document().definitions, document().atc, name));
  EXPECT_EQ(std::filesystem::file_size(CapsuleFilePath(name)), 48528u);

  // Resetting the load count makes the first load's names end in _01 and the second's in _02.
  g_capsuleLoadCount = 0;
  // Only the second load's hole is checked (slot 5); slot 2 is the first load's contour.
  CapsuleLoad first = LoadCapsuleFile(document().definitions, document().atc, name);
  EXPECT_EQ(first.appended, 2);
  CapsuleLoad second = LoadCapsuleFile(document().definitions, document().atc, name);
  EXPECT_EQ(second.appended, 2);
  ASSERT_EQ(g_machiningCount, 6);
  EXPECT_EQ(Name(2), "輪郭加工_01");
  EXPECT_EQ(Name(5), "穴加工_02");
  for (int i = 0; i < 6; ++i) {
    const DefinitionIndexRecord& r = g_machiningIndexTable.records[static_cast<std::size_t>(i)];
    EXPECT_EQ(r.key, 10000 + 1000 * i);
    EXPECT_EQ(r.slot, i);
    const MachiningDefinition& d = document().definitions.Slot(i);
    EXPECT_EQ(d.number, r.key);
    EXPECT_EQ(d.steps[0].repeat[0].escapeStamp, r.key + 2);
  }
}

// With 511 of 512 records in use, only the contour fits, and the one message box reports the full
// table.
TEST_F(CapsuleFileTest, ATableNearlyFullTakesWhatFitsAndADamagedFileNothing) {
  StoreTwo();
  ASSERT_TRUE(ExportCapsuleFile(document().definitions, document().atc, "CAPS"));
  g_machiningCount = 511;
  // Each record points at its own slot, so the table is consistent up to the limit.
  for (int i = 2; i < 511; ++i) g_machiningIndexTable.records[static_cast<std::size_t>(i)].slot = i;
  const CapsuleLoad load = LoadCapsuleFile(document().definitions, document().atc, "CAPS");
  EXPECT_EQ(load.appended, 1);
  EXPECT_TRUE(load.full);
  EXPECT_EQ(g_machiningCount, 512);
  EXPECT_EQ(backend().MessageBoxes().size(), 1u);

  g_machiningCount = 2;
  // Cutting the exported file short makes it unreadable as a capsule, so nothing may be appended
  // and the count stays at 2.
  std::filesystem::resize_file(CapsuleFilePath("CAPS"), 20000);
  const CapsuleLoad damaged = LoadCapsuleFile(document().definitions, document().atc, "CAPS");
  EXPECT_TRUE(damaged.damaged);
  EXPECT_EQ(damaged.appended, 0);
  // The box names the file and that it is damaged (it was found and opened).
  const std::string box = platform::Cp932ToUtf8(backend().MessageBoxes().back().request.text);
  EXPECT_NE(box.find("カプセルファイルが壊れています"), std::string::npos) << box;
  EXPECT_NE(box.find("CAPS"), std::string::npos) << box;
  EXPECT_EQ(g_machiningCount, 2);
  // A missing file is reported as not found, not as damaged.
  EXPECT_FALSE(LoadCapsuleFile(document().definitions, document().atc, "NONE").found);
  // A name that leaves the capsule folder is refused.
  EXPECT_FALSE(ExportCapsuleFile(document().definitions, document().atc, "../OUT"));
  EXPECT_FALSE(std::filesystem::exists(platform::DataRoot() / "OUT"));
  EXPECT_TRUE(LoadCapsuleFile(document().definitions, document().atc, "..").refused);
}

// The cut is made per CP932 character, so the trail byte of a double-byte character is never taken
// as an underscore.
TEST_F(CapsuleFileTest, LoadedNamesCutAtTheLastUnderscoreByCharacter) {
  // ダ ends in the byte of "_".
  EXPECT_EQ(platform::Cp932ToUtf8(LoadedDefinitionName(Sjis("ダダ"), 1)), "_01");
  // The suffix _03 comes from the number argument, two digits wide.
  EXPECT_EQ(platform::Cp932ToUtf8(LoadedDefinitionName(Sjis("ABC_ダ"), 3)), "ABC_03");
  const std::string longName(62, 'x');
  // 62 characters plus "_" plus "03" would be 65 bytes; the result is held to 63.
  EXPECT_EQ(LoadedDefinitionName(longName + "_", 2).size(), 63u);
  // Only an upper bound is checked, because a double-byte character near the limit may be dropped
  // whole.
  const std::string wide = Sjis("あ") + std::string(59, 'y') + Sjis("ああ") + "_9";
  EXPECT_LE(LoadedDefinitionName(wide, 2).size(), 63u);
}

// The names keep the header words they were read with; the list offers
// them and leaves the chosen line in the text buffer.
TEST_F(CapsuleFileTest, CapsuleNamesKeepTheirHeaderAndAreOfferedForChoice) {
  using platform::headless::DialogDriver;
  // The handler fills the second name row with leading spaces and then registers it.
  backend().WhenDialogOpens(kCapsuleNameSetDialogId, [](DialogDriver& d) {
    ASSERT_TRUE(d.Type(capsule_name_ctl::kNames[1], "  POCKET"));
    ASSERT_TRUE(d.Click(capsule_name_ctl::kRegister));
  });
  CCapsuleNameSetDlg set;
  EXPECT_EQ(set.DoModal(), 1);
  const CapsuleNameTable table = ReadCapsuleNames();
  EXPECT_EQ(table.header[0], 6938);
  EXPECT_EQ(table.header[2], 2312);
  // The leading spaces are gone from the stored name.
  EXPECT_STREQ(table.names[1], "POCKET");
  backend().WhenDialogOpens(kCapsuleNameListDialogId, [](DialogDriver& d) {
    ASSERT_TRUE(d.DoubleClick(capsule_name_ctl::kList, 1));
  });
  EXPECT_EQ(g_conditionOpeners.capsuleNames(), 1);
  // Row 1 is offered as "02.", so the numbers in the list start at 01.
  EXPECT_STREQ(g_textBuffer, "02.POCKET");
}

}  // namespace
}  // namespace dorn::test
