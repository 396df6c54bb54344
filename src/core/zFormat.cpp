// printf-style formatting for 16-bit and 8-bit text.
// The 16-bit engine parses the format itself so that "%s" takes 16-bit text;
// numeric conversions are rendered by the C library one at a time.

#include "core/zString.h"

#include <cstdio>
#include <cstring>

namespace {

// Writes units into a caller's buffer of a given capacity and counts them all.
class UnitSink {
public:
    // Capacity is counted in units; a null buffer only counts, which is how the output is
    // measured.
    UnitSink(char16_t* buffer, size_t capacity) : m_buffer(buffer), m_capacity(capacity) {}
    void put(char16_t u) {
        // Units past the capacity are dropped but still counted, so count() gives the full length
        // the output would need.
        if (m_buffer && m_count < m_capacity)
            m_buffer[m_count] = u;
        ++m_count;
    }
    void repeat(char16_t u, int n) {
        for (int i = 0; i < n; ++i)
            put(u);
    }
    size_t count() const { return m_count; }

private:
    char16_t* m_buffer;
    size_t m_capacity;
    size_t m_count = 0;
};

// Holds one parsed conversion in narrow characters so that it can be rebuilt as a C library
// format; width and precision are -1 when not given.
struct ConversionSpec {
    char flags[8] = {};
    int flagCount = 0;
    int width = -1;
    int precision = -1;
    char length[3] = {};
    char conversion = 0;
    bool leftAlign() const { return std::strchr(flags, '-') != nullptr; }
};

bool isFlag(char16_t u) { return u == '-' || u == '+' || u == ' ' || u == '#' || u == '0'; }

// Reads a bounded decimal number; absurd widths are clamped.
int readNumber(const char16_t*& p) {
    int n = 0;
    // Digits stop adding once the value reaches 100000 but are still consumed; for example,
    // 1234567 gives 123456.
    while (*p >= u'0' && *p <= u'9') {
        if (n < 100000)
            n = n * 10 + (*p - u'0');
        ++p;
    }
    return n;
}

// Renders one numeric conversion through the C library and copies it widened.
template <typename T>
void putNumeric(UnitSink& sink, const ConversionSpec& spec, T value) {
    // Long enough for the longest spec: the percent sign, 7 flags, a 6-digit width, a dot and a
    // 6-digit precision, 2 length letters, the conversion and the terminator make 25.
    char format[40];
    int n = std::snprintf(format, sizeof(format), "%%%s", spec.flags);
    if (spec.width >= 0)
        n += std::snprintf(format + n, sizeof(format) - n, "%d", spec.width);
    if (spec.precision >= 0)
        n += std::snprintf(format + n, sizeof(format) - n, ".%d", spec.precision);
    std::snprintf(format + n, sizeof(format) - n, "%s%c", spec.length, spec.conversion);

    // Measured first, then written into a buffer of that size plus the terminator; a failure or an
    // empty result writes nothing.
    int needed = std::snprintf(nullptr, 0, format, value);
    if (needed <= 0)
        return;
    std::string text((size_t)needed + 1, '\0');
    std::snprintf(&text[0], text.size(), format, value);
    for (int i = 0; i < needed; ++i)
        sink.put(widenByte(text[i]));
}

// Pads %c and %s, whose 16-bit text the C library cannot take, with spaces only: width 5 and "ab"
// give "   ab", or "ab   " with the '-' flag. The '0' flag is ignored here.
void putPadded(UnitSink& sink, const ConversionSpec& spec, const char16_t* text, size_t length) {
    int pad = spec.width > (int)length ? spec.width - (int)length : 0;
    if (!spec.leftAlign())
        sink.repeat(u' ', pad);
    for (size_t i = 0; i < length; ++i)
        sink.put(text[i]);
    if (spec.leftAlign())
        sink.repeat(u' ', pad);
}

// Reads the argument at the width its length letters name: ll or j as long long, l, z or t as
// long, and anything else as int, since h and hh arguments arrive promoted to int and the rebuilt
// format narrows them again.
void putInteger(UnitSink& sink, const ConversionSpec& spec, va_list& args) {
    const char* l = spec.length;
    bool isSigned = spec.conversion == 'd' || spec.conversion == 'i';
    if (!std::strcmp(l, "ll") || !std::strcmp(l, "j")) {
        if (isSigned) putNumeric(sink, spec, va_arg(args, long long));
        else putNumeric(sink, spec, va_arg(args, unsigned long long));
    } else if (!std::strcmp(l, "l") || !std::strcmp(l, "z") || !std::strcmp(l, "t")) {
        if (isSigned) putNumeric(sink, spec, va_arg(args, long));
        else putNumeric(sink, spec, va_arg(args, unsigned long));
    } else {
        if (isSigned) putNumeric(sink, spec, va_arg(args, int));
        else putNumeric(sink, spec, va_arg(args, unsigned int));
    }
}

// Returns the length of the whole output, even past the capacity, and writes no terminator. It
// walks a copy of args, so a caller may pass the same list twice.
size_t formatUnits(char16_t* buffer, size_t capacity, const char16_t* format, va_list args) {
    UnitSink sink(buffer, capacity);
    if (!format)
        return 0;
    va_list ap;
    va_copy(ap, args);
    const char16_t* p = format;
    while (*p) {
        if (*p != u'%') {
            sink.put(*p++);
            continue;
        }
        const char16_t* start = p++;
        if (*p == u'%') {
            sink.put(u'%');
            ++p;
            continue;
        }
        ConversionSpec spec;
        while (isFlag(*p)) {
            // At most seven flags are kept; the rest are skipped, so flags stays terminated.
            if (spec.flagCount < (int)sizeof(spec.flags) - 1)
                spec.flags[spec.flagCount++] = (char)*p;
            ++p;
        }
        if (*p == u'*') {
            ++p;
            int w = va_arg(ap, int);
            // A negative width from the arguments means left alignment with its magnitude; values
            // below -100000 are clamped before negating, which also keeps the most negative int
            // from being negated.
            if (w < 0) {
                if (spec.flagCount < (int)sizeof(spec.flags) - 1)
                    spec.flags[spec.flagCount++] = '-';
                w = (w < -100000) ? 100000 : -w;
            }
            spec.width = w > 100000 ? 100000 : w;
        } else if (*p >= u'0' && *p <= u'9') {
            spec.width = readNumber(p);
        }
        if (*p == u'.') {
            ++p;
            if (*p == u'*') {
                ++p;
                int prec = va_arg(ap, int);
                // A negative precision counts as none.
                spec.precision = prec < 0 ? -1 : (prec > 100000 ? 100000 : prec);
            } else {
                spec.precision = readNumber(p);
            }
        }
        int ln = 0;
        // At most two letters are taken, enough for hh and ll.
        while ((*p == u'h' || *p == u'l' || *p == u'L' || *p == u'z' || *p == u'j' || *p == u't') && ln < 2)
            spec.length[ln++] = (char)*p++;
        // A unit outside ASCII becomes 0, so it falls to the default case and is copied as it
        // stands.
        spec.conversion = (char)(*p <= 0x7F ? *p : 0);

        switch (spec.conversion) {
        case 'd': case 'i': case 'u': case 'o': case 'x': case 'X':
            putInteger(sink, spec, ap);
            break;
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
            if (!std::strcmp(spec.length, "L"))
                putNumeric(sink, spec, va_arg(ap, long double));
            else
                putNumeric(sink, spec, va_arg(ap, double));
            break;
        case 'p': {
            ConversionSpec plain = spec;
            // The length letters are dropped so that the C library sees a plain %p.
            plain.length[0] = 0;
            putNumeric(sink, plain, va_arg(ap, void*));
            break;
        }
        case 'c': {
            // The unit arrives promoted to int and is cut to 16 bits.
            char16_t unit = (char16_t)va_arg(ap, int);
            putPadded(sink, spec, &unit, 1);
            break;
        }
        case 's': {
            const char16_t* text = va_arg(ap, const char16_t*);
            if (!text)
                text = u"(null)";
            size_t length = 0;
            // Reads no further than the precision, so the text need not be terminated within it.
            while ((spec.precision < 0 || (int)length < spec.precision) && text[length])
                ++length;
            putPadded(sink, spec, text, length);
            break;
        }
        case 'n': {
            int* target = va_arg(ap, int*);
            // Stores the units produced so far, including any beyond the capacity; a null pointer
            // is skipped.
            if (target)
                *target = (int)sink.count();
            break;
        }
        default:
            // Unknown or truncated conversion: copied as it stands.
            for (const char16_t* q = start; q < p; ++q)
                sink.put(*q);
            if (*p)
                sink.put(*p);
            break;
        }
        // Steps past the conversion unit unless the format ended there, so a trailing "%5" stops
        // at the terminator.
        if (*p)
            ++p;
    }
    va_end(ap);
    return sink.count();
}

} // namespace

