// Parameter values as text, as hosts display them: the integer part, a point and the fraction,
// seven digits in all (six after a minus sign), each digit truncated. The
// digits come from exact integer arithmetic on the float's bits, so the text
// is the same on every C library and in every locale.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "parameter_text.h"

#include <charconv>
#include <system_error>

namespace {

constexpr int kDigits = 7;  // one fewer after a minus sign

int decimalDigits(uint64_t n) {
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

uint64_t powerOfTen(int n) {
    uint64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Writes n as exactly `width` digits, with leading zeros; answers the end.
char* writeDigits(char* out, uint64_t n, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    return out + width;
}

// Magnitudes of 10^7 and more (10^6 negative), which only unlimited
// parameter values reach: d.dde+XX, or d.de+XX after a minus sign, 8 characters.
void formatLarge(double magnitude, bool negative, char* out) {
    int exponent = 0;
    while (magnitude >= 10.0) {
        magnitude /= 10.0;
        ++exponent;
    }
    const int fractionDigits = negative ? 1 : 2;
    const uint64_t scaled = static_cast<uint64_t>(magnitude * static_cast<double>(powerOfTen(fractionDigits)));
    if (negative) *out++ = '-';
    out = writeDigits(out, scaled / powerOfTen(fractionDigits), 1);
    *out++ = '.';
    out = writeDigits(out, scaled % powerOfTen(fractionDigits), fractionDigits);
    *out++ = 'e';
    *out++ = '+';
    out = writeDigits(out, static_cast<uint64_t>(exponent), 2);
    *out = '\0';
}

// value = mantissa * 2^exponent, exactly.
void decompose(float value, uint64_t& mantissa, int& exponent) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    mantissa = bits & 0x7FFFFFu;
    if (biased == 0) {
        exponent = -149;
    } else {
        mantissa |= 0x800000u;
        exponent = biased - 150;
    }
}

// floor(mantissa * 10^scale * 2^exponent) for mantissa < 2^24, scale <= 7.
uint64_t scaledFloor(uint64_t mantissa, int exponent, int scale) {
    const uint64_t n = mantissa * powerOfTen(scale);
    if (exponent >= 0) return n << exponent;
    return -exponent >= 64 ? 0 : n >> -exponent;
}

void formatValue(float value, char* out) {
    if (std::isnan(value)) {
        std::strcpy(out, "nan");
        return;
    }
    if (std::isinf(value)) {
        std::strcpy(out, value > 0 ? "inf" : "-inf");
        return;
    }
    const bool negative = value < 0.0f;
    const int digits = negative ? kDigits - 1 : kDigits;
    const double magnitude = std::fabs(static_cast<double>(value));
    if (magnitude >= static_cast<double>(powerOfTen(digits))) {
        formatLarge(magnitude, negative, out);
        return;
    }
    uint64_t mantissa;
    int exponent;
    decompose(value, mantissa, exponent);
    const uint64_t integerPart = scaledFloor(mantissa, exponent, 0);
    const int integerDigits = decimalDigits(integerPart);
    const int fractionDigits = digits - integerDigits;
    const uint64_t fraction =
        scaledFloor(mantissa, exponent, fractionDigits) - integerPart * powerOfTen(fractionDigits);
    if (negative) *out++ = '-';
    out = writeDigits(out, integerPart, integerDigits);
    *out++ = '.';
    out = writeDigits(out, fraction, fractionDigits);
    *out = '\0';
}

}  // namespace

namespace quellane {

ParameterText parameterDisplay(float value) {
    ParameterText text;
    formatValue(value, text.chars);
    return text;
}

bool parseParameterValue(const char* text, float& value) {
    if (!text) return false;
    // After its sign the number starts with a digit or a point: from_chars
    // reads "nan", "inf" and their kin too, after a '-' as well, which the
    // display shows but which are no setting. It takes no '+'.
    const char* digits = *text == '+' || *text == '-' ? text + 1 : text;
    if (!((*digits >= '0' && *digits <= '9') || *digits == '.')) return false;
    const char* first = *text == '+' ? digits : text;
    const char* last = first + std::strlen(first);
    while (last > first && last[-1] == ' ') --last;
    float parsed = 0.0f;
    const auto [end, error] = std::from_chars(first, last, parsed, std::chars_format::general);
    if (error != std::errc() || end != last || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

}  // namespace quellane
