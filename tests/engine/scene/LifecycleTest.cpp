/*
 * Checks when components are created, enabled, started, updated and destroyed, and how poses,
 * searches, fixed steps and scene changes behave around that. Diarist and PoseWatcher write what
 * happens to them into one global journal, and a test compares its lines with the expected order.
 * Journal empties it on reading, so a call whose result is dropped serves to discard the entries
 * made by the setup.
 */
#include "engine/base/Time.h"
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"

namespace Orvane::Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<std::string> journal;

// Not a component itself; it lets the searches be tried with a type that components merely
// implement.
struct INamed {
    virtual ~INamed() = default;
    virtual std::string Label() const = 0;
};

/// Writes its life into the journal. The interface comes first, so that it does not share the component's address.
class Diarist : public INamed, public Component {
public:
    // Keyed by the step's name, such as "update". Lets a test interfere in the middle of a step.
    std::map<std::string, std::function<void()>> reactions;

    std::string Label() const override { return Owner().Name(); }

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void Update() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const std::string& step) {
        // Written before the reaction runs, so the entry is there even if the reaction throws or
        // destroys the object.
        journal.push_back(Label() + " " + step);
        if (const auto* reaction = Find(reactions, step))
            (*reaction)();
    }
};

class EarlyDiarist : public Diarist {
public:
    // A lower order comes sooner, so in a shared step this one goes ahead of a plain Diarist, even
    // one on its parent.
    static void Describe(TypeBuilder<EarlyDiarist>& type) { type.Order(-1); }
};

/// Notes in the journal each change of its object's world pose that it is told of.
class PoseWatcher : public Component {
public:
    std::string label;

    void Watch(bool watch) { WatchPose(watch); }

protected:
    void OnPoseChanged() override { journal.push_back(label + " moved"); }
};

class Life : public Testing::EngineTest {
protected:
    Life() {
        Types::Register<Diarist, EarlyDiarist, PoseWatcher>();
        // The journal is global and could still hold entries from an earlier test.
        journal.clear();
    }

    static std::vector<std::string> Journal() { return std::exchange(journal, {}); }

    // The new object is active, so its "create" and "enable" are in the journal by the time this
    // returns.
    static Diarist* Make(std::string name, SceneObject* parent = nullptr) {
        return World::Create(std::move(name), parent)->AddComponent<Diarist>();
    }
};

TEST_F(Life, RunsInOrderFromFirstActivationToDestruction) {
    SceneObject* root = Spawn(R"({"name": "a", "active": false, "components": {"Diarist": {}},
                                  "children": [{"name": "b", "components": {"EarlyDiarist": {}}}]})");
    Step();
    // Inside an inactive object not even OnCreate has run.
    EXPECT_THAT(Journal(), ElementsAre());

    root->SetActive(true);
    // Activation creates and enables at once, finishing one component before the next. The child b
    // leads because of its order of -1.
    EXPECT_THAT(Journal(), ElementsAre("b create", "b enable", "a create", "a enable"));
    Step();
    // Both are started before either is updated.
    EXPECT_THAT(Journal(), ElementsAre("b start", "a start", "b update", "a update"));

    const Ref<Diarist> child = root->Children()[0]->GetComponent<Diarist>();
    // The parent is destroyed first, and the reference to the child must still hold at that
    // moment.
    root->GetComponent<Diarist>()->reactions["destroy"] = [&] { EXPECT_TRUE(child); };
    Destroy(root);
    // Destroy disables at once but leaves the destruction to the next step. There the parent
    // precedes its child, whatever their order.
    EXPECT_THAT(Journal(), ElementsAre("b disable", "a disable"));
    Step();
    EXPECT_THAT(Journal(), ElementsAre("a destroy", "b destroy"));
    EXPECT_FALSE(child);
}

TEST_F(Life, AComponentMayEndItsObjectWhileBeingCreated) {
    const struct {
        std::function<void(SceneObject*)> end;
        std::vector<std::string> expected;
    } cases[] = {
        {[](SceneObject* object) { object->SetActive(false); }, {"a create"}},
        {[](SceneObject* object) { Destroy(object); }, {"a create", "a destroy"}},
        {[](SceneObject* object) { DestroyNow(object); }, {"a create", "a destroy"}},
    };
    for (const auto& [end, expected] : cases) {
        SceneObject* object = World::Create("a");
        // The reaction has to be set through this callback: OnCreate runs inside AddComponent, so
        // setting it afterwards would be too late.
        object->AddComponent<Diarist>([&](Diarist& diarist) { diarist.reactions["create"] = [&] { end(object); }; });
        Step();
        // None of the endings leads to an "enable", and so there is no "disable" to match it.
        EXPECT_EQ(Journal(), expected);
    }
}

