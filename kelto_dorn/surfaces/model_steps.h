#pragma once
// The 3-D model steps "$QUP.@@@" (record in shared/handover/model_steps.h)
// as Kelto_Dorn keeps them: the working copy g_qupSettings (surface_state.h),
// its defaults, reading and writing, and the hand-over of one surface to the
// 3-D model that "モデル" asks for.
#include <cstdint>
#include <vector>

#include "platform/record_file.h"

namespace dorn {

// The default palette colour of model step row i.
std::int32_t DefaultModelStepColour(int row);
// Defaults: no model window, the window -100, -100, 100, 100, 100; every row
// key 0, side 1, flag 0; with keep 0 also resolution 4 and the row's default
// colour, with keep != 0 each row keeps its resolution and colour. Row 0 gets
// colour 2 in both cases.
void DefaultQupSettings(int keep);
// Reads "$QUP.@@@" from the program folder: a missing file gives the
// defaults, a short one the fields it holds over the defaults. A damaged file
// (a window value that is not a number) is refused and memory kept.
platform::FileResult ReadQupSettings();
// Writes the working copy with every row's flag cleared.
platform::FileResult WriteQupSettings();

// Hands the stored surface `key` to the 3-D model: the steps are read and
// reset (resolution and colour kept), row 0 becomes the surface (in its own
// colour, key & 15, while GraphicOverwrite is on) and is written, then the
// CAM data are written, the drawing saved and the companion started in start
// mode 40. A step file that cannot be written, or a hand-over that cannot be
// built, is reported and nothing starts; the surface stays stored. True when
// the companion was started.
bool StartModelOfSurface(std::int32_t key);

// The model drawing table's rows 1 to 31 (row 0 is the registered surface's).
inline constexpr int kFirstTableRow = 1;
inline constexpr int kLastTableRow = 31;
// INS at row r: rows r to 30 move down one (row 31 is lost), row r's key
// becomes 0. DEL: rows r + 1 to 31 move up one, row 31's key becomes 0.
// Both need r below 31.
void InsertModelRow(int row);
void DeleteModelRow(int row);
// The chosen surfaces' keys into rows r, r + 1 ... while the row stays at
// most 31 (what does not fit is dropped); the rows filled.
int PutSurfacesInRows(int row, const std::vector<int>& surfaceIndices);

// The command "曲面の描画": the steps are read, the model drawing table runs,
// row 0 is reset to (0, 4, 1, 2, 0) and the table written whatever the table
// ended with; on "実行" with a surface in rows 1 to 31 the CAM data are
// written, the drawing saved and the companion started in start mode 40.
// The command then ends. True when the companion was started.
bool RunModelDrawingTable(int command);

}  // namespace dorn
