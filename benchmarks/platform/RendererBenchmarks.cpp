// Whole frames at 1280x720, drawn offscreen from the starter game's art. The argument is the quality level.
// "Time" is the frame as a player would wait for it; "CPU" adds up every thread, a software renderer's included, and
// "mainThreadMs" is the CPU time of the thread that runs the game and issues the draw calls.

#include <benchmark/benchmark.h>

#include <ctime>

#include "engine/EngineTypes.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "engine/graphics/Atmosphere.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Quality.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/World.h"
#include "engine/widgets/drawing/Canvas.h"
#include "engine/widgets/graphics/Box.h"
#include "engine/widgets/graphics/Label.h"
#include "platform/Devices.h"

namespace Orvane::Engine {
namespace {

/// A window and the generated art, for the length of one benchmark.
class Stage {
public:
    explicit Stage(benchmark::State& state) : _state(state) {
        RegisterEngineTypes();
        Assets::MountFolder(Files::ProgramFolder().parent_path() / "content");
        Quality::Current().SetLevel(int(state.range(0)));
        Random::Seed(1);
    }
    ~Stage() { ResetEngine(); }

    void Measure(const std::function<void()>& eachFrame = [] {}) {
        // The first frames compile shaders and upload meshes.
        for (int frame = 0; frame < 3; ++frame)
            World::Step(FRAME);
        const double start = ThreadSeconds();
        for (auto _ : _state) {
            eachFrame();
            World::Step(FRAME);
        }
        _state.counters["mainThreadMs"] =
            benchmark::Counter((ThreadSeconds() - start) * 1000, benchmark::Counter::kAvgIterations);
        _state.counters["drawCalls"] = _devices.LastFrame().drawCalls;
        _state.counters["triangles"] = _devices.LastFrame().triangles;
    }

private:
    static constexpr double FRAME = 1.0 / 30;

    static double ThreadSeconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    benchmark::State& _state;
    Platform::Devices _devices{{.offscreen = true}};
};

SceneObject* Place(std::string_view model, Vector3 position) {
    return Instantiate(*Assets::Load<SceneObject>(model), position, Math::Euler(0, Random::Range(0.0f, 360.0f), 0));
}

Vector3 SomewhereWithin(float radius) {
    const Vector2 point = Random::InsideUnitCircle() * radius;
    return {point.x, 0, point.y};
}

void BuildOutdoors() {
    Instantiate(*Assets::Load<SceneObject>("models/lands/vale.glb"));
    World::Create()->AddComponent<Camera>()->Owner().SetPose({0, 7, -22}, Math::Euler(22, 0, 0));
    World::Create()->AddComponent<Light>()->Owner().SetEulerAngles({45, 50, 0});
    Atmosphere::Current().fog = true;
}

void AddPeople(int count, float radius) {
    const char* kinds[] = {"warrior", "mage", "ranger", "guard", "goblin"};
    for (int i = 0; i < count; ++i) {
        const std::string model = fmt::format("models/people/{}.glb", kinds[i % std::size(kinds)]);
        auto* player = Place(model, SomewhereWithin(radius))->GetOrAddComponent<ClipPlayer>();
        player->AddClip("Run", *Assets::Load<AnimationClip>(model + "#Run"));
        player->Play("Run");
    }
}

/// Four hundred props of every kind that there is, and a dozen each of lamps and people.
void Village(benchmark::State& state) {
    Stage stage(state);
    BuildOutdoors();
    const std::vector<std::string> props = Assets::Names("models/props");
    for (size_t i = 0; i < 400; ++i)
        Place(props[i % props.size()], SomewhereWithin(55) + Math::FORWARD * 35.0f);
    for (int i = 0; i < 12; ++i) {
        auto* lamp = World::Create()->AddComponent<Light>();
        lamp->kind = Light::Kind::Lamp;
        lamp->Owner().SetPosition(SomewhereWithin(20) + Math::UP * 3.0f);
    }
    AddPeople(12, 10);
    stage.Measure();
}

void TwoHundredCharacters(benchmark::State& state) {
    Stage stage(state);
    BuildOutdoors();
    AddPeople(200, 13);
    stage.Measure();
}

/// Every slot has a frame, an icon of its own and an amount, and one amount changes in each frame.
void HundredItemSlots(benchmark::State& state) {
    Stage stage(state);
    SceneObject* canvas = World::Create();
    canvas->AddComponent<Canvas>();
    const std::vector<std::string> icons = Assets::Names("icons");
    Label* amount = nullptr;
    for (int i = 0; i < 100; ++i) {
        const auto addLayer = [&]() -> SceneObject& {
            auto* rect = canvas->CreateChild("Slot")->AddComponent<UiRect>();
            rect->SetAnchor(Anchor::BottomLeft);
            rect->SetSizeDelta(Vector2(56));
            rect->SetAnchoredPosition(Vector2(i % 10, i / 10) * 60.0f);
            return rect->Owner();
        };
        addLayer().AddComponent<Box>()->SetFill({Color::GRAY, Color::BLACK});
        addLayer().AddComponent<Picture>()->SetSprite(Assets::Load<Sprite>(icons.at(i)));
        amount = addLayer().AddComponent<Label>();
        amount->SetText(std::to_string(i));
    }
    int frame = 0;
    stage.Measure([&] { amount->SetText(std::to_string(++frame)); });
}

void InWholeFrames(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(60);
}

BENCHMARK(Village)->DenseRange(0, Quality::LEVEL_COUNT - 1)->Apply(InWholeFrames);
BENCHMARK(TwoHundredCharacters)->Arg(1)->Apply(InWholeFrames);
BENCHMARK(HundredItemSlots)->Arg(1)->Apply(InWholeFrames);

} // namespace
} // namespace Orvane::Engine
