#pragma once

#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

/// Writes a fixed label on its first frame and after every change of language. Without a language it does nothing.
class LanguageFollower : public Component {
protected:
    void Update() override;
    /// False when there is nothing to write on yet, and it should be asked again.
    virtual bool Write() = 0;

private:
    std::string _currentLanguageKey;
};

/// A LanguageFollower that writes through a TextWrapper.
class BaseTextSetter : public LanguageFollower {
public:
    Ref<TextWrapper> textWrapper;

    static void Describe(TypeBuilder<BaseTextSetter>& type);

    /// What it would show now.
    virtual std::string GetText() const = 0;

protected:
    bool Write() override;
};

} // namespace Orvane
