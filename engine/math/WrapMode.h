#pragma once

namespace engine {

/// What a curve does outside its keys. Once and ClampForever hold the end value, like Clamp.
enum class WrapMode { Clamp, Once = Clamp, ClampForever = Clamp, Loop, PingPong };

}  // namespace engine
