// Keys, names, registering, removing and deleting surfaces, and what a
// surface may be made of.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kelto_dorn/app/app_state.h"
#include "kelto_dorn/surfaces/surface_flow.h"
#include "kelto_dorn/surfaces/surface_state.h"
#include "kelto_dorn/surfaces/surface_store.h"
#include "platform/headless/headless_backend.h"
#include "platform/text.h"

namespace dorn {
namespace {

// Tests the surface table: how keys are chosen, how names are built, and how surfaces are
// registered, fetched, removed and deleted, plus the check that stops a surface from depending on
// itself. SetUp installs the headless backend, which records every message box and answers them
// from queued replies. It then resets app, surface and flow state and clears the table, so each
// test starts with no surfaces; TearDown resets again and removes the backend. Surfaces are added
// through AddSurface in the program's order: choose the slot, set the kind, build the name,
// register. Checks read both the table records (key, name, slot) and the g_surfaceSlots array of
// stored surfaces. Some tests write keys directly to steer NextSurfaceKey.
class SurfaceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = &platform::headless::InstallHeadlessBackend();
    ResetAppState();
    ResetSurfaceState();
    ResetSurfaceFlow();
    ClearSurfaceTable();
  }
  void TearDown() override {
    ResetSurfaceFlow();
    ResetSurfaceState();
    ResetAppState();
    platform::UninstallBackend();
  }
  // A new surface of `kind` named and registered in the slot behind the last.
  bool AddSurface(SurfaceKind kind, double z1 = 0.0) {
    // Setting currentSlot to count, one past the last record, makes RegisterSurface treat the
    // working record as a new surface. A slot below count makes it an edit of a stored surface, as
    // the later tests show.
    g_surfaceIndexTable.currentSlot = g_surfaceIndexTable.count;
    g_curSurface.kind = static_cast<std::int32_t>(kind);
    g_curSurface.z1 = z1;
    // The name comes from the kind and the next key, so the kind must be set first: XY and then
    // WIRE give XY_4000 and WIRE_4100.
    MakeSurfaceName();
    // Only a positive code stores, as the registering test shows, so code 1 stores the surface.
    return RegisterSurface(1);
  }
  std::string Name(int index) const {
    return platform::FieldText(g_surfaceIndexTable.records[static_cast<std::size_t>(index)].name);
  }
  std::int32_t Key(int index) const { return g_surfaceIndexTable.records[static_cast<std::size_t>(index)].key; }
  // The keys of the first count records, in table order and unsorted.
  std::vector<std::int32_t> Keys() const {
    std::vector<std::int32_t> keys;
    for (int i = 0; i < g_surfaceIndexTable.count; ++i) keys.push_back(Key(i));
    return keys;
  }
  platform::headless::HeadlessBackend* backend_ = nullptr;
};

TEST_F(SurfaceStoreTest, KeysStepByAHundredAndStartAgainAt4050AfterTheLast) {
  ASSERT_TRUE(AddSurface(SurfaceKind::Xy));
  ASSERT_TRUE(AddSurface(SurfaceKind::Wire4));
  EXPECT_EQ(Name(0), "XY_4000");
  EXPECT_EQ(Name(1), "WIRE_4100");
  // The stored slot carries the same key as its table record.
  EXPECT_EQ(g_surfaceSlots[1].key, 4100);
  // Only the table record is changed, and that is enough to steer NextSurfaceKey. It follows the
  // last record's key in the order 4000, 4100 … 7100, then 4050 … 7050. After 7100 comes 4050;
  // after 7000 comes 7100.
  g_surfaceIndexTable.records[1].key = 7100;
  EXPECT_EQ(NextSurfaceKey(), 4050);
  g_surfaceIndexTable.records[1].key = 7000;
  EXPECT_EQ(NextSurfaceKey(), 7100);
}

// Keys number the surfaces' element groups: a key already taken is passed
// over, and once the 63 keys of the sequence are in use no surface is added.
TEST_F(SurfaceStoreTest, AKeyInUseIsPassedOverAndTheSixtyFourthSurfaceIsRefused) {
  ASSERT_TRUE(AddSurface(SurfaceKind::Xy));  // 4000
  ASSERT_TRUE(AddSurface(SurfaceKind::Xy));  // 4100
  // Both copies of the key are changed, so the first surface holds 4200 in its record and in its
  // slot.
  g_surfaceIndexTable.records[0].key = 4200;
  g_surfaceSlots[0].key = 4200;
  EXPECT_EQ(NextSurfaceKey(), 4300) << "after 4100 comes 4200, which the first surface holds";

  ClearSurfaceTable();
  // Sixty-three new surfaces use the whole sequence: 32 keys from 4000 to 7100 in steps of 100,
  // then 31 keys from 4050 to 7050.
  for (int i = 0; i < 63; ++i) ASSERT_TRUE(AddSurface(SurfaceKind::Xy)) << i;
  std::vector<std::int32_t> keys = Keys();
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(std::unique(keys.begin(), keys.end()), keys.end()) << "63 keys, none twice";
  // Index 31 holds the 32nd key, the last of the hundreds; index 32 starts the fifties, and index
  // 62 ends them.
  EXPECT_EQ(Key(31), 7100);
  EXPECT_EQ(Key(32), 4050);
  EXPECT_EQ(Key(62), 7050);
  // With every key taken, NextSurfaceKey returns 0 and CanAddSurface refuses.
  EXPECT_EQ(NextSurfaceKey(), 0);
  EXPECT_FALSE(CanAddSurface());

  // A surface removed frees its key for the next one.
  RemoveSurface(10);
  EXPECT_TRUE(CanAddSurface());
  // Index 10 held 4000 + 10 × 100 = 5000. That is the only free key, and the search finds it even
  // though the last record holds 7050.
  EXPECT_EQ(NextSurfaceKey(), 5000);
}

