/*
 * Publishes the coin counter's instance on Awake and withdraws it on destruction, unless another
 * has replaced it.
 */
#include "game/store/CoinMenu.h"

engine::Ref<CoinMenu> CoinMenu::instance_;

void CoinMenu::ResetStatics() { instance_ = nullptr; }

void CoinMenu::Reflect(engine::Reflector<CoinMenu>& r) { r.Field("coinText", &CoinMenu::coinText); }

void CoinMenu::Awake() { instance_ = this; }

void CoinMenu::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}
