// What the surface lists show and choose: one summary line per kind with its
// missing-item texts, names cut on a character boundary, the kinds each list
// mode offers, line-to-index maps that tell equal names apart, and the row
// tables of the dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/surfaces/surface_lists.h"
#include "kelto_dorn/surfaces/surface_rows.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_dorn/surfaces/surface_store.h"
#include "platform/headless/headless_backend.h"
#include "platform/text.h"

namespace dorn {
namespace {

using platform::Cp932ToUtf8;
using platform::Sjis;

// Each test starts from a headless backend, cleared app and surface state, and two curves: key 601
// named "BASE" and key 602 named "FEED". Keys such as 777, 778, 900 and 9999 in the tests belong
// to no curve or surface, so they produce the missing-item texts.
class SurfaceListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::headless::InstallHeadlessBackend();
    ResetAppState();
    ResetSurfaceState();
    // The curves are added only after every table is cleared, so the reset calls cannot remove
    // them.
    ClearSurfaceTable();
    AddCurve(601, "BASE");
    AddCurve(602, "FEED");
  }
  void TearDown() override {
    ResetSurfaceState();
    ResetAppState();
    platform::UninstallBackend();
  }
  // Appends at g_curveCount and advances it. Only the key and the name are set, which is all the
  // summary lines look up.
  static void AddCurve(std::int32_t key, const char* name) {
    CurveRecord& c = g_curveTable[static_cast<std::size_t>(g_curveCount++)];
    c.key = key;
    platform::SetFieldText(c.name, name);
  }
  // Stores g_curSurface, prepared by `fill`, as a new surface; its index.
  template <class Fill>
  int Add(SurfaceKind kind, Fill fill, const char* name = nullptr) {
    // The record is reset before `fill` runs, so any field that `fill` leaves alone holds its
    // reset value and not a value left over from the previous Add.
    ResetSurfaceRecord();
    g_curSurface.kind = static_cast<std::int32_t>(kind);
    fill(g_curSurface);
    // The new surface is stored at the current count, so the count before registering is its
    // index. currentSlot points MakeSurfaceName at that index record, and a given name then
    // overwrites the default one there after conversion to Shift-JIS by Sjis.
    const int index = g_surfaceIndexTable.count;
    g_surfaceIndexTable.currentSlot = index;
    MakeSurfaceName();
    if (name != nullptr) platform::SetFieldText(g_surfaceIndexTable.records[static_cast<std::size_t>(index)].name, Sjis(name));
    // EXPECT rather than ASSERT, because a gtest ASSERT cannot be used in a function that returns
    // int.
    EXPECT_TRUE(RegisterSurface(1));
    return index;
  }
  // SurfaceSummary gives CP932 text; it is converted to UTF-8 so it can be compared with the UTF-8
  // literals.
  static std::string Summary(int index) {
    return Cp932ToUtf8(SurfaceSummary(g_surfaceSlots[static_cast<std::size_t>(index)]));
  }
};

