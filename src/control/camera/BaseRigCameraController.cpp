/*
 * Makes a controller's follow-camera rig from a template and takes it away again when the
 * controller is destroyed.
 */
#include "control/camera/BaseRigCameraController.h"

namespace Orvane {

void BaseRigCameraController::MakeRig(const FollowCameraControls* prefab, std::string_view settingName,
                                      std::string_view className) {
    if (prefab) {
        _cameraControls = Instantiate(*prefab);
        return;
    }
    Log::Warning(className, "`{}` is empty, `{}` component is disabling.", settingName, className);
    SetEnabled(false);
}

void BaseRigCameraController::OnDestroy() {
    // Destroys the whole object that carries the rig, not just the component; without a template
    // there is none.
    if (_cameraControls)
        Destroy(&_cameraControls->Owner());
}

} // namespace Orvane
