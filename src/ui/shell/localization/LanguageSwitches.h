#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// Switches the language when a button that is bound to it is clicked.
class OnClickChangeLanguage : public Component {
public:
    std::string languageKey;

    static void Describe(TypeBuilder<OnClickChangeLanguage>& type);

    void OnClick();
};

/// Switches the language when the toggle on its object goes on. The toggle starts on if its language is current.
class OnToggleChangeLanguage : public Component {
public:
    std::string languageKey;

    static void Describe(TypeBuilder<OnToggleChangeLanguage>& type);

    void OnToggle(bool selected);

protected:
    void OnStart() override;
};

} // namespace Orvane
