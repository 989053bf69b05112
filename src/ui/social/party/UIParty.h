#pragma once

#include "network/messages/UpdatePartyMessage.h"
#include "network/social/PartyData.h"
#include "ui/social/members/UISocialGroup.h"

namespace Orvane {

/// Founds a party, with what its members share.
class UIPartyCreate : public UIBase {
public:
    Ref<Engine::Toggle> toggleShareExp;
    Ref<Engine::Toggle> toggleShareItem;

    static void Describe(TypeBuilder<UIPartyCreate>& type);

    using UIBase::Show;
    void Show(bool shareExp, bool shareItem);
    /// It stays open until the server agrees.
    void OnClickCreate();

private:
    void CreatePartyCallback() { Hide(); }
};

/// Changes what the party's members share; for its leader.
class UIPartySetting : public UIBase {
public:
    Ref<Engine::Toggle> toggleShareExp;
    Ref<Engine::Toggle> toggleShareItem;

    static void Describe(TypeBuilder<UIPartySetting>& type);

    using UIBase::Show;
    void Show(bool shareExp, bool shareItem);
    void OnClickSetting();

private:
    void ChangePartySettingCallback() { Hide(); }
};

/// The party that the playing character is in: its members, what they share, and what its leader may do.
class UIParty : public UISocialGroupOf<UISocialCharacter> {
public:
    /// Only show the party's flags.
    Ref<Engine::Toggle> toggleShareExp;
    Ref<Engine::Toggle> toggleShareItem;
    Ref<UIPartyCreate> uiPartyCreate;
    Ref<UIPartySetting> uiPartySetting;

    static void Describe(TypeBuilder<UIParty>& type);

    /// Null without a party.
    static PartyData* Party();

    int32_t GetSocialId() const override;
    int32_t GetMaxMemberAmount() const override;
    bool IsLeader(const std::string& characterId) const override;
    bool CanKick(const std::string& characterId) const override;
    bool OwningCharacterIsLeader() const override;
    bool OwningCharacterCanKick() const override;

    void UpdatePartyUIs(UpdatePartyMessage::UpdateType updateType, PartyDataPtr party);
    void OnClickCreateParty();
    void OnClickChangeLeader();
    void OnClickSettingParty();
    void OnClickLeaveParty();

protected:
    void UpdateUIs() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Orvane
