/*
 * Checks how materials are loaded from content files, shared between renderers and copied when one
 * renderer changes its look. The fixture writes three small material files to a temporary folder
 * and makes that folder the world's content directory, so paths such as materials/Red.json resolve
 * to them. The tests then hand the loaded assets to mesh and skinned renderers: assigning a shared
 * material keeps the same pointer, while asking for a renderer's own material, or setting colour
 * or alpha through the renderer, must leave the asset as it was. The sprite renderer is checked
 * separately, since its colour is set without a material.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "engine/data/DataSystem.h"
#include "engine/data/InstallData.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color;
using engine::Material;

// A world whose content folder holds a few material files.
class MaterialTest : public ::testing::Test {
protected:
    static engine::World::Options Options() {
        auto o = engine::testing::World::DefaultOptions();
        o.contentDir = Dir().string();
        return o;
    }
    static std::filesystem::path Dir() {
        // The static local writes the files once per process, on the first call; later fixtures
        // reuse the folder. The process id in the name keeps test processes that run side by side
        // apart. Each stream is a temporary, so its file is flushed and closed at the end of its
        // statement.
        static std::filesystem::path dir = [] {
            auto d = std::filesystem::temp_directory_path() / ("render_materials_" + std::to_string(::getpid()));
            std::filesystem::create_directories(d / "materials");
            std::ofstream(d / "materials/Red.json")
                << R"({"type": "Material", "fields": {"color": [1, 0, 0, 1], "shader": "Unlit"}})";
            std::ofstream(d / "materials/Glass.json")
                << R"({"type": "Material", "fields": {"name": "Glass", "color": [0.2, 0.4, 1, 0.5], "texture": "Circle",
                       "textureScale": [2, 2], "textureOffset": [0.5, 0]}})";
            // The field the loader knows is color; the spelling colour is there to be rejected,
            // and BadMaterialFilesAreErrors looks for that word in the log.
            std::ofstream(d / "materials/Bad.json") << R"({"type": "Material", "fields": {"colour": [1, 0, 0, 1]}})";
            return d;
        }();
        return dir;
    }
    void SetUp() override {
        // Installed only when the world has no data system yet, so that it is not installed twice.
        if (!world.GetSystem<engine::DataSystem>()) engine::InstallData(world);
    }
    // Options() calls Dir() here, so the files exist before the world is constructed with that
    // folder.
    engine::testing::World world{Options()};
};

TEST_F(MaterialTest, LoadsMaterialAssetsFromContent) {
    const Material* red = engine::Assets::Load<Material>("materials/Red.json");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(red->shader(), engine::ShaderKind::Unlit);
    // Red.json has no name field, so the name has to come from the file name without its
    // extension.
    EXPECT_EQ(red->name(), "Red");
    EXPECT_FALSE(red->isTransparent());
    EXPECT_EQ(engine::Assets::Load<Material>("materials/Red.json"), red) << "loaded once and shared";

    const Material* glass = engine::Assets::Load<Material>("materials/Glass.json");
    ASSERT_NE(glass, nullptr);
    // Glass.json names no shader, which makes this a check that Lit is the default. Its alpha of
    // 0.5 is what makes it transparent below.
    EXPECT_EQ(glass->shader(), engine::ShaderKind::Lit);
    EXPECT_TRUE(glass->isTransparent());
    ASSERT_NE(glass->mainTexture(), nullptr);
    EXPECT_EQ(glass->mainTexture()->width(), 128);
    EXPECT_EQ(glass->mainTextureScale(), engine::Vector2(2, 2));
    EXPECT_EQ(glass->mainTextureOffset(), engine::Vector2(0.5f, 0));
}

// Both kinds of failure give a null pointer and an error that names the culprit: the unknown field
// in one case, the absent file in the other.
TEST_F(MaterialTest, BadMaterialFilesAreErrors) {
    EXPECT_EQ(engine::Assets::Load<Material>("materials/Bad.json"), nullptr);
    EXPECT_TRUE(world.Logged(engine::LogLevel::Error, "colour"));
    EXPECT_EQ(engine::Assets::Load<Material>("materials/Missing.json"), nullptr);
    EXPECT_TRUE(world.Logged(engine::LogLevel::Error, "Missing.json"));
}

TEST_F(MaterialTest, MaterialGivesTheRendererItsOwnCopy) {
    const Material* red = engine::Assets::Load<Material>("materials/Red.json");
    ASSERT_NE(red, nullptr);
    auto* a = engine::GameObject::Create("a")->AddComponent<engine::MeshRenderer>();
    auto* b = engine::GameObject::Create("b")->AddComponent<engine::MeshRenderer>();
    a->SetSharedMaterial(red);
    b->SetSharedMaterial(red);
    EXPECT_EQ(a->sharedMaterial(), red);

    // The first call to material() replaces a's shared material with a private copy. b is never
    // asked for its own, so it goes on using the asset and shows whether a change to the copy
    // leaks into it.
    Material* own = a->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, red);
    EXPECT_EQ(a->material(), own) << "the copy is made once";
    EXPECT_EQ(own->name(), "Red (Instance)");
    own->SetColor(Color::green());
    EXPECT_EQ(red->color(), Color(1, 0, 0, 1)) << "the shared asset is untouched";
    EXPECT_EQ(b->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(a->color(), Color::green());
    EXPECT_EQ(a->sharedMaterial(), own) << "the copy is now what the renderer draws";

    a->SetSharedMaterial(red);
    EXPECT_EQ(a->sharedMaterial(), red) << "assigning drops the copy";
    EXPECT_EQ(a->color(), Color(1, 0, 0, 1));
}

TEST_F(MaterialTest, ColourAndAlphaTargetsChangeOnlyTheOwnCopy) {
    const Material* red = engine::Assets::Load<Material>("materials/Red.json");
    auto* a = engine::GameObject::Create("a")->AddComponent<engine::MeshRenderer>();
    a->SetSharedMaterial(red);
    // Bound as interface references, so the calls below go through AlphaTarget and ColorTarget as
    // they would from code that does not know the renderer's type.
    engine::AlphaTarget& alpha = *a;
    engine::ColorTarget& color = *a;
    alpha.SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(alpha.alpha(), 0.25f);
    EXPECT_FLOAT_EQ(red->color().a, 1.0f);
    // By now sharedMaterial() returns the private copy that SetAlpha made, whose alpha of 0.25 is
    // below 1; the asset itself stays opaque.
    EXPECT_TRUE(a->sharedMaterial()->isTransparent()) << "a faded material blends";
    color.SetColor(Color::blue());
    EXPECT_EQ(a->material()->color(), Color::blue());
    EXPECT_EQ(red->color(), Color(1, 0, 0, 1));

    auto* empty = engine::GameObject::Create("empty")->AddComponent<engine::MeshRenderer>();
    EXPECT_EQ(empty->material(), nullptr);
    empty->SetColor(Color::red());  // nothing to colour: no crash, no material
    EXPECT_EQ(empty->sharedMaterial(), nullptr);
}

TEST_F(MaterialTest, MaterialListsKeepOnePerSlot) {
    const Material* red = engine::Assets::Load<Material>("materials/Red.json");
    const Material* glass = engine::Assets::Load<Material>("materials/Glass.json");
    auto* skinned = engine::GameObject::Create("body")->AddComponent<engine::SkinnedMeshRenderer>();
    skinned->SetSharedMaterials({red, glass});
    ASSERT_EQ(skinned->materialCount(), 2);
    EXPECT_EQ(skinned->sharedMaterials()[1], glass);
    // materials() has to copy every slot, not just the first, so both entries must differ from the
    // assets while keeping their values.
    std::vector<Material*> own = skinned->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], red);
    EXPECT_NE(own[1], glass);
    EXPECT_EQ(own[1]->color(), glass->color());
    Material local("Local", Color::yellow());
    // A shorter list replaces the old one completely, so the count falls from 2 to 1. The renderer
    // must hand back the address of local itself, which shows that assigning a shared material
    // makes no copy.
    skinned->SetSharedMaterials({&local});
    EXPECT_EQ(skinned->materialCount(), 1);
    EXPECT_EQ(skinned->sharedMaterial(), &local);
}

TEST_F(MaterialTest, ClonesKeepAssetMaterialsSetByCode) {
    const Material* red = engine::Assets::Load<Material>("materials/Red.json");
    engine::GameObject* original = engine::GameObject::Create("ring");
    original->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(red);
    engine::GameObject* copy = engine::Object::Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    // The clone must point to the same asset, not to a copy of it and not to null, although the
    // material was assigned at run time.
    EXPECT_EQ(copy->GetComponent<engine::MeshRenderer>()->sharedMaterial(), red);
}

TEST_F(MaterialTest, SpriteRendererColourIsItsOwn) {
    auto* sprite = engine::GameObject::Create("s")->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::Sprite::Builtin("Star"));
    sprite->SetColor(Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(sprite->color(), Color(0.2f, 0.4f, 0.6f, 1));
    sprite->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(sprite->color().a, 0.5f);
    std::vector<engine::DrawItem> items;
    // Collecting the draw items directly lets the test see what would be drawn without a window.
    // The item must carry the colour after both setters: 0.2, 0.4 and 0.6 from SetColor, and the
    // alpha of 0.5 from SetAlpha, which also marks it transparent.
    sprite->CollectDraws(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].transparent);
    EXPECT_EQ(items[0].color, Color(0.2f, 0.4f, 0.6f, 0.5f));
}

}  // namespace
