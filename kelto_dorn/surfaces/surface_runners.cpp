// The dialog runners of the surface kinds: each sets its dialog's title and
// name, runs it on g_curSurface and turns its end code into the register
// code, or into the prompt and pick step of the one item the dialog asked
// for. The dialog loop takes in the "one more point" results and, for the
// fillets, the R values and points between two openings.
#include <cstring>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_state.h"
#include "kelto_dorn/app/number_text.h"
#include "kelto_dorn/surfaces/surface_flow_steps.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "platform/text.h"

namespace dorn {

namespace surface_flow {

namespace {

// Returned by a runner's code function for an end code it does not handle. RunSurfaceRunner turns
// it into the base-line pick for code 100, or into kCancelled for any other code.
constexpr int kUnknownCode = -100;
constexpr int kPromptBaseLine = 920;
constexpr int kPromptFeedLine = 921;
constexpr int kPromptPlaneCurve = 922;
constexpr int kPromptRibLine = 923;
constexpr int kPromptGuideLine = 924;
constexpr int kPromptRLine = 925;
constexpr int kPromptSymmetryAxis = 929;
constexpr int kPromptBaseLine2 = 930;
constexpr int kPromptNextRib = 931;
// The values below go into g_surfaceRepick when a runner sends the user to pick one item. Because
// they are nonzero, the pick steps send the result back to the dialog.
constexpr int kRepickFeed = 1025;
constexpr int kRepickRadius = 200;
constexpr int kRepickRPoint = 300;
constexpr int kRepickRibs = 500;

SurfaceDefinition& S() { return g_curSurface; }

// Holds a point typed at a prompt until RunDialogLoop writes it into the row; EnteredPoint() gives
// other code access to it.
Vec2 g_enteredPoint;

// Shows the curve prompt and sets the pick step, so that step of the kind's flow receives the
// click. kPickAsked closes the dialog while the user picks.
int PickCurveAt(int prompt, int step) {
  AskCurve(prompt);
  SetStep(step);
  return surface_result::kPickAsked;
}

// The point of a table row typed for the dialog: 90 with the point (the old
// one when cancelled), or 99 while it is picked (the pick step `waitStep`).
int RowPoint(const char* title, const char* labelX, const char* labelY, bool presetRow, int waitStep) {
  // The row comes from g_surfaceSection, which the dialog's table set. The point starts from that
  // row's current values.
  const int n = g_surfaceSection;
  Vec2 point{S().x[n], S().y[n]};
  SurfacePrompt prompt{title, labelX, labelY, {}, {}};
  if (presetRow) {
    FormatNumber4(point.x);
    prompt.presetX = g_textBuffer;
    FormatNumber4(point.y);
    prompt.presetY = g_textBuffer;
  }
  const int r = AskPoint(prompt, point);
  // A positive answer means the prompt chose a pick in the drawing, and the point arrives later at
  // `waitStep`. Otherwise `point` holds the result, and kOneMorePoint makes RunDialogLoop store it
  // and reopen the dialog.
  if (r > 0) {
    SetStep(waitStep);
    return surface_result::kPointPickPending;
  }
  g_enteredPoint = point;
  return surface_result::kOneMorePoint;
}

// Only code 200 is known here: pick the feed line at step 1.
int XyCodes(int code) { return code == 200 ? PickCurveAt(kPromptFeedLine, 1) : kUnknownCode; }

int XzCodes(int code) {
  if (code != 200 && code != 220) return kUnknownCode;
  // Code 200 picks FEED.1 at step 1 and 220 picks FEED.2 at step 2. The re-pick value 1025 makes
  // the pick return to the dialog.
  g_surfaceRepick = kRepickFeed;
  return PickCurveAt(kPromptFeedLine, code == 200 ? 1 : 2);
}

int GlCodes(int code) {
  switch (code) {
    case 200:
      return PickCurveAt(kPromptBaseLine, 1);
    case 300:
      g_surfaceRepick = kRepickFeed;
      return PickCurveAt(kPromptFeedLine, 3);
    case 400:
      // The row's current point is preset in both fields, and a pick in the drawing goes to step
      // 4.
      return RowPoint("\t[ ＧＬ曲面 : 断面位置 ] : ポイントを入力して下さい ..", "［ＰＸ］＝ ", "［ＰＹ］＝ ", true, 4);
    default:
      return kUnknownCode;
  }
}

int BaseLineCodes(int code) {
  switch (code) {
    case 120:
      return PickCurveAt(kPromptBaseLine2, 2);
    case 200:
      return PickCurveAt(kPromptFeedLine, 4);
    case 300:
      return PickCurveAt(kPromptNextRib, 5);
    default:
      return kUnknownCode;
  }
}

int RotationCodes(int code) {
  if (code != 200) return kUnknownCode;
  // The ROLL centre lives in x[0], y[0], and its current value is preset. A pick in the drawing
  // sets step 2.
  Vec2 centre{S().x[0], S().y[0]};
  SurfacePrompt prompt{"\t[ ＲＯＬＬ曲面 ] : 回転中心を入力して下さい ", "［Cx］＝ ", "［Cy］＝ ", {}, {}};
  FormatNumber4(centre.x);
  prompt.presetX = g_textBuffer;
  FormatNumber4(centre.y);
  prompt.presetY = g_textBuffer;
  const int r = AskPoint(prompt, centre);
  if (r > 0) {
    SetStep(2);
    return surface_result::kPickAsked;
  }
  g_enteredPoint = centre;
  return surface_result::kOneMorePoint;
}

int SpaceCodes(int code) {
  if (code == 300) {
    g_surfaceRepick = kRepickFeed;
    return PickCurveAt(kPromptFeedLine, 2);
  }
  // Unlike GL, the fields are not preset here, and a pick goes to step 3.
  if (code == 400) return RowPoint("\t[ ＳＰＡＣＥ曲面 ] : 断面位置を入力して下さい ", "［Px］＝ ", "［Py］＝ ", false, 3);
  return kUnknownCode;
}

int XyRibCodes(int code) {
  if (code == 300) return PickCurveAt(kPromptRibLine, 2);
  if (code == 400) return PickCurveAt(kPromptFeedLine, 3);
  return kUnknownCode;
}

int TwoBaseRibCodes(int code) {
  switch (code) {
    case 200:
      return PickCurveAt(kPromptBaseLine2, 2);
    case 300:
      return PickCurveAt(kPromptRibLine, 4);
    case 400:
      return PickCurveAt(kPromptFeedLine, 5);
    default:
      return kUnknownCode;
  }
}

// The REF dialog asked its value or point with a prompt that chose a pick in
// the drawing (its pick state is set); the mirror axis is a curve.
int RefCodes(int code) {
  int step = -1;
  switch (code) {
    case 100:
      step = 0;
      break;
    case 200:
      step = 1;
      break;
    case 220:
      step = 2;
      break;
    case 300:
      // REF increments the re-pick word instead of setting it, so it is nonzero after any of its
      // codes.
      ++g_surfaceRepick;
      return PickCurveAt(kPromptSymmetryAxis, 3);
    case 400:
      step = 4;
      break;
    case 500:
      step = 5;
      break;
    default:
      return kUnknownCode;
  }
  ++g_surfaceRepick;
  // Keeps the command step's bits above the low 10 and puts the REF step into them. For example,
  // 0x6403 with code 400 becomes 0x6400 | 4 = 0x6404.
  SetStep(step | (g_commandStep & ~0x3FF));
  PromptOfPickMode();
  return surface_result::kPickAsked;
}

int FilletCodes(int code) {
  switch (code) {
    case 100:
      return PickCurveAt(kPromptGuideLine, 1);
    case 200:
      return PickCurveAt(kPromptRLine, 6);
    case 300:
      // No curve is asked for here. RunDialogLoop sees kPickAsked with step 2 or 3 and g_pickState
      // 0, and it asks the R value or point itself.
      SetStep(2);
      g_surfaceRepick = kRepickRadius;
      return surface_result::kPickAsked;
    case 400:
      SetStep(3);
      g_surfaceRepick = kRepickRPoint;
      return surface_result::kPickAsked;
    case 500:
      g_surfaceRepick = kRepickRibs;
      return PickCurveAt(kPromptNextRib, 5);
    default:
      return kUnknownCode;
  }
}

int ScaleCodes(int code) { return code == 200 ? PickCurveAt(kPromptFeedLine, 1) : kUnknownCode; }

struct RunnerInfo {
  const char* title;  // UTF-8; null: the dialog sets its own
  int (*codes)(int);
};

// Indexed by the SurfaceRunner value, so the entries must stay in the enum's order and count.
constexpr RunnerInfo kRunners[kSurfaceRunnerCount] = {
    {"\t ＸＹ曲面登録  ", XyCodes},
    {nullptr, XzCodes},  // "\t\tＸＺ曲面登録  " or "\t\tＹＺ曲面登録  "
    {"\t\tＧＬ曲面登録  ", GlCodes},
    {"\t ＢＬ曲面登録  ", BaseLineCodes},
    {"\t  ＲＯＬＬ曲面登録\t", RotationCodes},
    {"\t   ＳＰＡＣＥ曲面登録  ", SpaceCodes},
    {"\t ＸＹＲＩＢ曲面登録\t ", XyRibCodes},
    {"\t ＢＬＲＩＢ曲面登録\t ", TwoBaseRibCodes},
    {"\t ＲＥＦ曲面登録\t ", RefCodes},
    {nullptr, FilletCodes},
    {"\t SCALE曲面登録\t", ScaleCodes},
};

std::string TitleOf(SurfaceRunner runner) {
  // XZ and YZ share one runner, so the title follows the record's kind.
  if (runner == SurfaceRunner::Xz) {
    return platform::Sjis(S().kind == static_cast<std::int32_t>(SurfaceKind::Yz) ? "\t\tＹＺ曲面登録  "
                                                                                   : "\t\tＸＺ曲面登録  ");
  }
  const char* title = kRunners[static_cast<int>(runner)].title;
  return title != nullptr ? platform::Sjis(title) : std::string();
}

DefinitionIndexRecord* RecordInProgress() {
  const int index = g_surfaceIndexTable.indexInProgress;
  // With no valid index in progress, no name is shown in the dialog or written back.
  if (index < 0 || index >= kSurfaceSlotCount) return nullptr;
  return &g_surfaceIndexTable.records[static_cast<std::size_t>(index)];
}

bool HasSections(SurfaceRunner runner) {
  return runner == SurfaceRunner::Gl || runner == SurfaceRunner::Space || runner == SurfaceRunner::Scale;
}

}  // namespace

Vec2& EnteredPoint() { return g_enteredPoint; }

int RunDialogLoop(SurfaceRunner runner) {
  for (;;) {
    const int result = RunSurfaceRunner(runner);
    if (result == surface_result::kOneMorePoint) {
      // ROLL's only point is its centre in row 0; the other kinds use the section counter's row.
      // An out-of-range row drops the point, but the loop still reopens the dialog.
      const int n = runner == SurfaceRunner::Rotation ? 0 : g_surfaceSection;
      if (n >= 0 && n < kSurfaceValues) {
        S().x[n] = g_enteredPoint.x;
        S().y[n] = g_enteredPoint.y;
      }
      if (runner != SurfaceRunner::Rotation) SyncSectionBit();
      continue;
    }
    if (result == surface_result::kPickAsked && runner == SurfaceRunner::Fillet && g_pickState == 0 &&
        (Step() == 2 || Step() == 3)) {
      // The R value or R point of a row: asked now, then the dialog again.
      if (InputFilletRPoints() == 0 && g_pickState != 0) return surface_result::kPickAsked;
      continue;
    }
    return result;
  }
}

}  // namespace surface_flow

using namespace surface_flow;

int RunSurfaceRunner(SurfaceRunner runner) {
  const int index = static_cast<int>(runner);
  SurfaceDialogTexts texts;
  texts.title = TitleOf(runner);
  DefinitionIndexRecord* record = RecordInProgress();
  if (record != nullptr) texts.name = platform::FieldText(record->name);
  Prompt(0);
  const auto& dialog = g_surfaceFlow.kindDialogs[static_cast<std::size_t>(index)];
  // A kind with no dialog registered behaves as if cancelled.
  const int code = dialog ? dialog(texts) : surface_end::kCancel;
  if (record != nullptr) {
    // The name is rebuilt in a zeroed buffer, blanks are turned into underscores, and the whole
    // field is then copied. This way no bytes of a longer old name remain.
    char name[sizeof record->name] = {};
    platform::SetFieldText(name, texts.name);
    BlanksToUnderscores(name);
    std::memcpy(record->name, name, sizeof name);
  }
  g_curCurveIndex = kNone;

  int result = kUnknownCode;
  switch (code) {
    case surface_end::kStore:
      result = surface_result::kStore;
      break;
    case surface_end::kStoreAndModel:
      result = surface_result::kStoreAndModel;
      break;
    case surface_end::kCancel:
      return surface_result::kCancelled;
    default:
      result = kRunners[index].codes(code);
      // The runners without their own case for 100 treat it as a request to repick the base line
      // (GL: its plane curve) at step 0. The re-pick word is set to 1 when it is 0 or collecting,
      // so the click returns to the dialog.
      if (result == kUnknownCode && code == 100) {
        if (g_surfaceRepick == 0 || g_surfaceRepick == kRepickCollecting) g_surfaceRepick = 1;
        return PickCurveAt(runner == SurfaceRunner::Gl ? kPromptPlaneCurve : kPromptBaseLine, 0);
      }
      if (result == kUnknownCode) {
        // A code the runner does not know closes the dialog without a store.
        return surface_result::kCancelled;
      }
      return result;
  }
  // On a store, fillet R points are computed unless option bit 0x1000 is set.
  if (runner == SurfaceRunner::Fillet && (S().option & 0x1000) == 0) ComputeFilletRPoints();
  // Only GL, SPACE and SCALE have section tables whose bit must follow the rows.
  if (HasSections(runner)) SyncSectionBit();
  return result;
}

int RunXySurfaceDlg() { return RunSurfaceRunner(SurfaceRunner::Xy); }
int RunXzSurfaceDlg() { return RunSurfaceRunner(SurfaceRunner::Xz); }
int RunGlSurfaceDlg() { return RunSurfaceRunner(SurfaceRunner::Gl); }
int RunBaseLineSurfaceDlg() { return RunSurfaceRunner(SurfaceRunner::BaseLine); }
int RunRotationSurfaceDlg() { return RunSurfaceRunner(SurfaceRunner::Rotation); }
int RunSpaceSurfaceDlg() { return RunSurfaceRunner(SurfaceRunner::Space); }
int RunXyRibSurfaceDlg() { return RunSurfaceRunner(SurfaceRunner::XyRib); }
int RunTwoBaseRibSurfaceDlg() { return RunSurfaceRunner(SurfaceRunner::TwoBaseRib); }
int RunRefSurfaceDlg() { return RunSurfaceRunner(SurfaceRunner::Ref); }
int RunFilletSurfaceDlg() { return RunSurfaceRunner(SurfaceRunner::Fillet); }
int RunScaleSurfaceDlg() { return RunSurfaceRunner(SurfaceRunner::Scale); }

}  // namespace dorn
