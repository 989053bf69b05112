#pragma once

#include "../client/CentralFixture.h"
#include "../client/ClusterPlayer.h"
#include "support/ServerProcess.h"

#include <fstream>
#include <functional>
#include <map>
#include <memory>

namespace Orvane::MMO::Testing {

/// The name of a server's log for a process known by its name.
inline const std::string& NameOf(const std::string& name) {
    return name;
}

/// Servers of the cluster as processes of their own, by their names, in one folder under the build, and the game in
/// this process for the players that a test drives. What each process printed is left in that folder, as the name's
/// log, for a look after a failure.
template <class Name = std::string>
class ProcessCluster : public Orvane::Testing::EngineTest {
public:
    ProcessCluster() {
        RegisterGameTypes();
        RegisterServerTypes();
        MountShippedContent();
    }
    ~ProcessCluster() override {
        for (const auto& [name, process] : processes)
            std::ofstream(folder / fmt::format("{}.log", NameOf(name))) << process->Output();
        processes.clear();
        ResetGame();
    }

    /// Starts the server of that name, in the folder, with its command line after the program's name.
    void Add(const Name& name, std::vector<std::string> arguments) {
        processes[name] =
            std::make_unique<Orvane::Testing::ServerProcess>(ClusterProcess(folder, std::move(arguments)));
    }

    /// Steps in real time until the condition holds, reading what the servers print and keeping the test's own
    /// connections going meanwhile.
    bool Within(double seconds, const std::function<bool()>& condition) {
        return Eventually(
            [&] {
                for (const auto& [name, process] : processes)
                    process->Output();
                Pump();
                return condition();
            },
            seconds);
    }

    /// Has the driver's players wait with `Within`.
    void WaitWithin(ClusterPlayerDriver& driver) {
        driver.wait = [this](double seconds, const std::function<bool()>& condition) {
            return Within(seconds, condition);
        };
    }

protected:
    /// What the test keeps going while it waits, once in every step of `Within`.
    virtual void Pump() {}

    std::filesystem::path folder;
    std::map<Name, std::unique_ptr<Orvane::Testing::ServerProcess>> processes;
};

} // namespace Orvane::MMO::Testing
