/*
 * Keeps a count and shows it at once in an optional label and an optional fill image whenever
 * Increment or SetCount changes it.
 */
#include "engine/ui/ClickCounter.h"

#include <cmath>

#include "engine/data/Reflector.h"

namespace engine {

void ClickCounter::Reflect(Reflector<ClickCounter>& r) {
  r.Field("label", &ClickCounter::label_);
  r.Field("prefix", &ClickCounter::prefix_);
  r.Field("suffix", &ClickCounter::suffix_);
  r.Field("count", &ClickCounter::count_);
  r.Field("fill", &ClickCounter::fill_);
  r.Field("fillStep", &ClickCounter::fillStep_);
  r.Field("fillOffset", &ClickCounter::fillOffset_);
  r.Method("Increment", &ClickCounter::Increment);
  r.Method("ResetCount", &ClickCounter::ResetCount);
}

void ClickCounter::SetCount(int value) {
  if (value == count_) return;
  count_ = value;
  Show();
}

void ClickCounter::Increment() {
  ++count_;
  Show();
}

void ClickCounter::Show() {
  if (label_) label_->SetText(prefix_ + std::to_string(count_) + suffix_);
  if (fill_) {
    // With step 0.1 and offset 0, counts 3 and 13 give 0.3 and 1.3 turns, and both fill to 0.3.
    // Since floor rounds down, negative turns also land in range: -0.1 fills to 0.9.
    float turns = fillOffset_ + static_cast<float>(count_) * fillStep_;
    float part = turns - std::floor(turns);
    // A whole turn shows full rather than empty, except before any.
    fill_->SetFillAmount(part == 0.0f && turns > 0.0f ? 1.0f : part);
  }
}

}  // namespace engine
