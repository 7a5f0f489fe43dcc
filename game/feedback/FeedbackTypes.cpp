/*
 * Binds the feedback components to their scene-data names and registers the reset of UIFeedback's
 * static instance; RectTransformLerper has no static state.
 */
#include "game/feedback/FeedbackTypes.h"

#include "engine/core/Statics.h"
#include "engine/data/Reflector.h"
#include "game/feedback/RectTransformLerper.h"
#include "game/feedback/UIFeedback.h"

void RegisterFeedbackTypes() {
  engine::Reflection::RegisterComponent<Larkspur::UIFeedback>("UIFeedback");
  engine::Reflection::RegisterComponent<Larkspur::UI::RectTransformLerper>("RectTransformLerper");
  engine::Statics::Register("UIFeedback", &Larkspur::UIFeedback::ResetStatics);
}
