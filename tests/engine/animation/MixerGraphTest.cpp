/*
 * Checks how clip, blend and layer nodes combine into one rig pose. The fixture puts a blend on
 * layer 0 of a two-layer root and starts the graph. Each test then connects clips, calls Evaluate
 * with a time step and reads the pose back from the rig.
 */
#include "engine/animation/MixerGraph.h"

#include "AnimationTest.h"
#include "engine/animation/BoneMask.h"

namespace Orvane::Engine {
namespace {

class Graph : public AnimationTest {
protected:
    Graph() {
        auto top = std::make_unique<LayerNode>(2);
        // Taken before ownership moves into the graph; the node itself stays where it is on the
        // heap, so the pointer holds while the graph does.
        layers = top.get();
        base = &layers->Connect(0, std::make_unique<BlendNode>());
        graph.emplace("test", std::move(top), &SpawnRig<Animator>());
        graph->Play();
    }

    static std::unique_ptr<ClipNode> Node(std::string_view clip) { return std::make_unique<ClipNode>(Clip(clip)); }

    LayerNode* layers = nullptr;
    BlendNode* base = nullptr;
    std::optional<MixerGraph> graph;
};

TEST_F(Graph, AdvancesOnlyWhenEvaluatedAndPosesOnlyWhilePlaying) {
    base->Add(Node("ramp"), 1);
    graph->Evaluate(0.25f);
    Step(10);
    EXPECT_FLOAT_EQ(Leg(), 0.25f);

    graph->Stop();
    graph->Evaluate(0.25f);
    EXPECT_FLOAT_EQ(Leg(), 0.25f);
}

TEST_F(Graph, LaysMaskedAndAdditiveLayersOverTheBlend) {
    base->Add(Node("one"), 0.75f);
    base->Add(Node("three"), 0.25f);
    AddSlide("lean", 10, 14, 1);
    // The blend gives 1 * 0.75 + 3 * 0.25 = 1.5, and lean stands at 12 halfway through its slide.
    // Weight 0.5 gives the midpoint, 6.75. The additive case adds half of lean's change since its
    // start: 1.5 + 0.5 * (12 - 10) = 2.5.
    const struct {
        LayerBlend blend;
        float spine;
        float leg;
    } cases[] = {
        {{.weight = 0}, 1.5f, 1.5f},
        {{.weight = 0.5f}, 6.75f, 6.75f},
        {{.mask = Assets::Load<BoneMask>("upper")}, 12, 1.5f},
        {{.weight = 0.5f, .isAdditive = true}, 2.5f, 2.5f},
    };
    for (const auto& [blend, spine, leg] : cases) {
        // A new node starts lean at time 0 again, so each case samples it at 0.5 s.
        layers->Connect(1, Node("lean"));
        layers->layers[1].blend = blend;
        graph->Evaluate(0.5f);
        EXPECT_FLOAT_EQ(Spine(), spine);
        EXPECT_FLOAT_EQ(Leg(), leg);
    }
}

TEST_F(Graph, BlendsRotationsOfEitherSignAndSurvivesAZeroOne) {
    const auto holding = [](Vector4 rotation) {
        auto* clip = Assets::Create<AnimationClip>();
        clip->tracks.push_back({"Leg", AnimationTrack::Property::Rotation, {}, {0}, {rotation}});
        clip->Finish();
        return std::make_unique<ClipNode>(clip);
    };
    const auto forward = [&] {
        graph->Evaluate(0);
        Animated::EnsurePoseOf(*rig);
        return rig->FindDescendant("Leg")->Forward();
    };
    const float half = std::sqrt(0.5f);
    base->Add(holding({0, 0, 0, 1}), 0.5f);
    // The negated form of a 90 degree yaw, which is the same rotation. Summed without matching
    // signs, the two would face (-half, 0, -half).
    base->Add(holding({0, -half, 0, -half}), 0.5f);
    EXPECT_THAT(forward(), IsNear(half, 0, half));

    base->inputs.clear();
    // A zero quaternion has no length to normalise by; the bone must end up unrotated.
    base->Add(holding({0, 0, 0, 0}), 1);
    EXPECT_THAT(forward(), IsNear(0, 0, 1));
}

} // namespace
} // namespace Orvane::Engine
