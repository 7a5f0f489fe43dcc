#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

// A root overlay canvas.
inline Canvas* MakeCanvas(const std::string& name = "Canvas") {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<RectTransform>();
  return go->AddComponent<Canvas>();
}

// A child element with a rect of the given size at an anchored position.
inline RectTransform* MakeElement(Component& parent, const std::string& name, Vector2 size,
                                  Vector2 anchored = Vector2(0.0f, 0.0f)) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent.transform(), false);
  RectTransform* rt = go->AddComponent<RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(anchored);
  return rt;
}

}  // namespace engine::testing
