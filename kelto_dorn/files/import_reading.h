#pragma once
// What every CAD reader shares: reading the file line by line, counting what
// a read adds so that a failed read can be taken back whole, the reports of
// one read (file and line, each limit once) and the curve through imported
// points. The readers: DXF (dxf_reader), BMI (bmi_reader), IGES
// (iges_reader), DRN, point lists and NC programs (text_imports).
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "kelto_dorn/app/figure_record.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/text_record.h"
#include "kelto_dorn/drawing/curve_through_points.h"

namespace dorn {

// The result of one read.
struct ImportOutcome {
  bool ok = true;
  int figures = 0;      // figures stored in drawing tables
  int texts = 0;        // texts appended
  int lastLine = 0;     // the line the read ended on
  std::string message;  // CP932; what went wrong when !ok, or what was left out
};

// The lines of an open file: a line ends at LF, CR LF or CR. Lines are read
// whole, or cut at `limit` bytes when one is given (the rest of the line is
// passed over). Lines are numbered from 1; one line can be given back.
class ImportLineReader {
 public:
  explicit ImportLineReader(std::FILE* file, std::size_t limit = 0);
  // The next line; false at the end of the file.
  bool Read();
  // The next Read gives the current line again.
  void PushBack() { repeat_ = true; }
  const std::string& Line() const { return line_; }
  int Number() const { return number_; }
  // A NUL byte was met: the file is not text.
  bool Binary() const { return binary_; }
  // The current line ended with its line end; false for a last line that
  // the end of the file cut (or that was written without one).
  bool Terminated() const { return terminated_; }

 private:
  std::FILE* file_;
  std::size_t limit_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0, size_ = 0;
  bool eof_ = false;
  bool pendingLf_ = false;  // a CR ended the last line: an LF right after belongs to it
  bool repeat_ = false;
  bool binary_ = false;
  bool terminated_ = false;
  std::string line_;
  int number_ = 0;
};

// One read's account: what it added (to take back), its texts and reports.
class ImportSession {
 public:
  // `utf8Kind` heads every message ("ＤＸＦファイル"); `name` is the file
  // name (CP932); with `quiet` nothing is shown.
  ImportSession(std::string_view utf8Kind, std::string name, bool quiet);

  // Notes the counts of every figure table, the texts and the curve counter,
  // and moves the curve counter on so that the read's curves are numbered
  // apart from the drawing's.
  void Begin();
  // Takes back everything added since Begin: figures of every table, texts
  // and curve numbers.
  void Rollback();
  // Rolls back, reports and marks the read failed.
  void Fail(int line, std::string_view utf8What);
  // Ends the read on `lastLine`: failed for the reason `utf8Fault` when
  // there is one. Returns the outcome.
  ImportOutcome Close(int lastLine, const char* utf8Fault = nullptr);

  // A message naming file and line; gathered into the outcome and shown.
  void Report(int line, std::string_view utf8What);
  // The same, once per read for each topic (0-31).
  void ReportOnce(int topic, int line, std::string_view utf8What);

  // Appends a text behind the texts of the drawing; false when the table is
  // full (reported once).
  bool AppendText(const TextRecord& record, int line);
  int TextEnd() const { return textEnd_; }
  TextRecord& Text(int index);

  ImportOutcome& Outcome() { return outcome_; }

 private:
  std::string kind_;
  std::string name_;
  bool quiet_;
  std::uint32_t shown_ = 0;
  int tableCounts_[kTableCurves + 1] = {};
  int textStart_ = 0;
  int textEnd_ = 0;
  int curveNumberStart_ = 0;
  ImportOutcome outcome_;
};

// A point of a curve through points: with a unit tangent when given.
struct ImportCurvePoint {
  Vec2 p;
  Vec2 t;
  bool tangent = false;
};

// Appends the points to `table` as curve points (kind 340 with their given
// tangent, 68 without; numbered with the curve counter; moved by minus
// `shift`; with the `attribute` word) and builds the curve through them,
// each piece handed to `sink`. With `keepPoints` the points stay in the
// table (the count of them is returned), otherwise they are taken out again
// and 0 is returned. Nothing is done for fewer than two points.
int EmitCurvePoints(const std::vector<ImportCurvePoint>& points, int table, Vec2 shift, std::int32_t attribute,
                    const CurvePieceSink& sink, bool keepPoints);

// The points of an ellipse about `centre` with radii a and b turned by
// `slope` degrees, from parameter angle `from` to `to` (degrees, `to` above
// `from`) every `step` degrees, the last step shortened: the end points carry
// their tangents, and with `tangentsEverywhere` every point does.
std::vector<ImportCurvePoint> EllipseCurvePoints(Vec2 centre, double a, double b, double slope, double from, double to,
                                                 double step, bool tangentsEverywhere);

// Figures as the readers build them (layer, style and colour are set when
// they are placed): a line, and an arc with its start and end angles in its
// direction pair, as an arc keeps them.
FigureRecord ImportLine(Vec2 a, Vec2 b);
FigureRecord ImportArc(Vec2 centre, double radius, Vec2 start, Vec2 end);
// The point at `degrees` on the circle about c of radius r.
Vec2 ImportPolar(Vec2 c, double r, double degrees);
// Places f outside any block into `table` with the attribute word (colour
// and line-type bits) through the importers' placement; counts it in the
// outcome. False when it was dropped.
bool PlaceImportFigure(const FigureRecord& f, std::int32_t attribute, int table, ImportOutcome& outcome);

// Helpers of the fixed-column and free-form text formats.
// Columns a-b (1-based, counted in bytes) of a line; shorter lines give
// what they have.
std::string_view ImportColumns(std::string_view line, int first, int last);
// A decimal number as the C library reads one: leading blanks allowed,
// what follows ignored, a malformed number 0. `finite` turns false for a
// number that is not finite (which then reads as 0).
double ImportReal(std::string_view text, bool& finite);
// An integer: leading blanks skipped, malformed 0, clamped to int.
int ImportInteger(std::string_view text);

}  // namespace dorn