TEST_F(SurfaceListsTest, OneLinePerKindWithItsMissingItems) {
  struct Case {
    SurfaceKind kind;
    std::int32_t first, second;
    const char* found;
    const char* secondMissing;
    const char* firstMissing;
  };
  const Case cases[] = {
      {SurfaceKind::Xz, 601, 602, "ＸＺモデル::[ BASE ] [ FEED ]", "ＸＺモデル::[ BASE ] [ ---- ]",
       "ＸＺモデル::図面が見つかりません ???"},
      {SurfaceKind::Yz, 601, 602, "ＹＺモデル::[ BASE ] [ FEED ]", "ＹＺモデル::[ BASE ] [ ---- ]",
       "ＹＺモデル::図面が見つかりません ???"},
      {SurfaceKind::Xy, 601, 602, "ＸＹモデル::[ BASE ] [ FEED ]", "ＸＹモデル::[ BASE ] [ ???? ]",
       "ＸＹモデル::図面が見つかりません ???"},
      {SurfaceKind::XyRib, 601, 602, "XYRIBモデル::[ BASE ] [ FEED ]", "XYRIBモデル::[ BASE ] [ ???? ]",
       "XYRIBモデル::図面が見つかりません ???"},
      {SurfaceKind::Space, 601, 602, "SPACEモデル::[ BASE ] [ FEED ]", "SPACEモデル::[ BASE ] [ ???? ]",
       "SPACEモデル::図面が見つかりません ???"},
      {SurfaceKind::Scale, 601, 602, "SCALEモデル::[ BASE ] [ FEED ]", "SCALEモデル::[ BASE ] [ ???? ]",
       "SCALEモデル::図面が見つかりません ???"},
  };
  for (const Case& c : cases) {
    for (int missing = 0; missing < 3; ++missing) {
      const int index = Add(c.kind, [&](SurfaceDefinition& s) {
        s.baseLine1 = missing == 2 ? 777 : c.first;
        s.curvesA[0] = missing == 1 ? 778 : c.second;
      });
      EXPECT_EQ(Summary(index), missing == 0 ? c.found : missing == 1 ? c.secondMissing : c.firstMissing);
    }
  }
  // The comma operator sets both fields in one statement. GL shows baseLine2 (BASE) before
  // baseLine1, and its line ends in "..." rather than a closing bracket.
  int i = Add(SurfaceKind::Gl, [](SurfaceDefinition& s) { s.baseLine2 = 601, s.baseLine1 = 602; });
  EXPECT_EQ(Summary(i), "ＧＬモデル::[ BASE ] [ FEED ...");
  i = Add(SurfaceKind::Bl, [](SurfaceDefinition& s) { s.baseLine1 = 601, s.baseLine2 = 778; });
  EXPECT_EQ(Summary(i), "ＢＬモデル::[ BASE ] [ ???? ]");
  i = Add(SurfaceKind::BlRib, [](SurfaceDefinition& s) { s.baseLine1 = 601, s.baseLine2 = 602; });
  EXPECT_EQ(Summary(i), "BLRIBモデル::[ BASE ] [ FEED ]");
  // The rotation line shows the first x/y pair as its centre, each with one decimal.
  i = Add(SurfaceKind::Roll, [](SurfaceDefinition& s) { s.baseLine1 = 601, s.x[0] = 12.5, s.y[0] = -3.0; });
  EXPECT_EQ(Summary(i), "回転モデル::[ BASE ] C(12.5 -3.0)");

  // A named XY surface whose key the reference and fillet surfaces below point at, so their lines
  // show "BASE_XY".
  const int base = Add(SurfaceKind::Xy, [](SurfaceDefinition& s) { s.baseLine1 = 601; }, "BASE_XY");
  const std::int32_t baseKey = g_surfaceIndexTable.records[static_cast<std::size_t>(base)].key;
  i = Add(SurfaceKind::Ref, [&](SurfaceDefinition& s) { s.curvesB[0] = baseKey, s.mode = 2; });
  EXPECT_EQ(Summary(i), "参照モデル::回転移動 [ BASE_XY ]");
  // 9999 is no surface key, so the reference line says the surface is not found.
  i = Add(SurfaceKind::Ref, [&](SurfaceDefinition& s) { s.curvesB[0] = 9999; });
  EXPECT_EQ(Summary(i), "参照モデル::曲面が見つかりません ???");
  i = Add(SurfaceKind::Fillet, [&](SurfaceDefinition& s) {
    s.zSurface1 = s.zSurface2 = baseKey;
    s.x[16] = 2.5;
  });
  EXPECT_EQ(Summary(i), "フィレット::[ BASE_XY ] [ BASE_XY ] 2.5R");
  // kNoCurveKey as the second fillet surface is shown as a wall, and x[16] is shown as the radius.
  i = Add(SurfaceKind::FilletWall, [&](SurfaceDefinition& s) {
    s.zSurface1 = baseKey, s.zSurface2 = kNoCurveKey;
    s.x[16] = 3.0;
  });
  EXPECT_EQ(Summary(i), "フィレット::[ BASE_XY ] [ 立壁 ] 3.0R");
  // With option 0x1000 the fillet line is labelled as a pencil and shows no radius.
  i = Add(SurfaceKind::Fillet, [&](SurfaceDefinition& s) {
    s.zSurface1 = s.zSurface2 = baseKey;
    s.option = 0x1000;
  });
  EXPECT_EQ(Summary(i), "ペンシル::[ BASE_XY ] [ BASE_XY ]");
  i = Add(SurfaceKind::PlusFillet, [&](SurfaceDefinition& s) {
    s.baseLine1 = 601, s.zSurface2 = baseKey;
    s.x[16] = 1.0;
  });
  EXPECT_EQ(Summary(i), "Ｐフィレット::[ BASE ] [ BASE_XY ] 1.0R");
  i = Add(SurfaceKind::Wire4, [](SurfaceDefinition& s) { s.baseLine1 = 601; });
  EXPECT_EQ(Summary(i), "") << "a wire surface gets no line";
}

