/*
 * Teaches the JSON mapper two engine math types by specializing JsonFields from outside, where the
 * save structs carry their own static Fields. Include it wherever such members are mapped, as
 * QuikeRaceData does, so the specializations are visible before use.
 */
#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/platform/JsonMapper.h"

// Colours as {r,g,b,a} and vectors as {x,y,z} in the campaign data.
template <>
struct engine::JsonFields<engine::Color> {
    static void Describe(engine::JsonMapper<engine::Color>& m) {
        m.field("r", &engine::Color::r).field("g", &engine::Color::g).field("b", &engine::Color::b).field("a", &engine::Color::a);
    }
};

template <>
struct engine::JsonFields<engine::Vector3> {
    static void Describe(engine::JsonMapper<engine::Vector3>& m) {
        m.field("x", &engine::Vector3::x).field("y", &engine::Vector3::y).field("z", &engine::Vector3::z);
    }
};
