/*
 * Measures the engine's scene layer in isolation: reading a component through a handle, stepping a
 * world of many components, loading a template from JSON and copying a loaded one. The benchmarks
 * share one global engine, so each ends with ResetEngine, and the template ones also mount their
 * source through MountFiftyObjects before loading from it.
 */
#include <benchmark/benchmark.h>

#include "engine/EngineTypes.h"
#include "engine/scene/Assets.h"
#include "engine/scene/World.h"

namespace Orvane::Engine {
namespace {

constexpr int COMPONENTS = 10'000;

class Idle : public Component {
public:
    int count = 0;
    std::string label;
    Ref<Idle> other;

    static void Describe(TypeBuilder<Idle>& type) {
        type.Field("count", &Idle::count);
        type.Field("label", &Idle::label);
        type.Field("other", &Idle::other);
    }
};

// Differs from Idle just by its Update, so Frame<Busy> less Frame<Idle> is the cost of 10,000
// update calls.
class Busy : public Idle {
protected:
    void Update() override { ++count; }
};

/// One template of fifty objects, each written out as an author would.
class FiftyObjects : public AssetSource {
public:
    // The member initializer has already opened the children array when this body runs. The loop
    // adds Part1 to Part49, which with the root makes fifty objects, and the last append closes
    // the array and the root.
    FiftyObjects() {
        for (int i = 1; i < 50; ++i) {
            _json += fmt::format(R"({}{{"name": "Part{}", "position": [1, 2, 3], "components": )"
                                 R"({{"Idle": {{"count": 4, "label": "text", "other": "@Part1"}}}}}})",
                                 i > 1 ? "," : "", i);
        }
        _json += "]}";
    }

    std::vector<std::string> Files() const override { return {"fifty.json"}; }
    std::optional<std::string> Read(const std::string&) const override { return _json; }

private:
    std::string _json = R"({"children": [)";
};

void MountFiftyObjects() {
    ResetEngine();
    RegisterEngineTypes();
    Types::Register<Idle>();
    Assets::Mount(std::make_unique<FiftyObjects>());
}

// The same loop runs over raw pointers and over Ref, so the difference between the two results is
// the price of going through a Ref.
template <class Handle>
void Resolve(benchmark::State& state) {
    std::vector<Handle> handles;
    for (int i = 0; i < COMPONENTS; ++i)
        handles.push_back(World::Create()->AddComponent<Idle>());
    for (auto _ : state) {
        int sum = 0;
        for (const Handle& handle : handles)
            sum += handle->count;
        // Without a use of the sum, the compiler could drop the whole loop.
        benchmark::DoNotOptimize(sum);
    }
    ResetEngine();
}
BENCHMARK(Resolve<Idle*>);
BENCHMARK(Resolve<Ref<Idle>>);

template <class Kind>
void Frame(benchmark::State& state) {
    for (int i = 0; i < COMPONENTS; ++i)
        World::Create()->AddComponent<Kind>();
    for (auto _ : state)
        World::Step(0.02);
    ResetEngine();
}
BENCHMARK(Frame<Idle>);
BENCHMARK(Frame<Busy>);

void ParseTemplate(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Mounting afresh in every pass keeps Load from answering with a template that an earlier
        // pass loaded; the pause keeps the mounting out of the result.
        MountFiftyObjects();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Assets::Load<SceneObject>("fifty"));
    }
    ResetEngine();
}
BENCHMARK(ParseTemplate);

void CopyTemplate(benchmark::State& state) {
    MountFiftyObjects();
    const SceneObject& original = *Assets::Load<SceneObject>("fifty");
    for (auto _ : state) {
        SceneObject* copy = Instantiate(original);
        state.PauseTiming();
        // Clearing the copy away is not timed, so the result is that of Instantiate.
        Destroy(copy);
        World::Step(0);
        state.ResumeTiming();
    }
    ResetEngine();
}
BENCHMARK(CopyTemplate);

} // namespace
} // namespace Orvane::Engine
