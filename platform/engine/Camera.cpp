#include "platform/engine/Camera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace hf {

Camera* Camera::Main(const World& world) {
    static const Tag kMainCamera("MainCamera");
    Camera* first = nullptr;
    for (Camera* camera : world.FindObjectsOfType<Camera>()) {
        if (!camera->enabled()) continue;
        if (camera->gameObject().CompareTag(kMainCamera)) return camera;
        if (first == nullptr) first = camera;
    }
    return first;
}

}  // namespace hf
