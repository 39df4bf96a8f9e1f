// The tool database editor, the calculator and the conversion dialog driven
// headless as a user would.
#include <algorithm>
#include <cstring>

#include "kelto_dorn/files/rename_dialog.h"
#include "kelto_dorn/tooldb/db_selection.h"
#include "kelto_dorn/tooldb/dialogs/tool_database_dialog.h"
#include "kelto_dorn/tooldb/dialogs/tool_info_convert_dialog.h"
#include "kelto_dorn/tooldb/dialogs/tool_setup_dialog.h"
#include "kelto_dorn/tooldb/tool_record_edit.h"
#include "platform/headless/dialog_driver.h"
#include "platform/text.h"
#include "tests/kelto_dorn/tooldb/database_fixture.h"

namespace dorn::test {
namespace {

using platform::headless::DialogDriver;
namespace id = tool_db;

// Drives the tool database editor, its calculator and its conversion dialog through the headless
// dialog driver, and checks the records both in the editor and in the file that Register writes.
// Field turns a record field number into its control id by adding kFieldBase. The fixture installs
// the rename dialog so that name prompts open headless, and AnswerName queues a typed answer for
// the next one. Prepare writes a tool folder and the selection file before the editor is built.
// TypeRecord and Record feed a record field by field with Enter, as a user does, and FileRecords
// reads back the saved file as raw ToolRecords.
int Field(int field) { return id::kFieldBase + field; }

class ToolDatabaseDialogTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // The rename dialog asks for base and tool folder names; installing it lets those prompts open
    // under the headless backend.
    InstallRenameDialog();
  }
  void AnswerName(const std::string& name) {
    // The answer waits for the next opening of the rename dialog. Two calls answer two openings in
    // the order queued: the first-opening test gets FIRST for the base and END10 for the tool
    // folder.
    backend().WhenDialogOpens(kRenameDialogId, [name](DialogDriver& d) {
      d.Type(rename_dialog::kName, name);
      d.Click(rename_dialog::kOk);
    });
  }
  // A selection file naming BASE1\END, whose folder holds `tools`.
  void Prepare(const std::vector<ToolRecord>& tools) {
    // The folder is written before the selection file, so the selection names a folder that exists
    // when the editor opens.
    WriteToolFolder("BASE1", "END", tools);
    SetBaseName("BASE1");
    SetToolName("END");
    ASSERT_TRUE(WriteDbSelection().ok());
  }
  // Types one record field by field, Enter after each.
  static void TypeRecord(DialogDriver& d, const std::vector<std::pair<int, std::string>>& values) {
    for (const auto& [field, text] : values) {
      // A failed assertion here returns only from this helper; the test goes on and is marked
      // failed.
      ASSERT_TRUE(d.Type(Field(field), text));
      ASSERT_TRUE(d.PressEnter());
    }
  }
  static std::vector<std::pair<int, std::string>> Record(const std::string& sec, const std::string& diameter) {
    std::vector<std::pair<int, std::string>> v = {{tool_field::kSecName, sec}, {tool_field::kDiameter, diameter}};
    // Every field after the diameter is left empty, so Enter only walks past it. Enter in the last
    // field ends the record, which is why two Records give a count of two.
    for (int f = tool_field::kCornerRadius; f <= tool_field::kLast; ++f) v.push_back({f, ""});
    return v;
  }
  std::vector<ToolRecord> FileRecords(const std::string& base, const std::string& tool) {
    const std::string bytes = ReadFileBytes(ToolFile(base, tool));
    // Only whole records are read: a trailing part smaller than one ToolRecord is dropped by the
    // division, and an empty file gives an empty vector with no copy.
    std::vector<ToolRecord> records(bytes.size() / sizeof(ToolRecord));
    if (!records.empty()) std::memcpy(records.data(), bytes.data(), records.size() * sizeof(ToolRecord));
    return records;
  }
};

