/*
 * Exercises the small components and utilities that scenes are built from: events on enabling,
 * timers, fixed poses, material fades, a component registry, background jobs and collider helpers.
 * Most tests spawn an object from JSON, let a number of steps or seconds pass and then read the
 * outcome. For events the outcome is the string `heard`, which records both which events fired and
 * their order.
 */
#include "core/ColliderUtils.h"
#include "core/CoreTest.h"
#include "core/IgnoreColliderManager.h"
#include "core/helpers/ComponentCollector.h"
#include "core/helpers/EventHelpers.h"
#include "core/helpers/SimpleFadeStandardMaterial.h"
#include "core/helpers/ThreadedJob.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/SpriteView.h"
#include "support/NetTest.h"
#include "support/PhysicsTest.h"

namespace Orvane {
namespace {

using Testing::IsAt;
using Testing::PlaceBox;

class Helpers : public CoreTest {
protected:
    /// An inactive object whose event adds a letter to `heard`.
    OnEnableEvent& Announcer(char letter, std::string_view settings) {
        // The object starts inactive so that the listener is added before the first enabling;
        // otherwise that event would pass unheard. Doubled braces are literal ones in the format
        // string, and the single pair takes the settings.
        const std::string json = fmt::format(R"({{"active": false, "components": {{"OnEnableEvent": {}}}}})", settings);
        OnEnableEvent& event = *Spawn(json)->GetComponent<OnEnableEvent>();
        event.onEnable.Add([this, letter] { heard += letter; });
        return event;
    }

    std::string heard;
};

TEST_F(Helpers, TheLastCheckPointIsTheOneEnabledLastThatStillIs) {
    OnEnableEvent& a = Announcer('a', R"({"isCheckPoint": true})");
    OnEnableEvent& b = Announcer('b', R"({"isCheckPoint": true})");
    a.Owner().SetActive(true);
    b.Owner().SetActive(true);
    // It does not matter which component is asked: the call on `a` fires `b`, the one enabled
    // last. Once `b` is inactive, the call on `b` goes back to `a`, and after `a` is destroyed
    // nothing is left to fire. Together with the two enablings that makes "abba".
    a.TriggerLastCheckPoint();
    b.Owner().SetActive(false);
    b.TriggerLastCheckPoint();
    Destroy(&a.Owner());
    b.TriggerLastCheckPoint();
    EXPECT_EQ(heard, "abba");
}

TEST_F(Helpers, ADelayedEventOutlastsItsDisablingButARepeatingOneDoesNot) {
    OnEnableEvent& delayed = Announcer('d', R"({"delay": 0.5})");
    delayed.Owner().SetActive(true);
    delayed.Owner().SetActive(false);
    auto* timer = Spawn(R"({"components": {"RepeatingEvent": {"firstDelay": 0.1, "repeatDelay": 0.2}}})")
                      ->GetComponent<RepeatingEvent>();
    timer->repeating.Add([this] { heard += 'r'; });
    // The timer fires at 0.1 and 0.3 seconds and would fire again at 0.5, but is disabled at 0.4.
    // The delayed event still arrives at 0.5, so "rrd" ends with it.
    StepSeconds(0.4);
    timer->SetEnabled(false);
    StepSeconds(1);
    EXPECT_EQ(heard, "rrd");
}

TEST_F(Helpers, PosesFollowTheirSettings) {
    SceneObject* root = Spawn(R"({"scale": 4, "rotation": [0, 90, 0], "children": [
        {"name": "Wheel", "components": {"AutoRotate": {"eulerAngles": [90, 0, 0]}}},
        {"name": "Sign", "components": {"FixRotation": {}, "FixScale": {"scale": 2}}}]})");
    SceneObject* sprite =
        Spawn(R"({"position": [0, 1.239, 0], "components": {"SpriteView": {}, "SortSpriteOrderY": {}}})");
    Step(100);
    // The wheel stands upside down by now. Its parent's turn about the vertical axis does not
    // affect where up points.
    EXPECT_THAT(root->FindChild("Wheel")->Up(), IsAt(0, -1, 0, 0.01f));
    // The sign keeps its own direction and size in the world although its parent is turned by 90
    // degrees and scaled by 4.
    EXPECT_THAT(root->FindChild("Sign")->Forward(), IsAt(0, 0, 1));
    EXPECT_THAT(root->FindChild("Sign")->Scale(), IsAt(2, 2, 2));
    // The order is the height times 100, negated and cut off towards zero: 1.239 gives -123, so
    // higher sprites sort behind lower ones.
    EXPECT_EQ(sprite->GetComponent<Engine::SpriteView>()->sortingOrder, -123);
}

