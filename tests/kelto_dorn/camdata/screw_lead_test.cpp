// The screw lead table: the profile from the pitches, the entry and exit
// edits, the lead dialog as a user drives it (with the ".SCW" it writes and
// reads back), damaged files, and the lines of the print-out.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/camdata/screw_lead_dialog.h"
#include "kelto_dorn/camdata/screw_lead_table.h"
#include "kelto_dorn/machining/machining_state.h"
#include "kelto_dorn/machining/step_operations.h"
#include "platform/headless/dialog_driver.h"
#include "platform/text.h"
#include "tests/kelto_dorn/camdata/cam_fixture.h"

namespace dorn::test {
namespace {

using handover::ScrewLeadTable;
using platform::headless::DialogDriver;
namespace ctl = lead_ctl;
namespace part = handover::screw_part;

std::vector<int> Parts(const ScrewLeadTable& t, int from, int to) {
  std::vector<int> p;
  for (int k = from; k <= to; ++k) p.push_back(t[static_cast<std::size_t>(k)].part);
  return p;
}

// Entry ramp, acceleration with an increment that grows evenly, the exit
// part's constant rise; the short exit that overwrites the entry; equal
// pitches; the highest exit of the list; an exit that runs off the table.
TEST(ScrewLeadProfile, PartsAndLeadsByExitPosition) {
  {
    const ScrewLeadTable t = ScrewLeadProfile(10.0, 20.0, 1080.0);
    EXPECT_EQ(Parts(t, 7, 10), (std::vector<int>{1, 1, 2, 2}));
    EXPECT_EQ(Parts(t, 23, 33), (std::vector<int>{2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0}));
    EXPECT_DOUBLE_EQ(t[8].lead, 10.0);
    // The increment grows by (20/8 - 10/8) / (24 - 7) per record.
    const double growth = (2.5 - 1.25) / 17.0;
    for (int k = 10; k <= 24; ++k) {
      EXPECT_NEAR((t[k].lead - t[k - 1].lead) - (t[k - 1].lead - t[k - 2].lead), growth, 1e-12) << k;
    }
    for (int k = 25; k <= 32; ++k) EXPECT_NEAR(t[k].lead - t[k - 1].lead, 2.5, 1e-12) << k;
    EXPECT_EQ(handover::ScrewLeadCount(t), 33u);
  }
  {
    // 180 degrees: the exit part takes over from record 4.
    const ScrewLeadTable t = ScrewLeadProfile(8.0, 16.0, 180.0);
    EXPECT_EQ(Parts(t, 0, 13), (std::vector<int>{1, 1, 1, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0}));
    EXPECT_DOUBLE_EQ(t[4].lead, 4.0);
    EXPECT_DOUBLE_EQ(t[12].lead, 4.0 + 8 * 2.0);
  }
  {
    const ScrewLeadTable t = ScrewLeadProfile(8.0, 8.0, 720.0);
    for (int k = 0; k <= 24; ++k) EXPECT_NEAR(t[k].lead, k * 1.0, 1e-12) << "equal pitches: one straight lead";
  }
  {
    const ScrewLeadTable t = ScrewLeadProfile(10.0, 20.0, 188 * 45.0);
    EXPECT_EQ(Parts(t, 195, 197), (std::vector<int>{3, 3, 0}));
    const ScrewLeadTable off = ScrewLeadProfile(10.0, 20.0, 195 * 45.0);
    EXPECT_EQ(off[199].part, part::kExit);
    EXPECT_EQ(handover::ScrewLeadCount(off), 200u);
    EXPECT_DOUBLE_EQ(off[199].angle, 199 * 45.0);
  }
}

TEST(ScrewLeadProfile, EntryAndExitEdits) {
  ScrewLeadTable t = ScrewLeadProfile(10.0, 20.0, 1080.0);
  SetScrewLeadEntry(t, 4);
  for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(t[j].lead, t[4].lead * j / 4);
  EXPECT_EQ(Parts(t, 0, 5), (std::vector<int>{1, 1, 1, 1, 1, 1}));
  t = ScrewLeadProfile(10.0, 20.0, 1080.0);
  const double from = t[12].lead, to = t[20].lead;
  SetScrewLeadExit(t, 12);
  EXPECT_EQ(Parts(t, 8, 21), (std::vector<int>{1, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2}));
  for (int j = 13; j <= 20; ++j) EXPECT_NEAR(t[j].lead, from + (to - from) * (j - 12) / 8.0, 1e-12) << j;
}

TEST(ScrewLeadFile, DamagedFilesGiveAResetTable) {
  testsupport::TempFolder folder;
  const auto path = folder.path() / "A.SCW";
  auto write = [&](const std::vector<handover::ScrewLeadRecord>& records, std::size_t extra) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(records.data()), static_cast<std::streamsize>(records.size() * 24));
    for (std::size_t i = 0; i < extra; ++i) out.put('\0');
  };
  struct Case {
    std::vector<handover::ScrewLeadRecord> records;
    std::size_t extra;
    bool ok;
    std::size_t count;
  };
  std::vector<handover::ScrewLeadRecord> longest;
  for (int k = 0; k < 201; ++k) longest.push_back({2, 0, k * 45.0, 1.0 + k});
  const double subnormal = 1e-311;
  const Case cases[] = {
      {{{1, 0, 0, 0}, {1, 0, 45, 1.25}}, 0, true, 2},
      {{{1, 0, 0, 0}, {1, 0, 45, 1.25}}, 1, false, 0},                     // not whole records
      {{{1, 0, 0, 0}, {4, 0, 45, 1.25}}, 0, false, 0},                     // part outside 0..3
      {{{1, 0, 0, 0}, {1, 0, 45, std::nan("")}}, 0, false, 0},             // not a number
      {{{1, 0, 0, 0}, {0, 0, 45, 0}, {3, 0, 90, 1}}, 0, true, 1},          // part 0 ends the table
      {longest, 0, true, 200},                                             // at most 200
      // Values no table holds: damaged bytes, which the lead path would
      // turn into a line 1e-311 long, crossed at an infinite X.
      {{{1, 0, 0, 0}, {1, 0, subnormal, subnormal}}, 0, false, 0},
      {{{1, 0, 0, 0}, {1, 0, 45, subnormal}}, 0, false, 0},
      {{{1, 0, 0, 0}, {1, 0, 45, 1e300}}, 0, false, 0},
      {{{1, 0, 0, 0}, {1, 0, 45, 1.25}, {2, 0, 45, 2.5}}, 0, false, 0},    // the angle does not rise
      {{{1, 0, 0, 0}, {1, 0, 45, 1.25}, {2, 0, 30, 2.5}}, 0, false, 0},    // nor here
  };
  for (const Case& c : cases) {
    write(c.records, c.extra);
    ScrewLeadTable t;
    const platform::FileResult r = handover::ReadScrewLeadTable(path, t);
    EXPECT_EQ(r.ok(), c.ok) << r.message;
    if (!c.ok) {
      EXPECT_NE(r.message.find("A.SCW"), std::string::npos) << "the message names the file";
    }
    EXPECT_EQ(handover::ScrewLeadCount(t), c.count);
    // What the reading refuses is never written as if it were sound.
    if (!c.ok && c.extra == 0 && c.records.size() <= handover::kScrewLeadCapacity) {
      ScrewLeadTable table = handover::ResetScrewLeadTable();
      std::copy(c.records.begin(), c.records.end(), table.begin());
      const bool readableParts = std::all_of(c.records.begin(), c.records.end(), [](const auto& rec) {
        return rec.part >= 0 && rec.part <= 3;
      });
      if (readableParts) {
        EXPECT_FALSE(handover::WriteScrewLeadTable(folder.path() / "B.SCW", table).ok());
      }
    }
  }
}

