/*
 * Formats the values that read-out rows show and splits the option text of option rows.
 */
#include "gfx2d/debug/zDbgBoundRows.h"

#include <algorithm>

const char16_t* const DBG_NO_VALUE_TEXT = u"NULL";

zString zDbgValueText(uint32_t value) {
    return formatString(u"%u", value);
}

zString zDbgValueText(int32_t value) {
    return formatString(u"%d", value);
}

zString zDbgValueText(float value) {
    return formatString(u"%f", (double)value);
}

std::vector<zString> zDbgSplitOptions(const zString& optionText) {
    std::vector<zString> options;
    splitString(optionText, u",;", options);
    options.erase(std::remove(options.begin(), options.end(), zString()), options.end());
    // At least one option is kept because an options row indexes m_options for its label as soon
    // as it is made.
    if (options.empty())
        options.push_back(u"INVALID");
    return options;
}
