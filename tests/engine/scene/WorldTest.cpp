/*
 * Checks that objects, components and scenes keep their promises as frames pass. Ticker supplies a
 * routine that counts frames, and the tests advance time with Step before they read its count.
 * Named looks through the world's roots to see which scenes are present.
 */
#include "engine/base/Task.h"
#include "engine/base/Time.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"

namespace Orvane::Engine {
namespace {

SceneObject* Named(const char* name) {
    // Searches roots only, so a child is not found; the first match wins, and no match gives
    // nullptr.
    for (SceneObject* root : World::Roots())
        if (root->Name() == name)
            return root;
    return nullptr;
}

struct Ticker : Component {
    int ticks = 0;
    Task<> Count() {
        while (true) {
            // The wait comes before the increment, so a fresh routine has counted nothing until a
            // frame passes.
            co_await NextFrame();
            ++ticks;
        }
    }
};

class WorldTest : public Testing::EngineTest {
protected:
    WorldTest() { Types::Register<Ticker>(); }
};

TEST_F(WorldTest, DeactivatingAnOwnerLeavesItsRoutinesRunning) {
    Ticker* t = World::Create()->AddComponent<Ticker>();
    Task<> task = t->Count();
    Step(2);
    t->Owner().SetActive(false);
    Step(3);
    // Five frames pass, two of them before deactivation; a routine stopped there could not reach
    // 4.
    EXPECT_GE(t->ticks, 4);
}

TEST_F(WorldTest, AnAddedSceneJoinsAndALaterOneReplacesBoth) {
    AddFiles({{"scenes/a.json", R"({"type": "Scene", "children": [{"name": "a"}]})"},
              {"scenes/b.json", R"({"type": "Scene", "children": [{"name": "b"}]})"}});
    Scenes::Load("a");
    Scenes::Load("b", SceneMode::Add);
    EXPECT_NE(Named("a"), nullptr);
    EXPECT_NE(Named("b"), nullptr);
    EXPECT_EQ(Scenes::Current(), "a");
    // Without SceneMode::Add the load replaces both scenes, so "a" has to vanish.
    const SceneLoad load = Scenes::LoadAsync("b");
    EXPECT_TRUE(StepUntil([&] { return load.IsDone(); }));
    EXPECT_EQ(Named("a"), nullptr);
    EXPECT_NE(Named("b"), nullptr);
}

TEST_F(WorldTest, AnInactiveObjectCanBeChangedAndDestroyed) {
    SceneObject* o = World::Create("x");
    o->SetActive(false);
    Ticker* t = o->AddComponent<Ticker>();
    EXPECT_EQ(o->GetComponent<Ticker>(), t);
    Task<> task = t->Count();
    Step();
    EXPECT_EQ(t->ticks, 1);
    EXPECT_EQ(o->GetComponents<Ticker>().size(), 1u);
    o->AddComponent<Ticker>();
    EXPECT_EQ(o->GetComponents<Ticker>().size(), 2u);
    SceneObject* child = o->CreateChild("c");
    // Detaching the child first is what lets it outlive its former parent.
    child->SetParent(nullptr);
    const Ref<SceneObject> held = o;
    const Ref<SceneObject> heldChild = child;
    Destroy(o);
    Step();
    EXPECT_FALSE(held);
    EXPECT_TRUE(heldChild);
}

} // namespace
} // namespace Orvane::Engine