class ScrewLeadDialogTest : public CamDataTest {
 protected:
  void SetUp() override {
    CamDataTest::SetUp();
    g_curMachiningDef = MachiningDefinition{};
    g_curMachiningDef.kind = 0xF700;
    g_curStepIndex = 0;
    EnsureFirstStep(g_curMachiningDef);
  }
  void Type(DialogDriver& d, int id, const char* text) {
    ASSERT_TRUE(d.Focus(id));
    ASSERT_TRUE(d.Type(id, text));
  }
  std::filesystem::path File() const { return handover::ScrewLeadFilePath(g_drawingHeader); }
};

// Pitches and an exit position make the profile; a row's lead is typed; the
// rows scroll; 登 録 writes the file the dialog reads back next time. A
// file that cannot be written is named and the dialog stays open; Cancel
// puts the step's values back; RESET empties the table.
TEST_F(ScrewLeadDialogTest, RegisterCancelAndReset) {
  std::filesystem::remove_all(File().parent_path());
  std::string rowTurns, rowPart;
  int endAfterFailedStore = -1;
  backend().WhenDialogOpens(kScrewLeadDialogId, [&](DialogDriver& d) {
    platform::Dialog& w = d.dialog();
    EXPECT_EQ(w.GetCount(ctl::kExitPosition), 189);
    EXPECT_FALSE(w.IsVisible(ctl::kList));
    Type(d, ctl::kEntryPitch, "10");
    Type(d, ctl::kExitPitch, "20");
    ASSERT_TRUE(d.Select(ctl::kExitPosition, 24));
    ASSERT_TRUE(d.Scroll(ctl::kScroll, 9));
    rowTurns = platform::Cp932ToUtf8(w.GetText(ctl::kRowTurns + 0));
    rowPart = platform::Cp932ToUtf8(w.GetText(ctl::kRowPart + 0));
    Type(d, ctl::kRowLead + 1, "11.5");  // record 10
    ASSERT_TRUE(d.Click(ctl::kStore));   // commits record 10; the folder is missing
    endAfterFailedStore = w.EndCode();
    std::filesystem::create_directories(File().parent_path());
    ASSERT_TRUE(d.Click(ctl::kStore));
  });
  EXPECT_EQ(RunScrewLeadDialog(), 1);
  EXPECT_EQ(endAfterFailedStore, 0) << "stays open";
  ASSERT_FALSE(ShownTexts().empty());
  EXPECT_NE(ShownTexts().back().find(".SCW"), std::string::npos);
  EXPECT_EQ(rowTurns, "1･1/8 ");
  EXPECT_EQ(rowPart, "加速部");
  EXPECT_EQ((std::array{CurrentStep().value64, CurrentStep().value72, CurrentStep().chamferToolPosition}),
            (std::array{10.0, 20.0, 1080.0}));
  ScrewLeadTable written;
  ASSERT_TRUE(handover::ReadScrewLeadTable(File(), written).ok());
  EXPECT_EQ(handover::ScrewLeadCount(written), 33u);
  EXPECT_DOUBLE_EQ(written[10].lead, 11.5);
  EXPECT_EQ(std::filesystem::file_size(File()), 33u * 24u);

  // Reopened: the file's table; typed pitches and RESET, then Cancel.
  std::string shownLead;
  backend().WhenDialogOpens(kScrewLeadDialogId, [&](DialogDriver& d) {
    shownLead = d.dialog().GetText(ctl::kRowLead + 8);
    Type(d, ctl::kEntryPitch, "3");
    ASSERT_TRUE(d.Click(ctl::kReset));
    EXPECT_EQ(CurrentStep().value72, 0.0);
    ASSERT_TRUE(d.Click(ctl::kStore));  // an empty table: nothing happens
    EXPECT_EQ(d.dialog().EndCode(), 0);
    ASSERT_TRUE(d.Click(ctl::kCancel));
  });
  EXPECT_EQ(RunScrewLeadDialog(), 2);
  EXPECT_EQ(shownLead, "10.0");
  EXPECT_EQ((std::array{CurrentStep().value64, CurrentStep().value72, CurrentStep().chamferToolPosition}),
            (std::array{10.0, 20.0, 1080.0}));
  ASSERT_TRUE(handover::ReadScrewLeadTable(File(), written).ok());
  EXPECT_EQ(handover::ScrewLeadCount(written), 33u) << "Cancel leaves the file";
}

