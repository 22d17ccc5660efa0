#pragma once
// Reading and writing floats as std::from_chars and std::to_chars do (chars_format::general, the
// shortest round trip), for C++ libraries that have them for whole numbers only (the web build's).
// Reading: no leading space or '+', no hex, "inf", "infinity" and "nan" in any case, the longest valid
// prefix read, result_out_of_range past the type's range or for a value that reads as zero (the value
// is then left alone).

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <system_error>

namespace df::compat {

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline bool StartsNoCase(const char* p, const char* last, const char* word) {
    const std::size_t n = std::strlen(word);
    if (static_cast<std::size_t>(last - p) < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        char c = p[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

// The length of the longest prefix from_chars would read; 0 when none.
inline std::size_t NumberLength(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (StartsNoCase(p, last, "infinity")) return static_cast<std::size_t>(p + 8 - first);
    if (StartsNoCase(p, last, "inf")) return static_cast<std::size_t>(p + 3 - first);
    if (StartsNoCase(p, last, "nan")) {
        p += 3;
        // "nan(chars)": letters, digits and '_' in brackets belong to it.
        const char* q = p;
        if (q != last && *q == '(') {
            ++q;
            while (q != last && (IsDigit(*q) || *q == '_' || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z'))) ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        return static_cast<std::size_t>(p - first);
    }
    const char* digits = p;
    while (p != last && IsDigit(*p)) ++p;
    bool any = p != digits;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        while (p != last && IsDigit(*p)) ++p;
        any = any || p != fraction;
        if (!any) return 0;
    }
    if (!any) return 0;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        const char* exponent = q;
        while (q != last && IsDigit(*q)) ++q;
        if (q != exponent) p = q;
    }
    return static_cast<std::size_t>(p - first);
}

// strtof for float, strtod for double: one rounding, from the text.
template <class T>
T ParseText(const char* text, char** end) {
    if constexpr (sizeof(T) == sizeof(float))
        return std::strtof(text, end);
    else
        return std::strtod(text, end);
}

template <class T>
std::from_chars_result FromCharsFloat(const char* first, const char* last, T& value) {
    const std::size_t n = NumberLength(first, last);
    if (n == 0) return {first, std::errc::invalid_argument};
    const std::string text(first, n);
    errno = 0;
    char* end = nullptr;
    const T parsed = ParseText<T>(text.c_str(), &end);
    // Out of range: past the largest value, or so small it reads as zero; a subnormal value is read.
    if (errno == ERANGE && (parsed == T(0) || std::isinf(parsed))) return {first + n, std::errc::result_out_of_range};
    value = parsed;
    return {first + n, std::errc()};
}

// The shortest text that reads back as the same value, as to_chars without a format writes it: the
// fewest significant digits, in plain notation unless the exponent form is shorter.
template <class T>
std::to_chars_result ToCharsFloat(char* first, char* last, T value) {
    char buffer[400];
    int n = 0;
    if (!std::isfinite(value)) {
        n = std::snprintf(buffer, sizeof buffer, "%s%s", std::signbit(value) ? "-" : "", std::isnan(value) ? "nan" : "inf");
    } else {
        const int most = sizeof(T) == sizeof(float) ? 9 : 17;
        int digits = 1;
        for (; digits < most; ++digits) {
            std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
            if (ParseText<T>(buffer, nullptr) == value) break;
        }
        char scientific[64];
        const int sn = std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
        const char* e = std::strchr(scientific, 'e');
        const int exponent = e ? std::atoi(e + 1) : 0;
        const int decimals = std::max(0, digits - 1 - exponent);
        n = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
        if (n < 0 || n > sn) n = std::snprintf(buffer, sizeof buffer, "%s", scientific);
    }
    const std::string text(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

}  // namespace df::compat
