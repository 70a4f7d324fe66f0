// Baked navigation kept by key: the hash that names a bake, the file that
// ships it (read back exactly, refused when damaged in any way), and the
// process's cache of bakes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include <recastnavigation/DetourNavMesh.h>
#include "engine/nav/NavMeshBakeCache.h"
#include "engine/nav/NavMeshBakeFile.h"
#include "engine/nav/NavMeshBakeKey.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/Sha256.h"
#include "tests/support/CaseName.h"
#include "tests/support/RunnerLevelNav.h"

using namespace engine;
using testing_support::NavSource;
using testing_support::RunnerLevelNavSettings;

namespace {

// hex is the expected digest in lower case; text is a std::string, so its length travels with it.
struct HashCase {
  const char* name;
  std::string text;
  const char* hex;
};

void PrintTo(const HashCase& c, std::ostream* os) { *os << c.name; }

class Sha256Vectors : public ::testing::TestWithParam<HashCase> {};

TEST_P(Sha256Vectors, GivesTheStandardDigestWholeAndFedInPieces) {
  const HashCase& c = GetParam();
  EXPECT_EQ(Sha256::Hex(Sha256::Of(c.text.data(), c.text.size())), c.hex);
  Sha256 pieces;
  // Seven does not divide SHA-256's 64-byte block, so blocks fill up across calls. The last piece
  // may be shorter: a million bytes end in a piece of one. Empty text never enters the loop, which
  // tests Finish without any Add.
  for (std::size_t at = 0; at < c.text.size(); at += 7) pieces.Add(c.text.data() + at, std::min<std::size_t>(7, c.text.size() - at));
  EXPECT_EQ(Sha256::Hex(pieces.Finish()), c.hex);
}

// TwoBlocks is 56 bytes long: with the padding byte and the 8-byte length it no longer fits into
// one 64-byte block.
INSTANTIATE_TEST_SUITE_P(
    Known, Sha256Vectors,
    ::testing::Values(
        HashCase{"Empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        HashCase{"Abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        HashCase{"TwoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                 "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        HashCase{"MillionA", std::string(1000000, 'a'),
                 "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"}),
    testing_support::ByName{});

// A floor with a block on it: a few tiles, enough to have every part of a tile.
std::vector<NavMeshBuildSource> Floor() {
  return {NavSource(PrimitiveType::Plane, {0, 0, 0}, {1, 1, 1}), NavSource(PrimitiveType::Cube, {0, 1, 0}, {2, 2, 2})};
}
// Far larger than the floor, so the bounds cut nothing off.
const Bounds kBounds(Vector3::zero(), Vector3::one() * 1000);

// Fills in defaults so that a case names just the input it changes. The position comes before the
// bounds here but after them in NavMeshBakeKey::Of.
NavMeshBakeKey KeyOf(const NavMeshBuildSettings& s, const std::vector<NavMeshBuildSource>& sources,
                     const Vector3& at = Vector3::zero(), const Bounds& bounds = kBounds,
                     const Quaternion& turn = Quaternion::identity()) {
  return NavMeshBakeKey::Of(s, sources, bounds, at, turn);
}

// changed is a function, so the key is worked out inside the test and not while the table is being
// set up.
struct KeyChange {
  const char* name;
  std::function<NavMeshBakeKey()> changed;
};

void PrintTo(const KeyChange& c, std::ostream* os) { *os << c.name; }

class NavMeshBakeKeyChange : public ::testing::TestWithParam<KeyChange> {};

// Equal inputs are compared first: a key that differed on every call would otherwise pass each of
// these cases.
TEST_P(NavMeshBakeKeyChange, GivesAnotherKey) {
  const NavMeshBakeKey same = KeyOf(RunnerLevelNavSettings(), Floor());
  EXPECT_EQ(KeyOf(RunnerLevelNavSettings(), Floor()), same) << "the same inputs give the same key";
  EXPECT_FALSE(GetParam().changed() == same);
}

// Builds the floor with its first source edited. The mesh is copied before the edit, so anything
// else holding the plane's mesh does not see the change. The copy is put in place after the edit,
// which means an edit that sets sourceObject itself would be lost.
std::vector<NavMeshBuildSource> FloorWith(const std::function<void(NavMeshBuildSource&, Mesh&)>& edit) {
  std::vector<NavMeshBuildSource> sources = Floor();
  auto mesh = std::make_shared<Mesh>(*sources[0].sourceObject);
  edit(sources[0], *mesh);
  sources[0].sourceObject = mesh;
  return sources;
}

NavMeshBuildSettings SettingsWith(const std::function<void(NavMeshBuildSettings&)>& edit) {
  NavMeshBuildSettings s = RunnerLevelNavSettings();
  edit(s);
  return s;
}

// Each row changes one input of the bake. AnIndex swaps two corners, which keeps the vertices but
// turns the first triangle over. TheBounds still holds the whole floor, yet must give another key,
// since the key stands for the inputs and not for the outcome.
INSTANTIATE_TEST_SUITE_P(
    EveryInput, NavMeshBakeKeyChange,
    ::testing::Values(
        KeyChange{"AgentRadius", [] { return KeyOf(SettingsWith([](auto& s) { s.agentRadius = 0.6f; }), Floor()); }},
        KeyChange{"AgentClimb", [] { return KeyOf(SettingsWith([](auto& s) { s.agentClimb = 0.5f; }), Floor()); }},
        KeyChange{"TileOverride", [] { return KeyOf(SettingsWith([](auto& s) { s.overrideTileSize = true; }), Floor()); }},
        KeyChange{"AVertex", [] { return KeyOf(RunnerLevelNavSettings(), FloorWith([](auto&, Mesh& m) { m.vertices[0].y += 0.001f; })); }},
        KeyChange{"AnIndex", [] { return KeyOf(RunnerLevelNavSettings(), FloorWith([](auto&, Mesh& m) { std::swap(m.triangles[0], m.triangles[1]); })); }},
        KeyChange{"TheMatrix", [] { return KeyOf(RunnerLevelNavSettings(), FloorWith([](auto& s, Mesh&) { s.transform.m[12] += 1; })); }},
        KeyChange{"TheArea", [] { return KeyOf(RunnerLevelNavSettings(), FloorWith([](auto& s, Mesh&) { s.area = 1; })); }},
        KeyChange{"ASourceLess", [] { auto f = Floor(); f.pop_back(); return KeyOf(RunnerLevelNavSettings(), f); }},
        KeyChange{"ThePosition", [] { return KeyOf(RunnerLevelNavSettings(), Floor(), {0, 0, 1}); }},
        KeyChange{"TheBounds", [] { return KeyOf(RunnerLevelNavSettings(), Floor(), {}, Bounds(Vector3::zero(), Vector3::one() * 999)); }},
        KeyChange{"TheRotation", [] { return KeyOf(RunnerLevelNavSettings(), Floor(), {}, kBounds, Quaternion::Euler(0, 90, 0)); }}),
    testing_support::ByName{});

// Uses the same inputs as KeyOf with its defaults, so the key and the tiles in the round trip
// below belong together.
NavMeshTiles Baked() { return NavMeshBuilder::BuildTiles(RunnerLevelNavSettings(), Floor(), kBounds, {}, Quaternion::identity()); }

TEST(NavMeshBakeFile, ReadsBackTheKeyAndTheVeryTiles) {
  const NavMeshTiles tiles = Baked();
  // Without tiles the comparisons below would hold for an empty file too.
  ASSERT_FALSE(tiles.tiles.empty());
  const NavMeshBakeKey key = KeyOf(RunnerLevelNavSettings(), Floor());
  std::string problem;
  NavMeshBakeFile::Contents back = NavMeshBakeFile::Decode(NavMeshBakeFile::Encode(key, tiles), problem);
  ASSERT_TRUE(back.tiles) << problem;
  EXPECT_EQ(back.key, key);
  // Compares the tiles byte for byte; a tile that merely worked the same would not do.
  EXPECT_EQ(back.tiles->tiles, tiles.tiles);
  EXPECT_EQ(back.tiles->origin, tiles.origin);
  EXPECT_EQ(back.tiles->maxTiles, tiles.maxTiles);
  EXPECT_EQ(back.tiles->sourceBounds.extents, tiles.sourceBounds.extents);
  // Equal bytes are not enough on their own: the tiles read back must also assemble into a mesh
  // with as many polygons as the original.
  auto data = back.tiles->Assemble();
  EXPECT_EQ(data->polygonCount(), tiles.Assemble()->polygonCount());
  EXPECT_GT(data->polygonCount(), 0);
}

// Offsets into the file: the header before the tiles is 8 + 32 + 4 * 23 bytes.
constexpr std::size_t kFirstTile = 8 + 32 + 4 * 23;

// Writes the tile bytes again behind a good checksum, as a faulty writer would.
std::string Resealed(NavMeshTiles tiles, const std::function<void(std::vector<unsigned char>&)>& edit) {
  // Works on a copy of the tiles, as the parameter is taken by value, and needs at least one tile
  // to edit.
  edit(tiles.tiles[0]);
  return NavMeshBakeFile::Encode(NavMeshBakeKey{}, tiles);
}

// Views the start of a tile's bytes as Detour's header. The reference points into the vector, so
// it must not be kept across a resize.
dtMeshHeader& Header(std::vector<unsigned char>& tile) { return *reinterpret_cast<dtMeshHeader*>(tile.data()); }

// problem is a part of the expected message, not the whole of it.
struct Damage {
  const char* name;
  std::function<std::string()> bytes;
  const char* problem;
};

void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class NavMeshBakeFileDamage : public ::testing::TestWithParam<Damage> {};

// Each kind of damage has to be refused with its own reason; refusing it for a different one fails
// the test.
TEST_P(NavMeshBakeFileDamage, IsRefusedWithWhatIsWrong) {
  std::string problem;
  NavMeshBakeFile::Contents c = NavMeshBakeFile::Decode(GetParam().bytes(), problem);
  EXPECT_FALSE(c.tiles);
  EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
}

std::string Good() { return NavMeshBakeFile::Encode(NavMeshBakeKey{}, Baked()); }

// The first rows spoil the finished file, so the marker or the checksum catches them. The later
// ones spoil the tiles or the grid before encoding; their checksum is good, and the check of the
// contents has to find the fault.
INSTANTIATE_TEST_SUITE_P(
    Every, NavMeshBakeFileDamage,
    ::testing::Values(
        Damage{"Empty", [] { return std::string(); }, "not a baked navigation file"},
        Damage{"OtherFormat", [] { std::string s = Good(); s[7] = '2'; return s; }, "not a baked navigation file"},
        Damage{"AFlippedByte", [] { std::string s = Good(); s[kFirstTile + 40] ^= 1; return s; }, "checksum"},
        Damage{"CutShort", [] { std::string s = Good(); s.resize(s.size() / 2); return s; }, "checksum"},
        Damage{"TileOfAnotherKind", [] { return Resealed(Baked(), [](auto& t) { Header(t).magic = 0; }); }, "not tile data"},
        Damage{"TileOfAnotherVersion", [] { return Resealed(Baked(), [](auto& t) { Header(t).version += 1; }); }, "version"},
        Damage{"TileShorterThanItsHeaderSays", [] { return Resealed(Baked(), [](auto& t) { t.resize(t.size() - 4); }); }, "where its header says"},
        Damage{"TileTooShortForAHeader", [] { return Resealed(Baked(), [](auto& t) { t.resize(8); }); }, "shorter than a tile header"},
        Damage{"CornerPastTheVertices", [] {
                 return Resealed(Baked(), [](auto& t) {
                   // Read before anything is overwritten, since both the offset and the bad index
                   // depend on it.
                   const int verts = Header(t).vertCount;
                   // Polygons follow the header and the vertices, each part rounded up to 4 bytes.
                   // A vertex is three floats, so 10 vertices take 120 bytes.
                   auto* poly = reinterpret_cast<dtPoly*>(t.data() + ((sizeof(dtMeshHeader) + 3) & ~std::size_t(3)) + ((12 * verts + 3) & ~3));
                   // Valid corners run from 0 to verts - 1, so this is the smallest index that is
                   // out of range.
                   poly->verts[0] = static_cast<unsigned short>(verts);
                 });
               }, "corner past the vertices"},
        Damage{"GridOfOddSize", [] { NavMeshTiles t = Baked(); t.maxTiles = 3; return NavMeshBakeFile::Encode({}, t); }, "tile grid"}),
    testing_support::ByName{});

// A file that is not there must be told apart from a damaged one.
TEST(NavMeshBakeFile, ANamedButMissingFileSaysSo) {
  std::string problem;
  EXPECT_FALSE(NavMeshBakeFile::Read("/nonexistent/level.nav", problem).tiles);
  EXPECT_NE(problem.find("missing"), std::string::npos) << problem;
}

// The cache is shared by the whole process, so it is cleared first; bakes left by other tests
// would take up places and change which entry goes.
TEST(NavMeshBakeCache, FindsWhatWasPutAndForgetsTheLeastRecentlyUsedWhenFull) {
  NavMeshBakeCache::Clear();
  // All keys share one empty tile set, so a lookup tells whether the key is present, not which
  // entry was found.
  auto tiles = std::make_shared<const NavMeshTiles>();
  // Keys differ in the first digest byte alone, so numbers must stay below 256. The 100 used below
  // also has to lie outside the range that fills the cache.
  auto keyOf = [](int i) {
    NavMeshBakeKey k;
    k.digest[0] = static_cast<std::uint8_t>(i);
    return k;
  };
  for (int i = 0; i < NavMeshBakeCache::kCapacity; ++i) NavMeshBakeCache::Put(keyOf(i), tiles);
  // Looking an entry up counts as use. Key 0, the oldest, moves to the front and leaves key 1 as
  // the next to go.
  EXPECT_EQ(NavMeshBakeCache::Find(keyOf(0)), tiles);  // now the most recent
  // One entry more than fits, which pushes out key 1 and nothing that was used later.
  NavMeshBakeCache::Put(keyOf(100), tiles);
  EXPECT_EQ(NavMeshBakeCache::Find(keyOf(0)), tiles);
  EXPECT_EQ(NavMeshBakeCache::Find(keyOf(1)), nullptr) << "the least recently used went";
  EXPECT_EQ(NavMeshBakeCache::Find(keyOf(100)), tiles);
  NavMeshBakeCache::Clear();
  EXPECT_EQ(NavMeshBakeCache::Find(keyOf(100)), nullptr);
}

}  // namespace
