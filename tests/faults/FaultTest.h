#pragma once

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <source_location>
#include <thread>

#include "core/localization/LanguageManager.h"
#include "network/actions/ClientGenericActions.h"
#include "records/rules/CharacterDataExtensions.h"
#include "support/LanDevice.h"
#include "support/Peer.h"

namespace Orvane::Testing {

/// The seed of a test's faults: FAULT_SEED if it is set, so that a failure can be tried again, else a fresh one.
/// Either way it is printed.
inline uint64_t FaultSeed() {
    const char* given = std::getenv("FAULT_SEED");
    const uint64_t seed = given ? std::strtoull(given, nullptr, 10) : std::random_device()();
    std::cout << "Seed " << seed << " (FAULT_SEED=" << seed << " runs it again)" << std::endl;
    ::testing::Test::RecordProperty("seed", std::to_string(seed));
    return seed;
}

/// One player's device. Everybody starts with 1500 gold and 10 pebbles.
class Device : public LanDevice {
public:
    std::vector<std::string> chat;
    /// The texts of the game messages that the server sent this device, such as why it refused a request.
    std::vector<std::string> messages;
    bool wasDisconnected = false;
    /// Why, as the numbers of the reason and the socket's error.
    std::pair<int, int> disconnection;
    /// When the client was connected and disconnected, in seconds since the device was set up; -1 if not.
    std::pair<double, double> connectionTimes{-1, -1};

    void SetUp() override {
        LoadGame(R"({"startGold": 1500, "startItems": [{"item": "items/pebble", "amount": 10}]})");
        ClientGenericActions::onClientReceiveChatMessage.Add(
            [this](const ChatMessage& line) { chat.push_back(line.message); });
        ClientGenericActions::onClientReceiveGameMessage.Add(
            [this](UITextKeys message) { messages.push_back(LanguageManager::GetText(message)); });
        ClientGenericActions::onClientDisconnected.Add(
            [this](Engine::DisconnectReason reason, Engine::SocketError error, UITextKeys) {
                wasDisconnected = true;
                disconnection = {static_cast<int>(reason), static_cast<int>(error)};
                connectionTimes.second = SecondsSinceSetUp();
            });
        ClientGenericActions::onClientConnected.Add([this] { connectionTimes.first = SecondsSinceSetUp(); });
    }

    double SecondsSinceSetUp() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _setUpAt).count();
    }

    static bool IsPlaying() { return Own() && Own()->IsSpawned(); }
    static PlayerCharacterDataPtr Saved() { return LanRpgNetworkManager::SaveSystem().LoadCharacters().at(0); }

    /// This device's view of a character, or null if it does not see one of that id.
    static BasePlayerCharacterEntity* Seen(const std::string& id) {
        for (BasePlayerCharacterEntity* character : World::FindAll<BasePlayerCharacterEntity>()) {
            if (character->Id() == id && character->IsSpawned())
                return character;
        }
        return nullptr;
    }

    static int32_t Pebbles(const ICharacterData& character) {
        return CountNonEquipItems(character, DataIdOf("items/pebble"));
    }

private:
    std::chrono::steady_clock::time_point _setUpAt = std::chrono::steady_clock::now();
};

using RemoteDevice = Peer<Device>;

/// Steps every world in time with the machine's clock, which the transport's resends and timeouts follow, until the
/// condition holds; and ends the test if it does not within that many seconds. `pump` runs before every step.
inline void InRealTime(const std::function<bool()>& condition, double maxSeconds = 20,
                       const std::function<void()>& pump = {},
                       std::source_location where = std::source_location::current()) {
    using namespace std::chrono;
    const auto start = steady_clock::now();
    auto next = start;
    while (!condition()) {
        if (steady_clock::now() - start > duration<double>(maxSeconds))
            throw std::runtime_error(fmt::format("What line {} waits for did not happen", where.line()));
        // Whole frames, since a movement of a few millimetres may be too small to make.
        next += duration_cast<steady_clock::duration>(duration<double>(EngineTest::FRAME));
        do {
            if (pump)
                pump();
            std::this_thread::sleep_for(milliseconds(1));
        } while (steady_clock::now() < next);
        EngineTest::Step();
    }
}

} // namespace Orvane::Testing
