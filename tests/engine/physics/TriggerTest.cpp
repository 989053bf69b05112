/*
 * Moves colliders into and out of triggers, steps the physics and compares the events raised with
 * an expected string of symbols. Listen hooks an object up to one string that belongs to the
 * fixture, so a test with two listeners sees their events merged. Reading that string empties it,
 * so a check covers what happened since the one before. What is raised outside a step, as by
 * switching an object off, is read with Heard before a step can add to it.
 */
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/RigidBody.h"
#include "support/PhysicsTest.h"

namespace Orvane::Testing {
namespace {

using namespace Engine;

class Triggers : public EngineTest {
protected:
    /// Records "+" for each enter, "=" for each stay and "-" for each exit.
    void Listen(SceneObject& object) {
        ContactEvents& events = ContactEvents::Of(object);
        // The lambda copies the shared pointer instead of capturing the fixture, so the string
        // lives as long as any listener that may still write to it.
        events.onTriggerEnter.Add([heard = _heard] { *heard += '+'; });
        events.onTriggerStay.Add([heard = _heard] { *heard += '='; });
        events.onTriggerExit.Add([heard = _heard] { *heard += '-'; });
    }

    std::string Heard() { return std::exchange(*_heard, {}); }

    // Does not empty the string before stepping: whatever was raised since the last read comes
    // first in the result.
    std::string HeardIn(int steps) {
        Step(steps);
        return Heard();
    }

    template <class T = SphereCollider>
    T* PlaceTrigger(Vector3 position) {
        T* trigger = Place<T>(position);
        trigger->SetTrigger(true);
        return trigger;
    }

private:
    /// Exits are still raised while the world is torn down.
    std::shared_ptr<std::string> _heard = std::make_shared<std::string>();
};

TEST_F(Triggers, NoticeEveryKindOfCollider) {
    const char* const visitors[] = {
        R"("BoxCollider": {})",
        R"("BoxCollider": {"isTrigger": true})",
        R"("CapsuleMover": {})",
        R"("SphereCollider": {}, "RigidBody": {"isKinematic": true})",
        R"("SphereCollider": {}, "RigidBody": {"useGravity": false})",
        R"("MeshCollider": {"mesh": {"type": "ShapeMesh", "shape": "Floor"}})",
    };
    Listen(PlaceTrigger<BoxCollider>({})->Owner());
    for (const char* components : visitors) {
        SCOPED_TRACE(components);
        // Doubled braces are fmt's escape for single ones, so the first visitor reads {"position":
        // [9, 0, 0], "components": {"BoxCollider": {}}}. It starts out of reach, which the empty
        // string below confirms.
        SceneObject* visitor = Spawn(fmt::format(R"({{"position": [9, 0, 0], "components": {{{}}}}})", components));
        EXPECT_EQ(HeardIn(2), "");
        visitor->SetPosition({0.5f, 0, 0});
        // The step that raises the enter raises no stay as well, so three steps give one enter and
        // two stays.
        EXPECT_EQ(HeardIn(3), "+==");
        visitor->SetPosition({0, 0, 9});
        EXPECT_EQ(HeardIn(2), "-");
        Destroy(visitor);
    }
}

TEST_F(Triggers, WorkInThePlaneWhateverTheDepth) {
    Listen(PlaceTrigger<CircleCollider2D>({})->Owner());
    // A 3D box in the same place must stay unheard: if it counted, the string below would hold a
    // second enter.
    Place<BoxCollider>({});
    SceneObject& visitor = Place<BoxCollider2D>({0.9f, 0, 50})->Owner();
    EXPECT_EQ(HeardIn(2), "+=");
    // A shift of 0.9 along x alone overlapped at depth 50; with y shifted as well it no longer
    // does, even at depth 0.
    visitor.SetPosition({0.9f, 0.9f, 0});
    EXPECT_EQ(HeardIn(2), "-");
}

TEST_F(Triggers, FollowResizingIgnoringAndLayers) {
    SphereCollider* trigger = PlaceTrigger({});
    BoxCollider* box = Place<BoxCollider>({3, 0, 0});
    // The listener sits on the box, which is no trigger itself, so this also checks that the
    // visiting side is told.
    Listen(box->Owner());
    // The changes build on each other, so their order matters. A radius of 3 reaches the box, and
    // ignoring is set from one collider and lifted from the other. Ignoring layer 0 against itself
    // then parts the pair until the box moves to layer 8.
    const std::pair<std::function<void()>, const char*> changes[] = {
        {[&] { trigger->SetRadius(3); }, "+"},        {[&] { trigger->Ignore(*box); }, "-"},
        {[&] { box->Ignore(*trigger, false); }, "+"}, {[&] { Physics::IgnoreLayers(0, 0); }, "-"},
        {[&] { box->Owner().SetLayer(8); }, "+"},     {[&] { trigger->SetTrigger(false); }, "-"},
    };
    for (const auto& [change, expected] : changes) {
        change();
        EXPECT_EQ(HeardIn(1), expected);
    }
}

TEST_F(Triggers, PooledVisitorExitsAtOnceAndEntersAfresh) {
    Listen(PlaceTrigger({})->Owner());
    SceneObject& visitor = Place<BoxCollider>({})->Owner();
    EXPECT_EQ(HeardIn(1), "+");
    visitor.SetActive(false);
    visitor.SetActive(true);
    // No step has run since the switching, so the exit comes from SetActive itself, while the new
    // enter has to wait for the next step.
    EXPECT_EQ(Heard(), "-");
    EXPECT_EQ(HeardIn(1), "+");
    Destroy(&visitor);
    EXPECT_EQ(HeardIn(2), "-");
}

TEST_F(Triggers, BodyHearsItsChildrenWhichDoNotTriggerEachOther) {
    SceneObject* body = Spawn(R"({"children": [{"components": {"SphereCollider": {"isTrigger": true}}},
                                               {"position": [0.5, 0, 0], "components": {"BoxCollider": {}}}]})");
    body->AddComponent<RigidBody>()->isKinematic = true;
    // The body has no collider of its own; what it hears comes from the colliders of its children.
    // Those two overlap, yet the first step stays silent.
    Listen(*body);
    EXPECT_EQ(HeardIn(1), "");
    Place<BoxCollider>({-0.9f, 0, 0});
    EXPECT_EQ(HeardIn(1), "+");
    body->SetActive(false);
    EXPECT_EQ(Heard(), "-");
}

