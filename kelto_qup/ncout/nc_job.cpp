// Job start-up, run modes and the NC file: InitNcJob prepares the output
// words for the start mode and sub-mode, StartNcCreation reads the side
// files, opens the NC file (with "$NC_EXE.@@@" busy while it is written),
// walks the whole element list through the interpreter and ends the run;
// FinishNcCreation writes the program end, closes the file and writes the
// reports. A run that ended early (an error stop, the user's forced end)
// gets no program end but a last line saying it is unfinished, and one whose
// file the disk did not take whole is removed: no NC file of a cut run ever
// passes for a finished one, nor is it sent to the network drive by itself.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "kelto_qup/engine/run_context.h"
#include "platform/csv.h"
#include "platform/paths.h"
#include "platform/record_file.h"
#include "platform/record_word.h"
#include "platform/text.h"
#include "shared/handover/tool_map_record.h"
#include "shared/handover/dat_folder.h"

namespace qup {

namespace {

constexpr int kNoNcFile = 241;
constexpr int kOpenFailed = 0xFFFF;
constexpr char kNcExeFileName[] = "$NC_EXE.@@@";
// The longest path the NC file may have (bytes of its native form); a
// longer one is refused with the file-open error.
constexpr std::size_t kMaxNcPathBytes = 4095;
constexpr std::size_t kMaxNameBytes = 255;
// The last line of a program that an error stop cut short, and its line in
// the message list.
constexpr char kIncompleteProgramMark[] = "(*** エラー停止：ＮＣデータは未完成です ***)";
constexpr char kErrorStopLine[] = "＊＊＊ エラー停止：ＮＣデータは未完成です ＊＊＊";
// The same for a program that the user's forced end cut short.
constexpr char kStoppedProgramMark[] = "(*** 強制終了：ＮＣデータは未完成です ***)";
constexpr char kStoppedLine[] = "＊＊＊ 強制終了：ＮＣデータは未完成です ＊＊＊";
// A program the disk did not take whole: removed (or, when it cannot be,
// named as unfinished).
constexpr char kUnwrittenLine[] = "＊＊＊ 書込みエラー：ＮＣデータは未完成です ＊＊＊";
constexpr char kUnwrittenRemovedLine[] = "未完成のため削除しました : ";
constexpr char kUnwrittenKeptLine[] = "＊＊＊ 未完成のＮＣデータを削除できません ＊＊＊ ";
// An unfinished program is not sent to the network drive by itself.
constexpr char kNotSentLine[] = "＊＊＊ 未完成のＮＣデータはネットワークドライブへ送りません ＊＊＊";
// The end of a run that went to its end but left work undone.
constexpr char kNothingCutLine[] = "＊＊＊ 加工する動きが一つもありません：ＮＣデータは空です ＊＊＊";
constexpr char kUnfinishedWorkLine[] = "＊＊＊ 定義どおりに加工できない所があります：ＮＣデータは未完成です ＊＊＊";
constexpr char kUnfinishedWorkBox[] =
    "ＮＣデータは未完成です。\n定義どおりに加工できない所があります（メッセージ一覧の＊＊＊の行）。";
// The machine M-code table: rows, name and code lengths.
constexpr std::size_t kMcodeRows = 32;
constexpr std::size_t kMcodeLineBytes = 511;

std::string HeaderText(const char* field, std::size_t width) { return platform::FieldText(field, width); }

double NowSeconds() { return static_cast<double>(std::time(nullptr)); }

}  // namespace

void RunContext::InitNcJob() {
  handover::DrawingHeader& header = job.Header;
  output.Block.Position = 0;
  output.BlockOpenCount = 0;
  output.HeldTextLine = 0;
  output.HeldTextLinePending = 0;
  output.NcByteCount = 0;
  output.Extents = PathExtents{};
  job.ToolExtentProcess.fill(0);
  job.NcPath.clear();
  job.NcOpenResult = kNoNcFile;
  job.NcOutputMask = 0;
  job.Modes.StartMode = header.startMode;
  job.Modes.SubMode = header.subMode;
  output.MonitorFlags = header.ncDisplayFlags;
  output.LastHeadTool = 0;
  output.CoordinatesDeclared = 0;
  output.CentringMode = 0;
  output.MotionMode = 0;
  output.LastMotionMode = 0xFFFF;
  output.PlaneCode = 1;
  output.LastPlaneCode = 0;
  output.CompensationState = 0;
  output.LastFeed = 0.0;
  output.LastUvX = output.LastUvY = 0.0;
  output.WrittenAxes.fill(OutputState::kUnknownAxis);
  output.WrittenFrom.fill(OutputState::kUnknownAxis);
  output.OffsetDirX = output.OffsetDirY = 0.0;
  output.ScalingValue = 0.0;
  output.SkipSubprogramHead = 0;
  output.DownwardRestoreSeen = 0;
  output.RotaryAxial = output.RotaryRadius = output.RotaryAngle = 0.0;
  engine.core.PathLength = 0.0;
  engine.core.TimedLength = 0.0;
  engine.core.MachiningTime = 0.0;
  ResetRunWords();

  const int mode = job.Modes.StartMode;
  output.EffectiveMode = (mode == 5 || mode == 53 || mode == 54 || mode == 55) ? 4 : mode;
  // What the mode writes (the output kind) and what it keeps back.
  auto setOutput = [this](int kind, int suppress) {
    output.ModeOutputKind = kind;
    output.OutputSuppress = suppress;
  };
  // Modes that only show or edit what a run left: no display list reload,
  // no stepping.
  auto runWithoutStepping = [this, &header] {
    header.displayListReload = 0;
    header.executionMode = 0;
    output.RunExecutionMode = 0;
    output.StepPause = 0;
  };
  switch (mode) {
    case 0:
    case 1:
      setOutput(0, 0);
      header.ncDisplayFlags = 0;
      output.MonitorFlags = 0;
      if (mode == 1) {
        // Step mode, starting paused.
        output.OutputSuppress = 0x40;
        header.executionMode = 1;
        output.RunExecutionMode = 1;
        output.StepPause = 1;
      }
      break;
    case 2:
      setOutput(0x80, 0x80);
      break;
    case 3:
      setOutput(0x100, 0);
      break;
    case 4:
    case 5:
    case 11:
    case 12:
    case 22:
    case 40:
      setOutput(0x40, 0x40);
      break;
    case 7:
      setOutput(0x100, 0x800);
      output.DataFileWord = header.ncSetting328 | 0x8000;
      output.WordFormat |= 0x2000;
      break;
    case 33:
      runWithoutStepping();
      output.MonitorFlags = 0;
      break;
    case 53:
    case 54:
    case 55:
      if (mode == 53) {
        job.Modes.SubMode = 6;
        output.MonitorFlags = 0x8000;
      }
      runWithoutStepping();
      setOutput(0x40, 0x40);
      break;
    default:
      break;
  }

  auto setSubModeOutput = [this](int kind, int endWord) {
    output.SubModeOutput = kind;
    output.SubModeEndWord = endWord;
  };
  switch (job.Modes.SubMode) {
    case 2:
      setOutput(0x80, 0x80);
      break;
    case 3:
      setSubModeOutput(0x20, 0);
      break;
    case 6:
    case 53:
      // Effective mode 1 keeps the end word it had.
      output.SubModeOutput = 0x100;
      if (output.EffectiveMode == 4) {
        output.SubModeEndWord = 0;
      } else if (output.EffectiveMode != 1) {
        output.SubModeEndWord = 0xFFFF;
      }
      break;
    case 9:
      if (mode == 4) {
        job.Modes.SubMode = 6;
        setSubModeOutput(0x100, 0);
      } else {
        setSubModeOutput(0, 0);
      }
      break;
    default:
      setSubModeOutput(0, 0);
      break;
  }

  if (output.EffectiveMode == 1) {
    output.OutputLevel = 2;
    output.WordFormat |= 0x18;
  } else {
    output.OutputLevel = output.EffectiveMode > 1 ? 1 : 0;
  }
}

void RunContext::ResetRunWords() {
  job.CallDepth = 0;
  job.CallStack = {};
  job.CurrentCommandNumber = 0;
  job.PreviousCommandNumber = 0;
  job.CommandModeWord = 0;
  job.CommandModeValues = {0.0, 0.0};
  job.CallOnActive = 0;
  engine.EndOfDataFlag = 0;
  job.ProgramHeadFlag = 0;
  job.HoleOutputSwitch = 0;
  job.HoleGroupState = 0;  // no hole group made yet: no return pending
  job.SubprogramHeaderWritten = 0;
  job.PendingReturns = 0;
  job.QueueCount = 0;
  job.QueueSnapshotCount = 0;
  job.SavedWordList.clear();
  job.MoveStack.clear();
  job.MarkList.fill(0);
  job.MarkFlag = 0;
  job.ProcessCounter = 0;
  job.ToolChangeCount = 0;
  job.UncountedRepeatJumps = 0;
  job.ProgramEndWritten = 0;
  job.RunIncomplete = 0;
  job.StopAskedByUser = 0;
  job.Ending = RunEnding::kWhole;
  job.MacroValue = -1.0;
  job.FeatureBits = 0;
  job.WorkOffsetCounter = 0;
  job.WorkOffsetRequest = 0;
  job.CutInFlags = 0;
  job.SpindleCheckFlag = 0;
}

int RunContext::ReadJobFiles() {
  const platform::fs::path programFolder = platform::ProgramFolder();
  const platform::fs::path dataRoot = platform::DataRoot();
  // Only read here: a folder is listed once for all the names looked up in
  // it whatever their case (most of these files are usually absent).
  const platform::FolderListingScope listedOnce;
  {
    std::ifstream wire(platform::ResolvePath(dataRoot, "$WIRE_AT.@@@"), std::ios::binary);
    char letter = 'A';
    job.WireAxisLetter = (wire && wire.get(letter)) ? letter : 'A';
  }
  job.DbSelection.fill(0);
  {
    std::ifstream selection(platform::ResolvePath(dataRoot, "$DBS_NAME.@@@"), std::ios::binary);
    if (selection) selection.read(job.DbSelection.data(), static_cast<std::streamsize>(job.DbSelection.size()));
    job.DbSelection.back() = '\0';
  }
  // The machine name at offset 136 (64 bytes).
  output.JobMachineName = platform::FieldText(job.DbSelection.data() + 136, 64);

  std::vector<handover::ToolMapRecord> toolMap;
  const platform::FileResult map =
      handover::ReadToolMapFile(platform::ResolvePath(programFolder, handover::kToolMapFileName), toolMap);
  if (map.ok()) {
    output.ToolMap.swap(toolMap);
    output.ToolMapLoaded = 1;
  } else if (!map.missing()) {
    host.AddListLine(platform::Utf8ToCp932(map.message));
    return ReportJobError(2);
  }

  job.CommentFilePresent = platform::FindExistingIgnoreCase(programFolder / "$COMMENT.@@@") ? 7890 : 0;
  job.McodeFilePresent = platform::FindExistingIgnoreCase(programFolder / "$MCODE.@@@") ? 1234 : 0;
  ReadMachineMcodeTable();
  return 1;
}

void RunContext::ReadMachineMcodeTable() {
  output.MachineMCodes.clear();
  output.MachineMCodesLoaded = 0;
  // The table is used only where "$MCODE.@@@" switches it on: without the
  // switch it is not read at all.
  if (job.McodeFilePresent == 0) return;
  const platform::fs::path path =
      platform::ResolvePath(platform::ProgramFolder(), platform::Sjis("各機械Ｍコード.csv"));
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (line.size() > kMcodeLineBytes) line.resize(kMcodeLineBytes);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (header) {
      header = false;
      continue;
    }
    if (output.MachineMCodes.size() >= kMcodeRows) break;  // further lines are ignored
    std::vector<std::string> fields;
    platform::SplitCsvLine(line, ",", fields);
    MachineMCodeEntry row{};
    for (std::size_t f = 0; f < fields.size() && f < 9; ++f) {
      if (fields[f].empty()) break;  // an empty field ends the row
      if (f == 0) {
        platform::SetFieldText(row.machineName, fields[f]);
      } else {
        const std::size_t kind = (f - 1) / 2;
        char* code = (f - 1) % 2 == 0 ? row.kinds[kind].start : row.kinds[kind].end;
        platform::SetFieldText(code, 8, fields[f]);
      }
    }
    output.MachineMCodes.push_back(row);
  }
  output.MachineMCodesLoaded = (job.McodeFilePresent != 0 && !output.MachineMCodes.empty()) ? 1 : 0;
}

