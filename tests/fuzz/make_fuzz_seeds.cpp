// Writes the first corpus of every fuzz target from the system's own writers:
//   make_fuzz_seeds <corpus folder>
// (tests/fuzz/corpus). Each seed is a real file of its kind, so the fuzzer
// starts from inputs the readers accept and mutates them into damaged ones.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/app/text_record.h"
#include "kelto_dorn/document/drawing_files.h"
#include "kelto_dorn/document/undo.h"
#include "kelto_dorn/machining/capsule_file.h"
#include "kelto_dorn/machining/machining_definition.h"
#include "kelto_dorn/tooldb/atc_csv.h"
#include "kelto_dorn/tooldb/db_selection.h"
#include "kelto_dorn/tooldb/hole_process_csv.h"
#include "kelto_dorn/tooldb/hole_process_record.h"
#include "kelto_dorn/tooldb/tool_csv.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_qup/shell/display_window.h"
#include "kelto_qup/shell/main_frame.h"
#include "platform/text.h"
#include "shared/handover/camera_record.h"
#include "shared/handover/code_line_record.h"
#include "shared/handover/color_table.h"
#include "shared/handover/com_settings.h"
#include "shared/handover/display_record.h"
#include "shared/handover/display_settings_record.h"
#include "shared/handover/drawing_header.h"
#include "shared/handover/machining_defaults.h"
#include "shared/handover/model_point_record.h"
#include "shared/handover/model_steps.h"
#include "shared/handover/nc_element.h"
#include "shared/handover/pit_in_map_record.h"
#include "shared/handover/post_definition.h"
#include "shared/handover/screw_lead_record.h"
#include "shared/handover/tool_map_record.h"
#include "shared/handover/transfer_list.h"
#include "tests/end_to_end/model_job.h"
#include "tests/fuzz/dorn_fuzz_setup.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/kelto_qup/support/handover_builder.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Reads the whole file into a byte vector. A path that cannot be opened yields an empty vector
// rather than an error, so a missing fixture gives an empty seed part.
Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The folder is created first so the stream can open the file. An existing file of the same name
// is overwritten.
void Save(const fs::path& folder, const std::string& name, const Bytes& bytes) {
  fs::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The separator goes between parts, never after the last one. Three parts give two separators, and
// Join({figures, {}}) still ends with one separator, so the target splits it into a filled first
// part and an empty second part.
Bytes Join(const std::vector<Bytes>& parts) {
  Bytes out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out.insert(out.end(), fuzz::kPartSeparator.begin(), fuzz::kPartSeparator.end());
    out.insert(out.end(), parts[i].begin(), parts[i].end());
  }
  return out;
}

// Puts the selector byte before the file bytes. For example, WithSelector(3, {a, b}) gives {3, a,
// b}; the fuzz targets take that first byte as their choice.
Bytes WithSelector(std::uint8_t selector, const Bytes& file) {
  Bytes out{selector};
  out.insert(out.end(), file.begin(), file.end());
  return out;
}

// A reader's seed: the file its writer makes.
template <class Write>
Bytes Written(Write write) {
  // Every writer uses this one scratch path, so each seed overwrites the one before it. The bytes
  // are read back at once. A failed write is only reported, and whatever the path holds is still
  // returned.
  const fs::path path = fuzz::ProgramFolder() / "seed.@@@";
  if (!write(path).ok()) std::fprintf(stderr, "a seed could not be written\n");
  return ReadBytes(path);
}