TEST_F(SurfaceStoreTest, RegisteringStoresOnPositiveCodesAndCountsOnlyANewSurface) {
  // Each code starts from a freshly named record. After a refusal, neither the count nor the first
  // table record keeps anything.
  for (int code : {0, -1}) {
    g_curSurface.kind = static_cast<std::int32_t>(SurfaceKind::Bl);
    MakeSurfaceName();
    EXPECT_FALSE(RegisterSurface(code)) << code;
    EXPECT_EQ(g_surfaceIndexTable.count, 0) << code;
    EXPECT_EQ(g_surfaceIndexTable.records[0].key, 0) << "the record in progress is cleared";
  }
  ASSERT_TRUE(AddSurface(SurfaceKind::Bl));
  // GetSurface loads slot 0 into g_curSurface. With currentSlot 0, below count, RegisterSurface
  // then writes back into slot 0 without counting a new surface.
  ASSERT_TRUE(GetSurface(0));
  g_curSurface.z1 = 5.0;
  g_surfaceIndexTable.currentSlot = 0;
  EXPECT_TRUE(RegisterSurface(1));
  EXPECT_EQ(g_surfaceIndexTable.count, 1);
  EXPECT_EQ(g_surfaceSlots[0].z1, 5.0);
  EXPECT_EQ(g_curSurface.kind, 0) << "the working record is reset";
}

// A full table refuses a new surface (its command refuses it before any
// pick), but an edit of a stored surface always stores.
TEST_F(SurfaceStoreTest, AtTwoHundredFiftySixANewSurfaceIsRefusedAndAnEditStored) {
  // The table is filled by hand. Keys from 100000 lie outside the key sequence, and each record's
  // slot is its own index.
  g_surfaceIndexTable.count = kSurfaceSlotCount;
  for (int i = 0; i < kSurfaceSlotCount; ++i) {
    g_surfaceIndexTable.records[static_cast<std::size_t>(i)].key = 100000 + i;
    g_surfaceIndexTable.records[static_cast<std::size_t>(i)].slot = i;
    g_surfaceSlots[static_cast<std::size_t>(i)].kind = static_cast<std::int32_t>(SurfaceKind::Xy);
  }
  EXPECT_FALSE(CanAddSurface());
  // currentSlot equal to count asks for a new surface, which the full table refuses with one
  // message box.
  g_surfaceIndexTable.currentSlot = kSurfaceSlotCount;
  g_curSurface.kind = static_cast<std::int32_t>(SurfaceKind::Xy);
  g_curSurface.key = 4000;
  EXPECT_FALSE(RegisterSurface(1));
  EXPECT_EQ(backend_->MessageBoxes().size(), 1u);

  ASSERT_TRUE(GetSurface(200));
  g_curSurface.z1 = -7.5;
  g_surfaceIndexTable.currentSlot = 200;
  // kEditFromList marks an edit started from the list; storing it switches the flag to
  // kEditBackToList and shows no box.
  g_surfaceEditFlag = kEditFromList;
  EXPECT_TRUE(RegisterSurface(1));
  EXPECT_EQ(g_surfaceSlots[200].z1, -7.5);
  EXPECT_EQ(g_surfaceIndexTable.count, kSurfaceSlotCount);
  EXPECT_EQ(g_surfaceEditFlag, kEditBackToList) << "the list comes back after the edit";
  EXPECT_EQ(backend_->MessageBoxes().size(), 1u);
  // An index equal to count names no stored surface, so GetSurface fails and shows a second box.
  EXPECT_FALSE(GetSurface(kSurfaceSlotCount));
  EXPECT_EQ(backend_->MessageBoxes().size(), 2u);
}