std::string RunContext::DatFolderRelative(std::string_view fileName) const {
  return handover::DatFileRelative(job.Header, fileName);
}

bool RunContext::BuildNcPath() {
  const handover::DrawingHeader& h = job.Header;
  const int mode = job.Modes.StartMode;
  if (mode >= 53) return !job.NcPath.empty();
  std::string name = HeaderText(h.drawingName, sizeof h.drawingName);
  const std::string extension = HeaderText(h.dataExtension, sizeof h.dataExtension);
  std::string subName = name + "S";
  if (mode == 7) {
    name += ".DRN";
  } else if (!extension.empty()) {
    name += "." + extension;
    subName += "." + extension;
  }
  const platform::fs::path path = platform::ResolvePath(platform::DataRoot(), DatFolderRelative(name));
  job.NcPath = path.string();
  // The hole subprogram file is opened only when the header asks for it.
  job.HoleSubprogramPath.clear();
  if (h.holeSubprogram == 1) {
    job.HoleSubprogramPath = platform::ResolvePath(platform::DataRoot(), DatFolderRelative(subName)).string();
  }
  // A path the file system cannot take is refused before anything is opened.
  if (job.NcPath.size() > kMaxNcPathBytes || job.HoleSubprogramPath.size() > kMaxNcPathBytes) return false;
  for (const auto& part : path) {
    if (part.string().size() > kMaxNameBytes) return false;
  }
  return true;
}

