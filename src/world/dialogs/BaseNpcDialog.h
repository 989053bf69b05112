#pragma once

#include "core/localization/Language.h"
#include "gamedata/Forward.h"
#include "gamedata/IGameData.h"

namespace Orvane {

class BaseNpcDialogAction;
class INpcDialogView;

/// One step of a conversation. The server decides where a choice leads, and names the next dialog to the client by its
/// DataId.
class BaseNpcDialog : public Asset, public IGameData {
public:
    std::string title;
    std::vector<LanguageData> titles;
    std::string description;
    std::vector<LanguageData> descriptions;
    Engine::Sprite* icon = nullptr;
    Engine::AudioClip* voice = nullptr;
    BaseNpcDialogAction* enterDialogActionOnClient = nullptr;
    BaseNpcDialogAction* enterDialogActionOnServer = nullptr;

    static void Describe(TypeBuilder<BaseNpcDialog>& type);
    static int32_t MakeDataId(std::string_view id);
    /// The only way in which a dialog becomes a character's current one.
    static BaseNpcDialog* GetValidatedDialogOrNull(BaseNpcDialog* dialog, BasePlayerCharacterEntity& characterEntity);

    /// The name that its graph gave it or, outside a graph, that of the asset.
    std::string Id() const override { return _nodeName.empty() ? AssetName() : _nodeName; }
    int32_t DataId() const override { return MakeDataId(Id()); }
    bool Validate() override { return false; }
    void PrepareRelatesData() override {}

    std::string Title() const { return Language::GetText(titles, title); }
    std::string Description() const { return Language::GetText(descriptions, description); }
    Engine::Sprite* Icon() const { return icon; }
    Engine::AudioClip* Voice() const { return voice; }
    BaseNpcDialogAction* EnterDialogActionOnClient() const { return enterDialogActionOnClient; }
    BaseNpcDialogAction* EnterDialogActionOnServer() const { return enterDialogActionOnServer; }

    /// Whether a menu that leads here may be shown.
    virtual Task<bool> IsPassMenuCondition(Ref<IPlayerCharacterData> character);
    /// Fills the screen for the playing character. Menus may take time, so stop the routine before showing another.
    virtual Task<> RenderUI(Ref<INpcDialogView> uiNpcDialog) = 0;
    virtual void UnrenderUI(INpcDialogView& uiNpcDialog) = 0;
    virtual bool ValidateDialog(BasePlayerCharacterEntity& characterEntity) = 0;
    /// On the server: does what the choice means, and makes the next dialog current, or none. It tells the client
    /// nothing of that dialog.
    virtual Task<> GoToNextDialog(Ref<BasePlayerCharacterEntity> characterEntity, uint8_t menuIndex) = 0;
    /// For tools that wire graphs: points a follow-up, named as its field or as "menus 2", at another dialog or none.
    virtual void SetDialogByPort(std::string_view port, BaseNpcDialog* target) = 0;
    virtual bool IsShop() const = 0;

private:
    friend class NpcDialogGraph;

    std::string _nodeName;
};

} // namespace Orvane
