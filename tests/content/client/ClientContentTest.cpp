/*
 * Checks the starter game from the player's side of the screen: that assets load, that screen
 * texts have French entries, that pieces snap together under the mouse, and that trees and the
 * minimap look as play needs them. The fixture adds the UI types to what StarterGameTest provides
 * and clears the world before the UI. Tests on a running map call Play first, while the others
 * read assets or spawn a single object. BuildAt carries the building test: it feeds a real mouse
 * position, lets the held item follow it for some frames, then confirms and compares the number of
 * buildings.
 */
#include <regex>
#include <set>

#include "control/BasePlayerCharacterController.h"
#include "core/localization/Language.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshView.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/input/Input.h"
#include "engine/physics/Colliders.h"
#include "gamedata/items/BuildingItem.h"
#include "mmo/client/ui/UIMmoScreens.h"
#include "platform/ImageFiles.h"
#include "support/StarterGameTest.h"
#include "ui/UITypes.h"
#include "world/areas/HarvestableSpawnArea.h"
#include "world/buildings/BuildingEntity.h"
#include "world/loot/HarvestableEntity.h"

namespace Orvane::Testing {
namespace {

/// The starter game with its screens and controllers.
class ClientContent : public StarterGameTest {
public:
    ClientContent() {
        RegisterUITypes();
        MMO::RegisterMmoScreenTypes();
    }

    ~ClientContent() override {
        World::Reset();
        ResetUI();
    }

