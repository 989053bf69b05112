/*
 * Holds what all dialogs share: their described fields, the id derived from a name, the validation
 * before use and a default menu condition.
 */
#include "world/dialogs/BaseNpcDialog.h"

#include "core/GenericUtils.h"
#include "engine/audio/AudioClip.h"
#include "engine/graphics/Sprite.h"
#include "world/dialogs/BaseNpcDialogAction.h"

namespace Orvane {

void BaseNpcDialog::Describe(TypeBuilder<BaseNpcDialog>& type) {
    type.Field("title", &BaseNpcDialog::title);
    type.Field("titles", &BaseNpcDialog::titles);
    type.Field("description", &BaseNpcDialog::description);
    type.Field("descriptions", &BaseNpcDialog::descriptions);
    type.Field("icon", &BaseNpcDialog::icon);
    type.Field("voice", &BaseNpcDialog::voice);
    type.Field("enterDialogActionOnClient", &BaseNpcDialog::enterDialogActionOnClient);
    type.Field("enterDialogActionOnServer", &BaseNpcDialog::enterDialogActionOnServer);
}

int32_t BaseNpcDialog::MakeDataId(std::string_view id) {
    // The id depends on the text alone, so renaming a dialog changes the DataId by which it is
    // found.
    return GenericUtils::GenerateHashId(id);
}

BaseNpcDialog* BaseNpcDialog::GetValidatedDialogOrNull(BaseNpcDialog* dialog,
                                                       BasePlayerCharacterEntity& characterEntity) {
    // Null passes through as null, so a choice without a follow-up needs no test by the caller.
    return dialog && dialog->ValidateDialog(characterEntity) ? dialog : nullptr;
}

Task<bool> BaseNpcDialog::IsPassMenuCondition(Ref<IPlayerCharacterData> character) {
    // Menus that lead here are shown unless a derived dialog overrides this.
    co_return true;
}

} // namespace Orvane