TEST_F(ToolDatabaseDialogTest, AFirstOpeningAsksForABaseAndAToolFolder) {
  AnswerName("FIRST");
  AnswerName("END10");
  CToolDatabaseDlg dialog(tools_);
  ASSERT_TRUE(dialog.CreateModeless());
  // With no selection file, opening asks twice for a name and creates the folder _DBS/FIRST/END10
  // under home.
  EXPECT_TRUE(fs::is_directory(home() / "_DBS" / "FIRST" / "END10"));
  EXPECT_EQ(dialog.GetText(id::kBaseCombo), "FIRST");
  EXPECT_EQ(dialog.GetText(id::kToolCombo), "END10");
  DialogDriver d(dialog);
  // Register ends the editor, writes the selection file and releases the tool table.
  d.Click(id::kRegister);
  EXPECT_TRUE(dialog.HasEnded());
  EXPECT_TRUE(fs::exists(home() / "$DBS_NAME.@@@"));
  EXPECT_FALSE(tools_.IsAllocated());
}

TEST_F(ToolDatabaseDialogTest, RecordsAreTypedEditedSortedAndDeleted) {
  Prepare({});
  CToolDatabaseDlg dialog(tools_);
  ASSERT_TRUE(dialog.CreateModeless());
  DialogDriver d(dialog);
  TypeRecord(d, Record("EM", "10"));
  TypeRecord(d, Record("DR", "8"));
  EXPECT_EQ(dialog.RecordCount(), 2);
  EXPECT_EQ(dialog.GetCount(id::kList), 2);

  // The corner radius above half the diameter: the field shows D / 2.
  d.DoubleClick(id::kList, 0);
  EXPECT_EQ(dialog.EditMode(), kEditOne);
  d.Type(Field(tool_field::kCornerRadius), "7");
  d.Focus(Field(tool_field::kTipAngle));
  // Leaving the field limits 7 to half of the diameter 10, so it shows 5.000; the flat radius
  // beside it shows 0.000.
  EXPECT_EQ(dialog.GetText(Field(tool_field::kCornerRadius)), "5.000");
  EXPECT_EQ(dialog.GetText(Field(tool_field::kFlatRadius)), "0.000");
  d.Type(Field(tool_field::kTipAngle), "118");
  d.PressEnter();
  // 3.004 equals 5 / tan 59°: half the diameter over the tangent of half the 118° angle.
  EXPECT_EQ(dialog.GetText(Field(tool_field::kTipLength)), "3.004");

  d.Click(id::kSort);
  EXPECT_NE(dialog.GetItemText(id::kList, 0).find("DR"), std::string::npos);
  d.Click(id::kDelete);
  d.DoubleClick(id::kList, 0);
  EXPECT_EQ(dialog.RecordCount(), 1);
  d.Click(id::kRegister);
  const auto saved = FileRecords("BASE1", "END");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(platform::FieldText(saved[0].secName), "EM");
  EXPECT_FLOAT_EQ(saved[0].tipLength, 3.004f);
}