TEST_F(SurfaceStoreTest, RemovingTheFirstOfThreeMovesTheOthersUp) {
  for (double z : {1.0, 2.0, 3.0}) ASSERT_TRUE(AddSurface(SurfaceKind::Xy, z));
  // Removing index 0 moves the later slots and records up by one and renumbers each record's slot
  // field. The freed last slot is reset, and currentSlot ends at the new count.
  RemoveSurface(0);
  ASSERT_EQ(g_surfaceIndexTable.count, 2);
  EXPECT_EQ(g_surfaceSlots[0].z1, 2.0);
  EXPECT_EQ(g_surfaceSlots[1].z1, 3.0);
  EXPECT_EQ(g_surfaceSlots[2].kind, 0);
  EXPECT_EQ(g_surfaceSlots[2].curvesA[0], kNoCurveKey) << "the freed slot holds a reset record";
  EXPECT_EQ(Keys(), (std::vector<std::int32_t>{4100, 4200}));
  EXPECT_EQ(g_surfaceIndexTable.records[0].slot, 0);
  EXPECT_EQ(g_surfaceIndexTable.records[1].slot, 1);
  EXPECT_EQ(g_surfaceIndexTable.records[2].key, 0);
  EXPECT_EQ(g_surfaceIndexTable.currentSlot, 2);
}

// Deleting asks first; the list (2, 0) removes index 2, then index 0; the
// answer No keeps everything; 0x9999 asks for all and clears the table.
TEST_F(SurfaceStoreTest, DeletingAListOrAllAsksAndRemovesInListOrder) {
  for (double z : {1.0, 2.0, 3.0, 4.0}) ASSERT_TRUE(AddSurface(SurfaceKind::Xy, z));
  // The headless backend answers the confirmation box. With No, all four surfaces stay and
  // DeleteSurfaces returns false.
  backend_->AnswerMessageBox(platform::kIdNo);
  EXPECT_FALSE(DeleteSurfaces(std::vector<int>{2, 0, 0xFFFF}));
  EXPECT_EQ(g_surfaceIndexTable.count, 4);

  backend_->AnswerMessageBox(platform::kIdYes);
  // Yes removes index 2 (key 4200) and then index 0 (key 4000), leaving 4100 and 4300 with z 2 and
  // 4. The question names the surfaces in the list's order.
  EXPECT_TRUE(DeleteSurfaces(std::vector<int>{2, 0, 0xFFFF}));
  EXPECT_EQ(Keys(), (std::vector<std::int32_t>{4100, 4300}));
  EXPECT_EQ(g_surfaceSlots[0].z1, 2.0);
  EXPECT_EQ(g_surfaceSlots[1].z1, 4.0);
  const std::string question = platform::Cp932ToUtf8(backend_->MessageBoxes().back().request.text);
  EXPECT_EQ(question, " 曲面を削除しますか ??\n [XY_4200]  [XY_4000] ");

  // Removing index 0 before index 1 lowers the later entry: 1 then 0.
  EXPECT_TRUE(DeleteSurfaces(std::vector<int>{0, 1, 0xFFFF}));
  EXPECT_EQ(g_surfaceIndexTable.count, 0);

  for (double z : {1.0, 2.0}) ASSERT_TRUE(AddSurface(SurfaceKind::Xy, z));
  // kAllSurfacesChosen stands for every surface: the question names no single surface, and the
  // table and its first slot are cleared.
  EXPECT_TRUE(DeleteSurfaces(std::vector<int>{kAllSurfacesChosen, 0xFFFF}));
  EXPECT_EQ(platform::Cp932ToUtf8(backend_->MessageBoxes().back().request.text), " 曲面を削除しますか ??\n [ 全曲面 ] ");
  EXPECT_EQ(g_surfaceIndexTable.count, 0);
  EXPECT_EQ(g_surfaceSlots[0].kind, 0);
}

// Z sources, REF bases and filleted surfaces must not lead back to the
// surface that takes them.
TEST_F(SurfaceStoreTest, ASurfaceMayNotBeMadeOfItselfThroughOthers) {
  ASSERT_TRUE(AddSurface(SurfaceKind::Xy));  // 4000
  // A REF surface in slot 1 with curvesB[0] = 4000 takes surface 4000 as its base.
  g_curSurface.kind = static_cast<std::int32_t>(SurfaceKind::Ref);
  g_surfaceIndexTable.currentSlot = 1;
  MakeSurfaceName();
  g_curSurface.curvesB[0] = 4000;
  ASSERT_TRUE(RegisterSurface(1));  // 4100 reforms 4000
  g_curSurface.kind = static_cast<std::int32_t>(SurfaceKind::Fillet);
  g_surfaceIndexTable.currentSlot = 2;
  MakeSurfaceName();
  // The fillet in slot 2 takes 4100 as its only Z surface; zSurface2 gets the marker that a reset
  // record holds in its curve slots.
  g_curSurface.zSurface1 = 4100;
  g_curSurface.zSurface2 = kNoCurveKey;
  ASSERT_TRUE(RegisterSurface(1));  // 4200 fillets 4100

  // The first argument is the surface that would take the second. A surface taking itself is a
  // loop. 4000 taking 4200 loops through 4200 → 4100 → 4000. 4200 taking 4000 does not, since 4000
  // takes nothing. Key 0 names no surface.
  EXPECT_TRUE(WouldDependOnItself(4000, 4000));
  EXPECT_TRUE(WouldDependOnItself(4000, 4200)) << "4200 -> 4100 -> 4000";
  EXPECT_FALSE(WouldDependOnItself(4200, 4000));
  EXPECT_FALSE(WouldDependOnItself(4000, 0));
}

}  // namespace
}  // namespace dorn
