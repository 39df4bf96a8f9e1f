// The IGES reader against files written from the format's columns
// (tests/fixtures/files/make_iges_fixtures.py, with the values each must
// import as) and against files Open CASCADE writes at test time, whose
// curves Open CASCADE's own reader gives as the expected values: lines,
// arcs with their centres, radii, ends and sense, ellipse arcs kept within
// 0.01 of the ellipse, and the entity types not read named.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Tool.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GC_MakeArcOfEllipse.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Reader.hxx>
#include <IGESControl_Writer.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/files/iges_reader.h"
#include "tests/kelto_dorn/files/files_fixture.h"
#include "tests/kelto_dorn/files/iges_text.h"
#include "tests/kelto_dorn/files/import_expectations.h"
#include "tests/support/test_support.h"

// Open CASCADE keeps some allocations to the end of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libTKernel\nleak:libTKXSBase\nleak:libTKIGES\n"; }

namespace dorn::test {
namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;

class IgesReaderTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    g_figureTableSelector = 0;
    g_cadByColor = 1;
  }

  ImportOutcome Read(const fs::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    EXPECT_NE(f, nullptr) << path;
    if (f == nullptr) return {};
    const ImportOutcome outcome = ReadIgesFile(f, path.filename().string(), true);
    std::fclose(f);
    return outcome;
  }
};

TEST_F(IgesReaderTest, FilesFromTheFormatsColumns) {
  for (const char* name : {"entities", "d_exponents_left_fields", "many_matrices"}) {
    ResetFigureTables();
    std::ifstream in(testsupport::FixturePath(std::string("files/iges/") + name + ".expected"));
    const std::vector<Expect> expected = ParseExpected(in);
    CheckImport(expected, Read(testsupport::FixturePath(std::string("files/iges/") + name + ".igs")), name);
  }
}

TEST_F(IgesReaderTest, CutAndForeignFilesLeaveTheDrawingAsItWas) {
  const auto entities = testsupport::FixturePath("files/iges/entities.igs");
  for (const char* name : {"cut_in_entity", "cut_before_t", "entity_without_end"}) {
    ResetFigureTables();
    Read(entities);  // the drawing before
    const DrawingCounts before = Counts();
    const ImportOutcome outcome = Read(testsupport::FixturePath(std::string("files/iges/") + name + ".igs"));
    EXPECT_FALSE(outcome.ok) << name;
    EXPECT_NE(outcome.message.find(name), std::string::npos) << outcome.message;
    EXPECT_TRUE(Counts() == before) << name;
  }
  for (const std::string& text : {std::string(), std::string("not an IGES file\n"), std::string("\0\1\2\3", 4)}) {
    const DrawingCounts before = Counts();
    EXPECT_FALSE(ReadBytes(ReadIgesFile, text).ok);
    EXPECT_TRUE(Counts() == before);
  }
}

// An arc placed by a matrix that mirrors it: in the XY plane the drawing
// sees it as it was; mirrored in YZ or ZX, or across the upright plane
// x = y, it runs the other way round and comes in counter-clockwise from
// its end to its start (never as the rest of its circle). A turn half round
// X mirrors nothing in the plane but its Y. The arc: R10 about (3, 4) at
// Z 2 from 0 to 90 degrees, counter-clockwise in its plane.
TEST_F(IgesReaderTest, MirroredArcsKeepTheirSide) {
  const struct {
    const char* mirror;
    const char* matrix;  // R11, R12, R13, T1, R21 ... T3
    const char* expected;  // cx cy r, then start and end counter-clockwise
  } cases[] = {
      {"in XY", "1,0,0,0,0,1,0,0,0,0,-1,0", "arc 3 4 10 13 4 3 14"},
      {"in XY, moved", "1,0,0,50,0,1,0,-20,0,0,-1,7", "arc 53 -16 10 63 -16 53 -6"},
      {"in YZ", "-1,0,0,0,0,1,0,0,0,0,1,0", "arc -3 4 10 -3 14 -13 4"},
      {"in ZX", "1,0,0,0,0,-1,0,0,0,0,1,0", "arc 3 -4 10 3 -14 13 -4"},
      {"across x = y", "0,1,0,0,1,0,0,0,0,0,1,0", "arc 4 3 10 14 3 4 13"},
      {"half round X", "1,0,0,0,0,-1,0,0,0,0,-1,0", "arc 3 -4 10 3 -14 13 -4"},
  };
  for (const auto& c : cases) {
    ResetFigureTables();
    std::vector<std::string> matrix;
    for (std::string_view m = c.matrix; !m.empty();) {
      const std::size_t comma = m.find(',');
      matrix.emplace_back(m.substr(0, comma));
      m = comma == std::string_view::npos ? std::string_view() : m.substr(comma + 1);
    }
    const std::string file =
        IgesText({{100, {"2", "3", "4", "13", "4", "3", "14"}, 2}, {124, matrix, 0}});
    std::istringstream expected(std::string(c.expected) + "\n");
    CheckImport(ParseExpected(expected), ReadBytes(ReadIgesFile, file), c.mirror);
  }
}

// --- against Open CASCADE ------------------------------------------------------------

