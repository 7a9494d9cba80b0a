#include "platform/render/SceneCollector.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Light.h"

namespace hf {

void SceneCollector::Collect(const World& world, int windowWidth, int windowHeight, RenderScene& out) {
    out.Clear();
    out.viewport = UiViewport::Fit(windowWidth, windowHeight);

    if (const Camera* camera = Camera::Main(world)) {
        const Transform& t = camera->transform();
        out.hasCamera = true;
        out.camera.position = t.position();
        out.camera.rotation = t.rotation();
        out.camera.fieldOfView = camera->fieldOfView;
        out.camera.nearClip = camera->nearClipPlane;
        out.camera.farClip = camera->farClipPlane;
        out.camera.background = camera->backgroundColor;
    }
    bool haveLight = false;
    for (GameObject* object : world.AllObjects()) {
        if (object->destroyed() || !object->activeInHierarchy()) continue;
        if (!haveLight) {
            if (const Light* light = object->GetComponent<Light>(); light != nullptr && light->enabled()) {
                haveLight = true;
                out.light.direction = object->transform().forward();
                out.light.color = light->color * light->intensity;
                out.light.ambient = light->ambientColor;
            }
        }
    }
}

}  // namespace hf
