/*
 * Declares game types by name alone, so that headers can hold pointers to them without including
 * their definitions. Code that reads a member or converts between these types must include the
 * full header.
 */
#pragma once

#include "core/Vocabulary.h"

// The types that definitions point to without needing to see them.

namespace Orvane::Engine {

// These must be declared inside Orvane::Engine: the same names in Orvane would be different types.
class AudioClip;
class NetIdentity;
class Sprite;

} // namespace Orvane::Engine

namespace Orvane {

class AmmoType;
class ArmorType;
class Attribute;
class BaseCharacter;
class BaseItem;
class BaseMapInfo;
class BaseNpcDialog;
class BaseSkill;
class CashPackage;
class CashShopItem;
class Currency;
class DamageElement;
class EquipmentSet;
class Faction;
class Gacha;
class GameInstance;
class GuildIcon;
class GuildSkill;
class Harvestable;
class ImpactEffects;
class ItemCraftFormula;
class ItemRefine;
class MonsterCharacter;
class NpcDialogGraph;
class PlayerCharacter;
class PlayerFrame;
class PlayerIcon;
class PlayerTitle;
class Quest;
class StatusEffect;
class VehicleType;
class WeaponType;

class CharacterBuff;
class CharacterItem;
class ICharacterData;
class IPlayerCharacterData;
class SubtractiveRandom;

class BaseCharacterEntity;
class BaseGameEntity;
class BaseMonsterCharacterEntity;
class BasePlayerCharacterEntity;
class BuildingEntity;
class DamageableEntity;
class GameEffect;
class HarvestableEntity;
class ItemDropEntity;
class ItemsContainerEntity;
class NpcEntity;
class VehicleEntity;
class WarpPortalEntity;

// Naming the underlying type lets the enum be passed by value from here on. Its full definition
// must name uint16_t too, or it will not compile.
enum class UITextKeys : uint16_t;

using CharacterItemPtr = std::shared_ptr<CharacterItem>;

} // namespace Orvane