int formatToBufferV(char16_t* buffer, size_t size, const char16_t* format, va_list args) {
    // With no room at all, not even a terminator is written.
    if (size == 0)
        return 0;
    size_t n = formatUnits(buffer, size, format, args);
    // Terminates at the end of the output or in the last place: size 4 and the output "hello"
    // leave "hel" and return 5.
    buffer[(n < size - 1) ? n : size - 1] = 0;
    return (int)n;
}

int formatToBuffer(char16_t* buffer, size_t size, const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    int n = formatToBufferV(buffer, size, format, args);
    va_end(args);
    return n;
}

zString formatStringV(const char16_t* format, va_list args) {
    // Measures with a null buffer, then formats again into n + 1 units; the second pass can reuse
    // args because formatUnits walks a copy.
    size_t n = formatUnits(nullptr, 0, format, args);
    if (n == 0)
        return zString();
    zString out(n + 1, u'\0');
    formatUnits(&out[0], n + 1, format, args);
    out.resize(n);
    return out;
}

zString formatString(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    zString out = formatStringV(format, args);
    va_end(args);
    return out;
}

int formatToBufferNarrowV(char* buffer, size_t size, const char* format, va_list args) {
    if (size == 0)
        return 0;
    // Returns what vsnprintf returns: the full narrow length, or a negative value on error.
    int n = std::vsnprintf(buffer, size, format, args);
    // The terminator is set again in the last place in every case.
    buffer[size - 1] = 0;
    return n;
}

int formatToBufferNarrow(char* buffer, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = formatToBufferNarrowV(buffer, size, format, args);
    va_end(args);
    return n;
}

std::string formatStringNarrowV(const char* format, va_list args) {
    va_list measure;
    // vsnprintf uses up a va_list, so measuring and filling each take their own copy.
    va_copy(measure, args);
    int n = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // Empty output and errors both give an empty string.
    if (n <= 0)
        return std::string();
    std::string out((size_t)n + 1, '\0');
    va_list fill;
    va_copy(fill, args);
    std::vsnprintf(&out[0], out.size(), format, fill);
    va_end(fill);
    out.resize((size_t)n);
    return out;
}

std::string formatStringNarrow(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = formatStringNarrowV(format, args);
    va_end(args);
    return out;
}