int RunContext::WriteNcExeFlag(int value) {
  const std::int32_t word = value;
  // Written twice in every run (busy, then free): in place, as the small
  // word it is, rather than a new file renamed over the old one each time.
  const platform::FileResult result =
      platform::WriteWordInPlace(platform::ProgramFolder() / kNcExeFileName, &word, sizeof word);
  if (!result.ok()) {
    job.NcExeWriteFailed = 1;
    host.AddListLine(platform::Utf8ToCp932(result.message));
    return 1;
  }
  return 0;
}

int RunContext::OpenJobNcFile() {
  job.NcOpenResult = kNoNcFile;
  output.NcFile.WriteFailed = false;
  job.HoleSubprogramWriteFailed = 0;
  job.WriteErrorShown = 0;
  if (job.Modes.StartMode == 1) return kNoNcFile;
  if (output.EffectiveMode != 3 && job.Modes.SubMode != 6) return kNoNcFile;
  ErrorPath = job.NcPath;
  if (OpenNcOutput(job.NcPath) != 0 || !output.NcFile.IsOpen()) {
    AbortFlag = kStopRun;
    job.NcOpenResult = kOpenFailed;
    return kOpenFailed;
  }
  if (job.Header.holeSubprogram == 1) {
    job.HoleSubprogramFile = std::fopen(job.HoleSubprogramPath.c_str(), "w");
    if (job.HoleSubprogramFile == nullptr) {
      CloseNcOutput();
      ErrorPath = job.HoleSubprogramPath;
      AbortFlag = kStopRun;
      job.NcOpenResult = kOpenFailed;
      return kOpenFailed;
    }
    job.HoleSubprogramNumberBase = job.Header.programNumber;
  }
  job.NcOpenResult = 0;
  WriteNcExeFlag(0xFFFF);
  return 0;
}

