/*
 * Feeds raw key, mouse, wheel and pad events into the input layer and reads them back by name
 * through InputManager, so that the names the game asks for stay tied to real devices. Each test
 * first calls PlayWith on the adventure controller. Buttons are then held and released one device
 * at a time, axes are pushed away from rest, and one button is given a new key through a
 * KeyBindingSetting row, whose result is looked up in InputSettingManager.
 */
#include "control/ControlTest.h"
#include "control/input/InputManager.h"
#include "control/input/InputSettingManager.h"
#include "control/settings/KeyBindingSetting.h"

namespace Orvane::Testing {
namespace {

using ShippedBindings = ControlTest;

/// Every button that the controllers and the HUD read, by the key that players expect and by a pad button where the
/// pad has one to spare.
TEST_F(ShippedBindings, EveryButtonHasItsKeyAndItsPadButton) {
    using enum KeyCode;
    // None in the pad column means that the pad has no button for that name, and the loop skips
    // it. Names may share a key, as Activate and PickUpItem share E, because a pass asks only for
    // the name in its own row.
    const struct {
        const char* name;
        KeyCode key, pad;
    } cases[] = {
        {"Fire1", MouseLeft, GamepadRightTrigger},
        {"Fire2", MouseRight, GamepadLeftTrigger},
        {"CameraRotate", MouseRight, GamepadLeftTrigger},
        {"Attack", F, GamepadRightTrigger},
        {"Jump", Space, GamepadSouth},
        {"Sprint", LeftShift, GamepadLeftStick},
        {"Walk", CapsLock, None},
        {"Crouch", LeftControl, GamepadRightStick},
        {"Crawl", Z, None},
        {"Activate", E, GamepadWest},
        {"PickUpItem", E, GamepadWest},
        {"Reload", R, GamepadRightShoulder},
        {"FindEnemy", Tab, GamepadLeftShoulder},
        {"ExitVehicle", X, GamepadEast},
        {"SwitchEquipWeaponSet", Q, GamepadNorth},
        {"SwitchViewMode", V, GamepadSelect},
        {"RotateLeft", Q, GamepadLeftShoulder},
        {"RotateRight", E, GamepadRightShoulder},
        {"Hotkey1", Digit1, GamepadUp},
        {"Hotkey2", Digit2, GamepadRight},
        {"Hotkey3", Digit3, GamepadDown},
        {"Hotkey4", Digit4, GamepadLeft},
        {"Hotkey5", Digit5, None},
        {"Hotkey9", Digit9, None},
        {"Hotkey10", Digit0, None},
        {"Submit", Enter, GamepadSouth},
        {"Cancel", Escape, GamepadEast},
        {"CloseUI", Escape, GamepadEast},
        {"TabLeft", PageUp, GamepadLeftShoulder},
        {"TabRight", PageDown, GamepadRightShoulder},
    };
    PlayWith("controllers/adventure");
    for (const auto& [name, key, pad] : cases) {
        for (const KeyCode device : {key, pad}) {
            if (device == None)
                continue;
            SCOPED_TRACE(fmt::format("{} by {}", name, static_cast<int>(device)));
            Hold(device);
            EXPECT_TRUE(InputManager::GetButton(name));
            Release(device);
            // The release needs a step before the button reads as up. It also leaves nothing held
            // for the next row, which may use the same key.
            Step();
            EXPECT_FALSE(InputManager::GetButton(name));
        }
    }
}

TEST_F(ShippedBindings, MovingAndLookingWorkByKeysMouseAndPad) {
    PlayWith("controllers/adventure");
    for (const auto& [key, axis, sign] : {std::tuple(KeyCode::D, "Horizontal", 1),
                                          {KeyCode::Left, "Horizontal", -1},
                                          {KeyCode::W, "Vertical", 1},
                                          {KeyCode::Down, "Vertical", -1}}) {
        Hold(key);
        Step();
        // The sign folds both directions into one check: Left pulls Horizontal below zero, and
        // times -1 that is above zero again.
        EXPECT_GT(InputManager::GetAxis(axis, true) * sign, 0) << axis;
        // D and Left share an axis, so a key still held would work against the next one.
        Release(key);
        Step();
    }
    const auto tilt = [](Engine::GamepadAxis stick, float value) {
        Engine::Input::Feed(Engine::GamepadAxisEvent{stick, value});
        Step();
    };
    for (const auto& [stick, axis] : {std::pair(Engine::GamepadAxis::LeftX, "Horizontal"),
                                      {Engine::GamepadAxis::LeftY, "Vertical"},
                                      {Engine::GamepadAxis::RightX, "Mouse X"},
                                      {Engine::GamepadAxis::RightY, "Mouse Y"}}) {
        tilt(stick, 0.9f);
        EXPECT_NE(InputManager::GetAxis(axis, false), 0) << axis;
        tilt(stick, 0);
        EXPECT_EQ(InputManager::GetAxis(axis, false), 0) << axis;
    }

    // The first pair is where the pointer ends up, the second how far it moved. Only the direction
    // of Mouse X is pinned down; for Mouse Y any movement will do.
    Engine::Input::Feed(Engine::MouseMoveEvent{{700, 300}, {60, -30}});
    Step();
    EXPECT_GT(InputManager::GetAxis("Mouse X", false), 0);
    EXPECT_NE(InputManager::GetAxis("Mouse Y", false), 0);
    Engine::Input::Feed(Engine::WheelEvent{{0, 1}});
    Step();
    EXPECT_NE(InputManager::GetAxis("Mouse ScrollWheel", false), 0);
}

TEST_F(ShippedBindings, AKeyChangedInTheSettingsPressesItsButtonAndIsKept) {
    using enum KeyCode;
    PlayWith("controllers/adventure");
    auto& row =
        *Spawn(R"({"components": {"KeyBindingSetting": {"keyName": "Attack"}}})")->GetComponent<KeyBindingSetting>();
    Step();
    row.Listen();
    Press(Semicolon);
    EXPECT_FALSE(row.IsListening());
    const InputSettingManager& keys = *InputSettingManager::Singleton();
    EXPECT_EQ(keys.GetKeySetting("Attack", 0), Semicolon);
    // None goes in as the last argument, so a Semicolon that comes back can only be the stored
    // binding.
    EXPECT_EQ(keys.LoadKeyBinding("Attack", 0, None), Semicolon);
    Hold(Semicolon);
    EXPECT_TRUE(InputManager::GetButton("Attack"));
    Release(Semicolon);
    // Escape gives up and keeps the key.
    row.Listen();
    Press(Escape);
    EXPECT_EQ(keys.GetKeySetting("Attack", 0), Semicolon);
    // Key names are split into words, and a digit key shows its digit alone.
    EXPECT_EQ(KeyBindingSetting::KeyText(LeftShift), "Left Shift");
    EXPECT_EQ(KeyBindingSetting::KeyText(Digit4), "4");
}

} // namespace
} // namespace Orvane::Testing