// A name of 19 bytes is cut to 18 in the line but the line still chooses
// its surface; two equal names choose two surfaces; a double-byte character
// is never split.
TEST_F(SurfaceListsTest, LinesChooseByPositionAndCutNamesOnCharacterBoundaries) {
  // The wire surface at index 2 gets no line, so the lines map to indices 0, 1, 3 and 4.
  Add(SurfaceKind::Xy, [](SurfaceDefinition& s) { s.baseLine1 = 601, s.curvesA[0] = 602; }, "ABCDEFGHIJKLMNOPQRS");
  Add(SurfaceKind::Xy, [](SurfaceDefinition& s) { s.baseLine1 = 601, s.curvesA[0] = 602; }, "TWIN");
  Add(SurfaceKind::Wire4, [](SurfaceDefinition& s) { s.baseLine1 = 601; });
  Add(SurfaceKind::Xy, [](SurfaceDefinition& s) { s.baseLine1 = 601, s.curvesA[0] = 602; }, "TWIN");
  Add(SurfaceKind::Xy, [](SurfaceDefinition& s) { s.baseLine1 = 601, s.curvesA[0] = 602; }, "曲面名前あいうえお");

  // lines[k] belongs to surface indices[k]. This is how the two "TWIN" lines choose surfaces 1 and
  // 3 although their texts are alike.
  const SurfaceListLines lines = DefinitionListLines();
  ASSERT_EQ(lines.indices, (std::vector<int>{0, 1, 3, 4}));
  // The 19-byte name keeps 18 bytes, followed by two blanks before the summary.
  EXPECT_EQ(Cp932ToUtf8(lines.lines[0]), "ABCDEFGHIJKLMNOPQR  ＸＹモデル::[ BASE ] [ FEED ]");
  EXPECT_EQ(Cp932ToUtf8(lines.lines[1]).substr(0, 20), "TWIN                ");
  // Nine double-byte characters are 18 bytes; the line keeps all of them.
  EXPECT_EQ(Cp932ToUtf8(lines.lines[3]).substr(0, 27 + 2), "曲面名前あいうえお  ");
  // Surface 4 has the nine double-byte name. In 17 bytes its ninth character would be split, so
  // eight characters (16 bytes) and one blank are returned.
  EXPECT_EQ(FittedSurfaceName(4, 17).size(), 17u) << "a character that would be split is left out, padded";

  // List mode 0 offers the same four surfaces. Only the index map tells the equal "TWIN" lines
  // apart.
  const SurfaceListLines names = SurfaceNameLines(0);
  EXPECT_EQ(names.indices, (std::vector<int>{0, 1, 3, 4}));
  EXPECT_EQ(names.lines[1], names.lines[2]);
}

