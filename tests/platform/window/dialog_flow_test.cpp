// How dialogs open, take the focus, commit fields, nest and end; timers and
// PumpMessages re-entrancy.
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/text.h"
#include "window_test_support.h"

namespace {

using platform::ControlKind;
using platform::Dialog;
using platform::Sjis;
using platform::headless::DialogDriver;

// A numeric settings dialog in the system's manner: an edit commits when
// another edit gains the focus, Enter commits and moves to the next field,
// and the register button commits and closes with OK.
class FieldDialog : public Dialog {
 public:
  // The template id is 293. The static texts all use id -1, which the duplicate-id check allows;
  // the three edits are 1066 to 1068 and the register button is 1020.
  FieldDialog()
      : Dialog(293, Sjis("  ワーク設定"),
               {{ControlKind::StaticText, -1, Sjis("横幅(X)")},
                {ControlKind::Edit, 1066},
                {ControlKind::StaticText, -1, Sjis("縦幅(Y)")},
                {ControlKind::Edit, 1067},
                {ControlKind::StaticText, -1, Sjis("厚み(Z)")},
                {ControlKind::Edit, 1068},
                {ControlKind::PushButton, 1020, Sjis("登 録")}}) {}

  // Records the order of lifecycle callbacks, for the first test.
  std::vector<std::string> log;
  double width = 0, depth = 0, thickness = 0;

 protected:
  bool OnInit() override {
    log.push_back("init");
    return true;
  }
  void OnShow() override { log.push_back("show"); }
  // The field that held the focus is committed before the new one is remembered. Only the three
  // edits are remembered; the button sets 0, so a later Commit does nothing.
  void OnFocusGained(int id) override {
    Commit();
    focusField_ = (id >= 1066 && id <= 1068) ? id : 0;
    log.push_back("gain " + std::to_string(id));
  }
  void OnFocusLost(int id) override { log.push_back("lost " + std::to_string(id)); }
  // Register commits whichever field still holds the focus, then ends with OK; other ids are
  // ignored.
  void OnClick(int id) override {
    if (id == 1020) {
      Commit();
      EndDialog(platform::kIdOk);
    }
  }
  void OnOk() override {  // Enter: commit and go on, never close
    Commit();
    // With a trace, Enter in 1066 commits width, and NextControl then fires OnFocusGained(1067).
    // That Commit finds focusField_ already 0 and does nothing, and 1067 becomes the field.
    NextControl();
  }

