// SPDX-License-Identifier: MIT
// Fuzz target: RoundToThousandths on any double (NaNs, infinities and
// denormals included), under any caller's floating-point mode.
//
// Input: the selector (mode and mark, see fuzz_support.h; the mark is
// not used), then the eight bytes of the double as it lies in memory; shorter
// inputs are ignored.
// Properties, with f = 1/1000 rounded to extended and then to double, and
// q = C / f in extended:
//   - the caller's control words, flags and x87 stack are as they were;
//   - it fails exactly when the reference model's rounding does (q, rounded
//     to a whole number, is a NaN or lies outside the signed 64-bit range),
//     and then with EInvalidOp and "Invalid floating point operation";
//   - otherwise the result is the reference model's, n × f rounded to
//     double, n being q rounded to nearest with ties to even; it is never a
//     negative zero, and it lies
//     within half a thousandth of C (plus the roundings of q and of the
//     result: a few units in the last place of C).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "calculation/capacitor.h"
#include "fuzz_support.h"
#include "reference_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kessor;
  using namespace kessor::fuzz;
  const std::optional<Selector> selector = Select(data, size);
  if (!selector || size < selector->Size + 8) return 0;
  double C;
  std::memcpy(&C, data + selector->Size, sizeof C);

  const Result<double> got = UnderCallerMode(*selector->Mode, [&] { return RoundToThousandths(C); });
  const std::string where = "RoundToThousandths(" + Hex(C) + " = " + std::to_string(C) + ")";

  const std::optional<double> want = reference::RoundToThousandths(C);
  if (!want) {
    KESSOR_FUZZ_CHECK(!got.Ok(), where << " gave " << got.Value() << "; C / f is outside the 64-bit range");
    KESSOR_FUZZ_CHECK(got.Failure().Kind == FailureKind::EInvalidOp && got.Failure().Message == "Invalid floating point operation",
                      where << " failed as " << FailureKindName(got.Failure().Kind) << " " << Quoted(got.Failure().Message));
    return 0;
  }
  KESSOR_FUZZ_CHECK(got.Ok(), where << " failed with " << Quoted(got.Failure().Message));
  const double r = got.Value();
  KESSOR_FUZZ_CHECK(std::memcmp(&r, &*want, sizeof r) == 0, where << " gave " << Hex(r) << ", not " << Hex(*want));
  KESSOR_FUZZ_CHECK(!(r == 0 && std::signbit(r)), where << " gave a negative zero");
  const long double distance = std::fabs(static_cast<long double>(r) - C);
  KESSOR_FUZZ_CHECK(distance <= 0.0005L * (1 + 0x1p-50L) + std::fabs(C) * 0x1p-52L,
                    where << " gave " << r << ", " << static_cast<double>(distance) << " away");
  return 0;
}
