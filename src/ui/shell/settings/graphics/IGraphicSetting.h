#pragma once

#include "core/Vocabulary.h"

namespace Orvane::GraphicSettings {

/// A widget that changes one graphics value, at once or when the screen is confirmed.
class IGraphicSetting {
public:
    virtual ~IGraphicSetting() = default;

    virtual bool ApplyImmediately() const = 0;
    virtual void SetApplyImmediately(bool immediately) = 0;
    /// Hands the value to the engine and stores it.
    virtual void Apply() = 0;
};

/// What the standard widgets share.
class BaseGraphicSetting : public Component, public IGraphicSetting {
public:
    bool applyImmediately = true;

    static void Describe(TypeBuilder<BaseGraphicSetting>& type) {
        type.Field("applyImmediately", &BaseGraphicSetting::applyImmediately);
        type.Operation("Apply", &BaseGraphicSetting::Apply);
    }

    bool ApplyImmediately() const override { return applyImmediately; }
    void SetApplyImmediately(bool immediately) override { applyImmediately = immediately; }
    void Apply() override = 0;

protected:
    void ApplyIfImmediate() {
        if (applyImmediately)
            Apply();
    }
};

} // namespace Orvane::GraphicSettings
