#pragma once

#include "gamedata/characters/PlayerFrame.h"
#include "gamedata/characters/PlayerIcon.h"
#include "gamedata/characters/PlayerTitle.h"
#include "gamedata/database/GameRegistries.h"
#include "ui/character/DefinitionDisplay.h"
#include "ui/shell/lists/UISelectionManager.h"

namespace Orvane {

/// Shows a frame, an icon or a title out of its registry; the first there, for want of any other.
template <class Cosmetic, Registry<Cosmetic>& REGISTRY>
class UIPlayerCosmeticOf : public UISelectionEntry<Cosmetic*>, public DefinitionDisplay {
public:
    std::vector<Ref<SceneObject>> lockedObjects;
    std::vector<Ref<SceneObject>> unlockedObjects;

    static void Describe(TypeBuilder<UIPlayerCosmeticOf>& type) {
        type.template Base<BaseUISelectionEntry>();
        DescribeDefinition(type);
        type.Field("lockedObjects", &UIPlayerCosmeticOf::lockedObjects);
        type.Field("unlockedObjects", &UIPlayerCosmeticOf::unlockedObjects);
    }

    static const Registry<Cosmetic>& Registered() { return REGISTRY; }

    void SetDataByDataId(int32_t dataId) { this->SetData(OrFirst(ValueOr(REGISTRY, dataId))); }

    bool IsLocked() const { return _isLocked; }
    void SetIsLocked(bool isLocked) {
        _isLocked = isLocked;
        SetActive(lockedObjects, isLocked);
        SetActive(unlockedObjects, !isLocked);
    }

protected:
    void OnEnable() override {
        UISelectionEntry<Cosmetic*>::OnEnable();
        UpdateData();
    }

    void UpdateData() override { ShowDefinition(OrFirst(this->Data())); }

private:
    static Cosmetic* OrFirst(Cosmetic* cosmetic) {
        return cosmetic || REGISTRY.empty() ? cosmetic : REGISTRY.begin()->second;
    }

    bool _isLocked = false;
};

/// Shows the frame around a player's portrait.
class UIPlayerFrame : public UIPlayerCosmeticOf<PlayerFrame, GameRegistries::PlayerFrames> {};
/// Shows a player's portrait.
class UIPlayerIcon : public UIPlayerCosmeticOf<PlayerIcon, GameRegistries::PlayerIcons> {};
/// Shows a player's title.
class UIPlayerTitle : public UIPlayerCosmeticOf<PlayerTitle, GameRegistries::PlayerTitles> {};

using PlayerFrameEvent = Event<PlayerFrame*>;
using PlayerIconEvent = Event<PlayerIcon*>;
using PlayerTitleEvent = Event<PlayerTitle*>;
using UIPlayerFrameEvent = Event<UIPlayerFrame*>;
using UIPlayerIconEvent = Event<UIPlayerIcon*>;
using UIPlayerTitleEvent = Event<UIPlayerTitle*>;

/// The selection of a list of frames.
class UIPlayerFrameSelectionManager : public UISelectionManagerOf<PlayerFrame*, UIPlayerFrame> {};
/// The selection of a list of portraits.
class UIPlayerIconSelectionManager : public UISelectionManagerOf<PlayerIcon*, UIPlayerIcon> {};
/// The selection of a list of titles.
class UIPlayerTitleSelectionManager : public UISelectionManagerOf<PlayerTitle*, UIPlayerTitle> {};

} // namespace Orvane
