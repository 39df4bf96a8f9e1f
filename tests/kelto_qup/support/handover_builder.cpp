// The test helper that writes hand-over files from the record layouts.
#include "tests/kelto_qup/support/handover_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "platform/paths.h"
#include "platform/text.h"

namespace testsupport {

namespace fs = std::filesystem;

// The unit name "UNIT" and second name "PGM" set here are the two folders that DatFolder puts
// between the data root and DAT. A test that changes them must change DatFolder to match.
HandoverBuilder::HandoverBuilder() : posts(DecimalPointPosts()), header(handover::DefaultDrawingHeader()) {
  platform::SetFieldText(header.drawingName, "HOLE");
  platform::SetFieldText(header.unitName, "UNIT");
  platform::SetFieldText(header.secondName, "PGM");
  platform::SetFieldText(header.dataExtension, "NC");
  header.startMode = 4;
  header.subMode = 6;
  header.programNumber = 1000;
  header.workSizeX = 100.0;
  header.workSizeY = 80.0;
  header.workSizeZ = 20.0;
}

void HandoverBuilder::Begin() {
  // The first element is line-coded with direction (1, 0) and all coordinates zero. This is what
  // Line writes for a zero-length line at the origin.
  handover::NcElement& first = Add(0, 0x1200);
  first.d2 = 1.0;
}

handover::NcElement& HandoverBuilder::Add(int number, int code) {
  handover::NcElement& e = elements.emplace_back();
  e.number = number;
  e.code = code;
  return e;
}

void HandoverBuilder::Point(int number, double x, double y) {
  // A point fills both coordinate pairs, with d4/d5 as the end and d6/d7 as the start, just as
  // Line does. A reader of either pair gets the point.
  handover::NcElement& e = Add(number, 0x1100);
  e.d4 = e.d6 = x;
  e.d5 = e.d7 = y;
}

void HandoverBuilder::Line(int number, double x0, double y0, double x1, double y1) {
  handover::NcElement& e = Add(number, 0x1200);
  // d2/d3 hold the unit direction: from (0,0) to (3,4) the length is 5, so d2 = 0.6 and d3 = 0.8.
  // A zero-length line falls back to (1, 0) rather than dividing by zero.
  const double dx = x1 - x0, dy = y1 - y0;
  const double length = std::hypot(dx, dy);
  e.d2 = length > 0.0 ? dx / length : 1.0;
  e.d3 = length > 0.0 ? dy / length : 0.0;
  e.d4 = x1;
  e.d5 = y1;
  e.d6 = x0;
  e.d7 = y0;
}

void HandoverBuilder::Arc(int number, double radius, double sx, double sy, double ex, double ey, double cx, double cy) {
  handover::NcElement& e = Add(number, 0x1300);
  e.d1 = radius;
  e.d2 = sx;
  e.d3 = sy;
  e.d4 = ex;
  e.d5 = ey;
  e.d6 = cx;
  e.d7 = cy;
}

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;

// The item key as the builder packs it: the figures numbered key, key.
double KeyValue(int key) { return key + key * 0.000001; }

int MachiningKindOf(int holeCode) {
  // Only 0x6B00 and 0x6C00 have kinds of their own; every other hole code, drilling included, gets
  // 0xB400.
  switch (holeCode) {
    case 0x6B00:
      return 0xB800;
    case 0x6C00:
      return 0xBC00;
    default:
      return 0xB400;
  }
}

// The tool map record of a hole process: the step tool's ATC row with the
// run's replacements, then the values of the definition and the step.
handover::ToolMapRecord ToolMapRecordOf(const HoleProcess& p) {
  const StepTool& t = p.tool;
  const int compensation = p.step.compensation;
  handover::ToolMapRecord r;
  // Bit 1 of the compensation adds the left flag and bit 2 the right, both OR'd with the D number.
  // With compensation 3 both flags are set here, while compensationSide below reports 1 because
  // left is tested first.
  r.compensationWord = p.step.dNumber | ((compensation & 1) ? handover::ToolMapRecord::kCompensationLeft : 0) |
                       ((compensation & 2) ? handover::ToolMapRecord::kCompensationRight : 0);
  r.atcNumber = t.atcNumber;
  r.spindleSpeed = t.spindleSpeed;
  r.cannedCycle = t.cannedCycle;
  r.mCode = t.mCode;
  r.tapTwice = t.tapTwice;
  // These two are zeroed because other values are meant to stand in for the K and H codes; the
  // step tool's own kCode and hCode still go into kCode and hCode further down.
  r.mark = 0;      // the machining order's mark replaces the K code
  r.stopFlag = 0;  // and its M00 mark the H code
  r.dCode = static_cast<std::int16_t>(t.dCode);
  r.stepWord = t.stepWord;
  r.diameter = static_cast<float>(t.diameter);
  r.cornerRadius = static_cast<float>(t.cornerRadius);
  r.flatRadius = static_cast<float>(t.flatRadius);
  r.tipAngle = static_cast<float>(t.tipAngle);
  r.tipLength = static_cast<float>(t.tipLength);
  r.feed = static_cast<float>(t.feed);
  r.peckDepth = static_cast<float>(t.peckDepth);
  r.pCode = static_cast<float>(t.pCode);
  r.fluteLength = static_cast<float>(t.fluteLength);
  r.outputTNumber = t.outputTNumber;
  r.coolant = static_cast<std::int16_t>(t.coolant);
  platform::SetFieldText(r.secName, t.secName);
  platform::SetFieldText(r.toolName, t.toolName);
  r.machiningKind = MachiningKindOf(p.code);
  r.workCoordinate = p.definition.workCoordinate;
  r.postNumber = p.definition.postNumber;
  r.kCode = t.kCode;
  r.compensationSide = (compensation & 1) ? 1 : (compensation & 2) ? 2 : 0;
  r.hCode = static_cast<std::int16_t>(t.hCode);
  r.originZ = p.definition.atcZ;
  r.holeIPointZ = p.definition.iPoint;
  r.holeRPointZ = p.definition.rPoint;
  r.holeThroughAmount = p.definition.through;
  // The step's surface Z goes into stepDepth and its depth into stepValue48.
  r.stepDepth = p.step.surfaceZ;
  r.stepValue48 = p.step.depth;
  return r;
}

}  // namespace

