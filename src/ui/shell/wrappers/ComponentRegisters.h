#pragma once

#include "core/helpers/ComponentCollector.h"
#include "ui/shell/wrappers/DropdownWrapper.h"
#include "ui/shell/wrappers/InputFieldWrapper.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

/// Adds every T on its object to the ComponentCollector when it is created.
template <class T>
class BaseComponentRegister : public Component {
protected:
    void OnCreate() override {
        for (T* component : GetComponents<T>())
            ComponentCollector::Add(*component);
    }
};

/// Registers its object's text wrappers.
class TextWrapperRegister : public BaseComponentRegister<TextWrapper> {};
/// Registers its object's input field wrappers.
class InputFieldWrapperRegister : public BaseComponentRegister<InputFieldWrapper> {};
/// Registers its object's dropdown wrappers.
class DropdownWrapperRegister : public BaseComponentRegister<DropdownWrapper> {};

} // namespace Orvane
