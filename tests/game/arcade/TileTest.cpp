// Tiles on a small grid: neighbours found by probing, walls kept up toward
// missing and locked neighbours, the pay pad (price sign, the tile-counting
// currency, growing payments flying into the pad, the unlock and what it
// saves), and features shown when all or any of their tiles are open.
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/arcade/InteractionActor.h"
#include "game/arcade/InteractionTrigger.h"
#include "game/arcade/ResourceGenerator.h"
#include "game/arcade/TileCollisionController.h"
#include "game/arcade/TileController.h"
#include "game/arcade/TileFeatureController.h"
#include "game/arcade/TileUnlockInteractionTrigger.h"
#include "game/save/SavedEntityData.h"
#include "tests/game/arcade/ArcadeFixture.h"

using namespace engine;

namespace {

// Tiles and walls need separate layers: each wall lies over the neighbouring cell, and a probe for
// that neighbour must meet its floor and not the wall.
constexpr int kTileLayer = 6;
constexpr int kWallLayer = 12;
constexpr float kCell = 4;

// Where each side's wall sits: over the neighbouring cell.
const Vector3 kSide[4] = {Vector3(0, 0, kCell), Vector3(kCell, 0, 0), Vector3(0, 0, -kCell), Vector3(-kCell, 0, 0)};

// Plain pointers into the scene, valid only while the tile's object lives; the world owns the
// objects.
struct Tile {
  TileController* tile = nullptr;
  TileCollisionController* walls = nullptr;
  TileUnlockInteractionTrigger* pad = nullptr;
  SceneObject* sign = nullptr;
  Text* label = nullptr;
  // The direction serves as the index into colliders, so N, E, S and W must keep the order of
  // kSide.
  bool WallUp(TileDirection d) const { return walls->colliders[static_cast<int>(d)]->sceneObject().activeSelf(); }
};

// A grid of tiles, x to the east and z to the north, one cell of 4 units
// each; the open ones are given.
class TileGrid : public arcade_test::ArcadeTest {
 protected:
  int width = 3, depth = 3;
  // Stored row by row from z = 0, the order in which MakeGrid creates the tiles and At looks them
  // up.
  std::vector<Tile> grid;
  // Copied into each pad as it is made, so a test that wants another price sets it before
  // MakeGrid.
  float price = 250;
  arcade_test::RecordingAnimation* animation = Asset<arcade_test::RecordingAnimation>();
  ResourceGenerator* generator = nullptr;
  InteractionActor* player = nullptr;

  // The economy comes first because tests set the amounts of coins and gems before they build the
  // grid.
  void SetUp() override { MakeEconomy(); }

  // In a grid 3 wide, At(1, 2) is entry 2 * 3 + 1 = 7. There is no range check, so callers stay
  // within width and depth.
  Tile& At(int x, int z) { return grid[z * width + x]; }

  // The generator is made before the tiles because MakeTile hands it to each pad.
  void MakeGrid(const std::vector<std::pair<int, int>>& open) {
    SceneObject* coinTemplate = Template("Coin");
    auto* piece = coinTemplate->AddComponent<ResourceController>();
    piece->resourceType = coin;
    generator = SceneObject::Create("Flights")->AddComponent<ResourceGenerator>();
    generator->templateItem = piece;
    generator->animation = animation;

    // All tiles are made and the open ones marked within one batch, so the layout is complete when
    // the batch ends.
    tw.world.BeginBatch();
    for (int z = 0; z < depth; ++z)
      for (int x = 0; x < width; ++x) grid.push_back(MakeTile(x, z));
    for (auto [x, z] : open) At(x, z).tile->unlocked = true;
    tw.world.EndBatch();
    player = MakePlayer();
    // One frame lets the neighbours, walls and signs settle before a test looks at them.
    Frames();
  }