// セット入口部 / セット出口部 show the list; a double click edits there and
// hides it again.
TEST_F(ScrewLeadDialogTest, EntryAndExitByDoubleClick) {
  std::filesystem::create_directories(File().parent_path());
  ScrewLeadTable shown{};
  backend().WhenDialogOpens(kScrewLeadDialogId, [&](DialogDriver& d) {
    platform::Dialog& w = d.dialog();
    Type(d, ctl::kEntryPitch, "10");
    Type(d, ctl::kExitPitch, "20");
    ASSERT_TRUE(d.Click(ctl::kSetExit));
    EXPECT_TRUE(w.IsVisible(ctl::kList));
    ASSERT_TRUE(d.DoubleClick(ctl::kList, 24));
    EXPECT_FALSE(w.IsVisible(ctl::kList));
    ASSERT_TRUE(d.Click(ctl::kSetEntry));
    ASSERT_TRUE(d.DoubleClick(ctl::kList, 4));
    ASSERT_TRUE(d.Click(ctl::kStore));
  });
  EXPECT_EQ(RunScrewLeadDialog(), 1);
  EXPECT_EQ(CurrentStep().chamferToolPosition, 1080.0);
  EXPECT_EQ(CurrentStep().value72, 20.0);
  ASSERT_TRUE(handover::ReadScrewLeadTable(File(), shown).ok());
  ScrewLeadTable expected = ScrewLeadProfile(10.0, 20.0, 1080.0);
  SetScrewLeadEntry(expected, 4);
  for (int k = 0; k < 33; ++k) {
    EXPECT_EQ(shown[k].part, expected[k].part) << k;
    EXPECT_DOUBLE_EQ(shown[k].lead, expected[k].lead) << k;
  }
}

TEST(ScrewLeadPrint, Lines) {
  const std::vector<std::string> lines = ScrewLeadPrintLines(ScrewLeadProfile(10.0, 20.0, 1080.0), 10.0, 20.0, 1080.0);
  ASSERT_EQ(lines.size(), 7u + 33u);
  EXPECT_EQ(platform::Cp932ToUtf8(lines[1]), "**      [ スクリュー ]     リード登録一覧表          **");
  EXPECT_EQ(platform::Cp932ToUtf8(lines[3]), " 入口ピッチ = 10.0");
  EXPECT_EQ(platform::Cp932ToUtf8(lines[5]), "出口位置[A] = 1080.0");
  EXPECT_EQ(platform::Cp932ToUtf8(lines[7 + 8]), "        360          1            10.0        入口部");
  EXPECT_EQ(platform::Cp932ToUtf8(lines[7 + 3]), "        135        3/8            3.75        入口部");
  EXPECT_EQ(platform::Cp932ToUtf8(lines[7 + 9]).substr(0, 24), "        405      1･1/8");
}

}  // namespace
}  // namespace dorn::test