void RunContext::CloseJobNcFile() {
  if (job.NcOpenResult != 0) return;
  if (output.NcFile.IsOpen()) CloseNcOutput();
  if (job.HoleSubprogramFile != nullptr) {
    if (std::fclose(job.HoleSubprogramFile) != 0) NoteHoleSubprogramWriteFailure();
    job.HoleSubprogramFile = nullptr;
  }
  WriteNcExeFlag(0);
  job.NcOpenResult = kNoNcFile;
}

int RunContext::StartNcCreation() {
  job.StopAskedByUser = 0;
  // Until the run ends, it has not ended well: the refusals below write no
  // program and no report.
  job.Ending = RunEnding::kErrorStop;
  if (job.LoadFailed != 0) {
    // The job did not load: nothing is run and no NC file is written.
    host.AddListLine(platform::Sjis("＊＊＊ ジョブが読めないため実行しません ＊＊＊"));
    return kStopRun;
  }
  AbortFlag = 0;
  if (ReadJobFiles() == kStopRun) return kStopRun;
  job.RunStartSeconds = NowSeconds();
  job.RunningMaxima = {-999999999999.0, -999999999999.0};

  if (!BuildNcPath()) {
    ErrorPath = job.NcPath;
    return StopWithError(kErrorFileOpen);
  }
  if (OpenJobNcFile() == kOpenFailed) {
    AbortFlag = 0;  // the box of the stop below is the one shown
    ErrorPath = job.NcPath;
    return StopWithError(kErrorFileOpen);
  }
  if (job.Modes.StartMode == 2) {
    // Start mode 2 plots the run; a plotter that cannot be reached stops it.
    if (PlotBegin() != 0) {
      FinishNcCreation();
      return kStopRun;
    }
    transfer.Plot.PenFollowsTool = transfer.Plot.FixedPenSwitch == 0;
  }
  for (int i = 0; i < elements.ElementCount; ++i) {
    if (elements[i].code == handover::element_code::kScrewMarker) {
      output.ScrewMode = 11;
      output.ScrewSwitch = elements[i].flags == 1 ? 0xFFFF : 0;
      break;
    }
  }
  output.StepKind = 0;
  EmitElement();

  output.RunExecutionMode = job.Header.executionMode;
  job.ProcessCounter = 0;
  registers.RegisterStackDepth = 0;
  job.CallDepth = 0;
  if (AbortFlag == 0 && elements.ElementCount > 0) {
    RangeStart = 0;
    RangeEnd = elements.ElementCount - 1;
    try {
      RunElementRange();
    } catch (const EngineInvariantError& fault) {
      // Never a crash half-way through an NC file: the run ends as an error
      // stop, so the file is closed and marked incomplete below.
      StopWithFault(fault.what());
    }
  }
  if (job.StopAskedByUser != 0 && job.ProgramEndWritten != 0) {
    // The stop came after the program's end was written: the program is whole.
    job.StopAskedByUser = 0;
    AbortFlag = 0;
  }
  if (AbortFlag == kStopSeen && job.StopAskedByUser == 0) {
    // The poll noticed a stop that nobody asked for: an error's.
    AbortFlag = kStopRun;
  }
  if (AbortFlag == kStopSeen) {
    // The user's stop, noticed by the poll where the tool stands between
    // two steps: the process end still takes the tool out of the work, and
    // the machining end runs (its program end is left out, EmitProgramEnd).
    // A stop noticed while a step was being written (kStopRun) gets neither.
    AbortFlag = 0;
    R2 = NcElement{};
    R2.code = handover::element_code::kProcessEnd;
    RunElementCommand();
    R2 = NcElement{};
    R2.code = handover::element_code::kEndOfMachining;
    RunElementCommand();
  }
  const int ended = FinishNcCreation();
  registers.RegisterStackDepth = 0;
  return ended;
}