TEST_F(SurfaceListsTest, EachListModeOffersItsKinds) {
  struct Case {
    int mode;
    std::vector<std::int32_t> offered;
  };
  const std::vector<std::int32_t> all = {0x1000, 0x2000, 0x2200, 0x3000, 0x4000, 0x4400, 0x4800, 0x4A00,
                                         0x5000, 0x5500, 0x6000, 0x7000, 0x7200, 0x7400, 0xC000, 0xC100};
  const Case cases[] = {
      {0xDCDC, {0x4000, 0x4400, 0x4800, 0x4A00, 0x5000, 0x5500}},
      {0x7000, {0x7000, 0x7200, 0x7400}},
      {0x6900, {0x1000, 0x2000, 0x2200, 0x3000, 0x4000, 0x4400, 0x4800, 0x4A00, 0x5000, 0x5500, 0x6000}},
      {0x2000, {0x2000, 0x3000}},
      {0x3000, {0x2000, 0x3000}},
      {0x1100, {0x1000, 0x2000, 0x2200, 0x3000, 0x4000, 0x4400, 0x4A00, 0x5000, 0x5500, 0x6000, 0x7000}},
      {0xF100, {0x1000, 0x2000, 0x2200, 0x3000, 0x4000, 0x4400, 0x4800, 0x4A00, 0x5000, 0x5500, 0x6000, 0x7000,
                0x7200, 0x7400}},
  };
  // Kinds are tried in the order of `all`, so each expected vector must list its kinds in that
  // same order.
  for (const Case& c : cases) {
    std::vector<std::int32_t> offered;
    for (std::int32_t kind : all) {
      if (ListModeOffers(c.mode, kind)) offered.push_back(kind);
    }
    EXPECT_EQ(offered, c.offered) << std::hex << c.mode;
  }
}

// The 3-axis list of a drawing whose surfaces only the model command takes
// (a rotation surface, a section surface) is not left empty: each of them
// is named as for model machining only, and those lines choose nothing. A
// wire surface, which neither takes, is not named; once a surface the list
// offers is there, only it is listed.
TEST_F(SurfaceListsTest, ThreeAxisListSaysWhyItOffersNothing) {
  // The rotation and XZ surfaces are taken only by the model command, and the wire surface by
  // neither list.
  Add(SurfaceKind::Roll, [](SurfaceDefinition& s) { s.baseLine1 = 601; }, "ROLL_A");
  Add(SurfaceKind::Wire4, [](SurfaceDefinition& s) { s.baseLine1 = 601; }, "WIRE_B");
  Add(SurfaceKind::Xz, [](SurfaceDefinition& s) { s.baseLine1 = 601, s.curvesA[0] = 602; }, "XZ_C");
  const SurfaceListLines none = SurfaceNameLines(surface_list::kModelSurfaces);
  ASSERT_EQ(none.lines.size(), 2u);
  // kNoteLine in place of an index marks a line that chooses no surface.
  EXPECT_EQ(none.indices, (std::vector<int>{kNoteLine, kNoteLine}));
  for (const std::string& line : none.lines) EXPECT_NE(Cp932ToUtf8(line).find("モデル加工専用"), std::string::npos);
  EXPECT_NE(Cp932ToUtf8(none.lines[0]).find("ROLL_A"), std::string::npos);
  EXPECT_NE(Cp932ToUtf8(none.lines[1]).find("XZ_C"), std::string::npos);

  // Once an XY surface is there, the note lines disappear and only that surface is listed.
  const int xy = Add(SurfaceKind::Xy, [](SurfaceDefinition& s) { s.baseLine1 = 601, s.curvesA[0] = 602; }, "XY_D");
  const SurfaceListLines offered = SurfaceNameLines(surface_list::kModelSurfaces);
  EXPECT_EQ(offered.indices, (std::vector<int>{xy}));
}

TEST_F(SurfaceListsTest, MissingCurvesAndSurfacesAreTold) {
  const int xy = Add(SurfaceKind::Xy, [](SurfaceDefinition& s) { s.baseLine1 = 601, s.curvesA[0] = 602; });
  EXPECT_EQ(MissingPart(g_surfaceSlots[static_cast<std::size_t>(xy)]), SurfaceGap::None);
  // Checked on a copy, so the stored slot keeps its real curve keys.
  SurfaceDefinition s = g_surfaceSlots[static_cast<std::size_t>(xy)];
  s.curvesA[0] = 900;
  EXPECT_EQ(MissingPart(s), SurfaceGap::Curve);
  s.curvesA[0] = 602;
  s.zSurface1 = 5000;
  EXPECT_EQ(MissingPart(s), SurfaceGap::Surface);
}