 private:
  // Empty text leaves the stored value as it was. std::stod throws std::invalid_argument on text
  // that does not start with a number. Clearing focusField_ keeps a field from being committed
  // twice.
  void Commit() {
    if (focusField_ == 0) return;
    const std::string t = GetText(focusField_);
    if (!t.empty()) {
      const double v = std::stod(t);
      if (focusField_ == 1066) width = v;
      if (focusField_ == 1067) depth = v;
      if (focusField_ == 1068) thickness = v;
    }
    focusField_ = 0;
  }
  int focusField_ = 0;
};

using DialogFlowTest = windowtest::HeadlessTest;

TEST_F(DialogFlowTest, InitGivesTheFirstFieldTheFocusBeforeShow) {
  FieldDialog dlg;
  // The scripted answer runs when template 293 opens and ends it by clicking register.
  backend().WhenDialogOpens(293, [](DialogDriver& d) { d.Click(1020); });
  EXPECT_EQ(dlg.DoModal(), platform::kIdOk);
  ASSERT_GE(dlg.log.size(), 3u);
  EXPECT_EQ(dlg.log[0], "init");
  // OnInit runs first, then the first edit gains the focus, and only then does OnShow run.
  EXPECT_EQ(dlg.log[1], "gain 1066");
  EXPECT_EQ(dlg.log[2], "show");
}

TEST_F(DialogFlowTest, EnterCommitsAndMovesToTheNextFieldWithoutClosing) {
  FieldDialog dlg;
  backend().WhenDialogOpens(293, [](DialogDriver& d) {
    d.Type(1066, "100");
    EXPECT_TRUE(d.PressEnter());
    EXPECT_EQ(d.dialog().FocusedControl(), 1067);
    EXPECT_FALSE(d.dialog().HasEnded());
    d.Type(1067, "60");
    // Moving the focus to 1068 commits 60 into depth through OnFocusGained, without Enter.
    d.Focus(1068);  // leaving the field commits it too
    d.Type(1068, "25.5");
    d.Click(1020);
  });
  EXPECT_EQ(dlg.DoModal(), platform::kIdOk);
  EXPECT_DOUBLE_EQ(dlg.width, 100);
  EXPECT_DOUBLE_EQ(dlg.depth, 60);
  EXPECT_DOUBLE_EQ(dlg.thickness, 25.5);
}

// Two controls of one id (a group box and the OK button, say) could never
// both be reached: such a table is refused, with a message, before anything
// is shown or run.
TEST_F(DialogFlowTest, ATableThatGivesOneIdToTwoControlsIsRefusedWithAMessage) {
  class Twice : public Dialog {
   public:
    Twice()
        : Dialog(174, Sjis("  曲線一覧"),
                 {{ControlKind::GroupBox, 1, ""},
                  {ControlKind::RadioButton, 1148, Sjis("現在のレイヤー"), 1},
                  {ControlKind::PushButton, platform::kIdOk, Sjis("選択")},
                  {ControlKind::PushButton, platform::kIdCancel, Sjis("ｷｬﾝｾﾙ")}}) {}
    bool initRan = false;

   protected:
    bool OnInit() override {
      initRan = true;
      return true;
    }
  };
  Twice modal;
  EXPECT_EQ(modal.DuplicateControlId(), 1);
  // The refused table ends at once with Cancel, without running OnInit. There is one message box
  // for this refusal and one for the modeless refusal below.
  EXPECT_EQ(modal.DoModal(), platform::kIdCancel);
  Twice modeless;
  EXPECT_FALSE(modeless.CreateModeless());
  EXPECT_FALSE(modal.initRan || modeless.initRan);
  EXPECT_FALSE(modeless.IsOpen());
  ASSERT_EQ(backend().MessageBoxes().size(), 2u);
  const std::string text = platform::Cp932ToUtf8(backend().MessageBoxes()[0].request.text);
  EXPECT_NE(text.find("曲線一覧"), std::string::npos) << text;
  EXPECT_NE(text.find("(174)"), std::string::npos) << text;
  // The message names the title, the template id in parentheses and the shared id.
  EXPECT_NE(text.find("ID 1 "), std::string::npos) << text;
  EXPECT_EQ(FieldDialog().DuplicateControlId(), 0) << "static texts share -1 freely";
}

TEST_F(DialogFlowTest, EscapeEndsWithCancelAndLaterInputIsRefused) {
  FieldDialog dlg;
  backend().WhenDialogOpens(293, [](DialogDriver& d) {
    EXPECT_TRUE(d.PressEscape());
    // After Escape has ended the dialog, the driver's input calls return false and change nothing.
    EXPECT_FALSE(d.Click(1020));
    EXPECT_FALSE(d.Type(1066, "5"));
  });
  EXPECT_EQ(dlg.DoModal(), platform::kIdCancel);
  EXPECT_DOUBLE_EQ(dlg.width, 0);
}

// A dialog that ends from a focus-lost event: the field that was about to
// gain the focus must not see its event.
class EndOnLeaveDialog : public Dialog {
 public:
  EndOnLeaveDialog() : Dialog(161, "pick", {{ControlKind::Edit, 10}, {ControlKind::Edit, 11}}) {}
  std::vector<int> gained;

 protected:
  void OnFocusGained(int id) override { gained.push_back(id); }
  void OnFocusLost(int id) override {
    // Ending here, while the focus leaves 10 for 11, means 11 never gets its OnFocusGained, so
    // gained holds only the first focus at 10.
    if (id == 10) EndDialog(401);
  }
};

TEST_F(DialogFlowTest, ADialogEndsFromAFocusEvent) {
  EndOnLeaveDialog dlg;
  backend().WhenDialogOpens(161, [](DialogDriver& d) { d.Focus(11); });
  EXPECT_EQ(dlg.DoModal(), 401);
  EXPECT_EQ(dlg.gained, std::vector<int>{10});
  // A dialog ended from an event counts as closed by the answer, so no problem is recorded.
  EXPECT_TRUE(backend().Problems().empty());
}

// Each level opens the next from a click; the innermost ends first.
class NestingDialog : public Dialog {
 public:
  NestingDialog(int level, std::vector<int>& ends)
      : Dialog(700 + level, "level", {{ControlKind::PushButton, 5, "open"}}), level_(level), ends_(ends) {}

