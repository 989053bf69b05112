/*
 * Gives a definition its identity, its texts and its place in a sorted list. Id falls back to the
 * asset's name, and both DataId and CompareTo are built on Id, so they work for a definition whose
 * id field is empty.
 */
#include "gamedata/BaseGameData.h"

#include "core/DevExtUtils.h"
#include "core/GenericUtils.h"
#include "engine/graphics/Sprite.h"

namespace Orvane {

void BaseGameData::Describe(TypeBuilder<BaseGameData>& type) {
    type.Field("id", &BaseGameData::id);
    type.Field("defaultTitle", &BaseGameData::defaultTitle);
    type.Field("languageSpecificTitles", &BaseGameData::languageSpecificTitles);
    type.Field("defaultDescription", &BaseGameData::defaultDescription);
    type.Field("languageSpecificDescriptions", &BaseGameData::languageSpecificDescriptions);
    type.Field("category", &BaseGameData::category);
    type.Field("icon", &BaseGameData::icon);
}

int32_t BaseGameData::MakeDataId(std::string_view id) {
    return GenericUtils::GenerateHashId(id);
}

std::string BaseGameData::Id() const {
    return id.empty() ? std::string(Name()) : id;
}

int32_t BaseGameData::DataId() const {
    // Hashed on the first read and then kept, so SetId must come before that read to affect it.
    // The optional tells "not hashed yet" from a hash of 0.
    if (!_dataId)
        _dataId = MakeDataId(Id());
    return *_dataId;
}

std::string BaseGameData::Title() const {
    return Language::GetText(languageSpecificTitles, defaultTitle);
}

std::string BaseGameData::Description() const {
    return Language::GetText(languageSpecificDescriptions, defaultDescription);
}

void BaseGameData::PrepareRelatesData() {
    DevExtUtils::InvokeInstanceDevExtMethods(this, "PrepareRelatesData");
}

int BaseGameData::CompareTo(const Engine::Object* other) const {
    if (!other)
        return 1;
    const auto* definition = Cast<BaseGameData>(other);
    if (!definition)
        throw std::invalid_argument("Object is not a BaseGameData");
    // Only the sign matters to callers. "Sword" and "sword" tie here and reach the last line,
    // whose operands are swapped: 'S' sorts before 's' by character code, so the swap puts "sword"
    // first.
    if (const int order = Text::ToLower(Id()).compare(Text::ToLower(definition->Id())))
        return order;
    // Where only the case differs, the small letter comes first.
    return definition->Id().compare(Id());
}

} // namespace Orvane