TEST_F(Life, UpdatesSurviveChangesAndExceptionsInTheirMidst) {
    Diarist* first = Make("a");
    Diarist* second = Make("b");
    Make("c");
    // Gets the starts out of the way, so the step under test holds updates alone.
    Step();
    first->reactions["update"] = [&] {
        DestroyNow(second);
        throw std::runtime_error("broken");
    };
    Journal();
    Step();
    // b is destroyed before its turn and gets no update; c still gets its own, although a threw.
    EXPECT_THAT(Journal(), ElementsAre("a update", "b disable", "b destroy", "c update"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken (on a)")));
}

TEST_F(Life, AChildTakenFromADestroyedParentLivesOn) {
    SceneObject* parent = World::Create();
    const Ref<Diarist> child = Make("child", parent);
    Destroy(parent);
    // Destruction waits for the next step, so a child moved out before then escapes it, and it is
    // active and enabled again.
    child->Owner().SetParent(nullptr);
    Step();
    ASSERT_TRUE(child);
    EXPECT_TRUE(child->IsActiveAndEnabled());
}

TEST_F(Life, ADelayedDestroyWaits) {
    const Ref<SceneObject> object = World::Create();
    Destroy(object, 1);
    StepSeconds(0.98);
    EXPECT_TRUE(object->IsActive());
    Step();
    EXPECT_FALSE(object);
}

TEST_F(Life, SearchesFindInterfacesDepthFirst) {
    SceneObject& root = Make("root")->Owner();
    SceneObject& hidden = Make("hidden", &root)->Owner();
    SceneObject& leaf = Make("leaf", &hidden)->Owner();
    Make("last", &root);
    hidden.SetActive(false);
    const auto labels = [](const std::vector<INamed*>& found) {
        std::string text;
        for (const INamed* named : found)
            text += named->Label() + " ";
        return text;
    };
    // Both hidden and leaf are missing, as leaf is inactive through its parent.
    EXPECT_EQ(labels(root.FindAllInChildren<INamed>()), "root last ");
    EXPECT_EQ(labels(World::FindAll<INamed>(Inactive::Include)), "root hidden leaf last ");
    // Looking upwards passes over hidden, which was switched off itself, but keeps leaf, which is
    // inactive only through hidden.
    EXPECT_EQ(labels(leaf.FindAllInParents<INamed>()), "leaf root ");
    EXPECT_EQ(root.GetComponent<EarlyDiarist>(), nullptr);
}

TEST_F(Life, ReparentingKeepsTheWorldPose) {
    SceneObject* parent = Spawn(R"({"position": [1, 0, 0], "rotation": [0, 90, 0], "scale": 2})");
    SceneObject* child = Spawn(R"({"position": [5, 0, 0]})");
    child->SetParent(parent);
    // The child lies 4 along x from the parent. Undoing the quarter turn makes that 4 along z, and
    // undoing the scale of 2 leaves 2.
    EXPECT_TRUE(Math::Approximately(child->LocalPosition(), {0, 0, 2}));
    EXPECT_TRUE(Math::Approximately(child->Forward(), Math::FORWARD));
    parent->SetPosition({});
    EXPECT_TRUE(Math::Approximately(child->Position(), {4, 0, 0}));

    // An object cannot go below its own child; the attempt is refused with an error.
    parent->SetParent(child);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("cannot be moved")));
}