int HandoverBuilder::AddToolRecords(int number, const handover::ToolMapRecord& record, bool holeTool,
                                    int compensationBits) {
  // The record is pushed before the size is read, so mapNumber is the record's 1-based position in
  // the tool map.
  toolMap.push_back(record);
  const int mapNumber = static_cast<int>(toolMap.size());
  handover::NcElement& data = Add(number, 0xBB00);
  data.flags = record.atcNumber;
  data.int1 = record.mCode;
  data.int2 = record.outputTNumber;
  data.int3 = record.postMCode;
  // A zero or negative diameter is written as 0.0001, so the tool data never carries a diameter of
  // zero.
  data.d0 = std::max(static_cast<double>(record.diameter), 0.0001);
  data.d1 = record.cornerRadius;
  data.d2 = record.tipLength;
  // A hole process's tool data carries the tap-twice word, a process start
  // its compensation bits.
  data.d3 = holeTool ? record.tapTwice : compensationBits;
  data.d4 = record.hCode;
  data.d5 = record.peckDepth;
  data.d6 = record.pCode;
  data.d7 = record.cannedCycle;
  data.d8 = record.feed;
  // The first tool needs no change element. From the second record on, a 0x9A00 element carries
  // the map number, the radii, the ATC number and the spindle speed.
  if (mapNumber > 1) {
    handover::NcElement& change = Add(number, 0x9A00);
    change.flags = mapNumber;
    change.d1 = record.cornerRadius;
    change.d2 = record.flatRadius;
    change.d4 = record.atcNumber;
    change.d6 = record.spindleSpeed;
  }
  return mapNumber;
}

