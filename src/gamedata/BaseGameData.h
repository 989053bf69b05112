#pragma once

#include "core/localization/Language.h"
#include "gamedata/Forward.h"
#include "gamedata/IGameData.h"

namespace Orvane {

/// The base of every definition that a designer writes: an id, texts in several languages and an icon.
class BaseGameData : public Asset, public IGameData {
public:
    /// When it is empty, the name of the file stands in.
    std::string id;
    std::string defaultTitle;
    std::vector<LanguageData> languageSpecificTitles;
    std::string defaultDescription;
    std::vector<LanguageData> languageSpecificDescriptions;
    std::string category;
    Engine::Sprite* icon = nullptr;

    static void Describe(TypeBuilder<BaseGameData>& type);
    static int32_t MakeDataId(std::string_view id);

    std::string Id() const override;
    /// A DataId that has been read already stays as it is.
    virtual void SetId(std::string newId) { id = std::move(newId); }
    int32_t DataId() const override;
    /// In the current language.
    virtual std::string Title() const;
    virtual std::string Description() const;
    const std::string& DefaultTitle() const { return defaultTitle; }
    const std::vector<LanguageData>& LanguageSpecificTitles() const { return languageSpecificTitles; }
    const std::string& DefaultDescription() const { return defaultDescription; }
    const std::vector<LanguageData>& LanguageSpecificDescriptions() const { return languageSpecificDescriptions; }
    const std::string& Category() const { return category; }
    Engine::Sprite* Icon() const { return icon; }

    bool Validate() override { return false; }
    void PrepareRelatesData() override;

    /// Orders by id as a dictionary would, with null first. Throws for an object that is no definition.
    int CompareTo(const Engine::Object* other) const;
    std::string ToString() const { return Id(); }

private:
    mutable std::optional<int32_t> _dataId;
};

} // namespace Orvane
