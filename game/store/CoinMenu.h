#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Text.h"

// The always-visible coin counter; the score store writes the balance into its label.
class CoinMenu : public engine::Behaviour {
 public:
  static CoinMenu* Instance() { return instance_.Get(); }

  engine::Ref<engine::Text> coinText;

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(engine::Reflector<CoinMenu>& r);
  static void ResetStatics();

 private:
  static engine::Ref<CoinMenu> instance_;
};