// Ten record files, each saved under its own selector from 0 to 9, one per writer. They are all
// built from one small job of a point and a process with a comment line.
void HandoverRecordSeeds(const fs::path& corpus) {
  const fs::path out = corpus / "fuzz_handover_records";
  testsupport::HandoverBuilder job;
  job.Begin();
  job.Point(100, 10, 15);
  job.BeginProcess(400, 5, 0, 0, 50, 1200, 8.5);
  job.TextLine(401, "(COMMENT)");
  job.End();
  std::uint32_t palette[32] = {};
  // Each palette entry is its index times 0x070503. Entry 2, for example, is 0x0E0A06, so the 32
  // colours are all distinct and non-zero after entry 0.
  for (std::uint32_t i = 0; i < 32; ++i) palette[i] = i * 0x070503u;
  // Three zeroed display records. Only the middle one gets a kind and a coordinate, so the list
  // mixes default records with a set one.
  std::vector<handover::CDisplayRecord> display(3);
  display[1].kind = 1;
  display[1].x = 10.0f;
  std::vector<handover::PitInMapRecord> pitIn(2);
  pitIn[0].kind = 1;
  Save(out, "header", WithSelector(0, Written([&](auto p) { return handover::WriteDrawingHeader(p, job.header); })));
  Save(out, "colours", WithSelector(1, Written([&](auto p) {
                                      return handover::WriteColorTable(p, handover::DefaultColorTable(palette));
                                    })));
  Save(out, "ports",
       WithSelector(2, Written([](auto p) { return handover::WriteComSettings(p, handover::DefaultComSettings()); })));
  Save(out, "defaults", WithSelector(3, Written([](auto p) {
                                       return handover::WriteMachiningDefaults(p, handover::MachiningDefaults{});
                                     })));
  Save(out, "posts", WithSelector(4, Written([&](auto p) { return handover::WritePostTable(p, job.posts); })));
  Save(out, "codes", WithSelector(5, Written([&](auto p) {
                                    return handover::WriteCodeLineFile(p, job.codeLines, job.codeLineCount);
                                  })));
  Save(out, "display", WithSelector(6, Written([&](auto p) { return handover::WriteDisplayList(p, display, 0); })));
  Save(out, "pitin", WithSelector(7, Written([&](auto p) { return handover::WritePitInMap(p, pitIn); })));
  Save(out, "toolmap", WithSelector(8, Written([&](auto p) { return handover::WriteToolMapFile(p, job.toolMap); })));
  Save(out, "elements", WithSelector(9, Written([&](auto p) { return handover::WriteElementFile(p, job.elements); })));
}

// A small drilling job, and one with code lines and a pit-in map.
void QupJobSeeds(const fs::path& corpus) {
  // Variant 1 adds what variant 0 lacks: a deep-hole code with peck depth and P value, a comment
  // text line, and one pit-in record.
  const fs::path out = corpus / "fuzz_qup_job";
  for (int variant = 0; variant < 2; ++variant) {
    testsupport::HandoverBuilder job;
    job.Begin();
    for (int i = 0; i < 3; ++i) job.Point(100, 10.0 + 20.0 * i, 15.0);
    job.Line(101, 0, 0, 40, 0);
    job.Arc(102, 10, 50, 0, 40, 10, 40, 0);
    testsupport::HoleProcess hole;
    hole.tool.diameter = 8.5;
    if (variant == 1) {
      hole.code = 0x6C00;  // a deep hole with a top cut and high-speed pecks
      hole.tool.peckDepth = 2.0;
      hole.tool.pCode = 1.0;
      job.pitIn.resize(1);
      job.pitIn[0].kind = 1;
    }
    job.BeginDefinition(399, hole);
    job.BeginHoleProcess(400, hole);
    if (variant == 1) job.TextLine(401, "(DEEP)");
    job.HoleCutIn(402, hole);
    job.Hole(403, 100, hole);
    job.ProcessEnd(500);
    job.End();
    // Each variant writes into its own folder, so the files of variant 0 cannot be read back as
    // part of variant 1.
    const fs::path dir = fuzz::ProgramFolder() / ("job" + std::to_string(variant));
    fs::create_directories(dir);
    job.Write(dir);
    // The part order of element, code line, tool map and pit-in map is the order in which the job
    // target writes parts 0 to 3 back to their files.
    Save(out, "drilling" + std::to_string(variant),
         Join({ReadBytes(dir / handover::kElementFileName), ReadBytes(dir / handover::kCodeLineFileName),
               ReadBytes(dir / handover::kToolMapFileName), ReadBytes(dir / handover::kPitInMapFileName)}));
  }
}

