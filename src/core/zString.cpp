/*
 * Converts between narrow and 16-bit text, compares without case over A to Z only, splits text,
 * parses decimals leniently and numbers name suffixes. Bytes widen with sign extension and
 * narrowing keeps the low byte, so each nonzero byte survives the round trip. The comparisons
 * treat the end of a string and a zero unit alike.
 */
#include "core/zString.h"

#include <cmath>

zString::zString(const char* narrow) {
    if (!narrow)
        return;
    for (; *narrow; ++narrow)
        push_back(widenByte(*narrow));
}

zString toWide(const std::string& narrow) {
    zString out;
    out.reserve(narrow.size());
    for (char c : narrow)
        out.push_back(widenByte(c));
    return out;
}

std::string toNarrow(const zString& wide) {
    std::string out;
    out.reserve(wide.size());
    for (char16_t u : wide) {
        if (u == 0)
            break;
        out.push_back((char)(u & 0xFF));
    }
    return out;
}

zString concatWideNarrow(const zString& wide, const char* narrow) {
    zString out = wide;
    out += zString(narrow);
    return out;
}

static char16_t foldCase(char16_t u) {
    return (u >= u'A' && u <= u'Z') ? (char16_t)(u + (u'a' - u'A')) : u;
}

int compareNoCase(const zString& a, const zString& b) {
    for (size_t i = 0;; ++i) {
        // Past its end a string reads as 0, so a prefix sorts first: "ab" against "abc" gives 0 -
        // 'c'.
        char16_t ca = foldCase(i < a.size() ? a[i] : 0);
        char16_t cb = foldCase(i < b.size() ? b[i] : 0);
        if (ca != cb)
            return (int)ca - (int)cb;
        if (ca == 0)
            return 0;
    }
}

zString foldForCompare(const zString& text) {
    zString folded;
    folded.reserve(text.size());
    for (char16_t unit : text) {
        if (unit == 0)
            break;
        folded.push_back(foldCase(unit));
    }
    return folded;
}

void splitString(const zString& text, const zString& delimiters, std::vector<zString>& out) {
    size_t start = 0;
    for (;;) {
        size_t pos = text.find_first_of(delimiters, start);
        // Empty pieces are never pushed: a leading delimiter makes pos equal start, and runs of
        // delimiters are skipped below. ",a,,b," gives "a" and "b".
        if (pos != start)
            out.push_back(text.substr(start, pos == zString::npos ? zString::npos : pos - start));
        if (pos == zString::npos)
            return;
        start = text.find_first_not_of(delimiters, pos);
        if (start == zString::npos)
            return;
    }
}

static bool isSpaceUnit(char16_t u) {
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r';
}

static bool isDigitUnit(char16_t u) { return u >= u'0' && u <= u'9'; }

bool parseInt(const char16_t* text, int32_t& out) {
    // Never fails. Null text or no digits give 0, parsing stops at the first non-digit, and digits
    // accumulate modulo 2^32, so "4294967297" gives 1.
    uint32_t value = 0;
    bool negative = false;
    if (text) {
        while (isSpaceUnit(*text))
            ++text;
        if (*text == u'+' || *text == u'-')
            negative = (*text++ == u'-');
        while (isDigitUnit(*text))
            value = value * 10u + (uint32_t)(*text++ - u'0');
    }
    // Negation is done unsigned, so "-2147483648" gives INT32_MIN without signed overflow.
    out = (int32_t)(negative ? 0u - value : value);
    return true;
}

bool parseFloat(const char16_t* text, double& out) {
    if (!text) {
        out = 0.0;
        return false;
    }
    while (isSpaceUnit(*text))
        ++text;
    bool negative = false;
    if (*text == u'+' || *text == u'-')
        negative = (*text++ == u'-');

    double v = 0.0;
    int digits = 0;
    int exponent = 0;
    while (isDigitUnit(*text)) {
        v = v * 10.0 + (*text++ - u'0');
        ++digits;
    }
    if (*text == u'.') {
        ++text;
        int fraction = 0;
        while (isDigitUnit(*text)) {
            v = v * 10.0 + (*text++ - u'0');
            ++fraction;
        }
        digits += fraction;
        exponent = -fraction;
    }
    // With no digit before or after the point, as in "." or "-e5", the call fails with out set to
    // 0.
    if (digits == 0) {
        out = 0.0;
        return false;
    }
    if (negative)
        v = -v;

    if (*text == u'e' || *text == u'E') {
        ++text;
        bool expNegative = false;
        if (*text == u'+' || *text == u'-')
            expNegative = (*text++ == u'-');
        int e = 0;
        while (isDigitUnit(*text)) {
            if (e < 100000) // saturate: any such exponent is out of range anyway
                e = e * 10 + (*text - u'0');
            ++text;
        }
        exponent += expNegative ? -e : e;
    }
    // The check is on the power applied to the digit value, not on the written exponent.
    // "0.5e1025" has power 1024 and passes; "5e1025" fails here and leaves out as it was.
    if (exponent < -1021 || exponent > 1024)
        return false;

    // Square-and-multiply over the bits of the power. For 10^5 (binary 101), v is scaled by 10 and
    // then by 10^4, dividing instead when the power is negative.
    double p = 10.0;
    for (unsigned m = (unsigned)std::abs(exponent); m != 0; m >>= 1) {
        if (m & 1)
            v = exponent < 0 ? v / p : v * p;
        p *= p;
    }
    // Overflow gives an infinity, and a zero scaled by an infinite power NaN.
    if (!std::isfinite(v))
        return false;
    out = v;
    return true;
}

zString incrementNameSuffix(const zString& name, int minDigits) {
    size_t digitsStart = name.size();
    // Stops above index 1, so the first unit always stays in the stem: "42" gives stem "4" and
    // number 3.
    while (digitsStart > 1 && isDigitUnit(name[digitsStart - 1]))
        --digitsStart;

    int32_t number = 0;
    if (digitsStart < name.size()) {
        parseInt(name.c_str() + digitsStart, number);
        // Adds one in unsigned arithmetic, so a suffix of 2147483647 wraps to -2147483648.
        number = (int32_t)((uint32_t)number + 1u);
    }
    zString stem = name.substr(0, digitsStart);
    // "Box_9" with minDigits 3 gives "Box_010". "Box", which has no digits, gets number 0, giving
    // "Box_000".
    if (stem.empty() || stem.back() != u'_')
        stem += u'_';

    zString digits = toWide(std::to_string(number));
    while ((int)digits.size() < minDigits)
        digits.insert(digits.begin(), u'0');
    return stem + digits;
}
