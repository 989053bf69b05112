#pragma once

#include <sys/types.h>

#include <gtest/gtest.h>

#include "engine/net/wire/WireRecord.h"

namespace Orvane::Testing {

/// A second copy of this test program, which does nothing but what it is asked to. See Peer.
class PeerProcess {
public:
    /// What the other process runs: it reads its arguments and writes its result.
    using Errand = void (*)(Engine::WireReader& arguments, Engine::WireWriter& result);

    PeerProcess();
    /// Ends it in good order, and fails the test unless all went well there.
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;

    /// Ends it at once, as a crash or a pulled plug would.
    void Kill();
    bool IsAlive() const { return _process > 0; }
    /// Every one that is alive, oldest first.
    static const std::vector<PeerProcess*>& All();

    /// Runs one frame of its world.
    void Step(double seconds);

    /// In the other process, in place of the tests: serves until its parent is done. Nothing when this is the parent.
    static std::optional<int> ServeIfAsked(std::span<char* const> arguments);

protected:
    /// Assertions that fail there fail the test here. Throws if the process has gone.
    std::vector<uint8_t> Run(Errand errand, const Engine::WireWriter& arguments);

    /// The other process's fixture.
    static std::shared_ptr<void>& Rig();

private:
    int Reap();

    pid_t _process = 0;
    int _socket = -1;
};

/// Another player: a process with a Fixture of its own, such as GameTest, whose clock stands still between errands.
/// EngineTest::Step steps every peer along with the test's own world.
///
///     Peer<LanTest> guest;
///     guest.Do([](LanTest& game, std::string name) { game.Join(name); }, "Ada");
///     EXPECT_EQ(guest.Do([](LanTest& game) { return game.Player().Gold(); }), 100);
///
/// An errand captures nothing, since it runs in other memory. Its arguments and result travel as wire values.
template <class Fixture>
class Peer : public PeerProcess {
public:
    Peer() {
        struct Standalone : Fixture {
            using Fixture::SetUp;
            void TestBody() override {}
        };
        const Errand begin = [](Engine::WireReader&, Engine::WireWriter&) {
            const auto fixture = std::make_shared<Standalone>();
            Rig() = std::shared_ptr<Fixture>(fixture);
            fixture->SetUp();
        };
        Run(begin, {});
    }

    template <class Function, class... Arguments>
    auto Do(Function, const Arguments&... arguments) {
        static_assert(std::is_empty_v<Function>, "An errand cannot capture: pass what it needs as arguments");
        using Result = std::remove_cvref_t<std::invoke_result_t<Function, Fixture&, Carried<Arguments>...>>;
        const Errand errand = [](Engine::WireReader& reader, Engine::WireWriter& writer) {
            // Braces read the arguments in order.
            std::tuple<Fixture&, Carried<Arguments>...> values{*static_cast<Fixture*>(Rig().get()),
                                                               reader.Read<Carried<Arguments>>()...};
            if constexpr (std::is_void_v<Result>)
                std::apply(Function(), std::move(values));
            else
                writer.Value(std::apply(Function(), std::move(values)));
        };
        Engine::WireWriter writer;
        writer.Values(arguments...);
        const std::vector<uint8_t> reply = Run(errand, writer);
        if constexpr (!std::is_void_v<Result>)
            return Engine::WireReader(reply).Read<Result>();
    }

private:
    template <class T>
    using Carried = std::conditional_t<std::convertible_to<T, std::string_view>, std::string, T>;
};

} // namespace Orvane::Testing
