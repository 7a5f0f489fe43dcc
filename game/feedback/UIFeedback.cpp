/*
 * Keeps a static reference to the live feedback object, set in Awake and cleared on destruction.
 */
#include "game/feedback/UIFeedback.h"

namespace Larkspur {

engine::Ref<UIFeedback> UIFeedback::instance_;

void UIFeedback::ResetStatics() { instance_ = nullptr; }

void UIFeedback::Reflect(engine::Reflector<UIFeedback>&) {}

void UIFeedback::Awake() { instance_ = this; }

void UIFeedback::OnDestroy() {
  // A newer instance may already have taken over.
  if (instance_.Get() == this) instance_ = nullptr;
}

}  // namespace Larkspur
