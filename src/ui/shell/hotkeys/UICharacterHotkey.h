#pragma once

#include "engine/input/KeyCode.h"
#include "gamedata/AimPosition.h"
#include "records/entries/CharacterHotkey.h"
#include "records/rules/CharacterLookups.h"
#include "ui/shell/lists/UISelectionManager.h"

namespace Orvane {

class BaseSkill;
class ICustomAimController;
class IUsableItem;
class UICharacterHotkeyAssigner;
class UICharacterHotkeys;
class UICharacterItem;
class UICharacterSkill;

/// One slot of the hotkey bar: shows the skill or item that is assigned to it, and uses or aims that.
class UICharacterHotkey : public UISelectionEntry<CharacterHotkeyPtr> {
public:
    /// A skill that the playing character has, at its level with all bonuses.
    struct AssignedSkill {
        BaseSkill* skill = nullptr;
        int32_t level = 0;
    };

    /// The bar's when unset.
    Ref<UICharacterHotkeyAssigner> uiCharacterHotkeyAssigner;
    /// Made from the bar's templates when unset.
    Ref<UICharacterSkill> uiCharacterSkill;
    Ref<UICharacterItem> uiCharacterItem;
    /// Active while nothing usable is assigned.
    std::vector<Ref<SceneObject>> placeHolders;
    Engine::KeyCode key = Engine::KeyCode::None;
    std::string buttonName;
    /// While empty, it takes the first acceptable item whenever the inventory changes.
    bool autoAssignItem = false;

    static void Describe(TypeBuilder<UICharacterHotkey>& type);

    void Setup(UICharacterHotkeys* bar, UICharacterHotkeyAssigner* assigner, CharacterHotkeyPtr data, int indexOfData);
    std::string HotkeyId() const { return Data() ? Data()->hotkeyId : ""; }
    /// In the character's hotkey list; -1 until that has a record for it.
    int IndexOfData() const { return _indexOfData; }
    /// Null for the hidden extra slot.
    UICharacterHotkeys* Bar() const { return _bar; }

    std::optional<AssignedSkill> GetAssignedSkill() const;
    /// An item that was assigned by its definition is the first stack of it in the bag.
    std::optional<ItemLocation> GetAssignedItem() const;
    /// Whether it is showing a skill or an item.
    bool IsAssigned() const;
    bool CanAssignCharacterItem(const CharacterItem& characterItem) const;
    bool CanAssignCharacterSkill(const CharacterSkill& characterSkill) const;

    /// Uses it, or begins to aim it, or cancels its aim.
    void OnClickUse();
    /// A click: uses it, or when it is empty offers what can go on it.
    void OnClick();
    void OnClickAssign();
    void Use(const AimPosition& aimPosition);

    bool HasCustomAimControls() const;
    bool IsChanneledAbility() const;
    AimPosition UpdateAimControls(Vector2 axes);
    void FinishAimControls(bool isCancel, AimPosition aimPosition);
    /// For a subclass: the key of a channeled ability went down, and up.
    virtual void StartChanneledAbility() {}
    virtual void StopChanneledAbility() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void UpdateData() override;

private:
    void UpdateSkillView();
    void UpdateItemView();
    /// Made from the bar's template the first time that it is needed.
    template <class View>
    View* CreateView(Ref<View>& view, const View* prefab);
    /// The usable item, or else the active skill.
    ICustomAimController* AimController() const;
    void ReadKeys();
    void AutoAssignItem();

    Ref<UICharacterHotkeys> _bar;
    Ref<BasePlayerCharacterEntity> _watchedCharacter;
    int _indexOfData = 0;
    IUsableItem* _usingItem = nullptr;
    AssignedSkill _usingSkill;
    bool _channeledActionStarted = false;
};

/// Highlights one slot of a bar.
class UICharacterHotkeySelectionManager : public UISelectionManagerOf<CharacterHotkeyPtr, UICharacterHotkey> {};

} // namespace Orvane
