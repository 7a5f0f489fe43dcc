/*
 * Registers the coin menu by name, along with the reset for its static instance.
 */
#include "game/store/StoreTypes.h"

#include "engine/core/Statics.h"
#include "engine/data/Reflector.h"
#include "game/store/CoinMenu.h"

void RegisterStoreTypes() {
  engine::Reflection::RegisterComponent<CoinMenu>("CoinMenu");
  engine::Statics::Register("CoinMenu", &CoinMenu::ResetStatics);
}
