#pragma once

namespace velmora {

/// A level's weather; the values are authored in scenes.
enum class EnumWather : int { Sunny = 100, Rain = 80, Snow = 60 };

}  // namespace velmora
