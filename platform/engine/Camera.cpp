#include "platform/engine/Camera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace hf {

Camera* Camera::Main(const World& world) {
    static const Tag kMainCamera("MainCamera");
    Camera* first = nullptr;
    // The world keeps its cameras apart, so this is no scan of every object: the renderer and
    // the interface ask each frame.
    for (Camera* camera : world.cameras_) {
        const GameObject& object = camera->gameObject();
        if (!camera->enabled() || object.destroyed() || !object.activeInHierarchy()) continue;
        if (camera->gameObject().CompareTag(kMainCamera)) return camera;
        if (first == nullptr) first = camera;
    }
    return first;
}

}  // namespace hf