  Tile MakeTile(int x, int z) {
    Tile t;
    SceneObject* root = SceneObject::Create("Tile " + std::to_string(x) + "," + std::to_string(z));
    root->SetLayer(kTileLayer);
    root->transform().SetPosition(Vector3(x * kCell, 0, z * kCell));
    auto* floor = root->AddComponent<BoxCollider>();
    // A trigger can be found by a probe without standing in the player's way.
    floor->isTrigger = true;
    floor->size = Vector3(kCell, 0.2f, kCell);
    t.tile = root->AddComponent<TileController>();
    t.walls = root->AddComponent<TileCollisionController>();
    t.walls->tile = t.tile;
    // Restricts the tile's probing to the tile layer: 1 << 6 sets bit 6 alone.
    t.walls->layerMask = 1 << kTileLayer;
    for (int d = 0; d < 4; ++d) {
      SceneObject* wall = tw.world.CreateObject("Wall " + std::to_string(d), &root->transform());
      wall->SetLayer(kWallLayer);
      wall->transform().SetLocalPosition(kSide[d]);
      wall->AddComponent<BoxCollider>()->size = Vector3(kCell, 2, kCell);
      // The same d picks the offset in kSide and the slot in colliders; if they disagreed, the
      // wrong wall would fall.
      t.walls->colliders[d] = wall->GetComponent<BoxCollider>();
    }
    SceneObject* padObj = tw.world.CreateObject("Pad", &root->transform());
    // The pad's trigger spans the whole cell, so StandOn, which aims at the centre, puts the
    // player on it.
    AddTriggerBox(padObj, Vector3(kCell, 1, kCell));
    t.pad = padObj->AddComponent<TileUnlockInteractionTrigger>();
    padObj->AddComponent<InteractionTrigger>()->controller = t.pad;
    t.pad->unlockCost = Coins(price);
    t.pad->generator = generator;
    // The label and both icons hang below the sign, so switching the sign off hides them together.
    t.sign = tw.world.CreateObject("Sign", &padObj->transform());
    t.pad->costContainer = &t.sign->transform();
    t.label = tw.world.CreateObject("Price", &t.sign->transform())->AddComponent<Text>();
    t.pad->costLabel = t.label;
    t.pad->coinIcon = &tw.world.CreateObject("Coin Icon", &t.sign->transform())->transform();
    t.pad->tileIcon = &tw.world.CreateObject("Tile Icon", &t.sign->transform())->transform();
    return t;
  }

  void StandOn(int x, int z) { player->transform().SetPosition(Vector3(x * kCell, 0, z * kCell)); }
};

TEST_F(TileGrid, EachTileFindsTheTilesBesideItAndNoneBeyondTheEdge) {
  MakeGrid({{1, 1}});
  const Tile& center = At(1, 1);
  // Side 0 is z + 1, side 1 is x + 1, side 2 is z - 1 and side 3 is x - 1.
  EXPECT_EQ(center.tile->Neighbor(0), At(1, 2).tile);
  EXPECT_EQ(center.tile->Neighbor(1), At(2, 1).tile);
  EXPECT_EQ(center.tile->Neighbor(2), At(1, 0).tile);
  EXPECT_EQ(center.tile->Neighbor(3), At(0, 1).tile);
  const Tile& corner = At(0, 0);
  EXPECT_EQ(corner.tile->Neighbor(0), At(0, 1).tile);
  EXPECT_EQ(corner.tile->Neighbor(1), At(1, 0).tile);
  EXPECT_EQ(corner.tile->Neighbor(2), nullptr);
  EXPECT_EQ(corner.tile->Neighbor(3), nullptr);
}

TEST_F(TileGrid, WallsStandTowardLockedAndMissingNeighboursAndFallTowardOpenOnes) {
  MakeGrid({{1, 1}});
  for (TileDirection d : {TileDirection::N, TileDirection::E, TileDirection::S, TileDirection::W})
    EXPECT_TRUE(At(1, 1).WallUp(d)) << static_cast<int>(d);
  // A wall depends on the neighbour it faces: this tile is itself locked and still drops its wall
  // toward the open centre.
  EXPECT_FALSE(At(1, 0).WallUp(TileDirection::N));  // toward the open centre
  EXPECT_TRUE(At(1, 0).WallUp(TileDirection::S));   // beyond the edge

  // No frame passes before the checks, so Unlock has to update the surrounding tiles within the
  // call.
  At(1, 0).tile->Unlock();
  // The tiles around the new one drop the walls that faced it.
  EXPECT_FALSE(At(1, 1).WallUp(TileDirection::S));
  EXPECT_FALSE(At(0, 0).WallUp(TileDirection::E));
  EXPECT_FALSE(At(2, 0).WallUp(TileDirection::W));
  // This side faces (0, 1), which is still locked.
  EXPECT_TRUE(At(0, 0).WallUp(TileDirection::N));
}

struct SignCase {
  std::string name;
  std::vector<std::pair<int, int>> open;
  int x, z;
  bool shown;
};

class PriceSign : public TileGrid, public ::testing::WithParamInterface<SignCase> {};

TEST_P(PriceSign, ShowsOnlyOnALockedTileThatBordersOpenFloor) {
  const SignCase& c = GetParam();
  MakeGrid(c.open);
  EXPECT_EQ(At(c.x, c.z).sign->activeSelf(), c.shown);
}

// Bordering means sharing a side: from the open (1, 1), the tile at (1, 2) counts and the corner
// at (0, 0) does not.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PriceSign,
    ::testing::Values(SignCase{"NextToTheOpenCentre", {{1, 1}}, 1, 2, true},
                      SignCase{"DiagonalToTheOpenCentre", {{1, 1}}, 0, 0, false},
                      SignCase{"AmongLockedTilesOnly", {}, 1, 1, false},
                      SignCase{"TheOpenTileItself", {{1, 1}}, 1, 1, false},
                      SignCase{"BetweenTwoOpenTiles", {{0, 0}, {2, 0}}, 1, 0, true}),
    [](const ::testing::TestParamInfo<SignCase>& info) { return info.param.name; });