handover::NcElement& HandoverBuilder::AddProcessStart(int number, const handover::ToolMapRecord& record, double x,
                                                      double y, double z) {
  handover::NcElement& start = Add(number, 0x6110);
  start.flags = 0x8100;
  // Canned cycles 84 and 74 add flag 0x10 and the M code in d0. BeginProcess sets cycle 84
  // whenever it is given a non-zero M code, so that path reaches this branch.
  if (record.cannedCycle == 84 || record.cannedCycle == 74) {
    start.flags |= 0x10;
    start.d0 = record.mCode;
  }
  start.d1 = record.cornerRadius;
  start.d2 = record.flatRadius;
  start.d3 = z;
  start.d4 = x;
  start.d5 = y;
  start.d6 = record.spindleSpeed;
  start.d7 = record.atcNumber;
  start.int2 = record.outputTNumber;
  return start;
}

int HandoverBuilder::BeginProcess(int number, int tool, double x, double y, double startZ, double spindle,
                                  double diameter, double mCode) {
  // The HoleProcess exists only so that ToolMapRecordOf can build the record. Everything not set
  // here keeps its default, and the spindle speed is truncated to an int.
  HoleProcess p;
  p.tool.atcNumber = tool;
  p.tool.spindleSpeed = static_cast<int>(spindle);
  p.tool.diameter = diameter;
  if (mCode != 0.0) {
    p.tool.cannedCycle = 84;
    p.tool.mCode = static_cast<int>(mCode);
  }
  p.definition.atcX = x;
  p.definition.atcY = y;
  p.definition.atcZ = startZ;
  const handover::ToolMapRecord record = ToolMapRecordOf(p);
  // Process starts pass compensation bits 0, so the tool data's d3 is 0 rather than a tap-twice
  // word.
  const int mapNumber = AddToolRecords(number, record, false, 0);
  AddProcessStart(number, record, x, y, startZ);
  // The process parameters the CAM builder writes after a process start:
  // the definition's STEP (def +40), 1.0 in a new definition.
  Add(number, 0x6400).d4 = 1.0;
  return mapNumber;
}

void HandoverBuilder::BeginDefinition(int number, const HoleProcess& p) {
  // The definition element carries only the work coordinate, in its flags.
  Add(number, 0xEC54).flags = p.definition.workCoordinate;
}

int HandoverBuilder::BeginHoleProcess(int number, const HoleProcess& p) {
  const handover::ToolMapRecord record = ToolMapRecordOf(p);
  const int mapNumber = AddToolRecords(number, record, true, 0);
  // The data format switch belongs to drilling; helical and deep holes have none.
  if (p.code == 0x6800) Add(number, 0x9F00).flags = p.definition.dataFormat;
  AddProcessStart(number, record, p.definition.atcX, p.definition.atcY, p.definition.atcZ);
  // The process parameters: the hole definition has no values for them but
  // its post.
  Add(number, 0x6500);
  Add(number, 0x6400);
  if (p.definition.postNumber > 0) Add(number, 0x9700).d4 = p.definition.postNumber;
  if (p.code == 0x6B00) {
    // The helix values of the step: the taper as a unit vector, the tool's
    // corner measured along it.
    handover::NcElement& helix = Add(number, 0x7B00);
    // d2 must be set before d1, which divides by it, and d6 before d0, which subtracts from it.
    // Example: taper 0°, corner 1, flat 2 and hole 20 give d2 = 1, d3 = 0, d1 = 3 and d0 = 20 − 6
    // = 14.
    const double taper = p.step.taperAngle * kDegreesToRadians;
    helix.d2 = std::cos(taper);
    helix.d3 = std::sin(taper);
    helix.d1 = p.tool.cornerRadius / helix.d2 + p.tool.flatRadius;
    helix.d6 = p.step.holeDiameter;
    helix.d0 = helix.d6 - 2.0 * helix.d1;
    // The helix depth, like the one Hole writes at d5, is the step depth plus value80.
    helix.d5 = p.step.depth + p.step.value80;
    helix.d8 = p.step.referenceZ;
  }
  return mapNumber;
}