// The list of records has its column titles over it: each title ends where
// its column of the record lines ends.
TEST_F(ToolDatabaseDialogTest, TheRecordListHasItsColumnTitlesOverIt) {
  Prepare({});
  CToolDatabaseDlg dialog(tools_);
  ASSERT_TRUE(dialog.CreateModeless());
  DialogDriver d(dialog);
  TypeRecord(d, Record("EM", "10"));
  const auto& controls = dialog.Controls();
  const auto list = std::find_if(controls.begin(), controls.end(),
                                 [](const platform::ControlState& c) { return c.decl.id == id::kList; });
  ASSERT_NE(list, controls.end());
  ASSERT_NE(list, controls.begin());
  // The heading is taken as the control declared just before the list, so this depends on
  // declaration order.
  const platform::ControlState& heading = *(list - 1);
  ASSERT_EQ(heading.decl.kind, platform::ControlKind::StaticText) << "no heading stands over the list";
  const std::string& title = heading.decl.caption;
  const std::string line = dialog.GetItemText(id::kList, 0);
  // The end of the n-th value of the line (values are right-aligned).
  const auto valueEnd = [&line](int n) {
    // Steps over n + 1 runs of non-space characters. end stops just past the n-th value, or at the
    // line's length when the value ends the line.
    std::size_t at = 0, end = 0;
    for (int i = 0; i <= n; ++i) {
      at = line.find_first_not_of(' ', end);
      end = line.find(' ', at);
      if (end == std::string::npos) end = line.size();
    }
    return end;
  };
  const auto titleEnd = [&title](const char* utf8) {
    // The caption is in the encoding platform::Sjis produces, so the title is converted before
    // byte offsets are compared. A missing title gives npos, which can never equal a value end.
    const std::string& t = platform::Sjis(utf8);
    const std::size_t at = title.find(t);
    return at == std::string::npos ? at : at + t.size();
  };
  EXPECT_EQ(titleEnd("SEC名"), valueEnd(0));
  EXPECT_EQ(titleEnd("工具φ"), valueEnd(1));
  // The last column title only has to be present.
  EXPECT_NE(titleEnd("切削油"), std::string::npos);
  EXPECT_TRUE(list->decl.style & platform::control_style::kFixedPitch) << "the titles line up only over fixed pitch";
}

TEST_F(ToolDatabaseDialogTest, TheCalculatorCountsTheEditorsRecords) {
  Prepare({});
  CToolDatabaseDlg dialog(tools_);
  ASSERT_TRUE(dialog.CreateModeless());
  DialogDriver d(dialog);
  TypeRecord(d, Record("EM", "10"));  // the input slot now holds a copy of it
  backend().WhenDialogOpens(kToolSetupDialogId, [](DialogDriver& s) {
    s.Select(tool_setup::kMaterials, 0);
    s.Select(tool_setup::kToolKinds, 0);
    s.Click(tool_setup::kEdit);
    s.Type(tool_setup::kTestDiameter, "10");
    s.PressEnter();
    // The first material and the first tool kind, with a test diameter of 10, give 1120 and 198,
    // each shown with a leading space.
    EXPECT_EQ(s.dialog().GetText(tool_setup::kTestSpeed), " 1120");
    EXPECT_EQ(s.dialog().GetText(tool_setup::kTestFeed), " 198");
    s.Click(tool_setup::kSetup);
  });
  // Setup applies the calculator to the existing record, so the count stays at 1.
  d.Click(id::kSetup);
  EXPECT_EQ(dialog.RecordCount(), 1);
  // Then a new series of 6, 8 and 10 mm.
  backend().WhenDialogOpens(kToolSetupDialogId, [](DialogDriver& s) {
    s.Click(tool_setup::kNewSeries);
    s.Type(tool_setup::kFrom, "6");
    s.Type(tool_setup::kTo, "10");
    s.Type(tool_setup::kPitch, "2");
    s.Click(tool_setup::kSetup);
  });
  d.Click(id::kSetup);
  // 6 to 10 by 2 adds three records (6, 8 and 10) to the one already there.
  EXPECT_EQ(dialog.RecordCount(), 4);
  d.Click(id::kRegister);
  const auto saved = FileRecords("BASE1", "END");
  ASSERT_EQ(saved.size(), 4u);
  EXPECT_EQ(saved[0].spindleSpeed, 1120);
  EXPECT_FLOAT_EQ(saved[3].diameter, 10.0f);
  // The settings are kept for the next opening.
  EXPECT_EQ(fs::file_size(home() / "$DB_Vmin.@@@"), 128u);
}