std::string P(const gp_Pnt& p) {
  std::ostringstream s;
  s.precision(17);
  s << p.X() << " " << p.Y();
  return s.str();
}

TEST_F(IgesReaderTest, ReadsWhatOpenCascadeWritesAsOpenCascadeReadsIt) {
  const fs::path file = Home() / "occt.igs";
  {
    IGESControl_Controller::Init();
    IGESControl_Writer writer("MM", 0);
    const gp_Dir z(0, 0, 1), down(0, 0, -1);
    writer.AddShape(BRepBuilderAPI_MakeEdge(gp_Pnt(1, 2, 0), gp_Pnt(31, 12, 0)).Edge());
    writer.AddShape(BRepBuilderAPI_MakeEdge(gp_Pnt(-5, 7.5, 0), gp_Pnt(-25, -2.25, 0)).Edge());
    writer.AddShape(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(gp_Pnt(50, 20, 0), z), 7)).Edge());
    writer.AddShape(BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(gp_Circ(gp_Ax2(gp_Pnt(-30, 40, 0), z), 12), 0.3, 2.5, true).Value()).Edge());
    const gp_Dir turned(std::cos(0.7), std::sin(0.7), 0);
    writer.AddShape(BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(gp_Circ(gp_Ax2(gp_Pnt(10, -5, 0), z, turned), 9), 0.2, 1.9, true).Value()).Edge());
    writer.AddShape(BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(gp_Circ(gp_Ax2(gp_Pnt(-20, -30, 0), down), 6), 0.5, 2.0, true).Value()).Edge());
    writer.AddShape(BRepBuilderAPI_MakeEdge(GC_MakeArcOfEllipse(gp_Elips(gp_Ax2(gp_Pnt(10, -20, 0), z, gp_Dir(std::cos(0.5), std::sin(0.5), 0)), 20, 10), 0.3, 2.0, true).Value()).Edge());
    writer.AddShape(BRepBuilderAPI_MakeEdge(GC_MakeArcOfEllipse(gp_Elips(gp_Ax2(gp_Pnt(-40, 10, 0), z), 15, 6), 4.0, 5.5, true).Value()).Edge());
    writer.AddShape(BRepBuilderAPI_MakeEdge(GC_MakeArcOfEllipse(gp_Elips(gp_Ax2(gp_Pnt(0, 0, 0), z), 20, 10), 0.0, kPi / 2, true).Value()).Edge());
    TColgp_Array1OfPnt points(1, 5);
    for (int i = 1; i <= 5; ++i) points.SetValue(i, gp_Pnt(60 + 5 * i, std::sin(i) * 4, 0));
    writer.AddShape(BRepBuilderAPI_MakeEdge(GeomAPI_PointsToBSpline(points).Curve()).Edge());
    writer.ComputeModel();
    ASSERT_TRUE(writer.Write(file.c_str()));
  }
  // What Open CASCADE reads back.
  std::ostringstream expected;
  expected.precision(17);
  {
    IGESControl_Reader reader;
    ASSERT_EQ(reader.ReadFile(file.c_str()), IFSelect_RetDone);
    reader.TransferRoots();
    const TopoDS_Shape shape = reader.OneShape();
    int splines = 0;
    for (TopExp_Explorer ex(shape, TopAbs_EDGE); ex.More(); ex.Next()) {
      const TopoDS_Edge edge = TopoDS::Edge(ex.Current());
      double first = 0, last = 0;
      Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
      ASSERT_FALSE(curve.IsNull());
      Handle(Geom_Curve) basis = curve;
      while (basis->IsKind(STANDARD_TYPE(Geom_TrimmedCurve))) basis = Handle(Geom_TrimmedCurve)::DownCast(basis)->BasisCurve();
      const gp_Pnt a = curve->Value(first), b = curve->Value(last);
      if (basis->IsKind(STANDARD_TYPE(Geom_Line))) {
        expected << "line " << P(a) << " " << P(b) << "\n";
      } else if (Handle(Geom_Circle) c = Handle(Geom_Circle)::DownCast(basis); !c.IsNull()) {
        const bool ccw = c->Axis().Direction().Z() > 0;
        const bool full = std::fabs(last - first - 2 * kPi) < 1e-9;
        expected << "arc " << P(c->Location()) << " " << c->Radius() << " ";
        if (full) expected << P(a) << " " << P(a) << "\n";
        else expected << (ccw ? P(a) : P(b)) << " " << (ccw ? P(b) : P(a)) << "\n";
      } else if (Handle(Geom_Ellipse) e = Handle(Geom_Ellipse)::DownCast(basis); !e.IsNull()) {
        const gp_Dir x = e->Position().XDirection();
        expected << "curve " << P(a) << " " << P(b) << "\n";
        expected << "ellipse " << P(e->Location()) << " " << e->MajorRadius() << " " << e->MinorRadius() << " "
                 << std::atan2(x.Y(), x.X()) * 180 / kPi << "\n";
      } else {
        ++splines;
      }
    }
    ASSERT_EQ(splines, 1);
    expected << "named 126\n";
  }
  std::istringstream in(expected.str());
  CheckImport(ParseExpected(in), Read(file), "Open CASCADE\n" + expected.str());
}

}  // namespace
}  // namespace dorn::test
