/*
 * Shows the drawing's process list file in a fixed-pitch list box. ProcessListPath builds the
 * file's place from g_drawingHeader, ReadProcessListLines splits the file's bytes into lines, and
 * OnInit refills the list from those lines each time the dialog opens, so the list shows the file
 * as it is at that moment.
 */
#include "kelto_dorn/camdata/machining_info_dialog.h"

#include <cstdint>

#include "kelto_dorn/app/app_state.h"
#include "platform/paths.h"
#include "platform/record_file.h"
#include "platform/text.h"
#include "shared/handover/dat_folder.h"

namespace dorn {

using platform::ControlKind;

std::filesystem::path ProcessListPath() {
  const std::string name = platform::FieldText(g_drawingHeader.drawingName) + ".LST";
  return platform::ResolvePath(platform::DataRoot(), handover::DatFileRelative(g_drawingHeader, name));
}

std::vector<std::string> ReadProcessListLines(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  std::vector<std::string> lines;
  // A file that cannot be read gives an empty vector rather than an error, so the dialog simply
  // opens with an empty list.
  if (!platform::ReadWholeFile(path, bytes).ok()) return lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = start;
    while (end < bytes.size() && bytes[end] != '\n') ++end;
    // Empty lines in the middle are kept. A last line without '\n' is still taken. A final '\n'
    // adds no empty line: for "ab\n" the line is "ab", then start becomes 3, which equals the
    // size, and the loop ends.
    std::string_view line(reinterpret_cast<const char*>(bytes.data()) + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The cut keeps two-byte characters whole, so a line never ends on half a character.
    lines.emplace_back(line.substr(0, platform::Cp932PrefixLength(line, kMachiningInfoLineLimit)));
    start = end + 1;
  }
  return lines;
}

CMachiningInfoDlg::CMachiningInfoDlg()
    : platform::Dialog(kMachiningInfoDialogId, platform::Sjis("  加工情報"),
                       {{ControlKind::ListBox, kMachiningInfoList, "", 0, kMachiningInfoExtent, 400,
                         platform::control_style::kFixedPitch},
                        {ControlKind::PushButton, platform::kIdOk, "OK"}}) {}

bool CMachiningInfoDlg::OnInit() {
  ResetContent(kMachiningInfoList);
  for (const std::string& line : ReadProcessListLines(ProcessListPath())) AddItem(kMachiningInfoList, line);
  return true;
}

int RunMachiningInfoDialog() {
  CMachiningInfoDlg dialog;
  return dialog.DoModal();
}

}  // namespace dorn
