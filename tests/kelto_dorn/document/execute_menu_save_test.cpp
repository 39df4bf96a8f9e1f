// The Execute menu (グラフィック, データ作成, データマップ) stores the working
// definition before each run, through the document's own store and save:
// however often it runs, every definition keeps its name and key, and the
// drawing saves and opens again as it was.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/app/command_engines.h"
#include "kelto_dorn/app/figure_store.h"
#include "kelto_dorn/app/record_resets.h"
#include "kelto_dorn/camdata/nc_requests.h"
#include "kelto_dorn/document/cam_requests.h"
#include "kelto_dorn/document/drawing_files.h"
#include "kelto_dorn/machining/definition_resets.h"
#include "kelto_dorn/machining/definition_slots.h"
#include "kelto_dorn/machining/definition_store.h"
#include "kelto_dorn/machining/machining_state.h"
#include "platform/text.h"
#include "tests/kelto_dorn/document/document_fixture.h"

namespace dorn::test {
namespace {

class ExecuteMenuSaveTest : public DocumentTest {
 public:
  CKelDoc& doc() { return document(); }
  void SetUp() override {
    DocumentTest::SetUp();
    PrepareDrawingFolder();
  }

  // A curve of lines through the points, on layer 0.
  static void AddCurve(std::int32_t key, const std::vector<std::pair<double, double>>& points) {
    const int first = GetFigureCount(kTableCurves);
    for (std::size_t i = 1; i < points.size(); ++i) {
      Append(kTableCurves,
             MakeLine(points[i - 1].first, points[i - 1].second, points[i].first, points[i].second), 0);
    }
    CurveRecord c;
    c.layer = 0;
    c.key = key;
    c.first = first;
    c.end = GetFigureCount(kTableCurves);
    g_curveTable[static_cast<std::size_t>(g_curveCount++)] = c;
  }

  // A new definition of `kind` over the curve or surface `key`, numbered and
  // named as its command does it; stored as its dialog's 登録 does when
  // `store`.
  void Define(MachiningKind kind, std::int32_t key, bool store) {
    ResetMachiningRecord(document().atc);
    g_curMachiningDef.kind = static_cast<std::int32_t>(kind);
    g_curMachiningDef.curves[0].type = 1;
    g_curMachiningDef.curves[0].key = key;
    g_curMachiningDef.stepTools[0].inUse = 1;
    g_curMachiningDef.stepTools[0].diameter = 10.0f;
    g_definitionEditMode = kEditModeNew;
    g_curDefinitionSlot = g_machiningCount;
    AssignDefinitionNumber();
    if (store) {
      ASSERT_TRUE(StoreMachiningDefinition(1, document().definitions, document().atc));
    }
  }

  // The names and keys the index table holds, with every fault named.
  static std::vector<std::pair<std::int32_t, std::string>> Names() {
    std::vector<std::pair<std::int32_t, std::string>> names;
    for (int i = 0; i < g_machiningCount; ++i) {
      const DefinitionIndexRecord& r = g_machiningIndexTable.records[static_cast<std::size_t>(i)];
      names.emplace_back(r.key, platform::Cp932ToUtf8(platform::FieldText(r.name)));
    }
    return names;
  }
};

TEST_F(ExecuteMenuSaveTest, EveryRunKeepsEachDefinitionsNameAndKeyAndTheDrawingSaves) {
  struct Case {
    const char* name;
    // What the working record holds when the menu is chosen.
    void (*working)(ExecuteMenuSaveTest&);
  };
  const Case cases[] = {
      {"a model definition numbered, its dialog closed without 登録",
       [](ExecuteMenuSaveTest& t) { t.Define(MachiningKind::Model, 900, false); }},
      {"a stored model definition loaded again as the working record",
       [](ExecuteMenuSaveTest& t) {
         t.Define(MachiningKind::Model, 900, true);
         ASSERT_TRUE(GetMachiningDefinition(t.doc().definitions, 2, t.doc().atc));
         g_definitionEditMode = kEditModeNew;
         g_curDefinitionSlot = g_machiningCount;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProgramState();
    ASSERT_TRUE(g_figureStore.Start());
    InitLayerDefaults();
    PrepareDrawingFolder();
    AddCurve(601, {{0, 0}, {0, 60}, {100, 60}, {100, 0}, {0, 0}});
    AddCurve(602, {{20, 20}, {80, 20}});
    Define(MachiningKind::PlaneContour, 601, true);
    Define(MachiningKind::Hole, 602, true);
    c.working(*this);
    const std::int32_t workingNumber = g_curMachiningDef.number;

    std::vector<std::pair<int, int>> started;
    InstallCamDataCommands([&] {
      CamServices s = DocumentCamServices(document());
      s.startCompanion = [&](int mode, int subMode) {
        started.emplace_back(mode, subMode);
        return 0;
      };
      return s;
    });
    ASSERT_TRUE(g_commandEngines.camDataRun);
    const std::size_t boxesBefore = ShownTexts().size();
    for (int command : {kCmdExecuteGraphic, kCmdExecuteDataCreation, kCmdExecuteDataMap}) {
      g_commandEngines.camDataRun(command);
    }
    for (std::size_t i = boxesBefore; i < ShownTexts().size(); ++i) {
      EXPECT_EQ(ShownTexts()[i].find("保存"), std::string::npos) << ShownTexts()[i];
    }

    // The contour, the hole and the model, each once, each named and keyed.
    const auto names = Names();
    ASSERT_EQ(names.size(), 3u);
    std::set<std::int32_t> keys;
    for (const auto& [key, name] : names) {
      EXPECT_NE(key, 0) << name;
      EXPECT_FALSE(name.empty()) << key;
      keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 3u) << "two definitions share a key";
    EXPECT_EQ(names[2].first, workingNumber);
    EXPECT_EQ(names[2].second, "モデル加工_" + std::to_string(workingNumber));
    EXPECT_EQ(g_curMachiningDef.number, workingNumber) << "the working definition is the stored one";

    // Saved, and opened again as it was.
    const std::vector<DefinitionIndexRecord> before(g_machiningIndexTable.records.begin(),
                                                    g_machiningIndexTable.records.begin() + 3);
    const std::vector<std::int32_t> kinds = {document().definitions.Slot(0).kind, document().definitions.Slot(1).kind,
                                             document().definitions.Slot(2).kind};
    ASSERT_TRUE(SaveDrawing(document()));
    g_machiningCount = 0;
    g_machiningIndexTable.records.fill(DefinitionIndexRecord{});
    const DrawingLoadReport loaded = LoadDrawing(document());
    EXPECT_TRUE(loaded.faults.empty());
    ASSERT_EQ(g_machiningCount, 3);
    EXPECT_EQ(Names(), names);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(g_machiningIndexTable.records[static_cast<std::size_t>(i)].slot, before[static_cast<std::size_t>(i)].slot);
      EXPECT_EQ(document().definitions.Slot(i).kind, kinds[static_cast<std::size_t>(i)]);
    }
  }
}

}  // namespace
}  // namespace dorn::test
