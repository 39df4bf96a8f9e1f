// The post table of the main program: see post_table.h.
#include "kelto_dorn/camdata/post_table.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/paths.h"
#include "platform/text.h"

namespace dorn {

handover::PostTable g_postTable = [] {
  handover::PostTable table;
  handover::SetDefaultPostTable(table);
  return table;
}();
int g_currentPost = 1;
int g_exchangeValue = -1;

namespace {

std::filesystem::path PostFilePath() { return platform::DataRoot() / handover::kPostFileName; }

}  // namespace

int PostCount() { return std::clamp(g_postTable[0].postCount, 0, static_cast<int>(handover::kPostTableSize)); }

platform::FileResult ReadDornPostTable() {
  const platform::FileResult result = handover::ReadPostTable(PostFilePath(), g_postTable);
  g_currentPost = g_postTable[0].currentPost;
  return result;
}

platform::FileResult WriteDornPostTable() { return handover::WritePostTable(PostFilePath(), g_postTable); }

platform::FileResult ReadPostTableAtStartup() {
  const platform::FileResult read = ReadDornPostTable();
  if (!read.missing()) return read;
  const platform::FileResult written = WriteDornPostTable();
  if (!written.ok()) return written;
  return WriteFirstRunMachineCodes();
}

platform::FileResult WriteFirstRunMachineCodes() {
  const std::filesystem::path folder = platform::ProgramFolder();
  const std::filesystem::path table = platform::ResolvePath(folder, platform::Sjis("各機械Ｍコード.csv"));
  const std::filesystem::path switchFile = platform::ResolvePath(folder, "$MCODE.@@@");
  std::error_code ec;
  platform::FileResult result;
  // A table or switch of the user's own stays as it is.
  if (std::filesystem::exists(table, ec) || std::filesystem::exists(switchFile, ec)) return result;
  // The header line is skipped by the reader; a row of the codes on and
  // off for oil, air, through-spindle oil and through-spindle air, for
  // every machine that has no row of its own ("*").
  const std::string text = platform::Sjis(
      "機械名,油ON,油OFF,エアON,エアOFF,Ｓ油ON,Ｓ油OFF,ＳエアON,ＳエアOFF\r\n"
      "*,M08,M09,M07,M09,M08,M09,M07,M09\r\n");
  const platform::FileWrite files[] = {{table, text.data(), text.size()}, {switchFile, "1", 1}};
  return platform::WriteFilesTogether(files);
}

const handover::PostDefinition& PostForDefinition(int postNumber) {
  const int count = PostCount();
  int n = postNumber;
  if (n <= 0 || n >= count) n = g_postTable[0].currentPost;
  if (n <= 0 || n >= count) n = 0;  // no post at all: the header's default form
  return g_postTable[static_cast<std::size_t>(n)];
}

void ResetPostTableState() {
  handover::SetDefaultPostTable(g_postTable);
  g_currentPost = g_postTable[0].currentPost;
  g_exchangeValue = -1;
}

}  // namespace dorn