// Builds a line figure in the new-figure style, with the colour stored in the attribute field.
dorn::FigureRecord Line(double x0, double y0, double x1, double y1, int colour) {
  dorn::FigureRecord f;
  f.kind = dorn::kKindLine;
  f.style = dorn::kNewFigureStyle;
  f.attribute = colour;
  f.start = {x0, y0};
  f.end = {x1, y1};
  return f;
}

// AppendFigure takes its table, layer and figure from these globals, so all three must be set
// before the call. They stay changed afterwards.
void Append(int table, const dorn::FigureRecord& figure, int layer) {
  dorn::g_figureTableSelector = table;
  dorn::g_curLayer = layer;
  dorn::g_curFigure = figure;
  dorn::AppendFigure(0);
}

// Figures on two layers, a curve of three figures, texts, a second origin, a
// surface and a machining definition: every section of the files has records.
void BuildSampleDrawing(dorn::CKelDoc& document) {
  // The reset comes first because the drawing is built twice, by the drawing seeds and the capsule
  // seeds. Without it, the second build would add to the first.
  dorn::ResetDrawing(document);
  Append(0, Line(0, 0, 10, 0, 1), 0);
  // The arc starts and ends at (7.5, 5), which lies on the circle of radius 2.5 about (5, 5).
  dorn::FigureRecord arc = Line(7.5, 5, 7.5, 5, 3);
  arc.kind = dorn::kKindArc;
  arc.centre = {5, 5};
  arc.radius = 2.5;
  Append(2, arc, 2);
  // Three unit lines from x 0 to 3 go on layer 4 in the curve table. The curve record below, with
  // first 0 and end 3, is set up to cover those three figures, and the curve table is empty after
  // the reset.
  for (int i = 0; i < 3; ++i) Append(dorn::kTableCurves, Line(i, 0, i + 1, 0, 6), 4);
  dorn::CurveRecord& c = dorn::g_curveTable[0];
  c = dorn::CurveRecord{};
  c.layer = 4;
  c.key = 501;
  c.first = 0;
  c.end = 3;
  platform::SetFieldText(c.name, "CURVE1");
  dorn::g_curveCount = 1;
  // A second origin of table 2, at index 1, with the count raised to 2 so that it is written.
  dorn::g_originTable[2][1] = {10.0, 20.0};
  dorn::g_originCount[2] = 2;
  for (int i = 0; i < 2; ++i) {
    dorn::TextRecord& t = dorn::g_textRecords[static_cast<std::size_t>(i)];
    t = dorn::TextRecord{};
    t.layer = i;
    t.size = 3.5f;
    // Record 1 holds Shift-JIS text and record 0 holds plain ASCII, so the text section carries
    // both single-byte and double-byte strings.
    dorn::SetTextRecordText(t, i ? platform::Sjis("テキスト").c_str() : "WORK");
  }
  // The slot's kind 3 and key 11 are repeated in the surface index record. Likewise, kind 0xB400
  // appears in both the machining definition and its index record.
  dorn::g_surfaceSlots[0].kind = 3;
  dorn::g_surfaceSlots[0].key = 11;
  dorn::g_surfaceIndexTable.records[0] = dorn::DefinitionIndexRecord{1, 11, 0, 3, "S1"};
  dorn::g_surfaceIndexTable.count = 1;
  dorn::MachiningDefinition& d = document.definitions.Slot(0);
  d.kind = 0xB400;
  d.number = 7;
  d.steps[0].depth = -1.25;
  dorn::g_machiningIndexTable.records[0] = dorn::DefinitionIndexRecord{2, 5, 0, 0xB400, "ANA"};
  dorn::g_machiningIndexTable.count = 1;
  // Append left the selector and the layer at the last curve figure's values, so both are set back
  // to 0.
  dorn::g_figureTableSelector = 0;
  dorn::g_curLayer = 0;
}

