#include "engine/base/Files.h"
#include "engine/graphics/Camera.h"
#include "support/StarterGameTest.h"
#include "support/UiDriver.h"
#include "ui/UITypes.h"

namespace Orvane::Testing {
namespace {

using Engine::KeyCode;

/// The shipped game in 2D, as `--content variants/2d` plays it: the meadow on the XY plane and its slimes.
class TopDownGame : public StarterGameTest, public UiDriver {
public:
    TopDownGame() {
        RegisterUITypes();
        // The test programs lie beside a link to the written content, and the variants lie beside that.
        const std::filesystem::path written = Engine::Files::ProgramFolder().parent_path() / "written-content";
        Assets::MountFolder(std::filesystem::canonical(written).parent_path() / "variants" / "2d");
    }

    ~TopDownGame() override {
        World::Reset();
        ResetUI();
    }

    static Vector3 HeroPosition() { return Player().Owner().Position(); }

    static Ref<BaseMonsterCharacterEntity> NearestSlime() {
        BaseMonsterCharacterEntity* nearest = nullptr;
        const auto distance = [](const BaseMonsterCharacterEntity* slime) {
            return Math::Distance(slime->Owner().Position(), HeroPosition());
        };
        for (BaseMonsterCharacterEntity* slime : World::FindAll<BaseMonsterCharacterEntity>()) {
            if (!slime->IsDead() && (!nearest || distance(slime) < distance(nearest)))
                nearest = slime;
        }
        return nearest;
    }

    /// Starts in the meadow, out of reach of every slime, and has the hero go for the nearest one in the way given;
    /// it must walk up to it and kill it.
    void ExpectToWalkUpAndKill(const std::function<void(const BaseMonsterCharacterEntity&)>& goFor) {
        Play();
        EXPECT_TRUE(GameInstance::Singleton()->Is2D());
        const Ref<BaseMonsterCharacterEntity> slime = NearestSlime();
        ASSERT_TRUE(slime);
        const Vector3 start = HeroPosition();
        ASSERT_GT(Math::Distance(start, slime->Owner().Position()), Player().GetAttackDistance(false) + 1);

        goFor(*slime);
        ASSERT_TRUE(StepUntil([&] { return !slime || slime->IsDead(); }, 15));
        EXPECT_GT(Math::Distance(HeroPosition(), start), 1);
        EXPECT_GT(Player().Exp(), 0);
    }
};

TEST_F(TopDownGame, ClickOnASlimeWalksUpAndKillsIt) {
    ExpectToWalkUpAndKill([](const BaseMonsterCharacterEntity& slime) {
        Click(Vector2(Engine::Camera::Main()->WorldToScreenPoint(slime.OpponentAimTransform()->Position())));
    });
}

TEST_F(TopDownGame, AttackKeyWalksUpToTheNearestSlimeAndKillsIt) {
    ExpectToWalkUpAndKill([](const BaseMonsterCharacterEntity&) {
        Hold(KeyCode::F);
        Step(3);
        Release(KeyCode::F);
    });
}

} // namespace
} // namespace Orvane::Testing
