#pragma once

#include "world/buildings/BuildingEntity.h"

namespace Orvane {

/// A building that opens and closes for all to see, and may have a lock.
class OpenableBuildingEntity : public BuildingEntity {
public:
    bool lockable = false;
    /// For the state in which a peer first finds it, which calls for no animation.
    Event<> onInitialOpen;
    Event<> onInitialClose;
    Event<> onOpen;
    Event<> onClose;

    static void Describe(TypeBuilder<OpenableBuildingEntity>& type);

    bool IsOpen() const { return _isOpen; }
    /// On the server.
    void SetIsOpen(bool isOpen) { _isOpen = isOpen; }

    bool Lockable() const override { return lockable; }
    bool CanActivate() const override { return !IsDead(); }

protected:
    void OnSetup() override;

private:
    void OnIsOpenChange(bool isInitial, bool isOpen);

    Engine::SyncField<bool> _isOpen{this, RELIABLY_TO_ALL};
};

} // namespace Orvane
