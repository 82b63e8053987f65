#include "engine/content/FieldTraits.h"

#include <cstdlib>

namespace engine::content_detail {

std::string jsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

// The caller's buffer must hold maxCount floats. Slots past the end of a shorter list are left
// untouched, so defaults can be filled in beforehand, and a false result may leave the first slots
// overwritten.
bool readFloats(const Json& j, float* out, size_t minCount, size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

bool readColor(const Json& j, Color& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        unsigned v[4] = {0, 0, 0, 255};
        // A 7-character string gives three rounds and a 9-character one four, so without an alpha
        // pair v[3] stays 255. "#FF8000" is read as 255, 128, 0, 255.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            char buf[3] = {s[1 + i * 2], s[2 + i * 2], 0};
            char* end = nullptr;
            v[i] = static_cast<unsigned>(std::strtoul(buf, &end, 16));
            if (end != buf + 2) return false;
        }
        out = Color(v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f);
        return true;
    }
    // Alpha starts at 1, and a list of three numbers leaves it so.
    float f[4] = {0, 0, 0, 1};
    if (!readFloats(j, f, 3, 4)) return false;
    out = Color(f[0], f[1], f[2], f[3]);
    return true;
}

std::shared_ptr<Asset> loadFieldAsset(const Json& j, const std::string& defaultType, FieldReader& r) {
    if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string()) {
        r.Fail("expected {\"asset\": \"Resource/Path\", \"type\": \"Type\"} or null");
        return nullptr;
    }
    for (auto& [key, v] : j.items()) {
        // A "type" that is not a string is rejected here as an unexpected key, so the conversion
        // to a string below cannot throw.
        if (key == "asset" || (key == "type" && v.is_string())) continue;
        r.Fail("unexpected key '" + key + "' in an asset reference");
        return nullptr;
    }
    const std::string path = j["asset"].get<std::string>();
    std::string type = j.contains("type") ? j["type"].get<std::string>() : defaultType;
    if (type.empty()) {
        r.Fail("asset '" + path + "' needs a \"type\"");
        return nullptr;
    }
    // An empty defaultType means the field does not fix the type, so the reference had to name one
    // itself.
    if (!defaultType.empty() && type != defaultType) {
        r.Fail("asset '" + path + "' is asked for as a " + type + ", but the field holds a " + defaultType);
        return nullptr;
    }
    if (auto problem = ContentPath::Problem(path); !problem.empty()) {
        r.Fail("asset path '" + path + "' refused: " + problem);
        return nullptr;
    }
    // Checked before loading, because Load would also return null for an unknown type and the
    // mistake would then be reported as a missing asset.
    if (!Resources::HasLoader(type)) {
        r.Fail("unknown asset type '" + type + "'");
        return nullptr;
    }
    auto asset = Resources::Load(path, type);
    if (asset) return asset;
    // One missing or damaged file costs only the fields that name it.
    auto standIn = Resources::StandIn(type);
    r.FailContained("no " + type + " asset '" + path + "' (or it does not load)" +
                    (standIn ? "; a stand-in is used" : "; the field stays empty"));
    return standIn;
}

}  // namespace engine::content_detail
