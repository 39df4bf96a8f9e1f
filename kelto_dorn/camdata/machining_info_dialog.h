#pragma once
// The machining information (241, "  加工情報"): the process list that the
// last NC creation left beside the drawing's NC program, "<drawing>.LST" in
// its DAT folder, one list line per line of the file.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dialog.h"

namespace dorn {

inline constexpr int kMachiningInfoDialogId = 241;
inline constexpr int kMachiningInfoList = 1000;
inline constexpr int kMachiningInfoExtent = 800;  // the list's horizontal extent, pixels
inline constexpr std::size_t kMachiningInfoLineLimit = 127;

// The drawing's process list (g_drawingHeader's drawing).
std::filesystem::path ProcessListPath();

// The lines of the file, each cut at 127 bytes (on a character boundary)
// and at its line end; a missing or unreadable file gives none.
std::vector<std::string> ReadProcessListLines(const std::filesystem::path& path);

class CMachiningInfoDlg : public platform::Dialog {
 public:
  CMachiningInfoDlg();

 protected:
  bool OnInit() override;
};

int RunMachiningInfoDialog();

}  // namespace dorn
