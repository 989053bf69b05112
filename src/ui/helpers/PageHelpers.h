#pragma once

#include "ui/shell/panels/UIBase.h"
#include "ui/shell/wrappers/TextWrapper.h"

// Small components for texts and pages that need no screen class of their own.
namespace Orvane {

/// Steps through a list of texts, and stops at both ends.
class SimpleNextPreviousTextManager : public Component {
public:
    struct Settings {
        std::string text;
        Event<> onEnter;

        static void Describe(TypeBuilder<Settings>& type);
    };

    Ref<TextWrapper> textComponent;
    std::vector<Settings> settings;
    int32_t index = 0;

    static void Describe(TypeBuilder<SimpleNextPreviousTextManager>& type);

    /// Shows that text and raises its event, even if it is shown already.
    void SetIndex(int32_t newIndex);
    void Next() { SetIndex(index + 1); }
    void Previous() { SetIndex(index - 1); }

protected:
    void OnCreate() override { SetIndex(index); }
};

/// Shows one of several screens at a time.
class SimplePageManager : public Component {
public:
    std::vector<Ref<UIBase>> pages;

    static void Describe(TypeBuilder<SimplePageManager>& type);

    void HideAll();
    void GoTo(int32_t index);
    /// To the page that was last gone to, after something else has hidden it.
    void GoBack() { GoTo(_previousIndex); }

private:
    int32_t _previousIndex = 0;
};

/// Lets a button copy a label.
class CopyTextToClipboard : public Component {
public:
    Ref<TextWrapper> source;

    static void Describe(TypeBuilder<CopyTextToClipboard>& type);

    void CopyToClipboard();
};

} // namespace Orvane