void DrawingSeeds(const fs::path& corpus, dorn::CKelDoc& document) {
  BuildSampleDrawing(document);
  std::string fault;
  // Both builders report into the one string, and it is checked once after both. A fault in either
  // is printed, but the seeds are saved anyway.
  const Bytes figures = dorn::BuildFigureFile(&fault);
  const Bytes definitions = dorn::BuildDefinitionFile(document, &fault);
  if (!fault.empty()) std::fprintf(stderr, "sample drawing: %s\n", fault.c_str());
  Save(corpus / "fuzz_drawing_kwd", "sample", Join({figures, definitions}));
  Save(corpus / "fuzz_drawing_kwd", "figures_only", Join({figures, {}}));
  // The two older formats come from fixture files in the source tree, each as its figure file
  // joined with its data file.
  const fs::path fixtures = fs::path(KELTO_SOURCE_DIR) / "tests" / "fixtures" / "document";
  Save(corpus / "fuzz_drawing_kwq", "old",
       Join({ReadBytes(fixtures / "OLDKWQ.MZF"), ReadBytes(fixtures / "OLDKWQ.KWQ")}));
  Save(corpus / "fuzz_drawing_kse", "old",
       Join({ReadBytes(fixtures / "OLDKSE.MZF"), ReadBytes(fixtures / "OLDKSE.KSE")}));

  // One snapshot of each kind, of the sample drawing.
  for (std::uint8_t type = 0; type < 4; ++type) {
    static constexpr int kTypes[] = {dorn::kUndoTypeTable, dorn::kUndoTypeTableCurves, dorn::kUndoTypeCurves,
                                     dorn::kUndoTypeWhole};
    dorn::PurgeUndoSnapshots();
    dorn::SnapshotForUndo(kTypes[type]);
    Save(corpus / "fuzz_undo_snapshot", "kind" + std::to_string(type),
         WithSelector(type, ReadBytes(dorn::UndoFilePath(dorn::g_undo.slots[0]))));
  }
}

// A hole process of two steps, a centre drill and a drill, whole as the
// hole-process editor writes its record.
dorn::HoleProcessRecord SampleHoleProcess() {
  // Value initialisation zeroes every row. Only rows 0 and 1 are filled and marked in use, and the
  // rest stay at zero.
  dorn::HoleProcessRecord process{};
  platform::SetFieldText(process.name, "M10_TAP");
  const struct {
    int atc, cycle, speed;
    float diameter, tipAngle, feed;
    const char *sec, *folder;
  } steps[] = {{2, 81, 1500, 3.0f, 90.0f, 80.0f, "CD3", "CENTER"}, {5, 83, 1200, 8.5f, 118.0f, 100.0f, "DR8.5", "DRILL"}};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    dorn::AtcRecord& row = process.rows[i];
    row.inUse = 1;
    row.atcNumber = steps[i].atc;
    row.cannedCycle = steps[i].cycle;
    row.spindleSpeed = steps[i].speed;
    row.diameter = steps[i].diameter;
    row.tipAngle = steps[i].tipAngle;
    row.feed = steps[i].feed;
    row.peckDepth = 2.0f;
    platform::SetFieldText(row.secName, steps[i].sec);
    platform::SetFieldText(row.toolName, steps[i].folder);
  }
  return process;
}

void SettingsSeeds(const fs::path& corpus) {
  const fs::path out = corpus / "fuzz_dorn_settings";
  const fs::path fixtures = fs::path(KELTO_SOURCE_DIR) / "tests" / "fixtures";
  // Seeds exist for selectors 0 and 5 to 10 only. Choices 1 to 4 start from mutations of these.
  Save(out, "system_record", WithSelector(0, ReadBytes(fixtures / "handover" / "system_record.@@@")));
  Save(out, "defaults", WithSelector(5, ReadBytes(fixtures / "handover" / "def_kako2_128.@@@")));
  Save(out, "selection", WithSelector(6, ReadBytes(fixtures / "tooldb" / "DBS_NAME_sample.@@@")));
  Save(out, "tools", WithSelector(7, ReadBytes(fixtures / "tooldb" / "DBS_GEN_three_tools.@@@")));
  Save(out, "atc", WithSelector(8, ReadBytes(fixtures / "tooldb" / "ATC_DBS_three_rows.@@@")));
  const dorn::HoleProcessRecord process = SampleHoleProcess();
  Save(out, "hole_process", WithSelector(9, Written([&](auto p) { return platform::WriteRecord(p, process); })));
  // A short CRLF text saved as-is under selector 10.
  const std::string m00 = "T5\r\nT12 M00\r\n3\r\n";
  Save(out, "m00_settings", WithSelector(10, Bytes(m00.begin(), m00.end())));
}