 protected:
  // Codes build up from the inside out: level 4 ends with 4, level 3 with 4*10+3 = 43, level 2
  // with 432 and level 1 with 4321. While a level's click runs, ModalDialogDepth still equals that
  // level.
  void OnClick(int) override {
    if (level_ < 4) {
      NestingDialog inner(level_ + 1, ends_);
      EXPECT_EQ(platform::ModalDialogDepth(), level_);
      const int code = inner.DoModal();
      // Only inner dialogs are recorded, so ends holds 704, 703 and 702, and not the outer 701.
      ends_.push_back(inner.TemplateId());
      EndDialog(code * 10 + level_);
    } else {
      EndDialog(level_);
    }
  }

 private:
  int level_;
  std::vector<int>& ends_;
};

TEST_F(DialogFlowTest, NestedModalDialogsEndInTheRightOrder) {
  std::vector<int> ends;
  // Each of the four templates gets one scripted click.
  for (int level = 1; level <= 4; ++level) backend().WhenDialogOpens(700 + level, [](DialogDriver& d) { d.Click(5); });
  NestingDialog outer(1, ends);
  EXPECT_EQ(outer.DoModal(), 4321) << "each level saw the inner one's code";
  EXPECT_EQ(ends, (std::vector<int>{704, 703, 702}));
  // Runs are recorded as they end, innermost first, each with the depth it ran at.
  ASSERT_EQ(backend().DialogRuns().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(backend().DialogRuns()[static_cast<std::size_t>(i)].templateId, 704 - i);
    EXPECT_EQ(backend().DialogRuns()[static_cast<std::size_t>(i)].depth, 4 - i);
  }
  EXPECT_EQ(platform::ModalDialogDepth(), 0);
}

TEST_F(DialogFlowTest, ScriptedAnswersAreTakenInOrderAndMissingOnesAreReported) {
  // Answers for one template are used up in the order they were given.
  backend().WhenDialogOpens(293, [](DialogDriver& d) { d.dialog().EndDialog(321); });
  backend().WhenDialogOpens(293, [](DialogDriver& d) { d.dialog().EndDialog(345); });
  std::vector<int> codes;
  for (int i = 0; i < 3; ++i) {
    FieldDialog dlg;
    codes.push_back(dlg.DoModal());
  }
  // The third run has no answer left, so it ends with Cancel and records one problem naming 293.
  EXPECT_EQ(codes, (std::vector<int>{321, 345, platform::kIdCancel}));
  ASSERT_EQ(backend().Problems().size(), 1u);
  EXPECT_NE(backend().Problems()[0].find("293"), std::string::npos);
}

TEST_F(DialogFlowTest, AnAnswerThatLeavesTheDialogOpenIsAProblem) {
  // The answer types but never ends the dialog; DoModal then returns Cancel and records a problem.
  backend().WhenDialogOpens(293, [](DialogDriver& d) { d.Type(1066, "1"); });
  FieldDialog dlg;
  EXPECT_EQ(dlg.DoModal(), platform::kIdCancel);
  EXPECT_EQ(backend().Problems().size(), 1u);
}

// The resume protocol of the definition dialogs: a one-shot timer set when
// the dialog is shown reopens a sub-dialog when it fires.
class ResumeDialog : public Dialog {
 public:
  ResumeDialog() : Dialog(299, "def", {{ControlKind::Edit, 1}}) {}
  int fired = 0;
  int repeats = 0;