TEST_F(Helpers, AFadeLeavesTheSharedMaterialAlone) {
    auto* shared = Assets::Create<Engine::Material>();
    SceneObject* object = Spawn(R"({"components": {"SpriteView": {}, "SimpleFadeStandardMaterial": {}}})");
    auto* view = object->GetComponent<Engine::SpriteView>();
    view->materials = {shared};
    object->GetComponent<SimpleFadeStandardMaterial>()->FadeOut();
    Step(125);
    // The fade is halfway after 125 steps. It must work on the view's own copy of the material, as
    // everything else that uses the shared one would fade too.
    EXPECT_NEAR(view->materials[0]->color.a, 0.5f, 1e-3f);
    EXPECT_TRUE(view->materials[0]->IsTransparent());
    EXPECT_EQ(shared->color.a, 1);
}

TEST_F(Helpers, TheCollectorForgetsWhatWasDestroyed) {
    auto* kept = World::Create()->AddComponent<OnToggleEvent>();
    auto* gone = World::Create()->AddComponent<OnToggleEvent>();
    EXPECT_FALSE(ComponentCollector::Remove(*kept));
    // `kept` is added twice on purpose: one removal takes out one entry, so another remains for
    // the final check.
    for (Component* component : {kept, gone, kept})
        ComponentCollector::Add(*component);
    EXPECT_TRUE(ComponentCollector::Remove(*kept));
    Engine::DestroyNow(gone);
    // Nobody removed `gone` by hand; its entry has to disappear because the component no longer
    // exists.
    ASSERT_EQ(ComponentCollector::Get(typeid(OnToggleEvent)).size(), 1);
    EXPECT_EQ(ComponentCollector::Get(typeid(OnToggleEvent))[0].Get(), kept);
}

TEST_F(Helpers, AJobsFailureReachesTheLogOnTheMainThread) {
    struct Failing : ThreadedJob {
        // The exception is thrown on the job's own thread, where leaving the thread function would
        // end the program, so the job has to catch it and carry it over.
        void ThreadFunction() override { throw std::runtime_error("out of luck"); }
    } job;
    job.Start();
    const Task<> wait = job.WaitFor();
    // The thread finishes at a time of its own, so the test polls the task instead of counting
    // steps.
    ASSERT_TRUE(Testing::Eventually([&] { return !wait.IsRunning(); }));
    EXPECT_TRUE(job.IsError());
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("out of luck")));
}

TEST_F(Helpers, AShrunkenBoxPassesWhatItOnlyTouchesWhicheverWayItIsTurned) {
    // Turned by 90 degrees, the wall is 4 long along Z and 0.2 thick along X. The size in the next
    // check is the box's own, not that of the space it takes up in the world.
    const Engine::Collider& wall = *PlaceBox({0, 1, 0}, {4, 2, 0.2f}, {0, 90, 0});
    EXPECT_THAT(GenericUtils::GetActualSizeBoundsPoints(wall).size, IsAt(4, 2, 0.2f));
    // The wall is 2 high around height 1 and so ends at 0; scaled by 0.9 it ends at 0.1 and clears
    // the floor.
    EXPECT_FALSE(GenericUtils::ColliderIntersect(wall, *Testing::PlaceFloor(), 0.9f));
    // This box lies along the turned wall's length and is hit, while the same distance along X in
    // the next line misses. Without the turn the two answers would be reversed.
    EXPECT_TRUE(GenericUtils::ColliderIntersect(wall, *PlaceBox({0, 1, 1.5f}, Vector3(0.5f)), 0.9f));
    EXPECT_FALSE(GenericUtils::ColliderIntersect(wall, *PlaceBox({1.5f, 1, 0}, Vector3(0.5f)), 0.9f));
}

TEST_F(Helpers, IgnoredCollidersReturnToHowTheyWere) {
    Engine::Collider3D* own = PlaceBox({}, Vector3(1));
    const std::array<Engine::Collider3D*, 3> others{PlaceBox({}, Vector3(1)), PlaceBox({}, Vector3(1)),
                                                    PlaceBox({}, Vector3(1))};
    // This pair is ignored before the manager exists, so the reset must leave it ignored.
    own->Ignore(*others[1]);
    IgnoreColliderManager manager({&own, 1}, {});
    manager.SetIgnoreColliders(others);
    // The second call finds all pairs ignored already, by the manager itself. Taking that for
    // their earlier state would keep the first pair ignored after the reset.
    manager.SetIgnoreColliders(others);
    EXPECT_TRUE(own->IsIgnoring(*others[0]));

    // A collider may be destroyed while the manager still remembers it; the reset has to pass over
    // it and still restore the others.
    Engine::DestroyNow(others[2]);
    manager.ResetIgnoreColliders();
    EXPECT_FALSE(own->IsIgnoring(*others[0]));
    EXPECT_TRUE(own->IsIgnoring(*others[1]));
}

} // namespace
} // namespace Orvane