// The three CSV exchange files as the database editors export them, from a
// tool folder, an ATC table and a hole process of the test fixtures.
void CsvImportSeeds(const fs::path& corpus, dorn::CKelDoc& document) {
  const fs::path out = corpus / "fuzz_dorn_csv_imports";
  const fs::path fixtures = fs::path(KELTO_SOURCE_DIR) / "tests" / "fixtures" / "tooldb";
  const fs::path home = fuzz::ProgramFolder();
  // The fixture copies below go into folders named after these three names: _DBS/B/T for tools and
  // _ATC/M for the ATC table.
  dorn::SetBaseName("B");
  dorn::SetToolName("T");
  dorn::SetMachineName("M");
  if (!dorn::WriteDbSelection().ok()) std::fprintf(stderr, "the database selection could not be written\n");
  Save(home / "_DBS" / "B" / "T", "$DBS_GEN.@@@", ReadBytes(fixtures / "DBS_GEN_three_tools.@@@"));
  Save(home / "_ATC" / "M", "$ATC_DBS.@@@", ReadBytes(fixtures / "ATC_DBS_three_rows.@@@"));
  const dorn::HoleProcessRecord process = SampleHoleProcess();
  fs::create_directories(home / "_ANA" / "M10_TAP");
  if (!platform::WriteRecord(home / "_ANA" / "M10_TAP" / "$HOLE_DBS.@@@", process).ok())
    std::fprintf(stderr, "the hole process could not be written\n");
  // The three exports write the CSV files. Their path functions then give the files to read back
  // as seeds 0, 1 and 2.
  dorn::ExportToolDatabase(document.tools);
  dorn::ExportAtcTables(document.atc, {"M"});
  dorn::ExportHoleProcesses(document.atc);
  Save(out, "tools", WithSelector(0, ReadBytes(dorn::ToolCsvPath())));
  Save(out, "atc", WithSelector(1, ReadBytes(dorn::AtcCsvPath())));
  Save(out, "holes", WithSelector(2, ReadBytes(dorn::HoleProcessCsvPath())));
}

