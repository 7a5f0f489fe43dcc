#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"

// One per cell: lights up when a held ring hovers over a place of its size that is taken.
class RedBlock : public engine::Behaviour {
 public:
  engine::Color redColor;
  engine::Color invisibleColor{0.0f, 0.0f, 0.0f, 0.0f};
  std::vector<engine::Ref<engine::GameObject>> ringsPlacedOnTheGrid;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The block's current material colour.
  engine::Color color() const;
  void SetColor(engine::Color value);

  static void Reflect(engine::Reflector<RedBlock>& r);

 private:
  void LightIfTaken(engine::Collider& other);
};
