#include "ui/qt/floating_point_mode.h"

#include <cfenv>
#include <cstdint>

namespace kessor {

void SetFloatingPointMode() {
#if defined(__x86_64__) || defined(__i386__)
  const std::uint16_t x87Control = 0x037F;  // all masked, 64-bit significand, to nearest
  asm volatile("fnclex\n\tfldcw %0" ::"m"(x87Control) : "memory");
#if defined(__SSE__)
  const std::uint32_t sseControl = 0x1F80;  // all masked, to nearest, denormals kept, flags clear
  asm volatile("ldmxcsr %0" ::"m"(sseControl) : "memory");
#endif
#else
  std::fesetround(FE_TONEAREST);
#endif
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace kessor
