/*
 * Registers the fields of a cash package on top of those of its base, and answers for its title
 * and price with the language manager's texts for unknown values.
 */
#include "gamedata/shop/CashPackage.h"

#include "core/localization/LanguageManager.h"

namespace Orvane {

void CashPackage::Describe(TypeBuilder<CashPackage>& type) {
    type.Base<BaseGameData>();
    type.Field("externalIconUrl", &CashPackage::externalIconUrl);
    type.Field("cashAmount", &CashPackage::cashAmount);
    type.Field("productId", &CashPackage::productId);
}

std::string CashPackage::GetTitle() const {
    return LanguageManager::GetUnknowTitle();
}

std::string CashPackage::GetSellPrice() const {
    return LanguageManager::GetUnknowDescription();
}

} // namespace Orvane
