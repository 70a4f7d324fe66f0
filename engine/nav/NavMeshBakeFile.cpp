/*
 * Turns a bake key and its tiles into one flat byte string and back: magic, key digest, header
 * numbers, length-prefixed tiles, then a SHA-256 of everything before it. Nothing in the bytes
 * names a field, so Encode and Decode must agree on order and width. Decode checks the magic, the
 * checksum, the layout and last the tiles' own Problem before it hands out tiles. Write and Read
 * add only the file access around these two.
 */
#include "engine/nav/NavMeshBakeFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/platform/AtomicFile.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'N', 'A', 'V', 'B', 'A', 'K', 'E', '1'};
// Far above any level's tile count: a damaged count must not make us reserve gigabytes.
constexpr std::uint32_t kMostTiles = 1u << NavMeshTiles::kMaxTileBits;

class Writer {
 public:
  template <class T> void Put(const T& v) { Bytes(&v, sizeof v); }
  void Floats(std::initializer_list<float> fs) {
    for (float f : fs) Put(f);
  }
  void Bytes(const void* p, std::size_t n) { out.append(static_cast<const char*>(p), n); }
  std::string out;
};

class Reader {
 public:
  explicit Reader(const std::string& s, std::size_t end) : s_(s), end_(end) {}
  template <class T> bool Get(T& v) { return Bytes(&v, sizeof v); }
  bool Bytes(void* p, std::size_t n) {
    // Compares with what is left instead of adding to at_, so a huge n cannot overflow the sum.
    // With end_ 100 and at_ 96, four bytes are read, while five fail and consume nothing.
    if (n > end_ - at_) return false;
    std::memcpy(p, s_.data() + at_, n);
    at_ += n;
    return true;
  }
  bool Vec(Vector3& v) { return Get(v.x) && Get(v.y) && Get(v.z); }
  bool done() const { return at_ == end_; }

 private:
  const std::string& s_;
  std::size_t end_;
  std::size_t at_ = 0;
};

}  // namespace

std::string NavMeshBakeFile::Encode(const NavMeshBakeKey& key, const NavMeshTiles& t) {
  Writer w;
  w.Bytes(kMagic, sizeof kMagic);
  w.Bytes(key.digest.data(), key.digest.size());
  w.Floats({t.position.x, t.position.y, t.position.z, t.rotation.x, t.rotation.y, t.rotation.z, t.rotation.w});
  w.Floats({t.sourceBounds.center.x, t.sourceBounds.center.y, t.sourceBounds.center.z, t.sourceBounds.extents.x,
            t.sourceBounds.extents.y, t.sourceBounds.extents.z, t.agentRadius});
  w.Put(static_cast<std::int32_t>(t.agentTypeID));
  w.Floats({t.origin.x, t.origin.y, t.origin.z, t.tileWidth});
  w.Put(static_cast<std::int32_t>(t.maxTiles));
  w.Put(static_cast<std::int32_t>(t.maxPolys));
  w.Put(static_cast<std::uint32_t>(t.tiles.size()));
  for (const auto& tile : t.tiles) {
    w.Put(static_cast<std::uint32_t>(tile.size()));
    w.Bytes(tile.data(), tile.size());
  }
  const Sha256::Digest sum = Sha256::Of(w.out.data(), w.out.size());
  w.Bytes(sum.data(), sum.size());
  // The move is spelled out because w.out is a member of a local, which a plain return would copy.
  return std::move(w.out);
}

NavMeshBakeFile::Contents NavMeshBakeFile::Decode(const std::string& bytes, std::string& problem) {
  Contents c;
  const std::size_t sumSize = sizeof(Sha256::Digest);
  // The size is tested first: it keeps the memcmp inside the string and the subtraction for the
  // body length from wrapping below zero.
  if (bytes.size() < sizeof kMagic + sumSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    problem = "not a baked navigation file of this version";
    return c;
  }
  const std::size_t body = bytes.size() - sumSize;
  const Sha256::Digest sum = Sha256::Of(bytes.data(), body);
  if (std::memcmp(sum.data(), bytes.data() + body, sumSize) != 0) {
    problem = "its checksum does not match (the file is damaged)";
    return c;
  }
  Reader r(bytes, body);
  char magic[sizeof kMagic];
  auto t = std::make_shared<NavMeshTiles>();
  std::int32_t agentType = 0, maxTiles = 0, maxPolys = 0;
  std::uint32_t count = 0;
  Bounds& b = t->sourceBounds;
  // The chain stops at the first read that fails, and the tile count is bounded before the loop
  // relies on it.
  bool ok = r.Bytes(magic, sizeof magic) && r.Bytes(c.key.digest.data(), c.key.digest.size()) && r.Vec(t->position) &&
            r.Get(t->rotation.x) && r.Get(t->rotation.y) && r.Get(t->rotation.z) && r.Get(t->rotation.w) &&
            r.Vec(b.center) && r.Vec(b.extents) && r.Get(t->agentRadius) && r.Get(agentType) && r.Vec(t->origin) &&
            r.Get(t->tileWidth) && r.Get(maxTiles) && r.Get(maxPolys) && r.Get(count) && count <= kMostTiles;
  for (std::uint32_t i = 0; ok && i < count; ++i) {
    std::uint32_t size = 0;
    // No tile can be longer than the whole body, so a bad length is refused before a vector of
    // that size is allocated.
    ok = r.Get(size) && size <= body;
    if (!ok) break;
    std::vector<unsigned char> tile(size);
    ok = r.Bytes(tile.data(), size);
    t->tiles.push_back(std::move(tile));
  }
  if (!ok || !r.done()) {
    problem = "it is cut short or has bytes past its end";
    // The key may already be filled in at this point; the null tiles are what tells the caller of
    // the failure.
    return c;
  }
  t->agentTypeID = agentType;
  t->maxTiles = maxTiles;
  t->maxPolys = maxPolys;
  if (std::string p = t->Problem(); !p.empty()) {
    problem = p;
    return c;
  }
  c.tiles = std::move(t);
  return c;
}

std::string NavMeshBakeFile::Write(const std::string& path, const NavMeshBakeKey& key, const NavMeshTiles& tiles) {
  return AtomicFile::Write(path, Encode(key, tiles));
}

NavMeshBakeFile::Contents NavMeshBakeFile::Read(const std::string& path, std::string& problem) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = "it is missing or cannot be read";
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Decode(text.str(), problem);
}

}  // namespace engine
