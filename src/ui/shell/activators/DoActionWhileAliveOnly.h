#pragma once

#include "core/localization/Language.h"

namespace Orvane {

/// Stands between a button and its action, and refuses that while the playing character is dead.
class DoActionWhileAliveOnly : public Component {
public:
    Event<> onAbleToDoAction;
    Event<> onNotAbleToDoAction;
    std::string notAbleToDoActionMessage =
        "Your character is dead, you have to respawn your character before doing it.";
    std::vector<LanguageData> languageSpecificNotAbleToDoActionMessages;

    static void Describe(TypeBuilder<DoActionWhileAliveOnly>& type);

    void DoAction();
};

} // namespace Orvane
