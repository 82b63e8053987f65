#pragma once
#include <string>
#include <string_view>

namespace velmora {

/// Qualified and simple type names for messages and object names, from the compiler's own spelling of the
/// type (stable, readable, unlike typeid().name()).
template <class T>
struct TypeName {
    static std::string_view full() {
        std::string_view pretty = __PRETTY_FUNCTION__;
        const std::string_view marker = "T = ";
        auto start = pretty.find(marker);
        if (start == std::string_view::npos) return pretty;
        start += marker.size();
        auto end = pretty.find_first_of(";]", start);
        std::string_view name = pretty.substr(start, end - start);
        if (name.starts_with("class ")) name.remove_prefix(6);
        if (name.starts_with("struct ")) name.remove_prefix(7);
        return name;
    }
    static std::string_view simple() {
        std::string_view name = full();
        auto templ = name.find('<');
        auto colons = name.substr(0, templ).rfind("::");
        return colons == std::string_view::npos ? name : name.substr(colons + 2);
    }
};

}  // namespace velmora