TEST_F(ToolDatabaseDialogTest, EnterInTheConversionDialogAppliesWhatWasTyped) {
  ToolRecord r = SampleTool("EM", 10.0f);
  r.feed = 100.0f;
  r.spindleSpeed = 1000;
  Prepare({r});
  CToolDatabaseDlg dialog(tools_);
  ASSERT_TRUE(dialog.CreateModeless());
  DialogDriver d(dialog);
  backend().WhenDialogOpens(kToolInfoConvertDialogId, [](DialogDriver& c) {
    // Enter in the feed field applies the factor 1.2, so feed 100 becomes 120.
    c.Type(tool_convert::kFeed, "1.2");
    c.PressEnter();
  });
  d.Click(id::kConvert);
  // A cancelled one leaves the records alone.
  backend().WhenDialogOpens(kToolInfoConvertDialogId, [](DialogDriver& c) {
    c.Type(tool_convert::kSpindle, "3");
    // Escape cancels, so the spindle factor 3 is never applied and 1000 stays.
    c.PressEscape();
  });
  d.Click(id::kConvert);
  d.Click(id::kRegister);
  const auto saved = FileRecords("BASE1", "END");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_FLOAT_EQ(saved[0].feed, 120.0f);
  EXPECT_EQ(saved[0].spindleSpeed, 1000);
}

TEST_F(ToolDatabaseDialogTest, ANewBaseCopiesEveryToolFolderAnEmptyOneToo) {
  Prepare({SampleTool("EM", 10.0f)});
  fs::create_directories(home() / "_DBS" / "BASE1" / "EMPTY");
  CToolDatabaseDlg dialog(tools_);
  ASSERT_TRUE(dialog.CreateModeless());
  DialogDriver d(dialog);
  AnswerName("BASE2");
  // The queued Yes answers the question whether to copy the tool folders.
  backend().AnswerMessageBox(platform::kIdYes);  // copy the tool folders
  d.Click(id::kNewBase);
  EXPECT_EQ(ReadFileBytes(ToolFile("BASE2", "END")), ReadFileBytes(ToolFile("BASE1", "END")));
  // The empty tool folder is copied as a directory too, and no copy error is recorded.
  EXPECT_TRUE(fs::is_directory(home() / "_DBS" / "BASE2" / "EMPTY"));
  EXPECT_FALSE(dialog.State().copyError);
  EXPECT_EQ(dialog.GetText(id::kBaseCombo), "BASE2");
  // A rename onto an existing base keeps the old name.
  AnswerName("BASE1");
  // BASE1 already exists, so the rename is refused and the combo keeps BASE2.
  d.Click(id::kRenameBase);
  EXPECT_EQ(dialog.GetText(id::kBaseCombo), "BASE2");
  EXPECT_TRUE(fs::is_directory(home() / "_DBS" / "BASE2"));
  // A cancelled name dialog changes nothing.
  backend().WhenDialogOpens(kRenameDialogId, [](DialogDriver& n) { n.PressEscape(); });
  d.Click(id::kNewTool);
  EXPECT_EQ(dialog.GetText(id::kToolCombo), "END");
  // BASE2 still holds its copied folders after the cancelled name dialog.
  EXPECT_EQ(fs::directory_iterator(home() / "_DBS" / "BASE2") != fs::directory_iterator(), true);
  d.PressEscape();
  EXPECT_TRUE(dialog.HasEnded());
}

TEST_F(ToolDatabaseDialogTest, AToolFileThatCannotBeReadIsNamedAndNeverWrittenOver) {
  Prepare({});
  fs::remove(ToolFile("BASE1", "END"));
  // The tool file's path is made a directory, so opening it as a file fails.
  fs::create_directories(ToolFile("BASE1", "END") / "inside");  // there, but not a file to read
  CToolDatabaseDlg dialog(tools_);
  ASSERT_TRUE(dialog.CreateModeless());
  EXPECT_TRUE(WasShown("ファイルＯｐｅｎエラー"));
  DialogDriver d(dialog);
  TypeRecord(d, Record("EM", "10"));
  d.Click(id::kRegister);
  // Register refuses to save over the unreadable path, so the directory and its contents survive.
  EXPECT_TRUE(WasShown("保存しません"));
  EXPECT_TRUE(fs::is_directory(ToolFile("BASE1", "END") / "inside"));
}

}  // namespace
}  // namespace dorn::test