void HandoverBuilder::HoleCutIn(int number, const HoleProcess& p) {
  Add(number, 0x6400);
  handover::NcElement& e = Add(number, 0x7300);
  e.flags = p.definition.returnLevel != 0 ? 0x4900 : 0x4500;
  e.d5 = p.definition.iPoint;
  e.d6 = p.tool.hCode;
}

void HandoverBuilder::Hole(int number, int itemKey, const HoleProcess& p) {
  const StepTool& t = p.tool;
  handover::NcElement& e = Add(number, p.code);
  e.flags = 0x120;
  e.d1 = p.definition.rPoint;
  e.d4 = KeyValue(itemKey);
  // A positive feed sets flags 0x9000 and puts the feed in d7. A zero or negative feed leaves both
  // out.
  if (t.feed > 0.0) {
    e.flags |= 0x9000;
    e.d7 = t.feed;
  }
  // The helical hole returns early, so none of the tool fields written below (ATC, T number, K
  // code, canned cycle, peck, P code, chamfer) reach it.
  if (p.code == 0x6B00) {
    if (p.step.compensation == 1) e.flags |= 0x1;
    e.int1 = 1;  // the step number
    e.d0 = p.step.holeDiameter;
    e.d2 = p.step.value88;
    e.d3 = p.step.surfaceZ;
    e.d5 = p.step.depth + p.step.value80;
    e.d6 = t.pCode;
    return;
  }
  e.int1 = t.atcNumber;
  e.int2 = t.outputTNumber;
  e.d0 = t.kCode;
  e.d5 = p.step.depth;
  e.d6 = t.cannedCycle;
  if (t.pCode > 0.0) {
    e.flags |= 0x2;
    e.d3 = t.pCode;
  }
  if (t.peckDepth > 0.0) {
    e.flags |= 0x1;
    e.d2 = t.peckDepth;
  }
  // The test is an exact compare, so only a tip angle of exactly 90 with a positive hole diameter
  // is a chamfer. It clears the peck and P-code bits and overwrites d2/d3 with the two feeds. A
  // peck depth set earlier is then lost from the element.
  if (t.tipAngle == 90.0 && p.step.holeDiameter > 0.0) {
    // A chamfer milled round the hole: its diameter and two feeds.
    e.flags = (e.flags & ~0x3) | 0x8;
    e.d2 = p.step.downFeed;
    e.d3 = p.step.approachFeed;
    e.d8 = p.step.holeDiameter;
  }
}

void HandoverBuilder::TextLine(int number, const std::string& cp932Text) {
  // The check comes before anything is written, so a full table throws and leaves both the code
  // lines and the elements unchanged.
  if (codeLineCount >= codeLines.size()) throw std::length_error("code line table full");
  codeLines[codeLineCount].SetText(cp932Text);
  handover::NcElement& e = Add(number, 0x9900);
  // The element's flags hold the index of the code line just filled, and the count then moves on.
  e.flags = static_cast<std::int32_t>(codeLineCount++);
}

void HandoverBuilder::ProcessEnd(int number) { Add(number, 0x7200); }

void HandoverBuilder::SweptSurface(int key, int code, int flags, int sectionCurve, int guideCurve) {
  handover::NcElement& e = Add(key, code);
  e.flags = flags;
  // Each curve is referenced as a one-item range from the curve to itself.
  e.d1 = RangeRef(sectionCurve, sectionCurve);
  e.d4 = RangeRef(guideCurve, guideCurve);
}

