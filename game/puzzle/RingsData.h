/*
 * Shared asset holding the materials rings are coloured with and the templates for pieces.
 */
#pragma once

#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Reflector.h"
#include "engine/data/TemplateRef.h"
#include "engine/render/Material.h"

// The ring colours and the piece shapes.
class RingsData : public engine::DataAsset {
 public:
  std::vector<engine::TemplateRef> ringTemplates;
  // Ring draws its random colour from red, blue and green only, and pays out for just those three.
  engine::AssetRef<engine::Material> red, blue, green, orange, yellow, purple;

  static void Reflect(engine::Reflector<RingsData>& r);
};