TEST_F(Life, PoseWatchersHearOfMovesInTheirComponentsOrderUntilTheyStop) {
    SceneObject* root = World::Create("root");
    SceneObject* child = World::Create("child", root);
    const auto watcher = [](SceneObject& object, std::string label) {
        auto* added = object.AddComponent<PoseWatcher>();
        added->label = std::move(label);
        return added;
    };
    PoseWatcher* second = watcher(*root, "second");
    // A component between the two watchers that does not watch, so their places in the object's
    // list are not adjacent.
    root->AddComponent<Diarist>();
    PoseWatcher* first = watcher(*root, "first");
    PoseWatcher* below = watcher(*child, "below");
    // Started in the opposite order, they still hear in the order of the object's components.
    first->Watch(true);
    second->Watch(true);
    below->Watch(true);
    Journal();

    root->SetPosition({1, 0, 0});
    EXPECT_THAT(Journal(), ElementsAre("second moved", "first moved", "below moved"));
    // Until the pose is read again, a further move has nothing new to tell.
    root->SetPosition({2, 0, 0});
    EXPECT_THAT(Journal(), ElementsAre());

    second->Watch(false);
    // Reading the child's pose brings the root's up to date too, as the one depends on the other.
    // Without this read the turn below would go unreported.
    EXPECT_TRUE(Math::Approximately(child->Position(), {2, 0, 0}));
    root->SetRotation(Math::Euler(0, 90, 0));
    EXPECT_THAT(Journal(), ElementsAre("first moved", "below moved"));

    DestroyNow(first);
    // Called for its effect alone: it makes the next move worth reporting again.
    child->Position();
    root->SetPosition({});
    EXPECT_THAT(Journal(), ElementsAre("below moved"));
}

TEST_F(Life, TurningToTheRotationThatItHasIsNoMove) {
    SceneObject* object = World::Create("turning");
    // Goes through all whole degrees because rounding differs from angle to angle, and the second,
    // equal rotation must not count as a change for any of them.
    for (int degrees = 0; degrees < 360; ++degrees) {
        object->SetRotation(Math::Euler(0, static_cast<float>(degrees), 0));
        const uint32_t version = object->PoseVersion();
        object->SetRotation(Math::Euler(0, static_cast<float>(degrees), 0));
        EXPECT_EQ(object->PoseVersion(), version) << degrees << " degrees";
    }
}

TEST_F(Life, FixedStepsFollowTheClockAndCatchUpOnlySoFar) {
    struct Counter : Component {
        int steps = 0;
        // Adds 1 just when the clock shows the fixed step's length, so a step run with the frame's
        // own time would be missing from the count.
        void FixedUpdate() override { steps += Time::DeltaTime() == Time::FIXED_DELTA_TIME; }
    };
    const Counter* counter = World::Create()->AddComponent<Counter>();
    Step(144, 1.0 / 144);
    // 144 frames of 1/144 second make one second, which holds 50 fixed steps.
    EXPECT_EQ(counter->steps, 50);
    Step(1, 60);
    // A frame of 60 seconds would call for 3000 steps at that rate; at most 16 may be made up.
    EXPECT_LE(counter->steps, 66);
}

TEST_F(Life, AHeldSceneReplacesAllButTheSurvivorsWhenLetIn) {
    AddFiles(
        {{"scenes/next.json", R"({"type": "Scene", "children": [{"name": "new", "components": {"Diarist": {}}}]})"}});
    const Ref<Diarist> old = Make("old");
    // Disabled beforehand, so while the load is held it writes nothing, and its end shows as "old
    // destroy" with no "disable" before it.
    old->SetEnabled(false);
    const Ref<SceneObject> survivor = World::Create();
    World::KeepAcrossScenes(*survivor);
    Scenes::OnBeforeFirst().Add([] { journal.push_back("before"); });
    Scenes::OnLoaded().Add([](const std::string& name, SceneMode) { journal.push_back(name); });
    Journal();

    const SceneLoad load = Scenes::LoadAsync("next");
    // Keeps the loaded scene waiting at READY; the old one lives on until activation is allowed.
    load.AllowActivation(false);
    Step(5);
    EXPECT_EQ(load.Progress(), SceneLoad::READY);
    EXPECT_TRUE(old);
    load.AllowActivation(true);
    Step();
    EXPECT_TRUE(load.IsDone());
    // The old scene goes before the new one is created. Loading is announced once the new objects
    // are enabled, and their start and first update follow in the same step.
    EXPECT_THAT(Journal(),
                ElementsAre("before", "old destroy", "new create", "new enable", "next", "new start", "new update"));
    EXPECT_TRUE(survivor);
    // The scene's children become roots of the world; no object stands for the scene itself.
    EXPECT_EQ(World::Find<Diarist>()->Owner().Parent(), nullptr);

    const SceneLoad missing = Scenes::LoadAsync("missing");
    Step();
    EXPECT_TRUE(missing.HasFailed());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("scenes/missing")));
    // A failed load reports an error and leaves the current scene in place.
    EXPECT_EQ(Scenes::Current(), "next");
}

} // namespace
} // namespace Orvane::Engine
