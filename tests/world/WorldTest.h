#pragma once

#include "core/localization/UITextKeys.h"
#include "network/actions/ClientGenericActions.h"
#include "records/rules/CharacterDataExtensions.h"
#include "support/GameTest.h"

namespace Orvane {

/// Makes a failed comparison of codes readable.
inline void PrintTo(UITextKeys key, std::ostream* stream) {
    *stream << EnumName(key);
}

/// A running game into which a test puts things, and which notes the messages that its player is sent.
class WorldTest : public Testing::GameTest {
protected:
    WorldTest() {
        AddFiles({
            {"entities/drop.json", R"({"components": {"NetIdentity": {"poolingSize": 4}, "ItemDropEntity": {}}})"},
            {"items/wood.json", R"({"type": "JunkItem", "id": "wood", "maxStack": 99})"},
        });
    }

    /// `settings` are further members of the GameInstance, each after a comma.
    void Start(std::string_view settings = {}) {
        StartGame(fmt::format(R"({{"itemDropEntityPrefab": "entities/drop" {}}})", settings));
        ClientGenericActions::onClientReceiveGameMessage.Add(
            player.Get(), [this](UITextKeys message) { _messages.push_back(message); });
    }

    template <class T>
    T* Put(std::string_view asset, Vector3 position = {1, 0, 0}) {
        T* entity = manager->Objects().Take(*Assets::Load<T>(asset), position);
        manager->Objects().Spawn(*entity);
        Step();
        return entity;
    }

    template <class T>
    static std::vector<T*> Spawned() {
        std::vector<T*> entities = World::FindAll<T>();
        std::erase_if(entities, [](const T* entity) { return !entity->IsSpawned(); });
        return entities;
    }

    static void Move(BaseGameEntity& entity, Vector3 position) {
        entity.Teleport(position, {});
        Step(2);
    }

    /// How many the player's bag holds.
    int32_t Owned(std::string_view item) const { return CountNonEquipItems(*player, DataIdOf(item)); }

    /// The one message since the last call, or NONE.
    UITextKeys Message() {
        Step(3);
        EXPECT_LE(_messages.size(), 1);
        const std::vector<UITextKeys> messages = std::exchange(_messages, {});
        return messages.empty() ? UITextKeys::NONE : messages.back();
    }

private:
    std::vector<UITextKeys> _messages;
};

} // namespace Orvane