void RunContext::NoteHoleSubprogramWriteFailure() {
  job.HoleSubprogramWriteFailed = 1;
  ErrorPath = job.HoleSubprogramPath;
  if (AbortFlag == 0) job.WriteErrorShown = 1;
  ShowErrorCode(kErrorFileWrite);
}

RunEnding RunContext::DecideRunEnding() const {
  if (output.NcFile.WriteFailed || job.HoleSubprogramWriteFailed != 0) return RunEnding::kNotWritten;
  if (job.StopAskedByUser != 0) return RunEnding::kStoppedByUser;
  if (AbortFlag == kStopRun) return RunEnding::kErrorStop;
  if (job.RunIncomplete != 0) return RunEnding::kWorkLeft;
  return RunEnding::kWhole;
}

void RunContext::RemoveUnwrittenNcFiles() {
  // A file the disk did not take whole cannot say it is unfinished: it is
  // removed, so that nothing cut short is left to be sent.
  for (const std::string* path : {&job.NcPath, &job.HoleSubprogramPath}) {
    if (path->empty()) continue;
    std::error_code error;
    const bool removed = platform::fs::remove(platform::fs::path(*path), error);
    if (error) {
      host.AddListLine(platform::Sjis(kUnwrittenKeptLine) + platform::Utf8ToCp932(*path));
    } else if (removed) {
      host.AddListLine(platform::Sjis(kUnwrittenRemovedLine) + platform::Utf8ToCp932(*path));
    }
  }
}

