#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// What the wrappers share. A wrapper without a widget reads as neutral values and ignores what it is told.
template <class Wrapped>
class WidgetWrapper : public Component {
public:
    static void Describe(TypeBuilder<WidgetWrapper>& type) { type.Field("widget", &WidgetWrapper::_widget); }

    /// The one that was set, or else the one on its own object. It is found even before the wrapper is created.
    Wrapped* Widget() const {
        if (!_widget)
            _widget = GetComponent<Wrapped>();
        return _widget;
    }
    void SetWidget(Wrapped* widget) { _widget = widget; }

    /// Switches the widget's object and then its own.
    void SetGameObjectActive(bool isActive) {
        if (Widget())
            Widget()->Owner().SetActive(isActive);
        Owner().SetActive(isActive);
    }

protected:
    /// Calls an operation of the widget; without one, gives the result's default value.
    template <class Method, class... Arguments>
    auto Forward(Method method, Arguments&&... arguments) const {
        using Result = std::remove_cvref_t<std::invoke_result_t<Method, Wrapped*, Arguments...>>;
        return Widget() ? Result(std::invoke(method, Widget(), std::forward<Arguments>(arguments)...)) : Result();
    }

private:
    mutable Ref<Wrapped> _widget;
};

} // namespace Orvane
