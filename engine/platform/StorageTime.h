#pragma once
// Time a thread spends storing the player's data (preference store, save
// manager), so a benchmark can hold every frame of the main thread to its
// budget. Scopes nest: only the outermost one on a thread counts.
//
//   { StorageTime::Scope timed; ... }           // in the storing code
//   double ms = StorageTime::TakeSeconds() * 1e3; // once per frame, same thread
#include <chrono>

namespace engine {

class StorageTime {
 public:
  class Scope {
   public:
    Scope() {
      if (depth_++ == 0) start_ = std::chrono::steady_clock::now();
    }
    ~Scope() {
      if (--depth_ == 0) total_ += std::chrono::steady_clock::now() - start_;
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    std::chrono::steady_clock::time_point start_;
  };

  // This thread's time since the last call (or since it started).
  static double TakeSeconds() {
    const double s = std::chrono::duration<double>(total_).count();
    total_ = {};
    return s;
  }

 private:
  static inline thread_local int depth_ = 0;
  static inline thread_local std::chrono::steady_clock::duration total_{};
};

}  // namespace engine