TEST_F(Triggers, MissileThatDestroysItselfHitsOnlyOnce) {
    SceneObject& missile = PlaceTrigger({})->Owner();
    Listen(missile);
    // Added after Listen, so the enter is already recorded when the missile and its target are
    // destroyed.
    ContactEvents::Of(missile).onTriggerEnter.Add([&](Collider& other) {
        Destroy(&other.Owner());
        Destroy(&missile);
    });
    for (int target = 0; target < 3; ++target)
        Place<BoxCollider>({});
    // All three boxes overlap the missile in the same step. The first enter ends the missile, so
    // the other two are not reported, and the single exit belongs to the box that was hit.
    EXPECT_EQ(HeardIn(2), "+-");
    EXPECT_EQ(Physics::OverlapSphere({}, 1).size(), 2);
}

TEST_F(Triggers, ListenerThatSwitchesOffAnotherTriggerLeavesItUntold) {
    // Whichever of the two is told first switches the other off before its turn.
    SceneObject& first = PlaceTrigger({-0.7f, 0, 0})->Owner();
    SceneObject& second = PlaceTrigger({0.7f, 0, 0})->Owner();
    for (const auto& [listener, other] : {std::pair(&first, &second), std::pair(&second, &first)}) {
        Listen(*listener);
        ContactEvents::Of(*listener).onTriggerEnter.Add([other] { other->SetActive(false); });
    }
    Place<BoxCollider>({});
    // Both triggers overlap the box and write to the same string, so a single enter means that the
    // second was not told. It gets no exit either, and the two stays further down come from the
    // one left active.
    EXPECT_EQ(HeardIn(1), "+");
    EXPECT_NE(first.IsActive(), second.IsActive());
    EXPECT_EQ(HeardIn(2), "==");
}

TEST_F(Triggers, LayerListenerHearsWhatAPlainOneWouldOfItsLayers) {
    // A plain listener that keeps only what the layer's listener should hear, beside one on the water's layer alone.
    SphereCollider* pond = PlaceTrigger({});
    SphereCollider* meadow = PlaceTrigger({});
    SphereCollider* ford = PlaceTrigger({0.5f, 0, 0});
    pond->Owner().SetLayer(Layers::WATER);
    SceneObject& visitor = Place<BoxCollider>({9, 0, 0})->Owner();
    const auto name = [&](const Collider& other) {
        return &other == pond ? 'p' : &other == meadow ? 'm' : &other == ford ? 'f' : '?';
    };
    std::string plain;
    std::string layered;
    // Appends two characters, the moment and the trigger's letter, such as "+p".
    const auto note = [&](std::string& heard, char moment, const Collider& other) { heard += {moment, name(other)}; };
    const auto isWater = [](const Collider& other) { return other.Owner().Layer() == Layers::WATER; };
    ContactEvents& events = ContactEvents::Of(visitor);
    events.onTriggerEnter.Add([&](Collider& other) {
        if (isWater(other))
            note(plain, '+', other);
    });
    events.onTriggerStay.Add([&](Collider& other) {
        if (isWater(other))
            note(plain, '=', other);
    });
    // Unlike enter and stay, exits are not filtered by layer. The last row expects "-m" from both
    // listeners, although the meadow was never on the water's layer.
    events.onTriggerExit.Add([&](Collider& other) { note(plain, '-', other); });
    ContactEvents::LayerTriggers& water = events.TriggersOn(LayerMask::Of(Layers::WATER));
    // Asking again with the same mask gives the same object, so listeners added through either
    // reference end up together.
    EXPECT_EQ(&events.TriggersOn(LayerMask::Of(Layers::WATER)), &water);
    water.onEnter.Add([&](Collider& other) { note(layered, '+', other); });
    water.onStay.Add([&](Collider& other) { note(layered, '=', other); });
    water.onExit.Add([&](Collider& other) { note(layered, '-', other); });

    // The visitor enters all three triggers in the first row, but just the pond is on the water's
    // layer then, hence "+p". The ford joins in the second row with a stay, not an enter, as the
    // overlap itself is not new.
    const std::pair<std::function<void()>, const char*> changes[] = {
        {[&] { visitor.SetPosition({}); }, "+p"},
        // A trigger that turns to water while it overlaps is heard from then on; one that leaves the water while
        // it overlaps is still heard leaving.
        {[&] { ford->Owner().SetLayer(Layers::WATER); }, "=p=f"},
        {[&] { pond->Owner().SetLayer(0); }, "=f"},
        {[&] { visitor.SetPosition({9, 0, 0}); }, "-p-m-f"},
    };
    for (const auto& [change, expected] : changes) {
        change();
        Step(1);
        EXPECT_EQ(std::exchange(plain, {}), expected);
        EXPECT_EQ(std::exchange(layered, {}), expected);
    }
}

} // namespace
} // namespace Orvane::Testing
