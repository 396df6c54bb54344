/*
 * Turns an integer into decimal text with a comma between each group of three digits, handling the
 * sign apart from the digits.
 */
#include "Game/UI/menu/cMenuFormat.h"

#include <string>

namespace {

constexpr size_t kGroupDigits = 3;

} // namespace

zString formatWithCommas(int32_t value) {
    // In 64 bits, so that the smallest int keeps its magnitude.
    const int64_t wide = value;
    const std::string digits = std::to_string(wide < 0 ? -wide : wide);
    std::string grouped;
    // The leading group holds the leftover digits: 12345 has 5 digits, 5 % 3 = 2, so "12" leads
    // and "345" follows, giving "12,345"; 999 gives 0, raised to a whole group of 3.
    size_t lead = digits.size() % kGroupDigits;
    if (lead == 0)
        lead = kGroupDigits;
    grouped = digits.substr(0, lead);
    for (size_t i = lead; i < digits.size(); i += kGroupDigits)
        grouped += "," + digits.substr(i, kGroupDigits);
    return zString((wide < 0 ? "-" + grouped : grouped).c_str());
}