void HandoverBuilder::AddFilletSurface(const FilletSurface& fillet) {
  constexpr int kPencil = 0x1000, kPlus = 0x8000;
  // A pencil fillet writes no R-point elements and no R-point range in d1. Its first R point still
  // goes to d6/d7, because that test looks at the list, not at rPoints.
  const std::size_t rPoints = fillet.pencil ? 0 : fillet.rPoints.size();
  handover::NcElement& e = Add(fillet.key, 0x3900);
  e.flags = (fillet.mode & 0xF) | (fillet.pencil ? kPencil : 0) | (fillet.plus ? kPlus : 0);
  e.d1 = rPoints > 0 ? RangeRef(fillet.key + 2, fillet.key + 2) : 0.0;
  e.d2 = RangeRef(fillet.guideCurve, fillet.guideCurve);
  // The two surface numbers are packed as in KeyValue: surfaces 4 and 7 give 4.000007.
  e.d5 = fillet.firstSurface + fillet.secondSurface * 0.000001;
  if (!fillet.rPoints.empty()) {
    e.d6 = fillet.rPoints.front().x;
    e.d7 = fillet.rPoints.front().y;
  }
  for (std::size_t i = 0; i < rPoints; ++i) {
    const FilletSurface::RPoint& r = fillet.rPoints[i];
    // Each R point becomes a point-coded element numbered key + 2, the number d1's range refers
    // to, with the radius in d1 and the length in d2.
    handover::NcElement& point = Add(fillet.key + 2, 0x1100);
    point.d4 = point.d6 = r.x;
    point.d5 = point.d7 = r.y;
    point.d1 = r.radius;
    point.d2 = r.length;
  }
}

void HandoverBuilder::AddFilletJob(int number, int fillet, const FilletStep& step) {
  HoleProcess p;
  // The fillet job always uses ATC 3 and a start Z of 50, and starts at the origin.
  p.tool.atcNumber = 3;
  p.tool.diameter = step.toolDiameter;
  p.tool.cornerRadius = step.cornerRadius;
  p.definition.atcZ = 50.0;
  const handover::ToolMapRecord record = ToolMapRecordOf(p);
  AddToolRecords(number, record, false, 0);
  AddProcessStart(number, record, 0.0, 0.0, p.definition.atcZ);
  Add(number, 0x6400).d4 = 1.0;
  // The job's elements share number + 1, and the process end is numbered number + 201, after them.
  const int item = number + 1;
  // The cut-in: its point given (0x40), the tool move level (0x100), 0x20.
  handover::NcElement& cutIn = Add(item, 0x7300);
  cutIn.flags = 0x160;
  cutIn.d2 = step.cutInX;
  cutIn.d3 = step.cutInY;
  cutIn.d5 = step.toolMoveZ;
  Add(item, 0x6400).d4 = step.step;
  handover::NcElement& approach = Add(item, 0x6200);
  approach.flags = 0x9000;
  approach.d4 = step.down;
  approach.d7 = step.approachFeed;
  handover::NcElement& contour = Add(item, 0x7100);
  contour.flags = 0x9000;
  contour.d4 = RangeRef(fillet, fillet);
  contour.d7 = step.feed;
  handover::NcElement& command = Add(item, 0x7400);
  if (step.reversed) command.flags = 0x50000;
  // A base traverse gives d1 = 1 and the percent step in d2. Otherwise the angle step goes in as a
  // unit vector: 90° gives d2 ≈ 0 and d3 = 1.
  if (step.baseTraverse) {
    command.d1 = 1.0;
    command.d2 = step.percentStep;
  } else {
    constexpr double kRadiansPerDegree = 0.017453292519943295;
    command.d2 = std::cos(step.angleStep * kRadiansPerDegree);
    command.d3 = std::sin(step.angleStep * kRadiansPerDegree);
  }
  handover::NcElement& escape = Add(item, 0x7200);
  escape.flags = 0x100;
  escape.d5 = step.toolMoveZ;
  ProcessEnd(number + 201);
}

void HandoverBuilder::HoleProcessItem(int number, int itemKey, const HoleProcess& process) {
  // The item uses numbers number, number + 1, number + 2 and number + 100, so items numbered
  // closer than 101 apart would interleave.
  BeginHoleProcess(number, process);
  HoleCutIn(number + 1, process);
  Hole(number + 2, itemKey, process);
  ProcessEnd(number + 100);
}

