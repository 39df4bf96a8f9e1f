// The small NC settings dialogs: the T-code comments (merged with the
// machining order, written whole, read back by the companion and put beside
// its tool call), the program number and comment, the machining
// information, the process name and the two-choice menu.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/camdata/camdata_state.h"
#include "kelto_dorn/camdata/machining_info_dialog.h"
#include "kelto_dorn/camdata/order_items.h"
#include "kelto_dorn/camdata/process_name_dialog.h"
#include "kelto_dorn/camdata/program_number_dialog.h"
#include "kelto_dorn/camdata/tcode_comment_dialog.h"
#include "kelto_dorn/camdata/three_axis_menu_dialog.h"
#include "kelto_dorn/machining/machining_state.h"
#include "platform/headless/dialog_driver.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "tests/kelto_dorn/camdata/companion_agreement.h"

namespace dorn::test {
namespace {

namespace fs = std::filesystem;
using handover::ToolCommentRecord;
using platform::Cp932ToUtf8;
using platform::headless::DialogDriver;

ToolCommentRecord Comment(int tool, const char* first, const char* second = "") {
  ToolCommentRecord r;
  r.toolNumber = tool;
  r.used = 1;
  platform::SetFieldText(r.comment1, first);
  platform::SetFieldText(r.comment2, second);
  return r;
}

std::vector<int> Tools(const std::vector<ToolCommentRecord>& records) {
  std::vector<int> tools;
  for (const ToolCommentRecord& r : records) tools.push_back(r.toolNumber);
  return tools;
}

class NcSettingsDialogTest : public CompanionAgreementTest {
 protected:
  void SetOrderTools(const std::vector<int>& tools) {
    ResetOrderItems();
    for (std::size_t i = 0; i < tools.size(); ++i) {
      g_orderItems[i] = OrderItem{};
      g_orderItems[i].number = static_cast<std::int32_t>(i + 1);
      g_orderItems[i].outputTool = tools[i];
    }
  }
  void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
};

// The merge of the file with the order: the file's tools in file order
// first, a new tool after them, a tool no longer in the order dropped, a
// step without a tool (a wire's) given no record; an empty record between
// others hides no tool; 257 tools give 256 records.
TEST_F(NcSettingsDialogTest, TheCommentFileIsMergedWithTheOrdersTools) {
  struct Case {
    const char* what;
    std::vector<ToolCommentRecord> file;
    std::vector<int> order;
    std::vector<int> expected;
  };
  const std::vector<Case> cases = {
      {"file [1, 5], order {5, 9, wire}", {Comment(1, "A"), Comment(5, "B")}, {5, 9, 0}, {5, 9}},
      {"an empty record in the middle", {Comment(1, "A"), ToolCommentRecord{}, Comment(5, "B")}, {5, 7}, {7, 5}},
      {"no file", {}, {3, 3, 4}, {3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetOrderTools(c.order);
    const std::vector<ToolCommentRecord> merged = MergeToolComments(c.file, g_orderItems.data(), OrderItemCount());
    EXPECT_EQ(Tools(merged), c.expected);
    for (const ToolCommentRecord& r : merged) {
      if (r.toolNumber == 5) {
        EXPECT_STREQ(r.comment1, "B");
      }
    }
  }
  std::vector<int> many;
  for (int t = 1; t <= 257; ++t) many.push_back(t);
  SetOrderTools(many);
  EXPECT_EQ(MergeToolComments({}, g_orderItems.data(), OrderItemCount()).size(), 256u);
}

// The dialog over the file [T1, T5] and the order {T5, T9, a wire}: it
// lists T_5 and T_9, keeps what is typed per tool, and "登 録" writes [T5,
// T9]; opened again, both tools' comments come back.
TEST_F(NcSettingsDialogTest, TheDialogWritesTheUsedToolsWhole) {
  const fs::path path = ToolCommentPath();
  EXPECT_EQ(path, home() / "UNIT" / "PGM" / "DAT" / "HOLE.tcm");
  fs::create_directories(path.parent_path());
  ASSERT_TRUE(handover::WriteToolComments(path, {Comment(1, "OLD"), Comment(5, "FACE MILL")}));
  SetOrderTools({5, 9, 0});
  backend().WhenDialogOpens(kToolCommentDialogId, [](DialogDriver& d) {
    ASSERT_EQ(d.dialog().GetCount(tcode_ctl::kTool), 2);
    EXPECT_EQ(d.dialog().GetItemText(tcode_ctl::kTool, 0), "T_5");
    EXPECT_EQ(d.dialog().GetItemText(tcode_ctl::kTool, 1), "T_9");
    EXPECT_EQ(d.dialog().GetText(tcode_ctl::kComment1), "FACE MILL");
    ASSERT_TRUE(d.Type(tcode_ctl::kComment2, "D50"));
    ASSERT_TRUE(d.Select(tcode_ctl::kTool, 1));
    EXPECT_EQ(d.dialog().GetText(tcode_ctl::kComment1), "");
    ASSERT_TRUE(d.Type(tcode_ctl::kComment1, "DRILL 8.5"));
    ASSERT_TRUE(d.Type(tcode_ctl::kComment2, "DEPTH 12"));
    ASSERT_TRUE(d.Click(tcode_ctl::kRegister));
  });
  EXPECT_EQ(RunToolCommentDialog(), platform::kIdOk);
  std::vector<ToolCommentRecord> written;
  ASSERT_TRUE(handover::ReadToolComments(path, written));
  ASSERT_EQ(Tools(written), (std::vector<int>{5, 9}));
  EXPECT_STREQ(written[0].comment1, "FACE MILL");
  EXPECT_STREQ(written[0].comment2, "D50");
  EXPECT_STREQ(written[1].comment1, "DRILL 8.5");
  EXPECT_STREQ(written[1].comment2, "DEPTH 12");

  backend().WhenDialogOpens(kToolCommentDialogId, [](DialogDriver& d) {
    EXPECT_EQ(d.dialog().GetText(tcode_ctl::kComment2), "D50");
    ASSERT_TRUE(d.Select(tcode_ctl::kTool, 1));
    EXPECT_EQ(d.dialog().GetText(tcode_ctl::kComment2), "DEPTH 12");
    ASSERT_TRUE(d.PressEscape());
  });
  EXPECT_EQ(RunToolCommentDialog(), platform::kIdCancel);
  EXPECT_TRUE(backend().Problems().empty());
}

// A file that is not whole records is named and shown with empty comments;
// it stays until "登 録" replaces it. A file that cannot be written is named
// and the dialog stays open.
TEST_F(NcSettingsDialogTest, ADamagedOrUnwritableFileIsNamed) {
  const fs::path path = ToolCommentPath();
  WriteFile(path, std::string(100, 'x'));
  SetOrderTools({5});
  backend().WhenDialogOpens(kToolCommentDialogId, [](DialogDriver& d) { ASSERT_TRUE(d.PressEscape()); });
  RunToolCommentDialog();
  ASSERT_EQ(ShownTexts().size(), 1u);
  EXPECT_NE(ShownTexts()[0].find("HOLE.tcm"), std::string::npos) << ShownTexts()[0];
  EXPECT_EQ(fs::file_size(path), 100u);

  fs::remove(path);
  fs::create_directories(path);  // a folder where the file should be
  backend().WhenDialogOpens(kToolCommentDialogId, [](DialogDriver& d) {
    ASSERT_TRUE(d.Type(tcode_ctl::kComment1, "X"));
    ASSERT_TRUE(d.Click(tcode_ctl::kRegister));
    EXPECT_FALSE(d.dialog().HasEnded());
    EXPECT_EQ(d.dialog().GetText(tcode_ctl::kComment1), "X");
    ASSERT_TRUE(d.PressEscape());
  });
  RunToolCommentDialog();
  ASSERT_GE(ShownTexts().size(), 2u);
  EXPECT_NE(ShownTexts().back().find("HOLE.tcm"), std::string::npos) << ShownTexts().back();
}

// The round trip: the dialog's file, as the companion reads it at start-up,
// puts both comments of T5 beside its tool call in the NC program.
TEST_F(NcSettingsDialogTest, TheCompanionWritesTheCommentsBesideTheToolCall) {
  AddTwoToolJob();
  ASSERT_TRUE(Build().written);
  backend().WhenDialogOpens(kToolCommentDialogId, [](DialogDriver& d) {
    ASSERT_EQ(d.dialog().GetCount(tcode_ctl::kTool), 2);
    ASSERT_EQ(d.dialog().GetItemText(tcode_ctl::kTool, 1), "T_5");
    ASSERT_TRUE(d.Select(tcode_ctl::kTool, 1));
    ASSERT_TRUE(d.Type(tcode_ctl::kComment1, "DRILL 8.5"));
    ASSERT_TRUE(d.Type(tcode_ctl::kComment2, "G81 Z-10"));
    ASSERT_TRUE(d.Click(tcode_ctl::kRegister));
  });
  ASSERT_EQ(RunToolCommentDialog(), platform::kIdOk);

  auto run = LoadInCompanion();
  const fs::path read = platform::ResolvePath(platform::DataRoot(), run->DatFolderRelative("HOLE.tcm"));
  ASSERT_TRUE(handover::ReadToolComments(read, run->output.ToolComments));
  run->InitNcJob();
  ASSERT_EQ(run->StartNcCreation(), 0);
  std::vector<std::string> lines;
  std::istringstream in(NcText());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::size_t call = 0;
  while (call < lines.size() && lines[call].find("T05") == std::string::npos) ++call;
  ASSERT_LT(call, lines.size()) << NcText();
  // The comments stand next to the tool call: within the blocks around it.
  const std::size_t from = call >= 3 ? call - 3 : 0, to = std::min(lines.size(), call + 4);
  std::string around;
  for (std::size_t i = from; i < to; ++i) around += lines[i] + "\n";
  EXPECT_NE(around.find("(DRILL 8.5)"), std::string::npos) << NcText();
  EXPECT_NE(around.find("(G81 Z-10)"), std::string::npos) << NcText();
}

// The program number: typed and registered without Enter it is kept; an
// expression is evaluated; Cancel restores number and comment but keeps
// the form; a bad number beeps and keeps the old one; the field shows
// " %04d" or nothing.
TEST_F(NcSettingsDialogTest, ProgramNumberAndComment) {
  namespace ctl = program_number_ctl;
  g_drawingHeader.programNumber = 0;
  backend().WhenDialogOpens(kProgramNumberDialogId, [](DialogDriver& d) {
    EXPECT_EQ(d.dialog().GetText(ctl::kNumber), "");
    ASSERT_TRUE(d.Focus(ctl::kNumber));
    EXPECT_EQ(d.dialog().GetCheck(ctl::kNumberCaption), 1);
    ASSERT_TRUE(d.Type(ctl::kNumber, "1234"));
    ASSERT_TRUE(d.Focus(ctl::kComment));
    EXPECT_EQ(d.dialog().GetText(ctl::kNumber), " 1234");
    ASSERT_TRUE(d.Type(ctl::kComment, "BRACKET"));
    ASSERT_TRUE(d.Click(ctl::kRegister));
  });
  EXPECT_EQ(RunProgramNumberDialog(), 1);
  EXPECT_EQ(g_drawingHeader.programNumber, 1234);
  EXPECT_EQ(platform::FieldText(g_drawingHeader.programComment), "BRACKET");

  backend().WhenDialogOpens(kProgramNumberDialogId, [](DialogDriver& d) {
    ASSERT_TRUE(d.Focus(ctl::kNumber));
    ASSERT_TRUE(d.Type(ctl::kNumber, "10*100"));
    ASSERT_TRUE(d.PressEnter());
    EXPECT_EQ(d.dialog().GetText(ctl::kNumber), " 1000");
    ASSERT_TRUE(d.Focus(ctl::kNumber));
    ASSERT_TRUE(d.Type(ctl::kNumber, "-5"));
    ASSERT_TRUE(d.PressEnter());
    EXPECT_EQ(d.dialog().GetText(ctl::kNumber), " 1000");
    ASSERT_TRUE(d.Click(ctl::kForm[2]));
    EXPECT_EQ(d.dialog().GetCheck(ctl::kForm[2]), 1);
    EXPECT_EQ(d.dialog().GetCheck(ctl::kForm[0]), 0);
    ASSERT_TRUE(d.Focus(ctl::kComment));
    ASSERT_TRUE(d.Type(ctl::kComment, "OTHER"));
    ASSERT_TRUE(d.PressEscape());
  });
  EXPECT_EQ(RunProgramNumberDialog(), 2);
  EXPECT_EQ(g_drawingHeader.programNumber, 1234);
  EXPECT_EQ(platform::FieldText(g_drawingHeader.programComment), "BRACKET");
  EXPECT_EQ(g_drawingHeader.programNumberForm, 2);

  backend().WhenDialogOpens(kProgramNumberDialogId, [](DialogDriver& d) {
    EXPECT_EQ(d.dialog().GetText(ctl::kNumber), " 1234");
    ASSERT_TRUE(d.Click(ctl::kReset));
    EXPECT_EQ(d.dialog().GetText(ctl::kNumber), "");
    ASSERT_TRUE(d.Click(ctl::kSplitYes));  // moved to the post: nothing
    ASSERT_TRUE(d.Click(ctl::kRegister));
  });
  EXPECT_EQ(RunProgramNumberDialog(), 1);
  EXPECT_EQ(g_drawingHeader.programNumber, 0);
  EXPECT_EQ(g_drawingHeader.programNumberForm, 0);
  EXPECT_EQ(g_drawingHeader.programComment[0], '\0');
}

// What the dialog set, the companion writes first, each on a block of its
// own after the "%": O1234 and the comment in each of the three forms.
TEST_F(NcSettingsDialogTest, TheProgramBeginsWithTheNumberAndCommentInTheirForm) {
  AddTwoToolJob();
  const std::pair<int, std::vector<std::string>> forms[] = {
      {0, {"\nO1234(BRACKET)"}}, {1, {"\n(BRACKET)", "\nO1234"}}, {2, {"\nO1234", "\n(BRACKET)"}}};
  for (const auto& [form, expected] : forms) {
    SCOPED_TRACE(form);
    g_drawingHeader.programNumber = 1234;
    g_drawingHeader.programNumberForm = form;
    platform::SetFieldText(g_drawingHeader.programComment, "BRACKET");
    ASSERT_TRUE(Build().written);
    auto run = LoadInCompanion();
    run->InitNcJob();
    ASSERT_EQ(run->StartNcCreation(), 0);
    const std::string nc = NcText();
    std::size_t at = 0;
    for (const std::string& line : expected) {
      const std::size_t found = nc.find(line, at);
      ASSERT_NE(found, std::string::npos) << line << "\n" << nc.substr(0, 200);
      at = found + line.size();
    }
    EXPECT_LT(nc.find("O1234"), nc.find("T03")) << nc.substr(0, 200);
  }
}

// The machining information lists the process list's lines, a long one cut
// at 127; no file, no lines.
TEST_F(NcSettingsDialogTest, MachiningInformationListsTheProcessList) {
  EXPECT_EQ(ProcessListPath(), home() / "UNIT" / "PGM" / "DAT" / "HOLE.LST");
  backend().WhenDialogOpens(kMachiningInfoDialogId, [](DialogDriver& d) {
    EXPECT_EQ(d.dialog().GetCount(kMachiningInfoList), 0);
    ASSERT_TRUE(d.Click(platform::kIdOk));
  });
  RunMachiningInfoDialog();
  WriteFile(ProcessListPath(), "ONE\r\n" + std::string(200, 'L') + "\r\nTHREE\r\n");
  backend().WhenDialogOpens(kMachiningInfoDialogId, [](DialogDriver& d) {
    ASSERT_EQ(d.dialog().GetCount(kMachiningInfoList), 3);
    EXPECT_EQ(d.dialog().GetItemText(kMachiningInfoList, 0), "ONE");
    EXPECT_EQ(d.dialog().GetItemText(kMachiningInfoList, 1), std::string(127, 'L'));
    EXPECT_EQ(d.dialog().GetItemText(kMachiningInfoList, 2), "THREE");
    ASSERT_TRUE(d.Click(platform::kIdOk));
  });
  RunMachiningInfoDialog();
  EXPECT_TRUE(backend().Problems().empty());
}

// The process name: the split of the name it opens with, the remembered
// names, the caption of each mode, leading blanks dropped.
TEST_F(NcSettingsDialogTest, ProcessNameSplitAndRememberedNames) {
  g_lastProcessFirstName = "M8";
  g_lastProcessSecondName = "TAP";
  struct Case {
    const char* name;
    ProcessNameSplit parts;
  };
  const Case cases[] = {{"REMARK", {"M8", "TAP", "REMARK"}},
                        {"A_B", {"A", "TAP", "B"}},
                        {"A_B_C", {"A", "B", "C"}},
                        {"A_B_C_D", {"A", "B", "C_D"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProcessNameSplit p = SplitProcessName(c.name);
    EXPECT_EQ(p.first, c.parts.first);
    EXPECT_EQ(p.second, c.parts.second);
    EXPECT_EQ(p.remark, c.parts.remark);
  }
  const std::pair<int, const char*> captions[] = {{kProcessFolderMode, "  穴工程名の登録"},
                                                  {kCapsuleFolderMode, "  加工カプセル名の登録"}};
  for (const auto& [mode, caption] : captions) {
    platform::SetFieldText(g_listTextBuffer, "NEW");
    FocusedEditIndex = mode;
    backend().WhenDialogOpens(kProcessNameDialogId, [caption](DialogDriver& d) {
      EXPECT_EQ(Cp932ToUtf8(d.dialog().Title()), caption);
      ASSERT_TRUE(d.Type(process_name_ctl::kFirst, "  M10"));
      ASSERT_TRUE(d.Click(process_name_ctl::kOk));
    });
    CProcessNameDlg dialog;
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_STREQ(g_listTextBuffer, "M10_TAP_NEW");
    EXPECT_EQ(FocusedEditIndex, 0);
  }
  EXPECT_EQ(g_lastProcessFirstName, "M10");
  EXPECT_EQ(SplitProcessName("X").first, "M10");
}

// The two-choice menu: its end codes, and the layer split's captions under
// the working kind 0xA000 only.
TEST_F(NcSettingsDialogTest, ChoiceMenuCodesAndCaptions) {
  const std::pair<int, int> presses[] = {{three_axis_menu_ctl::kFirst, kMenuFirstChoice},
                                         {three_axis_menu_ctl::kSecond, kMenuSecondChoice},
                                         {platform::kIdCancel, kMenuCancelled}};
  g_curMachiningDef.kind = kLayerSplitMenuKind;
  for (const auto& [button, code] : presses) {
    backend().WhenDialogOpens(kThreeAxisMenuDialogId, [button](DialogDriver& d) {
      EXPECT_EQ(d.dialog().GetText(three_axis_menu_ctl::kFirst), "BOX");
      EXPECT_EQ(d.dialog().GetText(three_axis_menu_ctl::kSecond), "COLOR");
      EXPECT_EQ(Cp932ToUtf8(d.dialog().Title()), "\t 画面分割  ");
      ASSERT_TRUE(d.Click(button));
    });
    CThreeAxisMenuDlg menu;
    EXPECT_EQ(menu.DoModal(), code);
  }
  g_curMachiningDef.kind = 0xE300;
  backend().WhenDialogOpens(kThreeAxisMenuDialogId, [](DialogDriver& d) {
    EXPECT_EQ(d.dialog().GetText(three_axis_menu_ctl::kFirst), "");
    ASSERT_TRUE(d.PressEscape());
  });
  CThreeAxisMenuDlg menu;
  EXPECT_EQ(menu.DoModal(), kMenuCancelled);
}

}  // namespace
}  // namespace dorn::test
