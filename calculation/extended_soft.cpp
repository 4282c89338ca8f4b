// SPDX-License-Identifier: MIT
// The software extended format: every operation works on the exact result in
// integers and rounds it once, to nearest with ties to even, the way the x86
// floating-point unit does with all exceptions masked and a 64-bit
// significand. Special values follow the same unit: its default NaN, its
// choice between NaN operands, and its refusal of the patterns it does not
// support (unnormals, pseudo-infinities, pseudo-NaNs).
#include "calculation/extended_soft.h"

#include <bit>
#include <cassert>
#include <cstring>
#include <iterator>
#include <utility>

#include "calculation/uint128.h"

namespace kessor::soft {
namespace {

// Status flags, at the same bit positions as in the hardware status word.
constexpr unsigned kInvalid = 0x01;
constexpr unsigned kZeroDivide = 0x04;
constexpr unsigned kOverflow = 0x08;

constinit thread_local unsigned status = 0;

void Raise(unsigned flags) { status |= flags; }

constexpr int kMinExponent = 1 - kExponentBias;  // of the leading bit of the smallest normal number
constexpr int kMaxExponent = kExponentBias;      // of the leading bit of the largest finite number
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

constexpr Extended kDefaultNaN = {SignExponentWord(true, kSpecialExponentField), kIntegerBit | kQuietBit};

Extended Pack(bool negative, unsigned field, std::uint64_t significand) {
  return {SignExponentWord(negative, field), significand};
}

Extended Infinity(bool negative) { return Pack(negative, kSpecialExponentField, kIntegerBit); }
Extended Zero(bool negative) { return Pack(negative, 0, 0); }

// What a stored pattern stands for.
enum class Kind { Zero, Finite, Infinity, QuietNaN, SignallingNaN, Unsupported };

// A pattern taken apart. A finite number is Significand × 2^(Exponent − 63)
// with the significand's top bit set, denormals included.
struct Unpacked {
  Kind Class;
  bool Negative;
  int Exponent;
  std::uint64_t Significand;
};

Unpacked Unpack(Extended x) {
  const ExtendedBits bits = ToBits(x);
  const bool negative = IsNegative(bits);
  const int field = ExponentField(bits);
  const std::uint64_t s = x.Significand;
  if (field == 0) {
    if (s == 0) return {Kind::Zero, negative, 0, 0};
    // A denormal, or a pseudo-denormal with its integer bit set: both have
    // the exponent of the smallest normal number.
    const int shift = std::countl_zero(s);
    return {Kind::Finite, negative, kMinExponent - shift, s << shift};
  }
  if ((s & kIntegerBit) == 0) return {Kind::Unsupported, negative, 0, s};
  if (field == kSpecialExponentField) {
    if ((s << 1) == 0) return {Kind::Infinity, negative, 0, s};
    return {(s & kQuietBit) ? Kind::QuietNaN : Kind::SignallingNaN, negative, 0, s};
  }
  return {Kind::Finite, negative, field - kExponentBias, s};
}

bool IsNaN(Kind k) { return k == Kind::QuietNaN || k == Kind::SignallingNaN; }

Extended Quieted(Extended x) { return {x.SignExponent, x.Significand | kQuietBit}; }

// The result of an operation with a NaN among its operands: a signalling NaN
// raises the invalid flag; a quiet NaN is preferred to a signalling one, and
// of two of the same kind the larger significand wins (the positive one on a
// tie). The result is always quiet.
Extended PropagateNaN(Extended a, Kind ka, Extended b, Kind kb) {
  if (ka == Kind::SignallingNaN || kb == Kind::SignallingNaN) Raise(kInvalid);
  if (!IsNaN(kb)) return Quieted(a);
  if (!IsNaN(ka)) return Quieted(b);
  if (ka != kb) return ka == Kind::QuietNaN ? a : b;
  if (a.Significand != b.Significand) return Quieted(a.Significand > b.Significand ? a : b);
  return Quieted(!IsNegative(ToBits(a)) ? a : b);
}

Extended InvalidOperation() {
  Raise(kInvalid);
  return kDefaultNaN;
}

// Rounds m × 2^(exponent − 127), m with its top bit set and its lowest bit
// standing for everything below it, to an extended number.
Extended RoundAndPack(bool negative, int exponent, U128 m) {
  assert((m.Hi & kIntegerBit) != 0);
  bool tiny = false;
  if (exponent < kMinExponent) {
    // Denormalise first, so that the rounding happens once, at the last
    // place the denormal has.
    m = ShiftRightSticky(m, kMinExponent - exponent);
    exponent = kMinExponent;
    tiny = true;
  }
  std::uint64_t significand = m.Hi;
  const std::uint64_t rest = m.Lo;
  if (rest > kIntegerBit || (rest == kIntegerBit && (significand & 1))) {
    ++significand;
    if (significand == 0) {  // carried out of the top bit
      significand = kIntegerBit;
      ++exponent;
    }
  }
  if (exponent > kMaxExponent) {
    Raise(kOverflow);
    return Infinity(negative);
  }
  if (tiny && (significand & kIntegerBit) == 0) return Pack(negative, 0, significand);
  return Pack(negative, static_cast<unsigned>(exponent + kExponentBias), significand);
}

// The same for any m but zero.
Extended RoundAndPackNormalised(bool negative, int exponent, U128 m) {
  assert(!IsZero(m));
  const int shift = CountLeadingZeros(m);
  return RoundAndPack(negative, exponent - shift, ShiftLeft(m, shift));
}

// A pattern checked for the operations that refuse unsupported and NaN operands.
struct Operands {
  Unpacked A, B;
  bool Done;
  Extended Result;
};

Operands Screen(Extended a, Extended b) {
  const Unpacked ua = Unpack(a), ub = Unpack(b);
  if (ua.Class == Kind::Unsupported || ub.Class == Kind::Unsupported) return {ua, ub, true, InvalidOperation()};
  if (IsNaN(ua.Class) || IsNaN(ub.Class)) return {ua, ub, true, PropagateNaN(a, ua.Class, b, ub.Class)};
  return {ua, ub, false, {}};
}

// a + b for two finite non-zero numbers, b's sign already the one to add.
Extended AddFinite(Unpacked a, Unpacked b) {
  assert(a.Class == Kind::Finite && b.Class == Kind::Finite);
  if (a.Exponent < b.Exponent || (a.Exponent == b.Exponent && a.Significand < b.Significand)) std::swap(a, b);
  const U128 larger{a.Significand, 0};
  // 64 bits below the significand, the last of them sticky, keep every
  // rounding exact, also after a one-bit cancellation.
  const U128 smaller = ShiftRightSticky(U128{b.Significand, 0}, a.Exponent - b.Exponent);
  if (a.Negative == b.Negative) {
    U128 sum = Add(larger, smaller);
    if (Less(sum, larger)) {  // carried into a 129th bit
      sum = ShiftRightSticky(sum, 1);
      sum.Hi |= kIntegerBit;
      return RoundAndPack(a.Negative, a.Exponent + 1, sum);
    }
    return RoundAndPack(a.Negative, a.Exponent, sum);
  }
  const U128 difference = Sub(larger, smaller);
  if (IsZero(difference)) return Zero(false);  // an exact zero sum is +0 when rounding to nearest
  return RoundAndPackNormalised(a.Negative, a.Exponent, difference);
}

Extended AddSigned(Extended a, Extended b, bool subtract) {
  const Operands o = Screen(a, b);
  if (o.Done) return o.Result;
  const Unpacked ua = o.A;
  Unpacked ub = o.B;
  ub.Negative ^= subtract;  // after the NaNs: a NaN operand keeps its sign
  if (ua.Class == Kind::Infinity || ub.Class == Kind::Infinity) {
    if (ua.Class == Kind::Infinity && ub.Class == Kind::Infinity && ua.Negative != ub.Negative) {
      return InvalidOperation();
    }
    return Infinity(ua.Class == Kind::Infinity ? ua.Negative : ub.Negative);
  }
  if (ua.Class == Kind::Zero && ub.Class == Kind::Zero) return Zero(ua.Negative && ub.Negative);
  // A zero leaves the other operand as it is, except that a pseudo-denormal
  // comes out in its normal form.
  if (ua.Class == Kind::Zero) return RoundAndPack(ub.Negative, ub.Exponent, U128{ub.Significand, 0});
  if (ub.Class == Kind::Zero) return RoundAndPack(ua.Negative, ua.Exponent, U128{ua.Significand, 0});
  return AddFinite(ua, ub);
}

// |x| rounded to a whole number, to nearest with ties to even, for a zero or
// a finite x below 2^63 in magnitude (the result is at most 2^63).
std::uint64_t RoundMagnitudeToWhole(const Unpacked& x) {
  assert(x.Class == Kind::Zero || (x.Class == Kind::Finite && x.Exponent < 63));
  if (x.Class == Kind::Zero || x.Exponent < -1) return 0;  // below one half
  const int fractionBits = 63 - x.Exponent;                // 1 to 64
  if (fractionBits <= 0) return x.Significand;
  const std::uint64_t whole = fractionBits == 64 ? 0 : x.Significand >> fractionBits;
  const std::uint64_t fraction = x.Significand << (64 - fractionBits);  // as a fraction of 2^64
  if (fraction > kIntegerBit || (fraction == kIntegerBit && (whole & 1))) return whole + 1;
  return whole;
}

// Wide numbers for the logarithm: M × 2^(Exponent − 127) with M's top bit set,
// or zero. Each operation truncates to 128 bits; additions keep a sticky bit.
struct Wide {
  bool Negative;
  int Exponent;
  U128 M;
};

[[maybe_unused]] bool IsNormalisedOrZero(const Wide& w) { return IsZero(w.M) || (w.M.Hi & kIntegerBit) != 0; }

Wide Normalised(bool negative, int exponent, U128 m) {
  if (IsZero(m)) return {false, 0, {}};
  const int shift = CountLeadingZeros(m);
  return {negative, exponent - shift, ShiftLeft(m, shift)};
}

// n × 2^scale.
Wide WideFromInteger(bool negative, U128 n, int scale) { return Normalised(negative, scale + 127, n); }

Wide WideMultiply(const Wide& a, const Wide& b) {
  assert(IsNormalisedOrZero(a) && IsNormalisedOrZero(b));
  if (IsZero(a.M) || IsZero(b.M)) return {false, 0, {}};
  const U256 p = Multiply(a.M, b.M);
  const bool negative = a.Negative != b.Negative;
  if (p.Hi.Hi & kIntegerBit) return {negative, a.Exponent + b.Exponent + 1, p.Hi};
  return {negative, a.Exponent + b.Exponent, {(p.Hi.Hi << 1) | (p.Hi.Lo >> 63), (p.Hi.Lo << 1) | (p.Lo.Hi >> 63)}};
}

// The smaller operand keeps a sticky bit for what it loses in the alignment:
// where a tiny term decides on which side of a halfway point a sum lies (ln
// of a number next to a power of two), the rounding still sees it.
Wide WideAdd(Wide a, Wide b) {
  assert(IsNormalisedOrZero(a) && IsNormalisedOrZero(b));
  if (IsZero(b.M)) return a;
  if (IsZero(a.M)) return b;
  if (a.Exponent < b.Exponent || (a.Exponent == b.Exponent && Less(a.M, b.M))) std::swap(a, b);
  const U128 smaller = ShiftRightSticky(b.M, a.Exponent - b.Exponent);
  if (a.Negative == b.Negative) {
    const U128 sum = Add(a.M, smaller);
    if (Less(sum, a.M)) {
      const U128 halved = ShiftRightSticky(sum, 1);
      return {a.Negative, a.Exponent + 1, {halved.Hi | kIntegerBit, halved.Lo}};
    }
    return {a.Negative, a.Exponent, sum};
  }
  return Normalised(a.Negative, a.Exponent, Sub(a.M, smaller));
}

struct LogBucket {
  std::uint32_t C;  // the reduction factor times 2^16
  Wide Log;         // ln(2^16 / C)
};

#include "calculation/extended_soft_log_tables.inc"

// ln2Extended × log2 x for a finite positive x, the product rounded once.
//
// With x = 2^k × m, m in [0.75, 1.5), the product is k × ln2Extended plus
// kLn2Ratio × ln m. The first term is exact; ln m = ln(2^16 / C) + ln(1 + r)
// with r = m × C / 2^16 − 1 exact and below 2^-8 in magnitude, and
// ln(1 + r) = r × (1 − r/2 + r²/3 − …). The second term comes out within
// about 2^-120 of itself and is added to the first with a sticky bit, so the
// rounding to 64 bits is the correct one unless the exact result lies within
// about 2^-55 of a unit in the last place from a halfway point (even then it
// is within one unit). Next to a power of two, where the exact first term
// often lies on a halfway point, the tiny second term still decides the side.
// A power of two itself gives ln m = 0 and the exact product, rounded exactly.
Extended LnFinitePositive(const Unpacked& x) {
  assert(x.Class == Kind::Finite && !x.Negative);
  const bool upper = (x.Significand & kQuietBit) != 0;  // m in [1.5, 2): halve it
  const int k = x.Exponent + (upper ? 1 : 0);
  const int scale = upper ? 64 : 63;  // m = Significand / 2^scale
  const std::uint64_t index = upper ? x.Significand >> 56 : x.Significand >> 55;
  assert(index >= 192 && index - 192 < std::size(kLogBuckets));  // m in [0.75, 1.5)
  const LogBucket& bucket = kLogBuckets[index - 192];

  // r = (Significand × C − 2^(scale + 16)) / 2^(scale + 16), exactly.
  const U128 product = Multiply(x.Significand, bucket.C);
  const U128 one = ShiftLeft(U128{0, 1}, scale + 16);
  const bool rNegative = Less(product, one);
  const U128 rMagnitude = rNegative ? Sub(one, product) : Sub(product, one);

  // The series ln(1 + r) / r by Horner's rule in fixed point with 125
  // fraction bits. Every partial sum stays near 1/n, positive.
  const U128 r = ShiftLeft(rMagnitude, 125 - (scale + 16));
  U128 series = kReciprocals[kSeriesTerms];
  for (int n = kSeriesTerms - 1; n >= 1; --n) {
    const U256 p = Multiply(r, series);
    const U128 term = {(p.Hi.Hi << 3) | (p.Hi.Lo >> 61), (p.Hi.Lo << 3) | (p.Lo.Hi >> 61)};  // p / 2^125
    series = rNegative ? Add(kReciprocals[n], term) : Sub(kReciprocals[n], term);
  }

  const Wide logOnePlusR =
      WideMultiply(WideFromInteger(rNegative, rMagnitude, -(scale + 16)), WideFromInteger(false, series, -125));
  const Wide logM = WideAdd(bucket.Log, logOnePlusR);
  const Wide whole = WideFromInteger(k < 0, Multiply(static_cast<std::uint64_t>(k < 0 ? -k : k), kLn2Extended), -64);
  const Wide sum = WideAdd(whole, WideMultiply(logM, kLn2Ratio));
  if (IsZero(sum.M)) return Zero(false);  // ln 1
  return RoundAndPack(sum.Negative, sum.Exponent, sum.M);
}

}  // namespace

Extended FromDouble(double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  const bool negative = (bits >> 63) != 0;
  const unsigned field = static_cast<unsigned>(bits >> 52) & 0x7FF;
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (field == 0x7FF) {
    if (fraction == 0) return Infinity(negative);
    const Extended nan = Pack(negative, kSpecialExponentField, kIntegerBit | (fraction << 11));
    if ((fraction >> 51) == 0) {
      Raise(kInvalid);
      return Quieted(nan);
    }
    return nan;
  }
  if (field == 0) {
    if (fraction == 0) return Zero(negative);
    const int shift = std::countl_zero(fraction);  // 12 or more
    return Pack(negative, static_cast<unsigned>(-1022 - (shift - 11) + kExponentBias), fraction << shift);
  }
  return Pack(negative, field - 1023 + kExponentBias, kIntegerBit | (fraction << 11));
}

Extended FromInt64(std::int64_t n) {
  if (n == 0) return Zero(false);
  const bool negative = n < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  const int shift = std::countl_zero(magnitude);
  return Pack(negative, static_cast<unsigned>(63 - shift + kExponentBias), magnitude << shift);
}

Extended operator+(Extended a, Extended b) { return AddSigned(a, b, false); }
Extended operator-(Extended a, Extended b) { return AddSigned(a, b, true); }

Extended operator*(Extended a, Extended b) {
  const Operands o = Screen(a, b);
  if (o.Done) return o.Result;
  const bool negative = o.A.Negative != o.B.Negative;
  const bool aZero = o.A.Class == Kind::Zero, bZero = o.B.Class == Kind::Zero;
  if (o.A.Class == Kind::Infinity || o.B.Class == Kind::Infinity) {
    if (aZero || bZero) return InvalidOperation();
    return Infinity(negative);
  }
  if (aZero || bZero) return Zero(negative);
  const U128 p = Multiply(o.A.Significand, o.B.Significand);  // 2^126 ≤ p < 2^128
  if (p.Hi & kIntegerBit) return RoundAndPack(negative, o.A.Exponent + o.B.Exponent + 1, p);
  return RoundAndPack(negative, o.A.Exponent + o.B.Exponent, ShiftLeft(p, 1));
}

Extended operator/(Extended a, Extended b) {
  const Operands o = Screen(a, b);
  if (o.Done) return o.Result;
  const bool negative = o.A.Negative != o.B.Negative;
  const bool aZero = o.A.Class == Kind::Zero, bZero = o.B.Class == Kind::Zero;
  const bool aInfinite = o.A.Class == Kind::Infinity, bInfinite = o.B.Class == Kind::Infinity;
  if ((aZero && bZero) || (aInfinite && bInfinite)) return InvalidOperation();
  if (aInfinite) return Infinity(negative);
  if (bZero) {
    Raise(kZeroDivide);
    return Infinity(negative);
  }
  if (aZero || bInfinite) return Zero(negative);

  // 128 quotient bits and a sticky remainder. The dividend is shifted so that
  // the first 64 quotient bits have their top bit set.
  const std::uint64_t x = o.A.Significand, y = o.B.Significand;
  const bool first = x >= y;
  const Division high = first ? Divide(x >> 1, x << 63, y) : Divide(x, 0, y);
  const Division low = Divide(high.Remainder, 0, y);
  const U128 q{high.Quotient, low.Quotient | (low.Remainder != 0 ? 1u : 0u)};
  return RoundAndPack(negative, o.A.Exponent - o.B.Exponent - (first ? 0 : 1), q);
}

bool operator==(Extended a, Extended b) {
  const Unpacked ua = Unpack(a), ub = Unpack(b);
  if (ua.Class == Kind::Unsupported || ub.Class == Kind::Unsupported || IsNaN(ua.Class) || IsNaN(ub.Class)) return false;
  if (ua.Class == Kind::Zero || ub.Class == Kind::Zero) return ua.Class == ub.Class;
  return ua.Class == ub.Class && ua.Negative == ub.Negative && ua.Exponent == ub.Exponent &&
         ua.Significand == ub.Significand;
}

namespace {

// -1, 0 or 1 for a below, equal to or above b; 2 when they are unordered.
int Compare(Extended a, Extended b) {
  const Unpacked ua = Unpack(a), ub = Unpack(b);
  if (ua.Class == Kind::Unsupported || ub.Class == Kind::Unsupported || IsNaN(ua.Class) || IsNaN(ub.Class)) return 2;
  // A key that orders magnitudes: zeros, finite numbers by exponent and
  // significand, infinities.
  auto magnitudeLess = [](const Unpacked& p, const Unpacked& q) {
    auto rank = [](const Unpacked& u) { return u.Class == Kind::Zero ? 0 : u.Class == Kind::Finite ? 1 : 2; };
    if (rank(p) != rank(q)) return rank(p) < rank(q);
    if (p.Class != Kind::Finite) return false;
    return p.Exponent < q.Exponent || (p.Exponent == q.Exponent && p.Significand < q.Significand);
  };
  if (ua.Class == Kind::Zero && ub.Class == Kind::Zero) return 0;
  const bool aNegative = ua.Class != Kind::Zero && ua.Negative;
  const bool bNegative = ub.Class != Kind::Zero && ub.Negative;
  if (aNegative != bNegative) return aNegative ? -1 : 1;
  const int sign = aNegative ? -1 : 1;
  if (magnitudeLess(ua, ub)) return -sign;
  if (magnitudeLess(ub, ua)) return sign;
  return 0;
}

}  // namespace

bool operator<(Extended a, Extended b) { return Compare(a, b) == -1; }
bool operator>=(Extended a, Extended b) {
  const int c = Compare(a, b);
  return c == 0 || c == 1;
}

double ToDouble(Extended x) {
  const Unpacked u = Unpack(x);
  const std::uint64_t sign = u.Negative ? std::uint64_t{1} << 63 : 0;
  auto make = [](std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  };
  switch (u.Class) {
    case Kind::Unsupported: Raise(kInvalid); return make(0xFFF8000000000000);
    case Kind::Zero: return make(sign);
    case Kind::Infinity: return make(sign | 0x7FF0000000000000);
    case Kind::SignallingNaN: Raise(kInvalid); [[fallthrough]];
    case Kind::QuietNaN: return make(sign | 0x7FF8000000000000 | ((u.Significand >> 11) & ((std::uint64_t{1} << 52) - 1)));
    case Kind::Finite: break;
  }
  // Round to 53 bits, or to fewer for a double denormal: the denormal's
  // last place is 2^-1074.
  int exponent = u.Exponent;
  U128 m{u.Significand, 0};
  bool tiny = false;
  if (exponent < -1022) {
    m = ShiftRightSticky(m, -1022 - exponent);
    exponent = -1022;
    tiny = true;
  }
  std::uint64_t mantissa = m.Hi >> 11;
  const std::uint64_t rest = m.Hi & 0x7FF;
  const bool below = m.Lo != 0;
  if (rest > 0x400 || (rest == 0x400 && (below || (mantissa & 1)))) {
    ++mantissa;
    if (mantissa >> 53) {
      mantissa >>= 1;
      ++exponent;
    }
  }
  if (exponent > 1023) {
    Raise(kOverflow);
    return make(sign | 0x7FF0000000000000);
  }
  if (tiny && (mantissa >> 52) == 0) return make(sign | mantissa);
  return make(sign | (static_cast<std::uint64_t>(exponent + 1023) << 52) | (mantissa & ((std::uint64_t{1} << 52) - 1)));
}

Extended RoundToWhole(Extended x) {
  const Unpacked u = Unpack(x);
  switch (u.Class) {
    case Kind::Unsupported: return InvalidOperation();
    case Kind::SignallingNaN: Raise(kInvalid); return Quieted(x);
    case Kind::QuietNaN:
    case Kind::Zero:
    case Kind::Infinity: return x;
    case Kind::Finite: break;
  }
  if (u.Exponent >= 63) return x;  // already whole
  const std::uint64_t whole = RoundMagnitudeToWhole(u);
  if (whole == 0) return Zero(u.Negative);
  const int shift = std::countl_zero(whole);
  return Pack(u.Negative, static_cast<unsigned>(63 - shift + kExponentBias), whole << shift);
}

std::int64_t RoundToInt64(Extended x) {
  constexpr std::int64_t kIndefinite = INT64_MIN;
  const Unpacked u = Unpack(x);
  if (u.Class == Kind::Zero) return 0;
  if (u.Class != Kind::Finite) {
    Raise(kInvalid);
    return kIndefinite;
  }
  if (u.Exponent >= 63) {
    if (u.Negative && u.Exponent == 63 && u.Significand == kIntegerBit) return INT64_MIN;
    Raise(kInvalid);
    return kIndefinite;
  }
  const std::uint64_t whole = RoundMagnitudeToWhole(u);
  if (whole > kIntegerBit || (whole == kIntegerBit && !u.Negative)) {
    Raise(kInvalid);
    return kIndefinite;
  }
  return u.Negative ? static_cast<std::int64_t>(0 - whole) : static_cast<std::int64_t>(whole);
}

Extended Ln(Extended x) {
  const Unpacked u = Unpack(x);
  switch (u.Class) {
    case Kind::Unsupported: return InvalidOperation();
    case Kind::SignallingNaN: Raise(kInvalid); return Quieted(x);
    case Kind::QuietNaN: return x;
    case Kind::Zero: Raise(kZeroDivide); return Infinity(true);
    case Kind::Infinity: return u.Negative ? InvalidOperation() : x;
    case Kind::Finite: break;
  }
  if (u.Negative) return InvalidOperation();
  return LnFinitePositive(u);
}

void ClearFpFlags() { status = 0; }

FpFlags ReadFpFlags() {
  FpFlags flags;
  flags.Invalid = (status & kInvalid) != 0;
  flags.ZeroDivide = (status & kZeroDivide) != 0;
  flags.Overflow = (status & kOverflow) != 0;
  return flags;
}

FpEnvironment FpEnvironment::Capture() {
  FpEnvironment env;
  env.status_ = status;
  return env;
}

void FpEnvironment::Restore() const { status = status_; }

}  // namespace kessor::soft
