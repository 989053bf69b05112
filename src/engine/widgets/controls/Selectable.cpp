/*
 * Keeps a control's look in step with its condition, and finds the control that a directional move
 * leads to. The pointer handlers change a flag and then call RefreshState, which works out a
 * single state from scratch and passes it to ApplyState for tinting. Whether the control is
 * selected is not stored here but asked of the current event system, which may be absent. A move
 * goes through OnMove and FindNeighbour, and unless the neighbours are set explicitly, FindAmong
 * picks one of the scope's peers by its place in the world.
 */
#include "engine/widgets/controls/Selectable.h"

#include "engine/scene/World.h"
#include "engine/widgets/controls/FocusScope.h"
#include "engine/widgets/events/EventSystem.h"
#include "engine/widgets/graphics/OpacityGroup.h"

namespace Orvane::Engine {

void NavigationSetting::Describe(TypeBuilder<NavigationSetting>& type) {
    type.Shorthand("mode");
    type.Field("mode", &NavigationSetting::mode);
    type.Field("wrapAround", &NavigationSetting::wrapAround);
    type.Field("left", &NavigationSetting::left);
    type.Field("right", &NavigationSetting::right);
    type.Field("up", &NavigationSetting::up);
    type.Field("down", &NavigationSetting::down);
}

void Selectable::Tints::Describe(TypeBuilder<Tints>& type) {
    type.Field("normal", &Tints::normal);
    type.Field("highlighted", &Tints::highlighted);
    type.Field("pressed", &Tints::pressed);
    type.Field("selected", &Tints::selected);
    type.Field("disabled", &Tints::disabled);
}

void Selectable::Describe(TypeBuilder<Selectable>& type) {
    type.Base<Widget>();
    type.Field("interactable", &Selectable::_interactable);
    type.Field("navigation", &Selectable::navigation);
    type.Field("tints", &Selectable::tints);
    type.Field("tinted", &Selectable::tinted);
    type.Field("focusMark", &Selectable::focusMark);
    type.Operation("SetInteractable", &Selectable::SetInteractable);
    type.Operation("Select", &Selectable::Select);
}

std::vector<Selectable*> Selectable::All() {
    std::vector<Selectable*> all = World::FindAll<Selectable>();
    std::erase_if(all, [](const Selectable* control) { return !control->IsActiveAndEnabled(); });
    return all;
}

void Selectable::SetInteractable(bool interactable) {
    if (std::exchange(_interactable, interactable) == interactable)
        return;
    // A control that cannot be used must not hold the selection. IsSelected is true only if there
    // is an event system, so the pointer needs no check of its own.
    if (!interactable && IsSelected())
        EventSystem::Current()->SetSelected(nullptr);
    RefreshState();
}

bool Selectable::IsInteractable() const {
    // A group that is switched off has no say, even if its own flag forbids interaction.
    const auto allows = [](const OpacityGroup* group) { return group->Interactable() || !group->IsEnabled(); };
    return _interactable && std::ranges::all_of(FindAllInParents<OpacityGroup>(Inactive::Include), allows);
}

void Selectable::Select() {
    if (EventSystem* system = EventSystem::Current())
        system->SetSelected(&Owner());
}

bool Selectable::IsSelected() const {
    const EventSystem* system = EventSystem::Current();
    return system && system->Selected() == &Owner();
}

bool Selectable::ShowsSelection() const {
    return IsSelected() && EventSystem::Current()->ShowsSelection();
}

// The order of the checks is the order of precedence: a disabled control never looks pressed, and
// one that is both selected and hovered looks selected.
Selectable::State Selectable::EvaluateState() const {
    if (!IsActiveAndEnabled())
        return State::Normal;
    if (!IsInteractable())
        return State::Disabled;
    if (_isPressed)
        return State::Pressed;
    if (ShowsSelection())
        return State::Selected;
    return _isHovered ? State::Highlighted : State::Normal;
}

void Selectable::RefreshState() {
    if (!IsCreated())
        return;
    _state = EvaluateState();
    ApplyState(_state);
}

void Selectable::ApplyState(State state) {
    // Indexed by the state, so the order has to match that of the State enum.
    const Color byState[] = {tints.normal, tints.highlighted, tints.pressed, tints.selected, tints.disabled};
    if (UiRect* rect = (tinted ? *tinted : Owner()).GetComponent<UiRect>())
        rect->SetTint(byState[static_cast<int>(state)]);
    if (focusMark && IsActiveAndEnabled())
        focusMark->SetActive(state != State::Disabled && ShowsSelection());
}

Task<> Selectable::Flash() {
    constexpr double FLASH_SECONDS = 0.1;
    _isPressed = true;
    RefreshState();
    // Unscaled, so that the flash also ends while the game's time is stopped.
    co_await UnscaledDelay(FLASH_SECONDS);
    _isPressed = false;
    RefreshState();
}

void Selectable::OnEnable() {
    Widget::OnEnable();
    if (tinted)
        UiRect::Of(*tinted);
    RefreshState();
}

void Selectable::OnDisable() {
    // If these flags stayed set, a control disabled under the pointer would look hovered or
    // pressed when it is enabled again.
    _isHovered = _isPressed = false;
    // One that is destroyed stays selected until the frame ends, so that whoever cleans up after it can pass that on.
    if (IsSelected() && !IsDestroyed())
        EventSystem::Current()->SetSelected(nullptr);
    RefreshState();
}

void Selectable::OnPointerDown(const PointerEvent& event) {
    if (!Accepts(event))
        return;
    // Set before the selection changes, so that a refresh caused by that change already finds the
    // control pressed. A control without navigation is pressed all the same, but leaves the
    // selection where it was.
    _isPressed = true;
    if (EventSystem* system = EventSystem::Current(); system && navigation.mode != NavigationSetting::Mode::None)
        system->SetSelected(&Owner(), true);
    RefreshState();
}

void Selectable::OnPointerUp(const PointerEvent& event) {
    // Only the left button lets go. Interactability is not asked for, so a control that was
    // disabled during the press is released too.
    _isPressed &= event.button != PointerButton::Left;
    RefreshState();
}

void Selectable::OnPointerEnter(const PointerEvent& event) {
    _isHovered = true;
    RefreshState();
}

void Selectable::OnPointerExit(const PointerEvent& event) {
    _isHovered = false;
    RefreshState();
}

void Selectable::OnMove(NavigationDirection direction) {
    // With no neighbour, or one that is not active, the control selects itself, and so the
    // selection stays put.
    Selectable* neighbour = FindNeighbour(direction);
    (neighbour && neighbour->IsActiveAndEnabled() ? neighbour : this)->Select();
}

Selectable* Selectable::FindNeighbour(NavigationDirection direction) {
    using Mode = NavigationSetting::Mode;
    // The direction serves as the index, so the fields must stand in the enum's order: left,
    // right, up, down. An explicit neighbour is returned as it is set, which may be null.
    if (navigation.mode == Mode::Explicit)
        return std::array{navigation.left, navigation.right, navigation.up,
                          navigation.down}[static_cast<int>(direction)];
    const bool isSideways = direction == NavigationDirection::Left || direction == NavigationDirection::Right;
    const Mode axisMode = isSideways ? Mode::Horizontal : Mode::Vertical;
    // A control that navigates horizontally only has no neighbour above or below, and with mode
    // None it has none at all.
    if (navigation.mode != Mode::Automatic && navigation.mode != axisMode)
        return nullptr;
    // The automatic mode never equals an axis mode, so it does not wrap around even if the setting
    // is on.
    return FindAmong(FocusScope::PeersOf(*this), WorldDirection(direction),
                     navigation.wrapAround && navigation.mode == axisMode);
}

Vector3 Selectable::WorldDirection(NavigationDirection direction) const {
    return Owner().DirectionToWorld(
        std::array{Math::LEFT, Math::RIGHT, Math::UP, Math::DOWN}[static_cast<int>(direction)]);
}

Vector2 Selectable::PointOnEdge(const Rect& rect, Vector2 direction) {
    // Dividing by the larger part puts the point on the edge: (0.6, 0.8) becomes (0.75, 1), which
    // in a rectangle of 100 by 40 lies 37.5 right of the centre and 20 above it. A direction of
    // almost no length is not divided, and gives practically the centre.
    if (Math::SqrLength(direction) >= 1e-10f)
        direction /= std::max(std::abs(direction.x), std::abs(direction.y));
    return rect.Center() + rect.Size() * direction * 0.5f;
}

Selectable* Selectable::FindAmong(std::span<Selectable* const> candidates, Vector3 worldDirection, bool wrapAround) {
    const Vector3 direction = Math::Normalize(worldDirection);
    // Measuring starts at the edge that faces the direction, not at the centre, so in a large
    // control a candidate has to lie beyond that edge to count as ahead.
    const Vector2 edge = PointOnEdge(Area().LocalRect(), Owner().DirectionToLocal(direction));
    const Vector3 origin = Owner().PointToWorld({edge, 0});

    struct Choice {
        Selectable* control = nullptr;
        float score = -Math::INFINITE;
    } ahead, behind;
    for (Selectable* candidate : candidates) {
        if (candidate == this || !candidate->IsInteractable() ||
            candidate->navigation.mode == NavigationSetting::Mode::None)
            continue;
        const Vector2 center = candidate->Area().LocalRect().Center();
        const Vector3 offset = candidate->Owner().PointToWorld({center, 0}) - origin;
        const float along = Math::Dot(direction, offset);
        // Ahead, the winner is the first that a circle reaches as it swells from the edge in the direction.
        if (along > 0 && along / Math::SqrLength(offset) > ahead.score)
            ahead = {candidate, along / Math::SqrLength(offset)};
        else if (along < 0 && wrapAround && -along * Math::SqrLength(offset) > behind.score)
            behind = {candidate, -along * Math::SqrLength(offset)};
    }
    return ahead.control ? ahead.control : behind.control;
}

} // namespace Orvane::Engine
