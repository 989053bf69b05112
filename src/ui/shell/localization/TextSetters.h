#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "ui/shell/localization/LanguageFollower.h"

namespace Orvane {

class BaseGameData;

/// Shows the current language's own text for a key, else its translation listed here, else the default. The built-in
/// texts do not count.
class TextSetterByLocaleKey : public BaseTextSetter {
public:
    std::string defaultText;
    std::vector<LanguageData> textByLanguageKeys;
    UILocaleKeySetting localeKeySetting;

    static void Describe(TypeBuilder<TextSetterByLocaleKey>& type);

    std::string GetText() const override;
};

/// Another name for TextSetterByLocaleKey.
class TextSetterByLanguageKeys : public TextSetterByLocaleKey {};

/// Shows the title of a definition.
class TextSetterByGameDataTitle : public BaseTextSetter {
public:
    BaseGameData* gameData = nullptr;

    static void Describe(TypeBuilder<TextSetterByGameDataTitle>& type);

    std::string GetText() const override;
};

/// Shows the description of a definition.
class TextSetterByGameDataDescription : public BaseTextSetter {
public:
    BaseGameData* gameData = nullptr;

    static void Describe(TypeBuilder<TextSetterByGameDataDescription>& type);

    std::string GetText() const override;
};

/// Shows the current language's own text for a key, or else the default, straight on a label.
class UILanguageText : public LanguageFollower {
public:
    std::string dataKey;
    std::string defaultText;
    /// The one on its own object when unset.
    Ref<Label> label;

    static void Describe(TypeBuilder<UILanguageText>& type);

protected:
    void OnCreate() override;
    bool Write() override;
};

} // namespace Orvane
