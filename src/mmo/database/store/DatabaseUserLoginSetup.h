#pragma once

#include "core/Vocabulary.h"

namespace Orvane::MMO {

/// Installs the process's password hash: argon2id, which still accepts a stored 32-digit MD5 form so that old
/// accounts can log in once and be given the new form.
class DatabaseUserLoginSetup : public Component {
public:
    /// Does what the component does on creation, for code that runs without a scene.
    static void Install();

protected:
    void OnCreate() override { Install(); }
};

} // namespace Orvane::MMO
