/*
 * Folds the canvas groups that affect an object into one alpha, one interactable and one raycast
 * answer. ForGroups walks from the object itself up to its root and skips disabled groups.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/data/Reflector.h"

namespace engine {

void CanvasGroup::Reflect(Reflector<CanvasGroup>& r) {
  r.Field("alpha", &CanvasGroup::alpha_);
  r.Field("interactable", &CanvasGroup::interactable_);
  r.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
}

namespace {
template <class F>
void ForGroups(const GameObject& object, F&& f) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (g->enabled()) f(*g);
    }
  }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject& object) {
  // Without groups the result stays 1; two nested groups at 0.5 give 0.25.
  float a = 1.0f;
  ForGroups(object, [&](const CanvasGroup& g) { a *= g.alpha(); });
  return a;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
  bool on = true;
  // One group that says no is enough, and a group further up cannot turn it back on.
  ForGroups(object, [&](const CanvasGroup& g) { on = on && g.interactable(); });
  return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
  bool on = true;
  ForGroups(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts(); });
  return on;
}

}  // namespace engine
