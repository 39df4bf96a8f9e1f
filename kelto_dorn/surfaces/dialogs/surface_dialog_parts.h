#pragma once
// Control tables and small steps the surface dialogs share: the name row, the
// store buttons, a button with its field, the mode radio groups, the slope
// and pair inputs.
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/text.h"

namespace dorn::surface_parts {

using platform::ControlKind;
using platform::ControlSpec;
using platform::Sjis;

// The colour schemes of the surface dialogs (SetDialogColors).
inline constexpr int kCurveDialogColours = 4;
inline constexpr int kTableDialogColours = 5;
inline constexpr int kListDialogColours = 6;

// "名前" and the name field.
void AddNameRow(std::vector<ControlSpec>& c, int limit);
// A button and the field it fills, in group `group` (0: the dialog).
void AddButtonField(std::vector<ControlSpec>& c, int group, int button, const char* caption, int field, int width = 220);
// The buttons of one choice (each shows whether it is the one chosen) in a
// frame with a caption.
void AddRadios(std::vector<ControlSpec>& c, int frame, const char* caption,
               std::initializer_list<std::pair<int, const char*>> radios);
// "登録", "モデル", "ｷｬﾝｾﾙ".
void AddStoreButtons(std::vector<ControlSpec>& c, int registerId, int modelId, int cancelId,
                     const char* registerCaption = "登録", const char* cancelCaption = "ｷｬﾝｾﾙ");

// The mode's variant (low 12 bits) set, the bits above kept.
void SetVariant(int& word, int variant);
// The slope angle dialog on `angle` (it edits x[0] of the working surface).
void AskSlopeAngle(double& angle);
// The X/Y input with two labels (UTF-8) on a pair; false when cancelled.
bool AskPair(const char* xLabel, const char* yLabel, double& x, double& y);

}  // namespace dorn::surface_parts
