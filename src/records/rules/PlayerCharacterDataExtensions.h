#pragma once

#include "records/IPlayerCharacterData.h"

#include <span>

namespace Orvane {

class PlayerCharacter;
class PlayerCharacterData;
enum class UITextKeys : uint16_t;

/// Which parts of a character are written, read or copied besides its single values. The default is all of them.
/// The bytes do not say which: writer and reader must agree.
struct CharacterSections {
    /// Positions and rotation on the wire. A copy always has them.
    bool withTransforms = true;
    bool withEquipWeapons = true;
    bool withAttributes = true;
    bool withSkills = true;
    bool withSkillUsages = true;
    bool withBuffs = true;
    bool withEquipItems = true;
    bool withNonEquipItems = true;
    bool withSummons = true;
    bool withHotkeys = true;
    bool withQuests = true;
    bool withCurrencies = true;

    static constexpr CharacterSections None() {
        return {false, false, false, false, false, false, false, false, false, false, false, false};
    }
};

/// The rules that only apply to a player's character.
inline namespace PlayerCharacterDataExtensions {

/// The name under which add-ons join these operations.
inline constexpr std::string_view ClassType = "PlayerCharacterDataExtensions";

void SerializeCharacterData(const IPlayerCharacterData& characterData, Engine::WireWriter& writer,
                            const CharacterSections& sections = {});
/// Appends to the record's lists, so it should be a new one. Throws WireError.
void DeserializeCharacterData(IPlayerCharacterData& characterData, Engine::WireReader& reader,
                              const CharacterSections& sections = {});
std::shared_ptr<PlayerCharacterData> DeserializeCharacterData(Engine::WireReader& reader);

/// A deep copy that keeps every id. The lists that are left out stay as they were in `to`.
void CloneTo(const IPlayerCharacterData& from, IPlayerCharacterData& to, const CharacterSections& sections = {});

/// Makes a blank record a level 1 character of a class, with its start equipment, items, gold and place.
/// Nothing happens when the class is not registered.
void SetNewPlayerCharacterData(IPlayerCharacterData& character, const std::string& characterName, int32_t dataId,
                               int32_t entityId, int32_t factionId);
void SetNewPlayerCharacterData(IPlayerCharacterData& character,
                               const Engine::OrderedMap<int32_t, PlayerCharacter*>& playerCharacters,
                               const Engine::OrderedMap<int32_t, Attribute*>& attributes, int32_t startGold,
                               std::span<const ItemAmount> startItems, const std::string& characterName, int32_t dataId,
                               int32_t entityId, int32_t factionId);
/// Brings a stored character in line with today's content: refunds attributes and skills that are gone, adds the new
/// ones, and moves to the bag whatever can no longer be worn.
void ValidateCharacterData(IPlayerCharacterData& character);

// The first match, or -1.
int IndexOfHotkey(const IPlayerCharacterData& data, std::string_view hotkeyId);
int IndexOfQuest(const IPlayerCharacterData& data, int32_t dataId);
int IndexOfCurrency(const IPlayerCharacterData& data, int32_t dataId);

// With an `itemIndex`, one unit of that item pays. Without, the points are checked, and the caller takes them.
bool AddAttribute(IPlayerCharacterData& data, UITextKeys& gameMessage, int32_t dataId, int32_t amount = 1,
                  int itemIndex = -1);
bool AddSkill(IPlayerCharacterData& data, UITextKeys& gameMessage, int32_t dataId, int32_t level = 1,
              int itemIndex = -1);
// These give the points back. They fail only when the item at `itemIndex` cannot pay.
bool ResetAttributes(IPlayerCharacterData& data, int itemIndex = -1);
bool ResetSkills(IPlayerCharacterData& data, int itemIndex = -1);

CurrencyAmounts GetCurrencies(const IPlayerCharacterData& data);
/// Each requirement is multiplied and rounded up. A currency that the character never had fails even when it is 0.
bool HasEnoughCurrencyAmounts(const IPlayerCharacterData& data, const CurrencyAmounts& required,
                              UITextKeys& gameMessage, CurrencyAmounts& currentCurrencyAmounts, float multiplier = 1);
// Totals stop at the ends of 32 bits. A decrease does not check, and may leave a debt.
void IncreaseCurrency(IPlayerCharacterData& data, const Currency* currency, int32_t amount);
void DecreaseCurrency(IPlayerCharacterData& data, const Currency* currency, int32_t amount);
void IncreaseCurrencies(IPlayerCharacterData& data, const CurrencyAmounts& amounts, float multiplier = 1);
void IncreaseCurrencies(IPlayerCharacterData& data, std::span<const CurrencyAmount> amounts, float multiplier = 1);
void IncreaseCurrencies(IPlayerCharacterData& data, std::span<const CharacterCurrencyPtr> amounts,
                        float multiplier = 1);
void DecreaseCurrencies(IPlayerCharacterData& data, const CurrencyAmounts& amounts, float multiplier = 1);
void DecreaseCurrencies(IPlayerCharacterData& data, std::span<const CurrencyAmount> amounts, float multiplier = 1);
void DecreaseCurrencies(IPlayerCharacterData& data, std::span<const CharacterCurrencyPtr> amounts,
                        float multiplier = 1);

void ClearParty(IPlayerCharacterData& data);
void ClearGuild(IPlayerCharacterData& data);
/// Whether the character may not chat, by the server's clock.
bool IsMuting(const IPlayerCharacterData& data);

} // namespace PlayerCharacterDataExtensions
} // namespace Orvane
