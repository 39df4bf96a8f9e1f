#pragma once
// Checks of records read from drawing and undo files, and of records before
// they are written: every floating value finite, layers and ranges in reach.
// The save and the load ask the same questions, so a record that the load
// would drop is never saved as if it were sound.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "kelto_dorn/app/curve_record.h"
#include "kelto_dorn/app/definition_index_record.h"
#include "kelto_dorn/app/figure_record.h"
#include "kelto_dorn/app/text_record.h"
#include "kelto_dorn/surfaces/surface_definition.h"

namespace dorn {

// A value is not finite when all its exponent bits are set. Adding one to
// the lowest exponent bit of the masked bits then carries into the sign bit,
// which no finite value reaches. A figure's twelve doubles lie side by side
// from its origin to its depth, and the sums are OR-ed over them without
// compares or branches: in six 16-byte pairs where the processor has them,
// since the drawing loader checks every record it reads.
inline bool IsFiniteFigure(const FigureRecord& r) {
  constexpr int kValues = 12;
  static_assert(offsetof(FigureRecord, depth) - offsetof(FigureRecord, origin) == (kValues - 1) * sizeof(double));
  constexpr std::uint64_t kExponent = 0x7FF0000000000000ull;
  constexpr std::uint64_t kExponentOne = 0x0010000000000000ull;
#if defined(__SSE2__)
  const __m128i exponent = _mm_set1_epi64x(static_cast<long long>(kExponent));
  const __m128i exponentOne = _mm_set1_epi64x(static_cast<long long>(kExponentOne));
  const auto* pairs = reinterpret_cast<const __m128i*>(&r.origin);
  __m128i bad = _mm_setzero_si128();
  for (int i = 0; i < kValues / 2; ++i) {
    bad = _mm_or_si128(bad, _mm_add_epi64(_mm_and_si128(_mm_loadu_si128(pairs + i), exponent), exponentOne));
  }
  return _mm_movemask_pd(_mm_castsi128_pd(bad)) == 0;  // the two sign bits
#else
  std::uint64_t bits[kValues];
  std::memcpy(bits, &r.origin, sizeof bits);
  std::uint64_t bad = 0;
  for (std::uint64_t b : bits) bad |= (b & kExponent) + kExponentOne;
  return (bad >> 63) == 0;
#endif
}

#if defined(__x86_64__) && defined(__GNUC__)
#define KELTO_WIDE_FIGURE_CHECK 1
// The same test in three 32-byte quarters, for a loop compiled for
// processors that have them (FigureCheckIsWide says whether this one has):
// the drawing loader checks every record it reads.
[[gnu::target("avx2")]] inline bool IsFiniteFigureWide(const FigureRecord& r) {
  constexpr std::uint64_t kExponent = 0x7FF0000000000000ull;
  constexpr std::uint64_t kExponentOne = 0x0010000000000000ull;
  const __m256i exponent = _mm256_set1_epi64x(static_cast<long long>(kExponent));
  const __m256i exponentOne = _mm256_set1_epi64x(static_cast<long long>(kExponentOne));
  const auto* quarters = reinterpret_cast<const __m256i*>(&r.origin);
  __m256i bad = _mm256_setzero_si256();
  for (int i = 0; i < 3; ++i) {
    bad = _mm256_or_si256(bad, _mm256_add_epi64(_mm256_and_si256(_mm256_loadu_si256(quarters + i), exponent), exponentOne));
  }
  return _mm256_movemask_pd(_mm256_castsi256_pd(bad)) == 0;  // the four sign bits
}
inline bool FigureCheckIsWide() {
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide;
}
#endif

// A figure that a table can hold: layer 0-31 and every value a number.
inline bool IsStorableFigure(const FigureRecord& r) { return r.layer >= 0 && r.layer < 32 && IsFiniteFigure(r); }

inline bool IsFiniteText(const TextRecord& r) {
  const float v[] = {r.size, r.angle, r.baseX, r.baseY, r.originX, r.originY};
  for (float f : v) {
    if (!std::isfinite(f)) return false;
  }
  return true;
}

inline bool IsFiniteCurve(const CurveRecord& r) {
  if (!std::isfinite(r.ipX) || !std::isfinite(r.ipY) || !std::isfinite(r.topZ) || !std::isfinite(r.endZ)) return false;
  for (float f : r.values) {
    if (!std::isfinite(f)) return false;
  }
  return true;
}

// A curve spanning this many figures or more is taken as damaged.
inline constexpr int kCurveFigureLimit = 56000;

// Why a curve cannot be kept, or nullptr when it can: its layer, its figure
// range within the `curveFigures` figures of table 90 (not empty, fewer than
// 56000), its values.
inline const char* CurveFault(const CurveRecord& c, int curveFigures) {
  if (c.layer < 0 || c.layer >= 32) return "its layer is outside 1..32";
  if (c.first < 0 || c.first >= c.end || c.end - c.first >= kCurveFigureLimit || c.end > curveFigures) {
    return "its figure range is empty or lies outside the curve figures";
  }
  if (!IsFiniteCurve(c)) return "a value (IP point, TOP Z, END Z or a taper value) is not a number";
  return nullptr;
}

// Why a definition name cannot be kept in a table of `slots` slots, or
// nullptr: its slot must lie in the table, and a key of 0 ends the table.
inline const char* IndexRecordFault(const DefinitionIndexRecord& r, int slots) {
  if (r.slot < 0 || r.slot >= slots) return "its slot is outside the table";
  if (r.key == 0) return "its key is 0";
  return nullptr;
}

// Replaces every value of a surface that is not finite by 0; true when one
// was replaced.
inline bool ZeroNonFiniteSurfaceValues(SurfaceDefinition& s) {
  bool replaced = false;
  auto fix = [&](double& v) {
    if (!std::isfinite(v)) {
      v = 0.0;
      replaced = true;
    }
  };
  fix(s.z1);
  fix(s.z2);
  for (double& v : s.x) fix(v);
  for (double& v : s.y) fix(v);
  return replaced;
}

inline bool IsFiniteSurface(const SurfaceDefinition& s) {
  SurfaceDefinition copy = s;
  return !ZeroNonFiniteSurfaceValues(copy);
}

// A text layer that may be stored: a drawing layer 0-31 or the hidden 888.
inline bool IsStorableTextLayer(int layer) { return (layer >= 0 && layer < 32) || layer == kTextLayerHidden; }

}  // namespace dorn
