/*
 * Binds the ring templates and the six colour materials to the names used for them in asset data.
 */
#include "game/puzzle/RingsData.h"

void RingsData::Reflect(engine::Reflector<RingsData>& r) {
  r.Field("ringTemplates", &RingsData::ringTemplates);
  r.Field("red", &RingsData::red);
  r.Field("blue", &RingsData::blue);
  r.Field("green", &RingsData::green);
  r.Field("orange", &RingsData::orange);
  r.Field("yellow", &RingsData::yellow);
  r.Field("purple", &RingsData::purple);
}
