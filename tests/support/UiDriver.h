#pragma once

#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace Orvane::Testing {

/// Works layouts as a player does, through device events and stepped frames. Any fixture may derive from it too.
///
/// An element is named by steps, each the name of an object anywhere below the one before: "Bank/Close". Active
/// objects are preferred, and one that is not there throws.
class UiDriver {
public:
    /// Something to point at: a screen point, or the middle of an element, which nothing else may be covering.
    struct Spot {
        Engine::Vector2 point;

        Spot(Engine::Vector2 screenPoint) : point(screenPoint) {}
        Spot(float x, float y) : point(x, y) {}
        Spot(Engine::SceneObject* element);
        Spot(const char* path) : Spot(Element(path)) {}
    };

    static Engine::SceneObject* Element(std::string_view path);

    /// The first T on or below the element.
    template <class T>
    static T& Part(std::string_view path) {
        T* found = Element(path)->FindInChildren<T>(Engine::Inactive::Include);
        return found ? *found : throw std::runtime_error(fmt::format("{} has no such component", path));
    }

    /// In screen pixels.
    static Engine::Rect RectOf(std::string_view path);
    static bool IsShown(std::string_view path) { return Element(path)->IsActive(); }
    /// Of the first label on or below the element.
    static std::string TextOf(std::string_view path);
    /// Whether any enabled label holds this text, perhaps among more.
    static bool ShowsText(std::string_view text);
    /// Empty when nothing is selected.
    static std::string SelectedName();

    static void MoveMouse(Spot spot);
    static void Click(Spot spot, Engine::KeyCode button = Engine::KeyCode::MouseLeft);
    /// Presses the left button and moves, over several frames, without letting go.
    static void BeginDrag(Spot from, Spot to);
    static void Drag(Spot from, Spot to);
    /// Positive is away from the player.
    static void TurnWheel(Spot spot, float notches);
    static void Finger(int finger, Engine::TouchPhase phase, Spot spot);
    static void Tap(Spot spot);

    static void Hold(Engine::KeyCode key);
    static void Release(Engine::KeyCode key);
    static void Press(Engine::KeyCode key);
    static void Press(Engine::KeyCode modifier, Engine::KeyCode key);
    static void Type(std::string text);

    /// An event system that outlives scenes.
    static void CreateEventSystem();
};

} // namespace Orvane::Testing