struct TileCurrencyCase {
  std::string name;
  bool hasTileCurrency;
  float held, required;
  bool coinIcon;
  std::string label;
  bool steps;
};

class TileCurrency : public TileGrid, public ::testing::WithParamInterface<TileCurrencyCase> {};

TEST_P(TileCurrency, GatesThePadAndTheSignSaysWhatIsMissing) {
  const TileCurrencyCase& c = GetParam();
  // More than the price of 250, so a refused step can only be due to the tile currency.
  coins->SetAmount(1000);
  // Gems play the part of the tile currency in these cases.
  if (c.hasTileCurrency) gems->SetAmount(c.held);
  MakeGrid({{1, 1}});
  Tile& t = At(1, 2);
  t.pad->tileCurrency = c.hasTileCurrency ? gemsData : nullptr;
  t.pad->tilesRequiredToUnlock = c.required;
  // The pad's settings changed after the grid was built, so the sign has to be refreshed by hand.
  t.pad->UpdateCost();
  EXPECT_EQ(t.pad->coinIcon->sceneObject().activeSelf(), c.coinIcon);
  EXPECT_EQ(t.pad->tileIcon->sceneObject().activeSelf(), !c.coinIcon);
  EXPECT_EQ(t.label->text(), c.label);
  EXPECT_EQ(t.pad->CanStepInteraction(), c.steps);
}

// While tiles are missing, the sign shows held over required, as in 3/5, and the pad refuses. Once
// 5 of 5 are held it shows the price. Without a tile currency the required 5 is ignored.
INSTANTIATE_TEST_SUITE_P(
    Amounts, TileCurrency,
    ::testing::Values(TileCurrencyCase{"TooFewTiles", true, 3, 5, false, "3/5", false},
                      TileCurrencyCase{"EnoughTiles", true, 5, 5, true, "250", true},
                      TileCurrencyCase{"NoTileCurrencyNeedsNothing", false, 0, 5, true, "250", true}),
    [](const ::testing::TestParamInfo<TileCurrencyCase>& info) { return info.param.name; });

TEST_F(TileGrid, GrowingPaymentsFlyIntoThePadAndUnlockTheTileWhenNothingIsOwed) {
  coins->SetAmount(1000);
  MakeGrid({{1, 1}});
  Tile& t = At(1, 2);
  std::vector<float> owed;
  int payments = 0;
  t.pad->onPay.AddListener([&] { ++payments; });
  StandOn(1, 2);
  for (int i = 0; i < 300 && !t.tile->Unlocked(); ++i) {
    float before = t.pad->unlockCost.value;
    Frames();
    // Despite its name, the list holds what each frame took off the debt, not what is still owed.
    if (t.pad->unlockCost.value != before) owed.push_back(before - t.pad->unlockCost.value);
  }
  ASSERT_TRUE(t.tile->Unlocked());
  EXPECT_FLOAT_EQ(t.pad->unlockCost.value, 0);
  // 1000 - 250: the growing payments must not take more than the price.
  EXPECT_FLOAT_EQ(coins->Amount(), 750);
  ASSERT_GE(owed.size(), 3u);
  EXPECT_GT(owed[1], owed[0]);
  // With a whole price and enough money, each payment is a whole number of coins.
  for (float take : owed) EXPECT_EQ(take, std::ceil(take));
  EXPECT_EQ(payments, static_cast<int>(owed.size()));
  // Every coin paid flies to the pad.
  Frames(60);
  ASSERT_FALSE(animation->targets.empty());
  for (Transform* to : animation->targets) EXPECT_EQ(to, &t.pad->transform());
  EXPECT_EQ(t.pad->interactionState, InteractionState::None);
  // The open centre drops its wall toward the new tile.
  EXPECT_FALSE(At(1, 1).WallUp(TileDirection::N));
  EXPECT_FALSE(t.sign->activeSelf());
}

