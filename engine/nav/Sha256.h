#pragma once
// SHA-256 over bytes fed in pieces. Baked navigation data is found by the
// hash of everything its bake read, so a changed input must never give an
// old key: a plain checksum could collide where this cannot in practice.
//
//   Sha256 h;
//   h.Add(bytes.data(), bytes.size());
//   Sha256::Digest d = h.Finish();
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class Sha256 {
 public:
  using Digest = std::array<std::uint8_t, 32>;

  Sha256();
  void Add(const void* bytes, std::size_t size);
  template <class T> void AddValue(const T& v) { Add(&v, sizeof v); }
  // The hash of everything added; the hasher is spent afterwards.
  Digest Finish();

  static Digest Of(const void* bytes, std::size_t size);
  static std::string Hex(const Digest& d);

 private:
  void Block(const std::uint8_t* p);
  std::uint32_t h_[8];
  std::uint8_t buffer_[64];
  std::size_t used_ = 0;
  std::uint64_t total_ = 0;
};

}  // namespace engine