    /// Holds a building piece under the pointer, and builds it if it turns green.
    static BuildingEntity* BuildAt(std::string_view piece, Vector3 point) {
        auto& item = *Assets::Load<BuildingItem>(fmt::format("items/buildings/{}", piece));
        BasePlayerCharacterController& controller = *BasePlayerCharacterController::Singleton();
        Give(item);
        // The point is projected once, with the camera as it stands now, so the camera has to be
        // settled before this call.
        Engine::Input::Feed(Engine::MouseMoveEvent{Engine::Camera::Main()->WorldToScreenPoint(point)});
        AimPosition aim;
        for (int frame = 0; frame < 10; ++frame) {
            aim = item.UpdateAimControls({}, 1);
            Step();
        }
        // The held piece is itself a BuildingEntity at this moment, hence the minus one. With 3
        // buildings standing the count is 4 and builtBefore is 3, so a success gives 4 > 3 and a
        // refusal 3 > 3, which returns null. Count before FinishAimControls, while the held piece
        // is still there.
        const size_t builtBefore = World::FindAll<BuildingEntity>().size() - 1;
        item.FinishAimControls(false);
        controller.UseHotkey(HotkeyType::Item, item.Id(), aim);
        controller.ConfirmBuild();
        StepSeconds(0.5);
        const std::vector<BuildingEntity*> built = World::FindAll<BuildingEntity>();
        return built.size() > builtBefore ? built.back() : nullptr;
    }
};

TEST_F(ClientContent, EveryAssetLoads) {
    LoadEveryAsset();
}

TEST_F(ClientContent, EveryTextThatTheScreensNameHasAFrenchTranslation) {
    // Group 1 is the text key: "dataKey": "UI_OK" yields UI_OK. The pattern contains a bracket
    // followed by a quote, which would end a plain raw string, so this one has a delimiter of its
    // own.
    const std::regex textKey(R"re("(?:key|dataKey|actionKey)"\s*:\s*"(UI_[A-Z0-9_]+)")re");
    const Language& french = *Assets::Load<Language>("languages/french");
    std::set<std::string> untranslated;
    size_t keys = 0;
    for (const std::string& name : Assets::Names("ui")) {
        const std::optional<std::string> text = Assets::ReadFile(name + ".json");
        if (!text)
            continue;
        for (auto match = std::sregex_iterator(text->begin(), text->end(), textKey); match != std::sregex_iterator();
             ++match, ++keys) {
            if (!french.ContainKey((*match)[1].str()))
                untranslated.insert((*match)[1].str());
        }
    }
    // Without this check, a pattern that matched nothing would leave the set empty and let the
    // test pass.
    EXPECT_GT(keys, 100u) << "the screens were read";
    EXPECT_THAT(untranslated, ::testing::IsEmpty());
}

TEST_F(ClientContent, TheValeRunsQuietly) {
    Play("mage", "vale");
    StepSeconds(5);
}

TEST_F(ClientContent, TheHollowRunsQuietly) {
    Play("ranger", "hollow");
    StepSeconds(5);
}

TEST_F(ClientContent, TheCrownOfATreeReachesAsFarAsItsLeaves) {
    // The camera fades a tree whose crown meets its line to the character: leaves drawn beyond the crown would hide
    // the character and stay as they are.
    for (const char* kind : {R"("scenery/tree", "with": {"kind": "oak"})",
                             R"("scenery/tree", "with": {"kind": "maple"})", R"("scenery/pine")"}) {
        SCOPED_TRACE(kind);
        // The fragments complete a JSON object, such as {"template": "scenery/pine", "scale":
        // 1.3}. A scale other than 1 shows whether crown and leaves grow together.
        SceneObject* tree = Spawn(fmt::format(R"({{"template": {}, "scale": 1.3}})", kind));
        const std::vector<Engine::SphereCollider*> crowns = tree->FindAllInChildren<Engine::SphereCollider>();
        ASSERT_EQ(crowns.size(), 1u);
        const SceneObject& crown = crowns[0]->Owner();
        const Vector3 middle = crown.PointToWorld(crowns[0]->Center());
        const float radius = crowns[0]->Radius() * crown.Scale().y;
        size_t leaves = 0;
        float farthest = 0;
        for (const Engine::MeshView* view : tree->FindAllInChildren<Engine::MeshView>()) {
            ASSERT_TRUE(view->mesh);
            for (const Vector3& corner : view->mesh->positions) {
                // The trunk is narrow and ends below the leaves.
                const Vector3 local = tree->PointToLocal(view->Owner().PointToWorld(corner));
                // Measured in the tree's own space, so the limits hold at any scale. Both must
                // apply: a corner at height 2 but 0.8 from the axis still counts as a leaf.
                if (local.y < 3.05f && std::hypot(local.x, local.z) < 0.5f)
                    continue;
                ++leaves;
                farthest = std::max(farthest, Math::Distance(view->Owner().PointToWorld(corner), middle));
            }
        }
        EXPECT_GT(leaves, 100u);
        EXPECT_LE(farthest, radius) << "leaves " << farthest << " m from the middle of the crown";
    }
}

TEST_F(ClientContent, ThePiecesOfAHutSnapTogetherUnderThePointer) {
    Play();
    EXPECT_FALSE(BuildAt("camp-fire", {2.5f, 0, -4})) << "The village is no place to build";
    GoTo({-4, 0.1f, -47});
    StepSeconds(1);
    const BuildingEntity* foundation = BuildAt("foundation", {-4, 0, -43});
    ASSERT_TRUE(foundation);
    // Later offsets start from where the foundation came to stand, which may differ from the point
    // aimed at.
    const Vector3 origin = foundation->Owner().Position();

    // The pointer's target and the place where the piece must end up, both relative to the
    // foundation. The order matters: the door follows the doorway whose place it shares.
    const struct {
        const char* piece;
        Vector3 aim, place;
    } steps[] = {
        {"chest", {0, 0.5f, 0.3f}, {0, 0.49f, 0.3f}},    {"wall", {0, 2.6f, 1.5f}, {0, 0.47f, 1.5f}},
        {"wall", {1.7f, 1.5f, -0.9f}, {1.5f, 0.47f, 0}}, {"doorway", {0, 1.5f, -1.5f}, {0, 0.47f, -1.5f}},
        {"door", {0, 1.5f, -1.5f}, {0, 0.47f, -1.5f}},   {"roof", {0, 3.6f, 0}, {0, 3.47f, 0}},
        {"foundation", {-3, 0.3f, -0.5f}, {-3, 0, 0}},   {"camp-fire", {3, 0, -4}, {3, 0, -4}},
        {"workbench", {-3, 0, -4}, {-3, 0, -4}},         {"furnace", {4.5f, 0, -1.5f}, {4.5f, 0, -1.5f}},
    };
    for (const auto& [piece, aim, place] : steps) {
        SCOPED_TRACE(fmt::format("{} at {}, {}", piece, place.x, place.z));
        const BuildingEntity* built = BuildAt(piece, origin + aim);
        ASSERT_TRUE(built);
        EXPECT_LT(Math::Distance(built->Owner().Position(), origin + place), 0.2f);
        EXPECT_FALSE(BuildAt(piece, origin + aim)) << "The place is taken";
    }
}

TEST_F(ClientContent, TheMinimapMarksTheVeinsThatTheQuestSendsTo) {
    Play();
    const auto& vale = *Assets::Load<BaseMapInfo>("maps/vale");
    ASSERT_TRUE(vale.minimapSprite && vale.minimapSprite->texture);
    const std::optional<Engine::Image> decoded = Engine::Platform::DecodeImage(vale.minimapSprite->texture->File());
    ASSERT_TRUE(decoded);
    const Engine::Image& picture = *decoded;
    const float size = std::max(vale.minimapBoundsWidth, vale.minimapBoundsLength);
    // The picture's pixels around a place in the world that are not of the grass, north up.
    const auto marked = [&](Vector3 place) {
        // With a picture 512 pixels wide and a size of 200, a place 50 east of the centre falls on
        // column 50 / 200 * 512 + 256 = 384. Rows count downwards, so 50 north gives row 256 - 128
        // = 128.
        const int x = int((place.x - vale.minimapPosition.x) / size * float(picture.width) + float(picture.width) / 2);
        const int y =
            int(float(picture.height) / 2 - (place.z - vale.minimapPosition.z) / size * float(picture.height));
        int count = 0;
        for (int dy = -6; dy <= 6; ++dy) {
            for (int dx = -6; dx <= 6; ++dx) {
                const Engine::Pixel pixel =
                    picture.At(std::clamp(x + dx, 0, picture.width - 1), std::clamp(y + dy, 0, picture.height - 1));
                // Grass is greener than it is red or blue: (90, 120, 60) adds 0, (120, 120, 60)
                // adds 1. The window holds 13 * 13 = 169 pixels.
                count += pixel.g <= pixel.r || pixel.g <= pixel.b;
            }
        }
        return count;
    };
    const auto* vein = Assets::Load<HarvestableEntity>("entities/resources/ore-vein");
    int veins = 0;
    for (const HarvestableSpawnArea* area : World::FindAll<HarvestableSpawnArea>()) {
        if (area->prefab != vein)
            continue;
        ++veins;
        EXPECT_GT(marked(area->Owner().Position()), 40) << "a mark of some 80 pixels";
    }
    // Keeps the loop from passing without having looked at a vein.
    EXPECT_EQ(veins, 1);
    EXPECT_LT(marked(Vector3(20, 0, 20)), 10) << "the open land shows grass";
}

} // namespace
} // namespace Orvane::Testing
