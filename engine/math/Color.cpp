/*
 * Converts colours between RGB and HSV and between Color and HTML-style text. Parsing turns a name
 * or hex digits into one packed RGBA integer, which FromRGBA spreads into float channels;
 * formatting goes the other way, through ToByte and AppendHex. The conversions keep no state, and
 * the name table is constant.
 */
#include "engine/math/Color.h"

#include <cctype>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};

// Values are packed as RRGGBBAA. Names must be lower case, since SameName lowers only the text it
// is given. The values are separate from Color's constants: "green" here has 128 in its green
// channel, while Color::green has the full 1.0.
constexpr NamedColor kNames[] = {
    {"red", 0xFF0000FF},     {"cyan", 0x00FFFFFF},   {"blue", 0x0000FFFF},      {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF}, {"yellow", 0xFFFF00FF},  {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF}, {"magenta", 0xFF00FFFF}, {"white", 0xFFFFFFFF},    {"silver", 0xC0C0C0FF},
    {"grey", 0x808080FF},    {"gray", 0x808080FF},   {"black", 0x000000FF},     {"orange", 0xFFA500FF},
    {"brown", 0xA52A2AFF},   {"maroon", 0x800000FF}, {"green", 0x008000FF},     {"olive", 0x808000FF},
    {"navy", 0x000080FF},    {"teal", 0x008080FF},   {"aqua", 0x00FFFFFF},      {"clear", 0x00000000},
};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

Color FromRGBA(uint32_t v) {
    return {((v >> 24) & 255) / 255.0f, ((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f};
}

int ToByte(float f) {
    // Written as a negation so that NaN also gives 0.
    if (!(f > 0.0f)) return 0;
    return f >= 1.0f ? 255 : static_cast<int>(std::nearbyint(f * 255.0f));
}

// Expects 0..255, as ToByte returns; a larger value would index past the digits. 171 splits into
// 10 and 11 and appends "AB".
void AppendHex(std::string& s, int byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    s += kDigits[byte >> 4];
    s += kDigits[byte & 15];
}

}  // namespace

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
    float mx = Mathf::Max(Mathf::Max(c.r, c.g), c.b);
    float mn = Mathf::Min(Mathf::Min(c.r, c.g), c.b);
    float d = mx - mn;
    v = mx;
    s = mx > 0.0f ? d / mx : 0.0f;
    // Greys have no hue; returning here also avoids dividing by zero below.
    if (d <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    // The largest channel picks the third of the colour wheel, and the other two give the offset
    // within it. For (1, 0, 0.5) the sector is -0.5, so h is about -0.083 and wraps to 0.917.
    if (mx == c.r)
        sector = (c.g - c.b) / d;
    else if (mx == c.g)
        sector = 2.0f + (c.b - c.r) / d;
    else
        sector = 4.0f + (c.r - c.g) / d;
    h = sector / 6.0f;
    if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1.0f};
    float hh = (h - std::floor(h)) * 6.0f;
    // For a tiny negative h the subtraction above can round to 1, making hh 6; the remainder
    // brings that back to sector 0.
    int sector = static_cast<int>(hh) % 6;
    float f = hh - std::floor(hh);
    float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    // For h = 0.25 and s = v = 1, hh is 1.5, so sector 1 with f = 0.5 gives (0.5, 1, 0).
    switch (sector) {
        case 0: return {v, t, p, 1.0f};
        case 1: return {q, v, p, 1.0f};
        case 2: return {p, v, t, 1.0f};
        case 3: return {p, q, v, 1.0f};
        case 4: return {t, p, v, 1.0f};
        default: return {v, p, q, 1.0f};
    }
}

bool Color::TryParseHtmlString(std::string_view text, Color& out) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        for (const auto& n : kNames)
            if (SameName(text, n.name)) {
                out = FromRGBA(n.rgba);
                return true;
            }
        return false;
    }
    std::string_view hex = text.substr(1);
    size_t len = hex.size();
    if (len != 3 && len != 4 && len != 6 && len != 8) return false;
    int digits[8];
    for (size_t i = 0; i < len; ++i)
        if ((digits[i] = HexDigit(hex[i])) < 0) return false;
    // Alpha starts at 255, so the three- and six-digit forms come out opaque.
    uint32_t channel[4] = {0, 0, 0, 255};
    if (len <= 4) {
        for (size_t i = 0; i < len; ++i) channel[i] = static_cast<uint32_t>(digits[i] * 17);  // "F" means "FF"
    } else {
        for (size_t i = 0; i < len / 2; ++i) channel[i] = static_cast<uint32_t>(digits[2 * i] * 16 + digits[2 * i + 1]);
    }
    out = FromRGBA(channel[0] << 24 | channel[1] << 16 | channel[2] << 8 | channel[3]);
    return true;
}

std::string Color::ToHtmlStringRGB(const Color& c) {
    std::string s;
    s.reserve(6);
    AppendHex(s, ToByte(c.r));
    AppendHex(s, ToByte(c.g));
    AppendHex(s, ToByte(c.b));
    return s;
}

std::string Color::ToHtmlStringRGBA(const Color& c) {
    std::string s = ToHtmlStringRGB(c);
    AppendHex(s, ToByte(c.a));
    return s;
}

}  // namespace engine
