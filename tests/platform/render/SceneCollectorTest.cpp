/*
 * Builds small worlds of game objects and checks the RenderScene that SceneCollector makes of
 * them, without a window or a renderer. Each test sets up its objects, calls Collect for a 540 by
 * 960 window and inspects the plain data that comes back: meshes, camera, light and interface
 * elements. The cases cover what is left out, which camera wins, how parent transforms reach the
 * model matrix, and how layout units become window pixels.
 */
#include "platform/render/SceneCollector.h"

#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Light.h"
#include "platform/engine/Renderable.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"

namespace hf {
namespace {

class SceneCollectorTest : public ::testing::Test {
protected:
    // The material takes the object's name, and the colour tells boxes apart in the collected
    // scene, which is checked by colour. Returning the object lets a test change it in the same
    // statement.
    GameObject& AddBox(const char* name, Vec4 colour, Transform* parent = nullptr) {
        GameObject& o = world_.CreateObject(name, parent);
        o.AddComponent<MeshRenderer>(MeshKind::Box, MakeMaterial(name, colour));
        return o;
    }
    // Starts from an empty scene on each call, so nothing from an earlier collection can be
    // counted again.
    RenderScene Collect() {
        RenderScene scene;
        collector_.Collect(world_, 540, 960, scene);
        return scene;
    }
    World world_;
    SceneCollector collector_;
};

TEST_F(SceneCollectorTest, DrawsOnlyShowingObjectsAndEnabledRenderers) {
    // One box for each way of not showing: inactive itself, under an inactive parent, renderer
    // disabled, and destroyed. Only the red one may remain.
    AddBox("shown", {1, 0, 0, 1});
    AddBox("hidden", {0, 1, 0, 1}).SetActive(false);
    GameObject& parent = world_.CreateObject("parent");
    AddBox("child of hidden", {0, 0, 1, 1}, &parent.transform());
    parent.SetActive(false);
    AddBox("disabled", {1, 1, 0, 1}).GetComponent<MeshRenderer>()->SetEnabled(false);
    GameObject& gone = AddBox("destroyed", {1, 0, 1, 1});
    // The reference is dead after this call and must not be used again.
    world_.DestroyImmediate(gone);

    const RenderScene scene = Collect();
    // An ASSERT, because the next line indexes the first mesh.
    ASSERT_EQ(scene.meshes.size(), 1u);
    EXPECT_EQ(scene.meshes[0].color, Vec4(1, 0, 0, 1));
    EXPECT_FALSE(scene.hasCamera) << "no camera: the world is not drawn, only the interface";
}

TEST_F(SceneCollectorTest, LeavesOutAWallTheCameraStandsInOrJustBehind) {
    GameObject& cam = world_.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    // A thin wide wall, 0.3 thick, centred 3 behind the origin (as behind the character).
    GameObject& wall = AddBox("wall", {0.5f, 0.5f, 0.5f, 1});
    wall.transform().SetPosition({0.0f, 1.5f, -3.0f});
    // A box mesh is one unit on each side, so the scaled wall covers x from -4 to 4, y from 0 to 3
    // and z from -3.15 to -2.85.
    wall.transform().SetLocalScale({8.0f, 3.0f, 0.3f});
    struct Case {
        const char* name;
        Vec3 camera;
        bool drawn;
    };
    // Measured against those faces, z = -3.2 is 0.05 outside the back, x = 4.6 is 0.6 past the end
    // and y = 3.5 is 0.5 above the top. The camera keeps its default rotation along +Z, so in the
    // third case the wall is behind it and must be collected all the same.
    const Case cases[] = {
        {"inside the wall", {0.0f, 1.5f, -3.0f}, false},
        {"0.05 behind its back face", {1.0f, 2.6f, -3.2f}, false},
        {"in front of it, clear", {0.0f, 2.6f, -1.0f}, true},
        {"past its end", {4.6f, 1.5f, -3.0f}, true},
        {"above it", {0.0f, 3.5f, -3.0f}, true},
    };
    for (const Case& c : cases) {
        // Only the camera moves between cases, so each Collect must work from its present
        // position.
        cam.transform().SetPosition(c.camera);
        EXPECT_EQ(Collect().meshes.size(), c.drawn ? 1u : 0u) << c.name;
    }
}

TEST_F(SceneCollectorTest, UsesTheCameraTaggedMainAndTheWorldTransforms) {
    // The untagged camera is created first, so taking the first one found would give a field of
    // view of 30 and fail.
    GameObject& other = world_.CreateObject("other camera");
    other.AddComponent<Camera>().fieldOfView = 30.0f;
    GameObject& main = world_.CreateObject("main camera");
    main.SetTag("MainCamera");
    main.transform().SetPosition({1, 2, 3});
    main.AddComponent<Camera>().fieldOfView = 50.0f;
    GameObject& sun = world_.CreateObject("sun");
    sun.transform().SetEulerAngles({90, 0, 0});  // pointing straight down
    sun.AddComponent<Light>();

    GameObject& parent = world_.CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    // The parent's scale applies to the child's offset too: 10 + 2 * 1 = 12 in world x.
    AddBox("child", {1, 1, 1, 1}, &parent.transform()).transform().SetLocalPosition({1, 0, 0});

    const RenderScene scene = Collect();
    ASSERT_TRUE(scene.hasCamera);
    EXPECT_EQ(scene.camera.fieldOfView, 50.0f);
    EXPECT_EQ(scene.camera.position, Vec3(1, 2, 3));
    EXPECT_NEAR(scene.light.direction.y, -1.0f, 1e-4f);
    ASSERT_EQ(scene.meshes.size(), 1u);
    // Transforming the origin gives the box's centre in the world. The length of the matrix's
    // first column is its scale along x, here the parent's 2.
    const Vec4 centre = scene.meshes[0].model * Vec4(0, 0, 0, 1);
    EXPECT_NEAR(centre.x, 12.0f, 1e-4f);
    EXPECT_NEAR(glm::length(Vec3(scene.meshes[0].model[0])), 2.0f, 1e-4f);
}

TEST_F(SceneCollectorTest, InterfaceGoesToWindowPixelsInDrawOrder) {
    GameObject& canvas = world_.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // The same size as Collect passes, so the layout and the conversion to pixels agree.
    world_.Module<UiModule>().SetScreenSize(540, 960);
    GameObject& bar = world_.CreateObject("bar", &canvas.transform());
    auto& rect = bar.AddComponent<RectTransform>();
    // Both anchors lie on the top edge and span its whole width. With the pivot on the bar's own
    // top, a sizeDelta of 0 by 200 means full width and 200 units down from the top.
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {0.0f, 200.0f};
    rect.SetAnchoredPosition({0.0f, 0.0f});  // the local position follows the new anchors
    auto& image = bar.AddComponent<Image>();
    image.filled = true;
    image.SetFillAmount(0.5f);
    // As a child of the bar, the label must come after it in the list, so that it is drawn on top.
    GameObject& label = world_.CreateObject("label", &bar.transform());
    label.AddComponent<RectTransform>();
    auto& text = label.AddComponent<Text>();
    text.text = "Level 1";
    text.fontSize = 60.0f;

    const RenderScene scene = Collect();
    // Only the bar and the label produce elements. The canvas object adds none of its own.
    ASSERT_EQ(scene.ui.size(), 2u);
    EXPECT_EQ(scene.ui[0].kind, UiElement::Kind::Rect);
    EXPECT_EQ(scene.ui[0].fill, UiFill::Horizontal);
    EXPECT_FLOAT_EQ(scene.ui[0].fillAmount, 0.5f);
    // The top strip of the portrait layout at half scale: 540 wide, 100 tall, at the top.
    EXPECT_NEAR(scene.ui[0].min.y, 0.0f, 0.5f);
    EXPECT_NEAR(scene.ui[0].max.y, 100.0f, 0.5f);
    EXPECT_NEAR(scene.ui[0].max.x - scene.ui[0].min.x, 540.0f, 0.5f);
    EXPECT_EQ(scene.ui[1].kind, UiElement::Kind::Text);
    EXPECT_EQ(scene.ui[1].text, "Level 1");
    // The font size is scaled like the rectangles: 60 layout units at half scale are 30 pixels.
    EXPECT_NEAR(scene.ui[1].fontSize, 30.0f, 1e-4f);
}

}  // namespace
}  // namespace hf
