#pragma once

#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

/// One floating combat number, which removes itself after a while.
class UICombatText : public Component {
public:
    float lifeTime = 2;
    /// {0} is the amount.
    std::string format = "{0}";
    bool showPositiveSign = false;
    /// The one on its own object when unset.
    Ref<TextWrapper> textComponent;

    static void Describe(TypeBuilder<UICombatText>& type);

    int32_t Amount() const { return _amount; }
    void SetAmount(int32_t amount);

protected:
    void OnCreate() override;
    /// A number over somebody who is gone, as when the map changes, goes with them.
    void Update() override;

private:
    int32_t _amount = 0;
};

} // namespace Orvane
