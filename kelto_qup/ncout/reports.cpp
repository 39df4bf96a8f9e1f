// Job reports and display files, written at the end of every NC creation
// run: the tool-information CSV and the process list "$PROCESS.LST" (with
// its copy beside the NC file), and the display files "$CG_WINDW.@@@" (the
// program's extents) and "$CG_DATA.LST" (the display list). Every file is
// written whole; one that cannot be written is named in the message list and
// removed (what it holds is an earlier run's), and the others are still
// written. A run that did not finish its program says so at their head.
#include "kelto_qup/ncout/reports.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "kelto_qup/engine/number_helpers.h"
#include "kelto_qup/engine/run_context.h"
#include "platform/paths.h"
#include "platform/record_file.h"
#include "platform/text.h"
#include "shared/handover/display_record.h"
#include "shared/handover/pit_in_map_record.h"

namespace qup {

namespace {

// printf into a string (the texts are CP932 bytes).
std::string Format(const char* format, ...) {
  // Formats into a 1024-byte buffer; vsnprintf cuts longer output to 1023 bytes and always ends it
  // with a terminator, so the returned string is never longer than that.
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// Returns the CP932 form of a UTF-8 literal from platform::Sjis; the reference is returned as
// given, and callers mostly copy or append it at once.
const std::string& J(const char* utf8) { return platform::Sjis(utf8); }

// A report number: positive values as FormatFixed3, others as given.
std::string Positive(double value, const char* otherwise) {
  // Zero, negatives and NaN all take the fallback, because NaN > 0.0 is false; for example, -2.0
  // with "0.0" gives "0.0", and 2.5 gives "2.5".
  return value > 0.0 ? FormatFixed3(value) : std::string(otherwise);
}
std::string PositiveInt(long value) { return value > 0 ? Format("%ld", value) : std::string("0"); }

// Maps a machining kind code to its report name; unknown codes give nullptr, and the caller then
// leaves machiningType as constructed.
const char* MachiningTypeName(int kind) {
  switch (kind) {
    case 0xB400:
      return "穴加工";
    case 0xA000:
      return "平面加工";
    case 0x8000:
      return "文字加工";
    case 0xB800:
      return "ヘリカル穴加工";
    case 0xC000:
      return "４軸ワイヤー加工";
    case 0xBC00:
      return "深穴高速加工";
    case 0xC100:
      return "２軸ワイヤー加工";
    case 0xE300:
      return "３軸加工";
    case 0xDA00:
      return "テーパー加工";
    case 0xD000:
      return "２.５軸加工";
    case 0xF300:
      return "モデル加工";
    case 0xF700:
      return "SCREW加工";
    case 0xF400:
      return "FILLET加工";
    default:
      return nullptr;
  }
}

// What the reports say at their head about a run that did not finish its
// program (nullptr for a whole one).
const char* UnfinishedText(RunEnding ending) {
  switch (ending) {
    case RunEnding::kWhole:
      return nullptr;
    case RunEnding::kWorkLeft:
      return "ＮＣデータは未完成です";
    case RunEnding::kStoppedByUser:
      return "強制終了：ＮＣデータは未完成です";
    case RunEnding::kErrorStop:
      return "エラー停止：ＮＣデータは未完成です";
    case RunEnding::kNotWritten:
      return "書込みエラー：ＮＣデータは未完成です";
  }
  // Reached only for an ending outside the listed enumerators, which is reported like work left
  // undone.
  return "ＮＣデータは未完成です";
}

struct Clock {
  long hours, minutes, seconds;
};
// Seconds as hours, minutes and seconds. A time that is not a number or is
// beyond a century (a damaged hand-over with absurd distances or feeds) is
// shown as the largest the report holds, never converted out of range.
Clock SplitSeconds(double total) {
  // A hundred years of seconds. A NaN fails total > 0.0 and becomes 0, the same as a negative
  // time.
  constexpr double kLargest = 100.0 * 365 * 24 * 3600;
  if (!(total > 0.0)) total = 0.0;
  if (total > kLargest) total = kLargest;
  const long whole = static_cast<long>(total);
  // Worked example: 3725 s gives 3725/3600 = 1 hour, (3725/60)%60 = 2 minutes and 3725%60 = 5
  // seconds.
  return {whole / 3600, (whole / 60) % 60, whole % 60};
}

// CP932 text, "+" joins.
std::string Cat(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) out += p;
  return out;
}

}  // namespace

std::string FormatFixed3(double value) {
  // Infinite and NaN values print as "0.0" instead of "inf" or "nan".
  if (!std::isfinite(value)) return "0.0";
  // Always prints three decimals. Trailing zeros are then dropped, but the digit after the point
  // stays, so 12.500 gives "12.5" and 3.000 gives "3.0"; any leading padding is trimmed after
  // that.
  std::string text = Format("%4.3f", value);
  while (text.size() > 1 && text.back() == '0' && text[text.size() - 2] != '.') text.pop_back();
  std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? text : text.substr(first);
}

std::string FitToWidth(const std::string& text, std::size_t width) {
  // Keeps the prefix that platform::Cp932PrefixLength allows for width bytes, then pads or cuts
  // with spaces to exactly width bytes, so report columns line up.
  std::string out = text.substr(0, platform::Cp932PrefixLength(text, width));
  out.resize(width, ' ');
  return out;
}

// Takes r by non-const reference because an unknown coolant code is reset to 0 in the record;
// WriteToolInfoReport passes a per-row copy, so output.ToolMap keeps its value.
ToolInfoFields FormatToolInfoFields(handover::ToolMapRecord& r, const std::string& postName) {
  ToolInfoFields f;
  f.diameter = Positive(r.diameter, "0.0");
  f.field1 = Positive(r.cornerRadius, "0.0");
  f.field2 = Positive(r.flatRadius, "0.0");
  f.field3 = Positive(r.tipAngle, "0.0");
  f.field4 = Positive(r.tipLength, "0.0");
  f.feed = Positive(r.feed, "0");
  f.spindle = PositiveInt(r.spindleSpeed);
  f.cannedCycle = PositiveInt(r.cannedCycle);
  f.cutInQ = Positive(r.peckDepth, "0.0");
  f.field9 = Positive(r.pCode, "0");
  f.field10 = PositiveInt(r.mCode);
  f.field11 = Positive(r.fluteLength, "0.0");
  f.hCode = PositiveInt(r.hCode);
  // The D code is reported only when stopFlag is at least 1; otherwise it is "0" whatever dCode
  // holds.
  f.dCode = r.stopFlag >= 1 ? PositiveInt(r.dCode) : std::string("0");
  f.onFlag = r.tapTwice == 1 ? "ON" : "";
  f.field15 = PositiveInt(r.outputTNumber);
  switch (r.coolant) {
    case 1:
      f.coolant = J("油");
      break;
    case 2:
      f.coolant = J("エア");
      break;
    case 3:
      f.coolant = J("Ｓ油");
      break;
    case 4:
      f.coolant = J("Ｓエア");
      break;
    default:
      f.coolant.clear();
      r.coolant = 0;
      break;
  }
  f.originZ = Positive(r.originZ, "0.0");
  f.travelZ = Positive(r.travelZ(), "0.0");
  f.field18 = Positive(r.holeRPointZ, "0.0");
  f.field19 = Positive(r.holeThroughAmount, "0.0");
  if (const char* name = MachiningTypeName(r.machiningKind)) f.machiningType = J(name);
  f.postName = postName;
  f.remarks = "...";
  return f;
}

void RunContext::ForgetUnwrittenReport(const platform::fs::path& path, const std::string& message) {
  host.AddListLine(platform::Utf8ToCp932(message));
  // The file still holds an earlier run's report, which never stands for
  // this run: it is removed (the message list names it).
  std::error_code error;
  // The error_code overload does not throw. It returns true only when a file was actually removed,
  // so the second message appears only then.
  if (platform::fs::remove(path, error)) {
    host.AddListLine(platform::Sjis("前回の内容のため削除しました : ") + platform::Utf8ToCp932(path.string()));
  }
}

void RunContext::WriteReportFile(const platform::fs::path& path, const std::string& text) {
  const platform::FileResult result = platform::WriteFileAtomic(path, text.data(), text.size());
  // A failed write both lists the reason and removes any stale file at that path, so the other
  // reports still get written.
  if (!result.ok()) ForgetUnwrittenReport(path, result.message);
}

void RunContext::WriteCgWindow(int which, int colourOffset) {
  const platform::fs::path folder = platform::ProgramFolder();
  // Bit 0x01 selects the extents file and bit 0x10 the display list; WriteToolInfoReport passes
  // 0x11 for both.
  if (which & 0x01) {
    const PathExtents& e = output.Extents;
    NcElement window;
    window.d0 = e.MinX;
    window.d1 = e.MaxX;
    window.d2 = e.MinY;
    window.d3 = e.MaxY;
    window.d4 = e.MinZ;
    window.d5 = e.MaxZ;
    const platform::FileResult result = platform::WriteRecord(folder / "$CG_WINDW.@@@", window);
    if (!result.ok()) ForgetUnwrittenReport(folder / "$CG_WINDW.@@@", result.message);
  }
  // The display list is written only when job.DisplayList is set; its words are copied byte for
  // byte into display records.
  if ((which & 0x10) && job.DisplayList) {
    const std::vector<std::array<std::uint32_t, 8>> words = job.DisplayList();
    std::vector<handover::CDisplayRecord> records(words.size());
    // The copy is skipped for an empty list, so memcpy is never given the data pointer of an empty
    // vector.
    if (!words.empty())
      std::memcpy(static_cast<void*>(records.data()), words.data(), words.size() * sizeof(handover::CDisplayRecord));
    const platform::FileResult result =
        handover::WriteDisplayList(folder / handover::kDisplayListFileName, records, colourOffset);
    if (!result.ok()) ForgetUnwrittenReport(folder / handover::kDisplayListFileName, result.message);
  }
}

void RunContext::ReadPitInItems(std::vector<handover::PitInMapRecord>& items) {
  // The report's table holds 128 items: whole records up to the first of
  // kind 0, at most 128; a cut last record and an item with a depth that is
  // not a number are left out.
  std::vector<std::uint8_t> bytes;
  const platform::FileResult read =
      platform::ReadWholeFile(platform::ProgramFolder() / handover::kPitInMapFileName, bytes);
  // On a read failure the reason goes to the message list and items is left as it was; the reports
  // are still written, without pit-in lines.
  if (!read.ok()) {
    host.AddListLine(platform::Utf8ToCp932(read.message));
    return;
  }
  // Integer division drops a cut final record. For example, 2.5 records' worth of bytes gives 2,
  // and the count is also capped at kMaxPitInItemsRead.
  const std::size_t count = std::min(bytes.size() / sizeof(handover::PitInMapRecord), handover::kMaxPitInItemsRead);
  for (std::size_t i = 0; i < count; ++i) {
    handover::PitInMapRecord item;
    std::memcpy(&item, bytes.data() + i * sizeof item, sizeof item);
    if (item.kind == handover::PitInMapRecord::kEndOfTable) break;
    bool finite = true;
    for (double depth : item.depths) finite = finite && std::isfinite(depth);
    // Items are appended, not replaced, so the caller passes an empty vector.
    if (finite) items.push_back(item);
  }
}

std::string RunContext::PostNameOf(int postNumber) const {
  // A post number outside the table gives an empty name instead of an indexed read.
  if (postNumber < 0 || postNumber >= static_cast<int>(handover::kPostTableSize)) return "";
  return job.Posts[static_cast<std::size_t>(postNumber)].Name();
}

void RunContext::WriteToolInfoReport() {
  // The extents and display-list files are written first, independently of the text reports that
  // follow.
  WriteCgWindow(0x11, job.DisplayColourOffset);
  const handover::DrawingHeader& h = job.Header;
  const std::string unit = platform::FieldText(h.unitName);
  const std::string second = platform::FieldText(h.secondName);
  const std::string drawing = platform::FieldText(h.drawingName);
  const std::string extension = platform::FieldText(h.dataExtension);
  const std::string designer = platform::FieldText(h.designerName);
  const std::string& machine = output.JobMachineName;

  // Totals: CPU time, predicted time, cutting distance and tape length.
  const Clock cpu = SplitSeconds(static_cast<double>(std::time(nullptr)) - job.RunStartSeconds);
  // Scales the engine's total in place, so calling this report twice would apply TimeFactor twice.
  engine.core.MachiningTime *= job.TimeFactor;
  const Clock predicted = SplitSeconds(engine.core.MachiningTime);
  // The path length is divided by 1000 for the metres line; for example, 12345.6789 becomes 12.346
  // after rounding to three decimals.
  const double distance = RoundTo3Decimals(engine.core.PathLength * 0.001);
  // Tape length is bytes × 2.54 × 0.001, so 10000 NC bytes report as 25.4.
  const double tape = RoundTo3Decimals(static_cast<double>(output.NcByteCount) * 2.54 * 0.001);

  // Pit-in items, when the run met a pit-in section. Without the map the
  // reports are still written, without the pit-in lines.
  std::vector<handover::PitInMapRecord> pitIn;
  if (engine.EndOfDataFlag == 1) ReadPitInItems(pitIn);

  // A run that did not finish its work never passes for a finished one.
  const char* unfinished = UnfinishedText(job.Ending);
  // Even with an ending of kWhole, a set RunIncomplete still marks both reports with the work-left
  // text.
  if (unfinished == nullptr && job.RunIncomplete != 0) unfinished = UnfinishedText(RunEnding::kWorkLeft);
  std::string csv = J("≪加工詳細情報≫\n");
  if (unfinished != nullptr) csv += Cat({J("≪"), J(unfinished), J("≫"), "\n"});
  csv += Cat({J("機械名　　　　　　　"), machine, "\n"});
  csv += Cat({J("ユニット名　　　　　"), unit, "\n"});
  csv += Cat({J("セカンド名　　　　　"), second, "\n"});
  csv += Cat({J("ファイル名　　　　　"), drawing, "\n"});
  csv += J("プログラム番号　　　") + Format("%d\n", h.programNumber);
  // The converted CP932 text itself serves as the printf format, so its %4.1f fields take the
  // three work sizes.
  csv += Format(J("ワークサイズ　　　　X%4.1f　Y%4.1f　Z%4.1f\n").c_str(), h.workSizeX, h.workSizeY, h.workSizeZ);

  std::string list = "*\n";
  if (!extension.empty()) {
    // The drawing path has the data extension appended only when the header has one.
    list += Format("* [ \\%s\\%s\\DAT\\%s.%s ]\n*\n", unit.c_str(), second.c_str(), drawing.c_str(), extension.c_str());
  } else {
    list += Format("* [ \\%s\\%s\\DAT\\%s ]\n*\n", unit.c_str(), second.c_str(), drawing.c_str());
  }
  if (unfinished != nullptr) list += Cat({J("*  ＊＊＊ "), J(unfinished), J(" ＊＊＊"), "\n*\n"});
  list += Cat({J("*    　加工機械名　"), machine, "\n"});
  list += Format(J("*    ワークサイズ  X[%4.3f]  Y[%4.3f]  Z[%4.3f]\n").c_str(), h.workSizeX, h.workSizeY, h.workSizeZ);
  static const char* const kOrigins[] = {"[中央]", "[右上]", "[左上]", "[左下]", "[右下]"};
  // Only origin positions 0 to 4 have a label; any other value prints an empty label.
  const std::string origin =
      (h.workOriginPosition >= 0 && h.workOriginPosition <= 4) ? J(kOrigins[h.workOriginPosition]) : std::string();
  // The origin offsets are printed negated in both the list and the CSV.
  list += Format(J("*  ワーク原点位置  %s  pX[%4.3f]  pY[%4.3f]\n").c_str(), origin.c_str(), -h.originOffsetX,
                 -h.originOffsetY);
  csv += Format(J("ワーク原点位置　　　%s　WX%4.1f　WY%4.1f\n").c_str(), origin.c_str(), -h.originOffsetX,
                -h.originOffsetY);
  csv += J("\n\n≪工具加工情報≫\n");
  csv +=
      J("加工No.,ATC,工具名,工具径,回転,送り,切削油,固定G,切込Q,D_CODE,H_CODE,開始Ｚ,最終Ｚ,座標系,原点Ｚ,移動Ｚ,"
        "加工タイプ,ポスト名,備考\n");

  // The list shows the program number only when it is nonzero; the CSV always shows it.
  if (h.programNumber != 0) list += Format(J("*  プログラム番号  Ｏ%d\n").c_str(), h.programNumber);
  list += Format(J("*    加工予測時間  %02ld時間 %02ld分 %02ld秒\n").c_str(), predicted.hours, predicted.minutes,
                 predicted.seconds);
  // File size and tape length are listed only for EffectiveMode 0 or 3, or SubMode 6; the cutting
  // distance is always listed.
  const bool wroteFile = output.EffectiveMode == 0 || output.EffectiveMode == 3 || job.Modes.SubMode == 6;
  if (wroteFile) list += Format(J("*  ファイルサイズ  %ld Byte\n").c_str(), static_cast<long>(output.NcByteCount));
  list += Format(J("*        切削距離  %5.3fメートル\n").c_str(), distance);
  if (wroteFile) list += Format(J("*      紙テープ長  %5.3fメートル\n").c_str(), tape);
  const PathExtents& e = output.Extents;
  list += Format("* [min_X / max_X]  [%-4.3f / %4.3f]\n", e.MinX, e.MaxX);
  list += Format("* [min_Y / max_Y]  [%-4.3f / %4.3f]\n", e.MinY, e.MaxY);
  list += Format("* [min_Z / max_Z]  [%-4.3f / %4.3f]\n", e.MinZ, e.MaxZ);
  list += Format(J("*     CPU計算時間  %02ld時間 %02ld分 %02ld秒\n").c_str(), cpu.hours, cpu.minutes, cpu.seconds);
  list += Cat({J("*        設計者名  "), designer, "\n"});
  list += "* \n";
  list += J("*                         ----- 加工工具表 -----\n");
  list += "* \n";

  const char* const kDash = "* ----- ----- ----- ----- ----- ----- ----- ----- ----- ----- ----- ----- -----\n";
  // The first process without extents has no previous values: "0.0".
  std::string startZ = "0.0", finalZ = "0.0";
  for (std::size_t i = 0; i < output.ToolMap.size(); ++i) {
    handover::ToolMapRecord record = output.ToolMap[i];
    const int n = static_cast<int>(i) + 1;
    list += kDash;
    std::string mark;
    if (record.mark == 0) {
      mark = record.stopFlag != 0 ? "M00" : "   ";
    } else {
      mark = record.stopFlag != 0 ? J("☆M") : J("☆ ");
    }
    const std::string prefix = platform::FieldText(record.toolName);
    const std::string name = platform::FieldText(record.secName);
    // The row head is cut or padded to 52 bytes so the diameter column starts at the same place on
    // every row.
    const std::string head = FitToWidth(
        Format("* N%04d %s ATC_%04d %s_%s ", n, mark.c_str(), record.atcNumber, prefix.c_str(), name.c_str()), 52);
    // Only the first tool entry whose process number equals n is used; the loop stops there even
    // if that entry's extents are rejected below.
    for (int t = 0; t < PathExtents::kToolEntries; ++t) {
      if (job.ToolExtentProcess[static_cast<std::size_t>(t)] != n) continue;
      const double top = e.ToolMaxZ[static_cast<std::size_t>(t)];
      const double bottom = e.ToolMinZ[static_cast<std::size_t>(t)];
      // Extents are used only when both values lie inside ±999999; otherwise startZ and finalZ
      // keep their earlier text.
      if (top > -999999.0 && bottom < 999999.0) {
        startZ = FormatFixed3(top);
        finalZ = FormatFixed3(bottom);
      }
      break;
    }
    const ToolInfoFields f = FormatToolInfoFields(record, PostNameOf(record.postNumber));
    const std::string zText = "Z=" + finalZ;
    const std::string diameterText = Format(J("%7sφ %s").c_str(), f.diameter.c_str(), zText.c_str());
    static const char* const kCoordinates[] = {"G54", "G55", "G56", "G57", "G58", "G59"};
    // Work coordinates 0 to 5 print as G54 to G59; any other value prints three spaces, keeping
    // the column width.
    const std::string coordinates =
        (record.workCoordinate >= 0 && record.workCoordinate <= 5) ? kCoordinates[record.workCoordinate] : "   ";
    csv += Format("%04d,%04d,%s %s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s\n", n, record.atcNumber,
                  prefix.c_str(), name.c_str(), f.diameter.c_str(), f.spindle.c_str(), f.feed.c_str(),
                  f.coolant.c_str(), f.cannedCycle.c_str(), f.cutInQ.c_str(), f.dCode.c_str(), f.hCode.c_str(),
                  startZ.c_str(), finalZ.c_str(), coordinates.c_str(), f.originZ.c_str(), f.travelZ.c_str(),
                  f.machiningType.c_str(), f.postName.c_str(), f.remarks.c_str());
    std::string compensation = "       ";
    // When both side bits are set, the left bit wins and G41 is printed.
    const int side = record.compensationWord &
                     (handover::ToolMapRecord::kCompensationLeft | handover::ToolMapRecord::kCompensationRight);
    if (side != 0) {
      int dNumber = record.compensationWord & handover::ToolMapRecord::kDNumberMask;
      if (dNumber == 0) dNumber = record.atcNumber;  // D number 0 means the T number
      compensation = Format(
          (record.compensationWord & handover::ToolMapRecord::kCompensationLeft) ? "G41_D%d" : "G42_D%d", dNumber);
    }
    list += head + Format(" %s %s %s", diameterText.c_str(), compensation.c_str(), "") + "\n";
    // Each pit-in item matched to process n by toolMapNumber adds one line for each of its four
    // section numbers that is above zero.
    for (const handover::PitInMapRecord& item : pitIn) {
      if (item.kind == 0) break;
      if (item.toolMapNumber != n) continue;
      for (int k = 0; k < 4; ++k) {
        if (item.sectionNumbers[k] > 0) {
          list += Format(J("*                    O%d   %4.3f追込み").c_str(), item.sectionNumbers[k], item.depths[k]);
          list += "\n";
        }
      }
    }
  }
  list += kDash;

  // The CSV goes to the drawing's DAT folder. The process list is written twice, to the program
  // folder and beside the NC data, and each write fails on its own.
  WriteReportFile(platform::ResolvePath(platform::DataRoot(), DatFolderRelative(drawing + J("加工詳細工具情報.csv"))),
                  csv);
  WriteReportFile(platform::ProgramFolder() / "$PROCESS.LST", list);
  WriteReportFile(platform::ResolvePath(platform::DataRoot(), DatFolderRelative(drawing + ".LST")), list);
}

}  // namespace qup
