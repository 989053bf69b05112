#pragma once

#include "core/Vocabulary.h"

// Hints for tools that show settings, attached in a Describe. The game itself never reads them.
//
//     type.Field("height", &Area::height).Annotate(BoolShowConditionalAttribute{{"isFlat"}, false});
namespace Orvane {

/// Each element of a list is titled by one of its fields.
struct ArrayElementTitleAttribute {
    std::string variableName;
    Color nullColor = Color::BLACK;
    Color notNullColor = Color::BLACK;

    /// Red, green, blue and perhaps alpha. Fewer than three values give black.
    static Color GetColor(std::span<const float> values) {
        if (values.size() < 3)
            return Color::BLACK;
        return {values[0], values[1], values[2], values.size() > 3 ? values[3] : 1};
    }
};

/// The field matters only while another field of the same object has a certain value.
struct BaseShowConditionalAttribute {
    std::string conditionFieldName;
};

/// Shown while the flag has this value.
struct BoolShowConditionalAttribute : BaseShowConditionalAttribute {
    bool conditionValue = false;
};

/// Shown while the number is one of these.
struct IntShowConditionalAttribute : BaseShowConditionalAttribute {
    std::vector<int32_t> conditionValues;
};

/// Shown while the text or enumerator is one of these.
struct StringShowConditionalAttribute : BaseShowConditionalAttribute {
    std::vector<std::string> conditionValues;
};

/// The field begins a group of settings.
struct CategoryAttribute {
    std::string category;
    bool isFoldoutByDefault = false;
    int32_t order = 0;
};

/// The field stands for a button that calls an operation.
struct InspectorButtonAttribute {
    std::string methodName;
};

/// The sprite is worth a preview of this height.
struct PreviewSpriteAttribute {
    int32_t height = 0;
};

/// The field is shown but not edited.
struct ReadOnlyFieldAttribute {};

/// The number is a set of this enumeration's bits.
struct BitMaskAttribute {
    const Engine::EnumInfo* propType = nullptr;
};

/// The text is the name of an asset.
struct ResourcePathAttribute {};

/// The field is the callback of a dialog's condition.
struct NpcDialogConditionDataAttribute {};

/// A note beside a setting.
struct EditorHelpBox {
    enum class Type : uint8_t { None, Info, Warning, Error };

    std::string text;
    Type type = Type::None;
};

} // namespace Orvane
