/*
 * Connects events and callbacks to operations that content names. A binding is written as the text
 * "target.Operation" or as a record with a target, a call and perhaps a value, and both forms end
 * up as a BoundOperation. For an event this becomes a listener that invokes the operation with a
 * constant or with the event's own value; a callback stores just the target and the operation.
 * When a tree is copied, both are pointed at the twins of the objects that they referred to.
 */
#include "engine/scene/Binding.h"

#include "engine/scene/Component.h"
#include "engine/scene/loading/Loader.h"
#include "engine/scene/loading/References.h"

namespace Orvane::Engine::Detail {
namespace {

/// One operation that content has named, with the constant that it gave.
struct BoundOperation {
    Object* target = nullptr;
    const OperationInfo* operation = nullptr;
    // Set only by the record form, since the text form has no room for a value.
    std::optional<Data> value;
};

void FindOperation(BoundOperation& bound, std::string_view name, const Data& written) {
    std::vector<Object*> candidates;
    // Remembered before the loop, which overwrites bound.target.
    const auto* object = Cast<SceneObject>(bound.target);
    if (object) {
        for (const auto& component : object->Components())
            candidates.push_back(component.get());
    }
    // Components are tried first, in order, and the target itself last. The first that has the
    // operation becomes the target. If none has it, bound.target is back at the original for the
    // message below.
    candidates.push_back(bound.target);
    for (Object* candidate : candidates) {
        bound.operation = candidate->GetType()->FindOperation(name);
        bound.target = candidate;
        if (bound.operation)
            return;
    }
    // When one of the object's components is absent from this program, the operation may have been
    // that component's, so it is left null without an error.
    if (!object || !Loader::Instance().HasAbsentComponent(*object))
        written.Fail(
            fmt::format("{} has no operation '{}'", object ? object->Path() : bound.target->GetType()->name, name));
}

/// Without an operation when the target is absent from this program.
BoundOperation ReadBoundOperation(const Data& data) {
    const Data::Wanted anything{"target", [](Object&) { return true; }};
    BoundOperation bound;
    std::string name;
    if (data.IsText()) {
        // Takes the raw text, because Text() would strip the origin mark that a reference passed
        // into a template carries and that Resolve gets to see.
        const std::string_view text = Loader::JsonOf(data).get_ref<const std::string&>();
        // The last dot divides the two: "hud.panel.Show" means Show on "hud.panel".
        const size_t dot = text.rfind('.');
        if (dot == std::string_view::npos)
            data.Fail("expected \"target.Operation\"");
        bound.target = Resolve(text.substr(0, dot), data, anything);
        name = text.substr(dot + 1);
    } else {
        for (const auto& [key, member] : data.Members()) {
            if (key == "target")
                bound.target = member.Reference(anything);
            else if (key == "call")
                name = member.Text();
            else if (key == "value")
                bound.value = member;
            else
                member.Fail("a binding has a target, a call and a value");
        }
    }
    // A null target leaves the operation null too, and the callers take that as nothing to bind.
    if (bound.target)
        FindOperation(bound, name, data);
    return bound;
}

Object* AsBoundObject(const Ref<Referable>& reference) {
    // The cast is unchecked, so it is only for references that were filled with an Object, as
    // those of a binding are.
    return static_cast<Object*>(reference.Get());
}

void AddBinding(const Data& data, EventBase& event, EventSignature signature) {
    const auto [target, operation, value] = ReadBoundOperation(data);
    if (!operation)
        return;
    const bool takesValue = *operation->parameter != typeid(void);
    if (value && !takesValue)
        data.Fail(fmt::format("{} takes no value", operation->name));
    // Without a constant, the event's value must have exactly the parameter's type. An operation
    // without a parameter fits any event, whose value is then dropped.
    if (!value && takesValue && *operation->parameter != *signature.value)
        data.Fail(fmt::format("{} needs a value ({}) that this event does not carry", operation->name,
                              operation->parameterName()));

    EventBase::Listener binding{.lifetime = target, .isBinding = true};
    std::any constant = value ? operation->readArgument(*value) : std::any();
    const bool constantIsObject = constant.type() == typeid(Object*);
    // An object constant is kept in the listener as a reference, where CopyBindings can replace
    // it. Other constants stay in the closure.
    if (constantIsObject)
        binding.constant = std::any_cast<Object*>(constant);
    const auto box = takesValue && !value ? signature.box : nullptr;
    // The target and an object constant are taken from `self`, not from what was captured: a
    // copied listener has the same closure but its own references. The operation is captured by
    // address, so its type's list of operations must stay as it is.
    binding.call = [=](const EventBase::Listener& self, void* const* arguments) {
        const std::any argument = box ? box(arguments) : constantIsObject ? AsBoundObject(self.constant) : constant;
        operation->invoke(*AsBoundObject(self.lifetime), argument);
    };
    event.Attach(std::move(binding));
}

} // namespace

void ReadBindings(const Data& data, EventBase& event, EventSignature signature) {
    if (data.IsNull()) {
        // Null empties the event, while any other form adds to what is there. An empty list thus
        // changes nothing, and in [a, null, b] only b remains.
        event.Clear();
    } else if (data.IsList()) {
        for (const Data& element : data.Elements())
            ReadBindings(element, event, signature);
    } else {
        AddBinding(data, event, signature);
    }
}

void CopyBindings(const EventBase& from, EventBase& to) {
    // The record around the event may have been assigned already, which copied the original's listeners.
    to.Clear();
    for (EventBase::Listener& binding : from.Bindings()) {
        // The closure is left alone. Changing the references is enough, since the call reads them
        // from the listener.
        binding.lifetime = AsBoundObject(binding.lifetime)->Twin();
        if (binding.constant)
            binding.constant = AsBoundObject(binding.constant)->Twin();
        to.Attach(std::move(binding));
    }
}

void CallbackBase::Read(const Data& data, const std::type_info& parameter, const std::type_info& result) {
    const BoundOperation bound = data.IsNull() ? BoundOperation() : ReadBoundOperation(data);
    // A callback must match exactly in parameter and result, and it cannot have a constant, since
    // its argument comes from the caller.
    if (bound.operation &&
        (bound.value || *bound.operation->parameter != parameter || *bound.operation->result != result))
        data.Fail(fmt::format("{} does not take and return what this callback does", bound.operation->name));
    // Target and operation are set or cleared together, even if a target was found but its
    // operation belongs to an absent component.
    _target = bound.operation ? bound.target : nullptr;
    _operation = bound.operation;
}

void CallbackBase::CopyFrom(const CallbackBase& other) {
    _target = other._target ? other._target->Twin() : nullptr;
    _operation = other._operation;
}

std::any CallbackBase::Invoke(const std::any& argument) const {
    // Needs a callback that is set, as both pointers are used directly.
    return _operation->invoke(*_target, argument);
}

} // namespace Orvane::Engine::Detail
