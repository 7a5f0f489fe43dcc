/*
 * Answers a component's transform, name and tag queries by forwarding to its game object, keeping
 * no copies here.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

// gameObject_ must be set before any of these four calls; it is dereferenced without a null check.
Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& value) const { return gameObject_->CompareTag(value); }

}  // namespace engine
