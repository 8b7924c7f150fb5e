// Fuzzes the reader of the wheel's stored "LastFreeTurnTimeTicks" text: whatever it accepts is a tick count
// inside the calendar, written back in decimal it reads back the same, and everything else is refused.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rewards/FortuneWheelManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::optional<int64_t> ticks = FortuneWheelManager::ParseTicks(input);
    if (!ticks)
        return 0;
    if (*ticks < 0 || *ticks > 3'155'378'975'999'999'999)
        __builtin_trap();
    const std::optional<int64_t> back = FortuneWheelManager::ParseTicks(std::to_string(*ticks));
    if (!back || *back != *ticks)
        __builtin_trap();
    return 0;
}
