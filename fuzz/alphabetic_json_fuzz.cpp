// Fuzzes the reader of the stored large-number JSON form. Whatever it accepts must survive the rest of the
// value's life: writing back must read back bit for bit, and text forms and arithmetic on a pair that is not
// in normal form must stay inside their buffers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/AlphabeticNotation.h"
#include "core/LargeNumber.h"

namespace {

bool SameBits(const AlphabeticNotation& a, const AlphabeticNotation& b)
{
    return std::memcmp(&a.coefficient, &b.coefficient, sizeof(double)) == 0 && a.magnitude == b.magnitude;
}

void CheckText(std::string_view text, std::size_t limit)
{
    if (text.size() > limit)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::optional<AlphabeticNotation> value = AlphabeticNotation::FromJson(input);
    if (!value)
        return 0;

    std::string json;
    value->AppendJson(json);
    const std::optional<AlphabeticNotation> back = AlphabeticNotation::FromJson(json);
    if (!back || !SameBits(*back, *value))
        __builtin_trap();

    CheckText(value->ToStringView(), AlphabeticNotation::kMaxTextLength);
    CheckText(value->ToStringNewView(), AlphabeticNotation::kMaxTextLength);
    CheckText(LargeNumber(*value).ToStringView(), LargeNumber::kMaxTextLength);
    LargeNumber stored;
    stored.coefficient = value->coefficient;
    stored.magnitude = value->magnitude;
    CheckText(stored.ToStringView(), LargeNumber::kMaxTextLength);

    const AlphabeticNotation one(1.5, 1);
    const AlphabeticNotation results[] = {*value + one, *value - one, *value * *value, one / *value,
                                          *value * 3.0, *value / 7.0};
    for (const AlphabeticNotation& result : results) {
        const double size = result.coefficient < 0 ? -result.coefficient : result.coefficient;
        // Every arithmetic result is in normal form.
        if (!(result.isZero() ? result.magnitude == 0 : (size >= 0.01 && size < 1000)))
            __builtin_trap();
        CheckText(result.ToStringView(), AlphabeticNotation::kMaxTextLength);
    }
    volatile int order = value->CompareTo(one) + value->Equals(one);
    volatile double standard = value->Standard();
    (void)order;
    (void)standard;
    return 0;
}