// The companion's start files as Kelto_Dorn and the companion write them,
// and a display list of a cut with rapid and feed moves in two tools.
void QupStartFileSeeds(const fs::path& corpus) {
  const fs::path out = corpus / "fuzz_qup_start_files";
  testsupport::HandoverBuilder job;
  std::uint32_t palette[32] = {};
  // The same palette rule as in the hand-over seeds.
  for (std::uint32_t i = 0; i < 32; ++i) palette[i] = i * 0x070503u;
  // The selectors follow the order of the start-file target's list: 0 system record, 1 colours, 3
  // defaults, 7 "$LIB.@@@", 9 "$CGM.@@@", 10 display list, 11 controller text, 12 placement.
  // Selector 13, the camera, is added in MoreRecordSeeds.
  Save(out, "header", WithSelector(0, Written([&](auto p) { return handover::WriteDrawingHeader(p, job.header); })));
  Save(out, "colours", WithSelector(1, Written([&](auto p) {
                                      return handover::WriteColorTable(p, handover::DefaultColorTable(palette));
                                    })));
  Save(out, "defaults", WithSelector(3, Written([](auto p) {
                                       return handover::WriteMachiningDefaults(p, handover::MachiningDefaults{});
                                     })));
  Save(out, "lib", WithSelector(7, Written([](auto p) {
                                  return handover::WritePlotterSettings(p, qup::shell::DefaultDrawingState());
                                })));
  Save(out, "cgm", WithSelector(9, Written([](auto p) {
                                  return handover::WriteDisplaySettings(p, handover::DisplaySettingsRecord{});
                                })));
  std::vector<handover::CDisplayRecord> display(6);
  const float points[6][3] = {{0, 0, 50}, {10, 15, 50}, {10, 15, 2}, {10, 15, -10}, {50, 15, -10}, {50, 45, -10}};
  for (std::size_t i = 0; i < display.size(); ++i) {
    // Records 0 to 2 get kind -1 and records 3 to 5 get kind 1. Colour word 5 covers records 0 to
    // 3 and 7 covers records 4 and 5. For example, record 3 at (10, 15, -10) is of kind 1 with
    // colour 5.
    display[i].kind = i < 3 ? -1 : 1;
    display[i].colorWord = i < 4 ? 5 : 7;
    display[i].x = points[i][0], display[i].y = points[i][1], display[i].z = points[i][2];
  }
  Save(out, "display", WithSelector(10, Written([&](auto p) { return handover::WriteDisplayList(p, display, 0); })));
  const std::string text = "G65P9000\r\nM98P9001\r\n";
  Save(out, "controller", WithSelector(11, Bytes(text.begin(), text.end())));
  // The window's place as the main frame writes it when it closes.
  const qup::shell::WindowPlacement placement{40, 30, 1320, 1054, 0x1074, 0x4074};
  Save(out, "rect", WithSelector(12, Written([&](auto p) { return platform::WriteRecord(p, placement); })));
}

}  // namespace

// Two strips of a small model, one with a removed point and a slot pair.
void ModelStripSeeds(const fs::path& corpus) {
  // Each of the two strips is a row of four points five units apart, at y 0 or 5. In both strips
  // point 3 is marked with state -1 and point 2 carries the slot 1 and slot 4 flags.
  const fs::path path = fuzz::ProgramFolder() / "seed_model.@@@";
  handover::ModelStripWriter writer(path);
  for (int strip = 0; strip < 2; ++strip) {
    std::vector<handover::ModelPointRecord> records;
    for (int i = 0; i < 4; ++i) records.push_back(handover::MakeModelPoint(i * 5.0, strip * 5.0, 1.0, 0.0, 0.0, 1.0));
    records[3].state = -1;
    records[2].flags = handover::ModelPointRecord::kSlot1 | handover::ModelPointRecord::kSlot4;
    writer.Write(records, 3 + strip);
  }
  // A failed finish is only reported. The file is still read and saved.
  if (!writer.Finish()) std::fprintf(stderr, "the model seed could not be written\n");
  Save(corpus / "fuzz_model_strips", "two_strips", ReadBytes(path));
}

// The cone-and-plane model job: its step list and hand-over, also with a box
// window; and the damaged cases: an empty step list, a hand-over without
// elements, a cone that reaches past the range a model record holds.
void ModelBuildSeeds(const fs::path& corpus) {
  const fs::path out = corpus / "fuzz_model_build";
  const fs::path dir = fuzz::ProgramFolder() / "model";
  // Both calls write into the same folder, so the second call overwrites the first. Each result is
  // copied into byte vectors before that happens.
  auto pair = [&](int windowKind) {
    fs::create_directories(dir);
    if (!e2e::WriteConeAndPlaneModel(dir, windowKind)) std::fprintf(stderr, "the model job could not be written\n");
    return std::pair(ReadBytes(dir / handover::kModelStepFileName), ReadBytes(dir / handover::kElementFileName));
  };
  const auto [steps, elements] = pair(handover::kModelWindowOff);
  Save(out, "cone_and_plane", Join({steps, elements}));
  const auto [boxSteps, boxElements] = pair(handover::kModelWindowBox);
  Save(out, "box_window", Join({boxSteps, boxElements}));
  // Each damaged case leaves one of the two parts empty while keeping the separator.
  Save(out, "empty_steps", Join({{}, elements}));
  Save(out, "empty_hand_over", Join({steps, {}}));
  testsupport::HandoverBuilder far;
  far.header.startMode = 40;
  far.Begin();
  // An end x of 5e38 is beyond the largest float, about 3.4e38, so a model record cannot hold it.
  far.Line(600, 10.0, 0.0, 5e38, 10.0);
  far.Add(700, 0x3500).d1 = testsupport::RangeRef(600, 600);
  far.End();
  handover::QupSettings coneOnly;
  coneOnly.rows[0] = {700, 3, 1, 5, 0};
  Save(out, "past_the_float_range",
       Join({Written([&](auto p) { return handover::WriteModelSteps(p, coneOnly); }),
             Written([&](auto p) { return handover::WriteElementFile(p, far.elements); })}));
}