// INS opens an empty row and loses the last; DEL closes one; "登録" closes
// the gaps that INS left, order kept.
TEST_F(SurfaceListsTest, RowTablesInsertDeleteAndCloseGaps) {
  // Row i of the R-point table spans x[i], y[i] and x[16 + i]. Row i starts as (i, -i, 1 + i), so
  // each row can be traced after a shift.
  ResetSurfaceRecord();
  SurfaceDefinition& s = g_curSurface;
  for (int i = 0; i < 16; ++i) {
    s.x[i] = i, s.y[i] = -i;
    s.x[16 + i] = 1.0 + i;
  }
  // Inserting at the last row only empties it. Its old value 16 is lost, and row 14 keeps 15.
  InsertSurfaceRow(SurfaceRows::RPoints, 15);
  EXPECT_EQ(s.x[16 + 15], 0.0) << "row 15 emptied";
  EXPECT_EQ(s.x[16 + 14], 15.0) << "nothing else lost";
  // Rows 2 to 14 move down one. Row 3 now holds row 2's old values (3.0 and x 2.0), and row 15
  // receives 15 from row 14.
  InsertSurfaceRow(SurfaceRows::RPoints, 2);
  EXPECT_EQ(s.x[16 + 2], 0.0);
  EXPECT_EQ(s.x[16 + 3], 3.0);
  EXPECT_EQ(s.x[3], 2.0);
  // Rows now read 1, 2, gap, 3 … 15. Closing the gap gives 1 … 15 in rows 0 to 14 and an empty row
  // 15.
  CloseSurfaceRowGaps(SurfaceRows::RPoints);
  // The first fifteen R points are left, one after another.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(s.x[16 + i], 1.0 + i) << i;
  EXPECT_EQ(s.x[16 + 15], 0.0);
  // Deleting row 0 pulls row 1 up, so x[16] becomes 2.0 and y[0] becomes -1.
  DeleteSurfaceRow(SurfaceRows::RPoints, 0);
  EXPECT_EQ(s.x[16], 2.0);
  EXPECT_EQ(s.y[0], -1.0);

  ResetSurfaceRecord();
  for (int i = 0; i < 32; ++i) s.curvesA[i] = s.curvesB[i] = 100 + i;
  // An emptied rib row holds kNoCurveKey in curvesA, while curvesB of row 30 is untouched.
  InsertSurfaceRow(SurfaceRows::Ribs, 31);
  EXPECT_EQ(s.curvesA[31], kNoCurveKey);
  EXPECT_EQ(s.curvesB[30], 130);
  // The insert at 0 pushes 100 … 130 into rows 1 to 31. Closing the gap at row 0 returns them to
  // rows 0 to 30 and leaves row 31 empty.
  InsertSurfaceRow(SurfaceRows::Ribs, 0);
  CloseSurfaceRowGaps(SurfaceRows::Ribs);
  EXPECT_EQ(s.curvesA[0], 100);
  EXPECT_EQ(s.curvesA[30], 130);
  EXPECT_EQ(s.curvesA[31], kNoCurveKey);

  ResetSurfaceRecord();
  // Rows 0 and 1 both have x 0.0, yet only row 1 is closed. This shows that the gap is decided by
  // the curve and not by a zero x.
  s.curvesA[0] = 10, s.curvesA[2] = 12;
  s.x[0] = 0.0, s.x[2] = 45.0;
  s.x[30] = 7.0;
  CloseSurfaceRowGaps(SurfaceRows::ScaleSections);
  EXPECT_EQ(s.curvesA[1], 12);
  EXPECT_EQ(s.x[1], 45.0);
  EXPECT_EQ(s.x[30], 7.0) << "the centre is no row";
}

}  // namespace
}  // namespace dorn