TEST_F(TileGrid, AFreeTileUnlocksAtTheFirstStepEvenWithEmptyPockets) {
  // No coins are given, so the step has to be allowed with nothing owed and nothing held.
  price = 0;
  MakeGrid({{1, 1}});
  StandOn(1, 2);
  Frames(60);
  EXPECT_TRUE(At(1, 2).tile->Unlocked());
}

TEST_F(TileGrid, WithTooLittleMoneyThePadTakesWhatThereIsAndWaits) {
  coins->SetAmount(100.5f);
  MakeGrid({{1, 1}});
  Tile& t = At(1, 2);
  StandOn(1, 2);
  Frames(200);
  // 250 - 100.5: the pad takes the odd half coin too, so payments are whole only while the money
  // lasts.
  EXPECT_FLOAT_EQ(t.pad->unlockCost.value, 149.5f);
  EXPECT_FALSE(t.tile->Unlocked());
  EXPECT_FALSE(t.pad->CanStepInteraction());  // less than 1 coin left
  EXPECT_EQ(t.label->text(), "149.5");
}

TEST_F(TileGrid, ThePadKeepsAPartPaymentInTheTilesRecordUntilThePriceChanges) {
  coins->SetAmount(100);
  MakeGrid({{1, 1}});
  TileUnlockInteractionTrigger* pad = At(1, 2).pad;
  StandOn(1, 2);
  Frames(200);
  ASSERT_FLOAT_EQ(pad->unlockCost.value, 150);
  EntitySaveSystem::SavedEntityData record;
  pad->SaveState(record);
  // The fallback of -1 cannot be mistaken for a debt, so a missing entry would show.
  EXPECT_FLOAT_EQ(record.GetValue("unlock_pad_coins_value", -1.0f), 150);

  TileUnlockInteractionTrigger* again = At(2, 2).pad;
  // This pad has the same price of 250, so the saved debt still applies and replaces its full
  // price.
  again->LoadSavedState(record);
  EXPECT_FLOAT_EQ(again->unlockCost.value, 150);
  EXPECT_EQ(At(2, 2).label->text(), "150");

  // The record now names a price of 200 against the pad's 250. With that mismatch the part payment
  // is dropped and the full 250 is owed.
  record.SetValue("unlock_pad_coins_price", 200.0f);
  TileUnlockInteractionTrigger* repriced = At(0, 2).pad;
  repriced->LoadSavedState(record);
  EXPECT_FLOAT_EQ(repriced->unlockCost.value, 250);
}

TEST_F(TileGrid, ANeighbourThatIsGoneCountsAsNone) {
  MakeGrid({{1, 1}});
  EXPECT_TRUE(At(1, 2).sign->activeSelf());
  // Removes the only open tile, so the sign at (1, 2) loses the neighbour that made it show.
  tw.world.DestroyImmediate(&At(1, 1).tile->sceneObject());
  Frames();
  EXPECT_FALSE(At(1, 2).sign->activeSelf());
  // Unlocking beside the hole touches only the tiles still there.
  At(1, 2).tile->Unlock();
  EXPECT_FALSE(At(0, 2).WallUp(TileDirection::E));
  // The destroyed neighbour must read as null and not as a stale pointer.
  EXPECT_EQ(At(1, 2).tile->Neighbor(2), nullptr);
}

TEST_F(TileGrid, AnAndFeatureOverATileAndAListWaitsForAllThreeAndAFrame) {
  MakeGrid({{1, 1}});
  SceneObject* obj = SceneObject::Create("Machine");
  // Inactive until the tiles, mode and content are set, so that activation works with the complete
  // setup.
  obj->SetActive(false);
  auto* feature = obj->AddComponent<TileFeatureController>();
  feature->tile = At(1, 2).tile;
  // The list adds to the single tile above, so And waits for three tiles in all.
  feature->tiles = {At(0, 2).tile, At(2, 2).tile};
  feature->mode = TileFeatureController::TileSelectionMode::And;
  feature->content = &tw.world.CreateObject("Content", &obj->transform())->transform();
  obj->SetActive(true);
  Frames();
  At(1, 2).tile->Unlock();
  At(0, 2).tile->Unlock();
  Frames();
  EXPECT_FALSE(feature->content->sceneObject().activeSelf());
  At(2, 2).tile->Unlock();
  // All three tiles are open, but the content appears only with the next frame, so it must still
  // be hidden right after the call.
  EXPECT_FALSE(feature->content->sceneObject().activeSelf());
  Frames();
  EXPECT_TRUE(feature->content->sceneObject().activeSelf());
  EXPECT_TRUE(feature->Unlocked());
}

}  // namespace
