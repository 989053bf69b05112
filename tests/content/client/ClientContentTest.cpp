#include <regex>
#include <set>

#include "control/BasePlayerCharacterController.h"
#include "core/localization/Language.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "gamedata/items/BuildingItem.h"
#include "support/StarterGameTest.h"
#include "ui/UITypes.h"
#include "world/buildings/BuildingEntity.h"

namespace Orvane::Testing {
namespace {

/// The starter game with its screens and controllers.
class ClientContent : public StarterGameTest {
public:
    ClientContent() { RegisterUITypes(); }

    ~ClientContent() override {
        World::Reset();
        ResetUI();
    }

    /// Holds a building piece under the pointer, and builds it if it turns green.
    static BuildingEntity* BuildAt(std::string_view piece, Vector3 point) {
        auto& item = *Assets::Load<BuildingItem>(fmt::format("items/buildings/{}", piece));
        BasePlayerCharacterController& controller = *BasePlayerCharacterController::Singleton();
        Give(item);
        Engine::Input::Feed(Engine::MouseMoveEvent{Engine::Camera::Main()->WorldToScreenPoint(point)});
        AimPosition aim;
        for (int frame = 0; frame < 10; ++frame) {
            aim = item.UpdateAimControls({}, 1);
            Step();
        }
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

TEST_F(ClientContent, ThePiecesOfAHutSnapTogetherUnderThePointer) {
    Play();
    EXPECT_FALSE(BuildAt("camp-fire", {2.5f, 0, -4})) << "The village is no place to build";
    GoTo({-4, 0.1f, -47});
    StepSeconds(1);
    const BuildingEntity* foundation = BuildAt("foundation", {-4, 0, -43});
    ASSERT_TRUE(foundation);
    const Vector3 origin = foundation->Owner().Position();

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

} // namespace
} // namespace Orvane::Testing