 protected:
  void OnShow() override {
    // Timer 1 is a one-shot. Timer 2, set without a kind, repeats until the handler kills it.
    SetTimer(1, 400, platform::TimerKind::OneShot);
    SetTimer(2, 100);
  }
  void OnTimer(int id) override {
    if (id == 1) ++fired;
    // The third tick of timer 2 kills it, so a fourth tick finds nothing to fire.
    if (id == 2 && ++repeats == 3) KillTimer(2);
  }
};

TEST_F(DialogFlowTest, OneShotAndRepeatingTimers) {
  ResumeDialog dlg;
  backend().WhenDialogOpens(299, [](DialogDriver& d) {
    // TickTimer returns whether a timer of that id was there to fire.
    EXPECT_TRUE(d.TickTimer(1));
    EXPECT_FALSE(d.TickTimer(1)) << "a one-shot timer fires once";
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(d.TickTimer(2));
    EXPECT_FALSE(d.TickTimer(2)) << "killed by the handler";
    EXPECT_FALSE(d.TickTimer(7)) << "never set";
    d.PressEscape();
  });
  dlg.DoModal();
  EXPECT_EQ(dlg.fired, 1);
  EXPECT_EQ(dlg.repeats, 3);
}

TEST_F(DialogFlowTest, TimersStopWhenTheDialogEnds) {
  ResumeDialog dlg;
  backend().WhenDialogOpens(299, [](DialogDriver& d) { d.PressEscape(); });
  dlg.DoModal();
  // Ending the dialog removes every timer it had set.
  EXPECT_FALSE(dlg.HasTimer(1));
  EXPECT_FALSE(dlg.HasTimer(2));
}

TEST_F(DialogFlowTest, AHandlerThatPumpsRunsThePendingEventInside) {
  std::vector<std::string> order;
  int stopWord = 0;
  backend().Post([&] {
    order.push_back("long work starts");
    // The long computation polls: the event queued behind it runs now.
    for (int step = 0; step < 100 && stopWord == 0; ++step) platform::PumpMessages();
    order.push_back(stopWord == 0xFFFF ? "stopped" : "ran to the end");
  });
  backend().Post([&] {
    order.push_back("stop pressed");
    stopWord = 0xFFFF;
  });
  // The outer pump runs the first event; the nested pump has already used up the second, so the
  // queue ends empty.
  platform::PumpMessages();
  EXPECT_EQ(order, (std::vector<std::string>{"long work starts", "stop pressed", "stopped"}));
  EXPECT_EQ(backend().PendingEvents(), 0u);
}

TEST_F(DialogFlowTest, APumpedEventMayOpenADialog) {
  int code = 0;
  backend().WhenDialogOpens(293, [](DialogDriver& d) { d.Click(1020); });
  backend().Post([&] {
    FieldDialog dlg;
    // A modal dialog may run inside a pumped event and gets its scripted answer there.
    code = dlg.DoModal();
  });
  platform::PumpMessages();
  EXPECT_EQ(code, platform::kIdOk);
}

TEST_F(DialogFlowTest, DialogColoursComeFromTheProgramWideSetting) {
  class Colored : public Dialog {
   public:
    Colored() : Dialog(1, "", {}) {}
    platform::DialogColors Colors() override {
      // This changes the program-wide colours that Dialog::Colors reads, so the plain dialog is
      // checked before this one runs.
      platform::SetDialogBkColor(0x406575, 0xFFFFFF);  // the dialog's own colour style
      return Dialog::Colors();
    }
  };
  platform::SetDialogBkColor(0x123456, 0x654321);
  Dialog plain(2, "", {});
  EXPECT_EQ(plain.Colors(), (platform::DialogColors{0x123456, 0x654321}));
  Colored colored;
  EXPECT_EQ(colored.Colors(), (platform::DialogColors{0x406575, 0xFFFFFF}));
}

TEST_F(DialogFlowTest, WaitCursorNestsAndIgnoresAStrayEnd) {
  // An end with no wait cursor active leaves the depth at 0 rather than below it.
  platform::EndWaitCursor();
  EXPECT_EQ(platform::WaitCursorDepth(), 0);
  {
    platform::WaitCursor outer;
    {
      platform::WaitCursor inner;
      EXPECT_EQ(platform::WaitCursorDepth(), 2);
    }
    // The inner end leaves the outer wait active, so the cursor stays shown until the outer scope
    // ends.
    EXPECT_TRUE(backend().WaitCursorShown());
  }
  EXPECT_FALSE(backend().WaitCursorShown());
}

TEST_F(DialogFlowTest, TitleAndModelessDialogsOwnedByAFrame) {
  auto frame = platform::CreateFrame();
  FieldDialog modeless;
  modeless.SetTitle(Sjis("[ 1/3 ]"));
  EXPECT_TRUE(modeless.CreateModeless(frame.get()));
  EXPECT_TRUE(modeless.IsOpen());
  EXPECT_EQ(modeless.Title(), Sjis("[ 1/3 ]"));
  EXPECT_EQ(backend().ModelessDialogs().size(), 1u);
  // Closing the owning frame also closes its modeless dialog and removes it from the backend's
  // list.
  frame->RequestClose();
  EXPECT_FALSE(modeless.IsOpen()) << "the owner's close takes its modeless dialogs along";
  EXPECT_TRUE(backend().ModelessDialogs().empty());
}

}  // namespace
