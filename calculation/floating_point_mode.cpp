// SPDX-License-Identifier: MIT
#include "calculation/floating_point_mode.h"

#include <cfenv>

namespace kessor {

void SetFloatingPointMode() {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("fnclex\n\tfldcw %0" ::"m"(kX87ControlWord) : "memory");
#if defined(__SSE__)
  asm volatile("ldmxcsr %0" ::"m"(kSseControlWord) : "memory");
#endif
#else
  std::fesetround(FE_TONEAREST);
#endif
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace kessor
