/*
 * Makes the active gameplay HUD reachable through the global interfaces and shows combat numbers
 * above entities. PrepareCombatText puts a number into its entity's queue, Update releases the
 * queued numbers at a fixed spacing, and SpawnCombatText picks the template and places the copy.
 * Because of the queues, several hits at one moment appear one after another instead of on top of
 * each other.
 */
#include "ui/shell/hud/BaseUISceneGameplay.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "ui/shell/dialogs/UISceneGlobal.h"
#include "ui/shell/panels/UIBlockController.h"
#include "ui/shell/placement/UIFollowWorldObject.h"

namespace Orvane {
namespace {

// In seconds, and counted for each entity separately.
constexpr double COMBAT_TEXT_SPACING = 0.1;

/// In the order of CombatAmountType.
constexpr std::pair<std::string_view, Ref<UICombatText> BaseUISceneGameplay::*> COMBAT_TEXT_TEMPLATES[] = {
    {"uiCombatTextMiss", &BaseUISceneGameplay::uiCombatTextMiss},
    {"uiCombatTextNormalDamage", &BaseUISceneGameplay::uiCombatTextNormalDamage},
    {"uiCombatTextCriticalDamage", &BaseUISceneGameplay::uiCombatTextCriticalDamage},
    {"uiCombatTextBlockedDamage", &BaseUISceneGameplay::uiCombatTextBlockedDamage},
    {"uiCombatTextHpRecovery", &BaseUISceneGameplay::uiCombatTextHpRecovery},
    {"uiCombatTextMpRecovery", &BaseUISceneGameplay::uiCombatTextMpRecovery},
    {"uiCombatTextStaminaRecovery", &BaseUISceneGameplay::uiCombatTextStaminaRecovery},
    {"uiCombatTextFoodRecovery", &BaseUISceneGameplay::uiCombatTextFoodRecovery},
    {"uiCombatTextWaterRecovery", &BaseUISceneGameplay::uiCombatTextWaterRecovery},
    {"uiCombatTextHpDecrease", &BaseUISceneGameplay::uiCombatTextHpDecrease},
    {"uiCombatTextMpDecrease", &BaseUISceneGameplay::uiCombatTextMpDecrease},
    {"uiCombatTextStaminaDecrease", &BaseUISceneGameplay::uiCombatTextStaminaDecrease},
    {"uiCombatTextFoodDecrease", &BaseUISceneGameplay::uiCombatTextFoodDecrease},
    {"uiCombatTextWaterDecrease", &BaseUISceneGameplay::uiCombatTextWaterDecrease},
};

} // namespace

void BaseUISceneGameplay::Describe(TypeBuilder<BaseUISceneGameplay>& type) {
    type.Field("instantiateCombatTextToWorldTransform", &BaseUISceneGameplay::instantiateCombatTextToWorldTransform);
    type.Field("combatTextTransform", &BaseUISceneGameplay::combatTextTransform);
    // The table that picks a template by amount type also registers the fields, so a new row
    // covers both. The damage-taken text has no amount type of its own and is registered
    // separately.
    for (const auto& [name, member] : COMBAT_TEXT_TEMPLATES)
        type.Field(name, member);
    type.Field("uiCombatTextDamageTaken", &BaseUISceneGameplay::uiCombatTextDamageTaken);
}

// The four registrations are made and cleared together, which is why OnDisable can test one of
// them to decide about all.
void BaseUISceneGameplay::OnEnable() {
    GameInstance::ItemUIVisibilityManager = this;
    GameInstance::ItemsContainerUIVisibilityManager = this;
    ICombatTextView::Current = this;
    IWorldScreens::Current = this;
}

void BaseUISceneGameplay::OnDisable() {
    // The next HUD may already have taken over.
    if (ICombatTextView::Current != Ref<ICombatTextView>(this))
        return;
    GameInstance::ItemUIVisibilityManager = nullptr;
    GameInstance::ItemsContainerUIVisibilityManager = nullptr;
    ICombatTextView::Current = nullptr;
    IWorldScreens::Current = nullptr;
}

// Without a global dialog object just the blocking panels count.
bool BaseUISceneGameplay::IsBlockController() const {
    const UISceneGlobal* dialogs = UISceneGlobal::Singleton();
    return (dialogs && dialogs->IsAnyDialogVisible()) || UIBlockController::IsBlockController();
}

void BaseUISceneGameplay::PrepareCombatText(DamageableEntity& entity, CombatAmountType combatAmountType,
                                            int32_t amount) {
    const BasePlayerCharacterEntity* player = GameInstance::PlayingCharacterEntity();
    // Without a playing character there is no distance to measure, and the number is dropped. One
    // exactly at the limit is still queued.
    if (!player || Math::Distance(player->Owner().Position(), entity.Owner().Position()) >
                       GameInstance::Singleton()->combatTextDistance)
        return;
    // Each entity has one queue, created with its first number. It stays when it runs empty, which
    // preserves the time of the last spawn.
    auto queue = std::ranges::find(_spawningCombatTexts, Ref(&entity), &CombatTextQueue::entity);
    if (queue == _spawningCombatTexts.end())
        queue = _spawningCombatTexts.insert(queue, {&entity});
    queue->waiting.emplace_back(combatAmountType, amount);
}

void BaseUISceneGameplay::Update() {
    // Queues of entities that are gone are removed first, because the loop uses `entity` without a
    // check.
    std::erase_if(_spawningCombatTexts, [](const CombatTextQueue& queue) { return !queue.entity; });
    const double now = Time::UnscaledNow();
    for (auto& [entity, waiting, lastSpawnTime] : _spawningCombatTexts) {
        if (waiting.empty())
            continue;
        // A new queue starts its clock here, so its first number waits one spacing too: first seen
        // at 10.00, it appears on the first update from 10.10 on. If that is 10.12, the next one
        // is due from 10.22. After a longer pause a number appears at once, as the old time is far
        // enough back. The clock is unscaled, so time scaling does not change the spacing.
        lastSpawnTime = lastSpawnTime.value_or(now);
        if (now - *lastSpawnTime < COMBAT_TEXT_SPACING)
            continue;
        lastSpawnTime = now;
        // The front entry is copied before it is popped, since popping destroys it.
        const auto [combatAmountType, amount] = waiting.front();
        waiting.pop_front();
        SceneObject* anchor = entity->CombatTextTransform();
        SceneObject& following = anchor ? *anchor : entity->Owner();
        const bool isDamage = combatAmountType == CombatAmountType::NormalDamage ||
                              combatAmountType == CombatAmountType::CriticalDamage ||
                              combatAmountType == CombatAmountType::BlockedDamage;
        // Misses, recoveries and decreases keep their own texts even on the playing character.
        // With no playing character the comparison is false, because `entity` is not null here.
        if (isDamage && uiCombatTextDamageTaken &&
            static_cast<const DamageableEntity*>(GameInstance::PlayingCharacterEntity()) == entity.Get())
            SpawnCombatText(following, uiCombatTextDamageTaken.Get(), amount);
        else
            SpawnCombatText(following, combatAmountType, amount);
    }
}

void BaseUISceneGameplay::SpawnCombatText(SceneObject& followingTransform, CombatAmountType combatAmountType,
                                          int32_t amount) {
    // The enum value is the row: value 1 picks `uiCombatTextNormalDamage`. A value outside the
    // table shows nothing, and so does a row whose template is unset.
    if (const int index = static_cast<int>(combatAmountType); HasIndex(COMBAT_TEXT_TEMPLATES, index))
        SpawnCombatText(followingTransform, this->*COMBAT_TEXT_TEMPLATES[index].second, amount);
}

void BaseUISceneGameplay::SpawnCombatText(SceneObject& followingTransform, const UICombatText* prefab, int32_t amount) {
    if (!prefab)
        return;
    // A missing container forces world placement even when the flag is off.
    const bool standsInWorld = instantiateCombatTextToWorldTransform || !combatTextTransform;
    UICombatText* text = Instantiate(*prefab, standsInWorld ? nullptr : combatTextTransform.Get());
    text->Owner().SetActive(true);
    // In the world the text is placed once and does not follow the entity. In the container it
    // gets a follower component instead, and its scale is set to 1 whatever the template had.
    if (standsInWorld) {
        text->Owner().SetPosition(followingTransform.Position());
    } else {
        text->Owner().SetLocalScale(Vector3(1));
        text->GetOrAddComponent<UIFollowWorldObject>()->SetTargetObject(&followingTransform);
    }
    text->SetAmount(amount);
}

} // namespace Orvane