void HandoverBuilder::End() {
  // The end-of-machining element must come before the end-of-stream element, which closes the
  // element list.
  Add(handover::kEndOfMachiningNumber, 0x6900);
  Add(handover::kEndOfStreamNumber, 0xFF00);
}

handover::PostTable HandoverBuilder::DecimalPointPosts() {
  handover::PostTable table;
  handover::SetDefaultPostTable(table);
  // Only post 1 of the default table is changed; the others keep their defaults.
  handover::PostDefinition& post = table[1];
  post.decimalPointOutput = 0;  // values with a decimal point
  post.numberUnit = 0;          // 0.001
  post.dataMode = 1;            // absolute
  // No coordinate setting and no length offset at the head: the program
  // starts where the tool stands (the tests of the head switch them on).
  post.originSetting = 1;
  post.toolLengthG43 = 1;
  post.Block(handover::BlockKind::Init).SetText("G90G40G80");
  post.Block(handover::BlockKind::Atc).SetText("T?M06");
  // The Set block is left empty, so it outputs no text.
  post.Block(handover::BlockKind::Set).SetText("");
  post.Block(handover::BlockKind::Back00).SetText("M09");
  post.Block(handover::BlockKind::Back99).SetText("M05");
  post.Block(handover::BlockKind::End).SetText("M30");
  post.SetName("TESTPOST");
  return table;
}

void HandoverBuilder::Write(const fs::path& programFolder) const {
  auto check = [](const platform::FileResult& result) {
    // The first failed write throws with that result's message, and the files after it in this
    // order are not written.
    if (!result.ok()) throw std::runtime_error(result.message);
  };
  check(handover::WriteElementFile(programFolder / handover::kElementFileName, elements));
  check(handover::WriteToolMapFile(programFolder / handover::kToolMapFileName, toolMap));
  check(handover::WriteCodeLineFile(programFolder / handover::kCodeLineFileName, codeLines, codeLineCount));
  // The pit-in map is written only when it has entries, and the post table only when writePosts is
  // set. The drawing header is always written.
  if (!pitIn.empty()) check(handover::WritePitInMap(programFolder / handover::kPitInMapFileName, pitIn));
  if (writePosts) check(handover::WritePostTable(programFolder / handover::kPostFileName, posts));
  check(handover::WriteDrawingHeader(programFolder / handover::kSystemRecordFileName, header));
  fs::create_directories(DatFolder(programFolder));
}

fs::path DatFolder(const fs::path& dataRoot) { return dataRoot / "UNIT" / "PGM" / "DAT"; }

namespace {
// The folders FreshProgramFolder made in this process, removed when it ends.
std::vector<fs::path>& MadeProgramFolders() {
  // A function-local static is built on first use, so the list exists before the atexit handler
  // that reads it can be registered.
  static std::vector<fs::path> folders;
  return folders;
}
void RemoveMadeProgramFolders() {
  std::error_code ignored;
  // Errors are ignored at exit, so a folder that has already gone or cannot be removed does not
  // stop the others being removed.
  for (const fs::path& folder : MadeProgramFolders()) fs::remove_all(folder, ignored);
}
}  // namespace

fs::path FreshProgramFolder(const std::string& name) {
  // The process number keeps two runs at once (two benchmark runs side by
  // side) out of each other's files.
  const fs::path home = fs::temp_directory_path() / (name + "." + std::to_string(getpid()));
  // Any folder left from an earlier run with the same name and process number is cleared first.
  // This remove_all has no error_code, so a failure throws.
  fs::remove_all(home);
  fs::create_directories(home);
  // The list only grows, so the handler is registered once, on the first call.
  if (MadeProgramFolders().empty()) std::atexit(RemoveMadeProgramFolders);
  // The same name asked for twice in one process gives the same folder, and it is recorded once.
  if (std::find(MadeProgramFolders().begin(), MadeProgramFolders().end(), home) == MadeProgramFolders().end()) {
    MadeProgramFolders().push_back(home);
  }
  // The platform resets come after KELTO_HOME is set.
  setenv("KELTO_HOME", home.c_str(), 1);
  platform::ResetProgramFolder();
  platform::ResetDataRoot();
  return home;
}

}  // namespace testsupport