int RunContext::FinishNcCreation() {
  const bool stoppedByUser = job.StopAskedByUser != 0;
  if (AbortFlag != kStopRun && job.ProgramEndWritten == 0 && !stoppedByUser) {
    output.StepKind = 5;
    EmitElement();
  }
  const bool hadNcFile = job.NcOpenResult == 0;
  if ((AbortFlag == kStopRun || stoppedByUser) && hadNcFile) {
    // The cut program says so itself, wherever it is copied or sent: its
    // last line (and its hole subprograms') is a comment that a control
    // reads past and a person sees. It has no program end: on a machine it
    // never ends as a whole program does.
    const std::string& mark = platform::Sjis(stoppedByUser ? kStoppedProgramMark : kIncompleteProgramMark);
    if (output.NcFile.IsOpen()) WriteNcLine(mark);
    if (job.HoleSubprogramFile != nullptr && std::fprintf(job.HoleSubprogramFile, "%s\n", mark.c_str()) < 0) {
      NoteHoleSubprogramWriteFailure();
    }
  }
  // A program that ran to its end without one cutting move or hole left the
  // work as it was: it is named, unfinished, and no success.
  const bool nothingCut = AbortFlag != kStopRun && !stoppedByUser && hadNcFile && !(CuttingDistance > 0.0) &&
                          job.HoleCount == 0;
  if (nothingCut) {
    host.AddListLine(platform::Sjis(kNothingCutLine));
    job.RunIncomplete = 1;
  }
  // The close writes the last buffered lines: a failure there leaves the
  // program unwritten too, so the ending is decided only after it.
  CloseJobNcFile();
  job.Ending = DecideRunEnding();
  const bool ranToItsEnd = job.Ending == RunEnding::kWhole || job.Ending == RunEnding::kWorkLeft;
  if (job.Ending == RunEnding::kNotWritten) {
    RemoveUnwrittenNcFiles();
    host.AddListLine(platform::Sjis(kUnwrittenLine));
    // A write error during a stop showed no box: the user is told now.
    if (job.WriteErrorShown == 0 && stoppedByUser) host.ShowErrorBox(ErrorMessage(kErrorFileWrite));
  } else if (hadNcFile) {
    // The list says where the program went, so that it can be found and sent.
    host.AddListLine(platform::Utf8ToCp932("ＮＣデータ : " + job.NcPath));
    if (job.Header.holeSubprogram == 1) {
      host.AddListLine(platform::Utf8ToCp932("穴サブプログラム : " + job.HoleSubprogramPath));
    }
    if (job.Ending == RunEnding::kErrorStop) host.AddListLine(platform::Sjis(kErrorStopLine));
    if (job.Ending == RunEnding::kStoppedByUser) host.AddListLine(platform::Sjis(kStoppedLine));
  }
  if (job.Ending == RunEnding::kWorkLeft) {
    // The run went to its end but left work undone as it was defined (the
    // list names each place): the program ends in a comment saying so
    // (EmitProgramEnd), and the user is told now, not only in the list.
    host.AddListLine(platform::Sjis(kUnfinishedWorkLine));
    host.ShowExclamationBox(platform::Sjis(kUnfinishedWorkBox));
  }
  if (!ranToItsEnd) job.RunIncomplete = 1;
  // Every run writes its reports, so that no list of an earlier run stands
  // for this one; a run that did not finish its work says so in them.
  job.ReportWritten = 1;
  WriteToolInfoReport();
  // A program goes to the network drive by itself only when it is whole:
  // an unfinished one is never sent unasked.
  if (hadNcFile && job.Header.startMode < 52 && job.Header.nfsSwitch != 0) {
    if (job.Ending == RunEnding::kWhole) {
      host.RunNfsTransfer(0);
    } else {
      host.AddListLine(platform::Sjis(kNotSentLine));
    }
  }
  if (transfer.Plot.Active) PlotEnd();  // after a stop too
  AbortFlag = 0;
  switch (job.Ending) {
    case RunEnding::kWhole:
    case RunEnding::kWorkLeft:
      return nothingCut ? kStopRun : 0;
    case RunEnding::kStoppedByUser:
      return kStopSeen;
    case RunEnding::kErrorStop:
    case RunEnding::kNotWritten:
      break;
  }
  return kStopRun;
}

}  // namespace qup
