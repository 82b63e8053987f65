#pragma once
#include <string>

#include "engine/platform/JsonMapper.h"

namespace velmora {

/// Root of the backend's JSON reply records. A key the reply lacks leaves its field at the default
/// (empty text, zero); keys the record does not list are ignored.
class BaseResponse {
public:
    /// The reply's `status` values.
    struct Status {
        static constexpr const char* ADDED = "added";
        static constexpr const char* CANCELED = "canceled";
        static constexpr const char* DELETED = "deleted";
        static constexpr const char* ERROR = "error";
        static constexpr const char* FETCHED = "fetched";
        static constexpr const char* UPDATED = "updated";
    };

    BaseResponse() = default;
    virtual ~BaseResponse() = default;
    BaseResponse(const BaseResponse&) = default;
    BaseResponse& operator=(const BaseResponse&) = default;

    /// The user id the reply is about.
    std::string id;
    /// One of Status; empty when the reply had none.
    std::string status;
    /// The server's own time value; the game does not interpret it.
    float time = 0.0f;

    static void Fields(engine::JsonMapper<BaseResponse>& m) { BaseFields(m); }

protected:
    /// The three shared keys, for the field lists of the subclasses.
    template <class T>
    static void BaseFields(engine::JsonMapper<T>& m) {
        m.template field<std::string>("id", &T::id);
        m.template field<std::string>("status", &T::status);
        m.template field<float>("time", &T::time);
    }
};

}  // namespace velmora
