#pragma once

#include "mmo/database/cache/LocalDatabaseCache.h"
#include "support/EngineTest.h"

namespace Orvane::MMO {

/// A cache on the stepped clock, whose operations take effect at the call.
class CacheTest : public Testing::EngineTest {
protected:
    LocalDatabaseCache cache;

    /// The operation's result, which it has at the call.
    template <class T>
    static T Await(const Engine::Task<T>& task) {
        EXPECT_FALSE(task.IsRunning()) << "the operation waited";
        return task.Result();
    }

    /// What the operation threw, or an empty text; awaited by a routine, as the service does.
    static std::string ErrorOf(const Engine::Task<bool>& task) {
        const Engine::Task<std::string> error = Catch(task);
        Step();
        EXPECT_FALSE(error.IsRunning());
        return error.Result();
    }

    static PlayerCharacterDataPtr Character(std::string id) {
        auto character = std::make_shared<PlayerCharacterData>();
        character->SetId(std::move(id));
        return character;
    }

    static SocialCharacterData Summary(std::string id) {
        SocialCharacterData summary;
        summary.id = std::move(id);
        summary.characterName = "Mira";
        summary.level = 7;
        summary.partyId = 1;
        summary.guildId = 2;
        summary.guildRole = 3;
        return summary;
    }

    static std::shared_ptr<BuildingSaveData> Building(std::string id) {
        auto building = std::make_shared<BuildingSaveData>();
        building->SetId(std::move(id));
        return building;
    }

private:
    static Engine::Task<std::string> Catch(Engine::Task<bool> task) {
        try {
            co_await task;
        } catch (const std::exception& error) {
            co_return error.what();
        }
        co_return "";
    }
};

} // namespace Orvane::MMO