// Lead tables: entry, acceleration and exit parts as the lead dialog makes
// them, one of the entry part alone, and damaged ones (values too near 0 to
// be typed, an angle that turns back).
void ScrewLeadSeeds(const fs::path& corpus) {
  const fs::path out = corpus / "fuzz_screw_leads";
  // Copies the records' memory byte for byte, so the seed has exactly the in-memory layout of the
  // records.
  auto bytesOf = [](const std::vector<handover::ScrewLeadRecord>& records) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(records.data());
    return Bytes(b, b + records.size() * sizeof(handover::ScrewLeadRecord));
  };
  std::vector<handover::ScrewLeadRecord> profile;
  double lead = 0.0;
  // There are 33 records at 45-degree steps: k 0 to 8 entry, 9 to 24 acceleration, 25 to 32 exit.
  // Each lead is stored before its increase. The step is 1.25 up to k 8 and then grows by 0.078125
  // per k, reaching 2.5 at k 24, which the exit part keeps. For example, k 9 has lead 11.25.
  for (int k = 0; k <= 32; ++k) {
    const int part = k <= 8 ? handover::screw_part::kEntry : k <= 24 ? handover::screw_part::kAcceleration
                                                                     : handover::screw_part::kExit;
    profile.push_back({part, 0, k * 45.0, lead});
    lead += k <= 8 ? 1.25 : k <= 24 ? 1.25 + (k - 8) * 0.078125 : 2.5;
  }
  Save(out, "profile", bytesOf(profile));
  // The first nine records, k 0 to 8, are the whole entry part.
  Save(out, "entry_only", bytesOf(std::vector<handover::ScrewLeadRecord>(profile.begin(), profile.begin() + 9)));
  // 1e-311 is below the smallest normal double, about 2.2e-308, so it is stored as a subnormal
  // value.
  Save(out, "subnormal", bytesOf({{1, 0, 0.0, 0.0}, {1, 0, 1e-311, 1e-311}}));
  // The angle rises to 90 and then falls back to 45 while the lead keeps growing.
  Save(out, "angle_turns_back", bytesOf({{1, 0, 0.0, 0.0}, {2, 0, 90.0, 2.5}, {3, 0, 45.0, 5.0}}));
}

// A capsule of the sample drawing's definition in both forms.
void CapsuleSeeds(const fs::path& corpus, dorn::CKelDoc& document) {
  const fs::path out = corpus / "fuzz_capsule";
  BuildSampleDrawing(document);
  if (!dorn::ExportCapsuleFile(document.definitions, document.atc, "SEED"))
    std::fprintf(stderr, "the capsule could not be written\n");
  Save(out, "current", WithSelector(0, ReadBytes(dorn::CapsuleFilePath("SEED"))));
  // The older form: one 13968-byte definition, the reset record, its index
  // record and the end of the index.
  Bytes old(2 * sizeof(dorn::MachiningDefinitionV1) + 2 * sizeof(dorn::DefinitionIndexRecord), 0);
  const std::int32_t kind = 0xB400;
  std::memcpy(old.data(), &kind, sizeof kind);
  dorn::DefinitionIndexRecord index{2, 5, 0, kind, "ANA_5"};
  // The index records begin right after the two definitions.
  std::memcpy(old.data() + 2 * sizeof(dorn::MachiningDefinitionV1), &index, sizeof index);
  index = dorn::DefinitionIndexRecord{};
  index.recordKind = 0xFFFF;
  std::memcpy(old.data() + 2 * sizeof(dorn::MachiningDefinitionV1) + sizeof index, &index, sizeof index);
  Save(out, "old_form", WithSelector(1, old));
}

