#pragma once
// The BMI reader's working state for one read: records and texts in
// bmi_reader.cpp, dimension pictures in bmi_dimensions.cpp.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kelto_dorn/app/figure_record.h"
#include "kelto_dorn/app/text_record.h"
#include "kelto_dorn/files/bmi_reader.h"
#include "kelto_dorn/files/import_placement.h"
#include "kelto_dorn/files/import_reading.h"

namespace dorn::bmi {

// Record codes of BmiKeyTable.
enum BmiKey {
  kContinuation = 0,
  kPont = 1,
  kLine = 2,
  kCirc = 3,
  kSpln = 4,
  kElps = 5,
  kMltl = 6,
  kFlst = 7,
  kFlen = 8,
  kBegd = 30,
  kEndd = 39,
  kDito = 40,
  kDite = 49,
  kArow = 54,
  kDimi = 55,
  kSupt = 56,
  kSymb = 60,
  kBegv = 70,
  kIsar = 81,
  kIsln = 82,
  kIsac = 83,
  kIstx = 88,
  kNoKey = 99,
};

int FindBmiKey(std::string_view line);

// The colours of dimension pictures: extension lines (chain), dimension
// lines and arrowheads, leader lines.
inline constexpr int kExtensionColour = 17;
inline constexpr int kDimensionColour = 20;
inline constexpr int kLeaderColour = 18;

// Topics of the messages shown once per read.
enum Topic { kTopicNoIntersection, kTopicNotFinite, kTopicShortCurve, kTopicNoBlock };

class Reader {
 public:
  Reader(std::FILE* file, std::string name, bool quiet);
  ImportOutcome Run();

  // The text of a line from a column on, continued on the following lines
  // that begin with a blank: "!" dropped, single-byte 0x95 and "{" read as
  // "±" and "φ", at most 60 output bytes; CP932. Public for the tests.
  std::string CopyBmiText(std::size_t column);

 private:
  // --- lines and numbers (bmi_reader.cpp) ---
  bool ReadBmiLine();
  const std::string& Line() const { return lines_.Line(); }
  double Real(int first, int last);
  int Integer(int first, int last);
  // A record's number in columns first-last that a last line cut by the end
  // of the file does not hold whole: the record is cut, and the read with it.
  void CheckColumns(int first, int last);
  // Reads the continuation line a record needs; false (and the read cut)
  // at the end of the file.
  bool NeedLine();

  // --- placing (bmi_reader.cpp) ---
  PlacementTarget Target() const;
  // Colour rule and placement of f (block, insertion transform).
  void Place(FigureRecord f, int colour, std::int32_t bits);
  void PlaceLine(Vec2 a, Vec2 b, int colour, std::int32_t bits = 0);
  void PlaceCurve(const std::vector<ImportCurvePoint>& points, int colour, std::int32_t bits);
  void PlaceEllipse(Vec2 centre, double a, double b, double rotation, Vec2 start, Vec2 end, int colour,
                    std::int32_t bits);
  bool AcceptBmiLineType(int code, std::int32_t& bits) const;

  // --- fixed-column records (bmi_reader.cpp) ---
  void Dispatch(int code);
  void ReadLineRecord();
  void ReadCircleRecord();
  void ReadCurveHeader();
  void ReadContinuation();
  void ReadEllipseHeader();
  void ReadInsertion();
  void ReadIsoArrow();
  void FinishCurve();

  // --- texts (bmi_reader.cpp) ---
  void ParseBmiText(int code);
  void StoreText(TextRecord text, int figureMark, int blockMark);

  // --- dimension pictures (bmi_dimensions.cpp) ---
  // The picture of a DIMI of `type` (or an AROW, type 0) from the current
  // line; the text angle may change. False when its lines do not meet.
  bool BuildBmiDimension(int type, Vec2 textAt, float& angle);
  void AddBmiArrowhead(Vec2 tip, Vec2 along);
  bool Meet(Vec2 p, Vec2 u, Vec2 q, Vec2 w, Vec2& at);

  // --- keyword form (bmi_reader.cpp) ---
  void ReadKeywordForm(int firstCode);
  int ReadBmiSubRecord(std::string_view& value);
  // The next sub-record with its key in subKey_; false when the record is
  // over (its next key line given back) or the file ended (the read cut).
  bool NextSubKey(std::string_view& value);
  void ParseBmiLine();
  void ParseBmiArc();
  void ParseBmiPolyline();
  void ParseBmiEllipse();
  bool KeywordPair(std::string_view value, Vec2& p);
  std::string subKey_;  // of the last sub-record read

  ImportLineReader lines_;
  ImportSession session_;
  int table_ = 0;
  bool cut_ = false;
  std::string missing_;  // what a line cut by the end of the file lacks (UTF-8)
  bool anyRecord_ = false;
  bool finite_ = true;  // the numbers of the record being read

  // Block state.
  bool inBlock_ = false;
  int block_ = 0;
  std::unordered_map<int, std::vector<int>> blockFigures_;  // indices in work table 99
  std::vector<std::pair<int, TextRecord>> blockTexts_;
  bool inserting_ = false;  // an insertion of mode 1 transforms what follows
  InsertTransform insertion_;

  // Curve and ellipse headers waiting for their continuation lines.
  bool inCurve_ = false;
  bool curveAccepted_ = false;
  int curveColour_ = 0;
  std::int32_t curveBits_ = 0;
  int curveOption_ = 0;
  int curveCount_ = 0;
  std::vector<ImportCurvePoint> curve_;
  bool inEllipse_ = false;
  bool ellipseAccepted_ = false;
  int ellipseColour_ = 0;
  std::int32_t ellipseBits_ = 0;
  double ellipseA_ = 0.0, ellipseB_ = 0.0, ellipseRotation_ = 0.0;
};

}  // namespace dorn::bmi