namespace testsupport {

handover::NcElement& AddCallOn(HandoverBuilder& job, int number, const CallSpec& call) {
  handover::NcElement& e = job.Add(number, 0x7800);
  e.flags = call.kind;
  e.int1 = call.option;
  e.d1 = call.start;
  e.d2 = call.step;
  e.d3 = call.end;
  // A zero group or range number leaves d4 or d7 unset on the element.
  if (call.groupNumber != 0) e.d4 = RangeRef(call.groupNumber, call.groupNumber);
  if (call.rangeNumber != 0) e.d7 = RangeRef(call.rangeNumber, call.rangeNumber);
  return e;
}

handover::NcElement& AddPositioning(HandoverBuilder& job, int number, double x, double y, double z) {
  handover::NcElement& e = job.Add(number, 0x7000);
  // The flag says the Z in d3 belongs to this element.
  e.flags = 0x100;  // the Z is the element's own
  e.d3 = z;
  e.d4 = x;
  e.d5 = y;
  return e;
}

void AddOmit(HandoverBuilder& job, int number, const std::vector<OmitRow>& rows, double stock) {
  // One 0x8C00 element starts the list, followed by one omit figure per row. With no rows only the
  // 0x8C00 element is written.
  job.Add(number, 0x8C00);
  for (const OmitRow& row : rows) {
    handover::NcElement& omit = job.Add(number, handover::element_code::kOmitFigure);
    omit.flags = handover::element_code::kOmitBoundaryFlag;
    omit.d1 = stock;
    // Both d2 and d3 take the row's Z.
    omit.d2 = omit.d3 = row.z;
    omit.d4 = row.figures;
  }
}

void AddContour(HandoverBuilder& job, int number, const ContourOptions& options) {
  constexpr int kPointGiven = 0x60;
  constexpr int kValue5Present = 0x100;
  // The CAM data writer marks a contour command's tool offset in d1 with flags 3.
  constexpr int kOffsetGiven = 3;
  constexpr int kFeedGiven = 0x9000;
  handover::NcElement& cutIn = job.Add(number, 0x7300);
  // Flags 0x160 give the cut-in a point (toX, toY) and a Z in d5.
  cutIn.flags = kPointGiven | kValue5Present;
  cutIn.d2 = options.toX;
  cutIn.d3 = options.toY;
  cutIn.d5 = options.z;
  // A zero down or up amount writes no 0x6200 or 0x6300 element at all.
  if (options.down != 0.0) {
    handover::NcElement& down = job.Add(number, 0x6200);
    down.d4 = options.down;
  }
  // A non-zero area step-over switches the contour command from 0x7100 to 0x7180 and is stored in
  // d3.
  handover::NcElement& contour = job.Add(number, options.areaStepOver != 0.0 ? 0x7180 : 0x7100);
  contour.d3 = options.areaStepOver;
  contour.flags = kFeedGiven;
  // The offset flag is set only for a non-zero offset, while d1 is always written.
  if (options.offset != 0.0) contour.flags |= kOffsetGiven;
  contour.d1 = options.offset;
  contour.d4 = RangeRef(options.figureNumber, options.figureNumber);
  contour.d5 = options.z;
  contour.d7 = options.feed;
  if (options.overrunCommand) {
    handover::NcElement& overrun = job.Add(number, 0x7400);
    // The overrun command repeats the cut-in's to point with only the point flag.
    overrun.flags = kPointGiven;
    overrun.d2 = options.toX;
    overrun.d3 = options.toY;
  }
  if (options.up != 0.0) {
    handover::NcElement& up = job.Add(number, 0x6300);
    up.d4 = options.up;
  }
}

}  // namespace testsupport