// Tapes a machine punches out, for each end mode: a header of "%" lines, a
// comment with "%" in it, a line longer than one read, and a tape that stops
// without its end.
void SerialReceiveSeeds(const fs::path& corpus) {
  const fs::path out = corpus / "fuzz_serial_receive";
  // Each tape's selector is its own index, 0 to 2. Tape 0 ends at a bare "%" with no line end,
  // tape 1 ends at "%" and a CRLF, and tape 2 has an M30 line and one more byte after its "%"
  // line.
  const std::string head = "%\r\n%\r\n\r\nO0001\r\n(T1)\r\n";
  const std::string tapes[] = {
      head + "G00X1.\r\n(FEED 80% OF NORMAL)\r\n%",
      head + "G00X1.\r\n%\r\n",
      head + "G00X1.\r\n%\r\nM30\r\n\x1A",
  };
  for (std::uint8_t end = 0; end < 3; ++end) {
    Save(out, "end_mode" + std::to_string(end), WithSelector(end, Bytes(tapes[end].begin(), tapes[end].end())));
  }
  // A 1500-character line, saved under end mode 1.
  const std::string longLine = head + std::string(1500, 'X') + "\r\n%\r\n";
  Save(out, "long_line", WithSelector(1, Bytes(longLine.begin(), longLine.end())));
  // The tape stops in the middle of a line with no "%", under end mode 0.
  const std::string cut = head + "G01X5.\r\nG01Y5.";
  Save(out, "no_end", WithSelector(0, Bytes(cut.begin(), cut.end())));
}

// The transfer list Kelto_Dorn's transfer dialog writes, the camera of the
// 3-D view, and empty files for readers that take them whole.
void MoreRecordSeeds(const fs::path& corpus) {
  Save(corpus / "fuzz_handover_records", "transfer_list",
       WithSelector(10, Written([](auto p) {
                      return handover::WriteTransferList(
                          p, {"C:\\KELTO\\SAMPLE\\PGM\\DAT\\T1.NC", "C:\\KELTO\\SAMPLE\\PGM\\DAT\\T2.NC"});
                    })));
  // Only the selector byte, so the element file the reader gets is empty.
  Save(corpus / "fuzz_handover_records", "empty_elements", WithSelector(9, {}));
  handover::CameraRecord camera;
  camera.viewAngle = 40.0f;
  camera.lightDirection = 3;
  Save(corpus / "fuzz_qup_start_files", "camera",
       WithSelector(13, Written([&](auto p) { return handover::WriteCameraRecord(p, camera); })));
  // A selector 0 with no bytes after it, so the start-file target's system record file is empty.
  Save(corpus / "fuzz_qup_start_files", "empty_header", WithSelector(0, {}));
}

// Exactly one argument, the corpus folder, is required, and the program exits with 2 otherwise.
// The headless guard is kept for the whole run. The three drawing and database seed groups share
// the one document, and each rebuilds the part of it that it needs.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds <corpus folder>\n");
    return 2;
  }
  const fs::path corpus = argv[1];
  fuzz::HeadlessGuard backend;
  HandoverRecordSeeds(corpus);
  QupJobSeeds(corpus);
  DrawingSeeds(corpus, fuzz::DornDocument());
  SettingsSeeds(corpus);
  QupStartFileSeeds(corpus);
  CsvImportSeeds(corpus, fuzz::DornDocument());
  ModelStripSeeds(corpus);
  ModelBuildSeeds(corpus);
  ScrewLeadSeeds(corpus);
  CapsuleSeeds(corpus, fuzz::DornDocument());
  SerialReceiveSeeds(corpus);
  MoreRecordSeeds(corpus);
  return 0;
}
