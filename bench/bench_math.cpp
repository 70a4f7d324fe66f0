// Throughput of the math hot paths used every frame by transforms and
// cameras, and of the float text used by the save file.
#include <benchmark/benchmark.h>

#include "engine/math/Matrix4x4.h"
#include "engine/math/NumberText.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

using namespace engine;

// Each benchmark builds its inputs before the timed loop, so that setup stays out of the figure,
// and hands its result to DoNotOptimize so the compiler cannot drop the work. Where a result feeds
// the next pass, iterations cannot overlap and the time is that of a dependent chain; the others
// repeat fixed inputs.
static void BM_QuaternionRotateVector(benchmark::State& state) {
  Quaternion q = Quaternion::Euler(10, 20, 30);
  Vector3 v(1, 2, 3);
  for (auto _ : state) {
    // Rotation keeps the length of v, about 3.74 for (1, 2, 3), apart from rounding.
    v = q * v;
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_QuaternionRotateVector);

static void BM_MatrixTrs(benchmark::State& state) {
  Quaternion q = Quaternion::Euler(10, 20, 30);
  // q is made beforehand, so the Euler conversion is not counted.
  for (auto _ : state) benchmark::DoNotOptimize(Matrix4x4::TRS({1, 2, 3}, q, {1, 1, 1}));
}
BENCHMARK(BM_MatrixTrs);

static void BM_MatrixMultiply(benchmark::State& state) {
  Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
  Matrix4x4 b = a;
  for (auto _ : state) {
    b = a * b;
    benchmark::DoNotOptimize(b);
  }
}
BENCHMARK(BM_MatrixMultiply);

// Two poses composed as a transform composes its world matrix, against the
// full product above.
static void BM_MatrixComposeAffine(benchmark::State& state) {
  // Same start values and feedback as BM_MatrixMultiply, so the two times differ only by the kind
  // of product.
  Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
  Matrix4x4 b = a;
  for (auto _ : state) {
    b = a.ComposeAffine(b);
    benchmark::DoNotOptimize(b);
  }
}
BENCHMARK(BM_MatrixComposeAffine);

static void BM_MatrixInverse(benchmark::State& state) {
  Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
  for (auto _ : state) benchmark::DoNotOptimize(a.inverse());
}
BENCHMARK(BM_MatrixInverse);

static void BM_EulerRoundTrip(benchmark::State& state) {
  Vector3 e(10, 20, 30);
  for (auto _ : state) {
    // Times both conversions as one figure.
    e = Quaternion::Euler(e).eulerAngles();
    benchmark::DoNotOptimize(e);
  }
}
BENCHMARK(BM_EulerRoundTrip);

static void BM_FormatShortestFloat(benchmark::State& state) {
  float v = 123.456f;
  for (auto _ : state) benchmark::DoNotOptimize(NumberText::FormatShortestFloat(v));
}
BENCHMARK(BM_FormatShortestFloat);

static void BM_FormatFloat(benchmark::State& state) {
  // Same value as in BM_FormatShortestFloat, to keep the two comparable.
  float v = 123.456f;
  for (auto _ : state) benchmark::DoNotOptimize(NumberText::FormatFloat(v));
}
BENCHMARK(BM_FormatFloat);

BENCHMARK_MAIN();
