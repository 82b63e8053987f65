/*
 * Shared builders for the UI tests: a canvas scaled and laid out for a given screen, rectangles
 * placed below it, and a comparison of rectangles within a tolerance. A test usually makes the
 * canvas first and hands its transform to MakeRect() as the parent.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace uitest {

using namespace engine;

/// A screen canvas scaled from a reference resolution, laid out for a screen size.
inline Canvas* MakeCanvas(int width = 1280, int height = 720, Vector2 reference = {1280, 720}, float match = 0.5f) {
    GameObject* go = GameObject::Create("Canvas");
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = reference;
    scaler->matchWidthOrHeight = match;
    // Layout comes last because the scaler's mode, reference and match must be set before the
    // canvas is sized.
    UiModule::LayoutCanvas(*canvas, width, height);
    return canvas;
}

/// A child rectangle; with equal anchors `size` is its size.
inline RectTransform* MakeRect(Transform* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                               Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    // On an axis where the anchors differ, size is added to the span between them: 0 across a
    // 200-unit parent gives a width of 200.
    rt->Set(anchorMin, anchorMax, position, size, pivot);
    return rt;
}

inline void ExpectRect(const Rect& r, float x, float y, float w, float h, float tol = 1e-3f) {
    EXPECT_NEAR(r.x, x, tol);
    EXPECT_NEAR(r.y, y, tol);
    EXPECT_NEAR(r.width, w, tol);
    EXPECT_NEAR(r.height, h, tol);
}

}  // namespace uitest
