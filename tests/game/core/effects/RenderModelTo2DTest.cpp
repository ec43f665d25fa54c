/*
 * Captures a rendered model to a PNG file and reads the file back to check it. A camera draws a
 * coin sprite into a small render texture, and the component under test saves that texture under
 * its filename in the data folder. The camera has to draw a frame before StartRender is called,
 * because the capture takes what the texture holds at that moment. Refused captures are recognised
 * by their log line and by the absence of a file.
 */
#include <gtest/gtest.h>
#include "game/core/effects/RenderModelTo2D.h"
#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/TemplateLoader.h"
#include "support/Harness.h"

using QuillonFramework::RenderModelTo2D;

namespace {

class RenderModelTo2DTest : public ::testing::Test {
protected:
    // The width and height differ so that swapped dimensions would show. The background has alpha
    // 0, which lets the tests tell coin from background by alpha alone. The camera, the capture
    // component and the fixture share one texture.
    void SetUp() override {
        target = engine::RenderTexture::Create(64, 48);
        // A camera that draws the gold coin into the render texture.
        auto* cam = engine::CreateObject("ModelCamera");
        cam->transform()->SetPosition(engine::Vec3{0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(0.3f);
        camera->SetBackgroundColor(engine::Color(0, 0, 0, 0));
        camera->SetTargetTexture(target);
        auto* model = engine::CreateObject("Model");
        model->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::LoadSprite("UI/gold"));
        capture = engine::CreateObject("Capture")->AddComponent<RenderModelTo2D>();
        capture->_renderTexture = target;
        capture->filename = "tomato";
    }
    engine::test::Harness harness;
    std::shared_ptr<engine::RenderTexture> target;
    engine::Camera* camera = nullptr;
    RenderModelTo2D* capture = nullptr;
};

}  // namespace

TEST_F(RenderModelTo2DTest, ThePathPointsIntoTheDataFolder) {
    EXPECT_EQ(capture->PathSave.rfind(engine::Files::DataDir(), 0), 0u) << capture->PathSave;
    // PathSave is a pattern, not a finished path: the {0} is still in it, while PicturePath()
    // gives the path with the file name filled in.
    EXPECT_NE(capture->PathSave.find("{0}"), std::string::npos);
}

TEST_F(RenderModelTo2DTest, StartRenderWritesAPictureThatDecodes) {
    harness.RunFrames(1);
    capture->StartRender();
    const std::string path = capture->PicturePath();
    EXPECT_EQ(path, engine::Files::DataPath("ModelPictures/tomato.png"));
    auto bytes = engine::Files::ReadBytes(path);
    ASSERT_FALSE(bytes.empty());
    // Starting at 1 x 1 shows that the size comes from the decoded file and not from the texture
    // it is loaded into.
    engine::Texture picture(1, 1);
    ASSERT_TRUE(picture.LoadImage(bytes));
    EXPECT_EQ(picture.width(), 64);
    EXPECT_EQ(picture.height(), 48);
    // The coin fills the middle; the corners keep the camera's transparent background.
    const engine::Rgba8 middle = picture.GetPixel(32, 24);
    EXPECT_EQ(middle.a, 255);
    EXPECT_GT(middle.r, middle.b) << "gold is warm";
    EXPECT_EQ(picture.GetPixel(0, 0).a, 0);

    // A second capture replaces the picture.
    camera->SetBackgroundColor(engine::Color(0, 0, 1, 1));
    harness.RunFrames(1);
    capture->StartRender();
    ASSERT_TRUE(picture.LoadImage(engine::Files::ReadBytes(path)));
    EXPECT_EQ(picture.GetPixel(0, 0), (engine::Rgba8{0, 0, 255, 255}));
}

TEST_F(RenderModelTo2DTest, BadNamesAndMissingTexturesWriteNothing) {
    harness.RunFrames(1);
    // Empty and blank names leave nothing to call the file, and names with a slash could lead to
    // another folder: "../escape" would land beside ModelPictures, which is where the check after
    // the loop looks.
    for (const char* name : {"", "../escape", "a/b", "  "}) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        capture->filename = name;
        capture->StartRender();
        EXPECT_TRUE(log.Contains("picture name"));
    }
    EXPECT_FALSE(engine::Files::Exists(engine::Files::DataPath("escape.png")));
    // This relies on the folder being empty when the test starts, although the test above writes
    // tomato.png into it.
    EXPECT_TRUE(engine::Files::ListFiles(engine::Files::DataPath("ModelPictures")).empty());

    engine::LogCapture log;
    // The name is valid again, so only the missing texture can stop this capture. Resetting the
    // pointer drops the component's share alone; the fixture and the camera keep theirs.
    capture->filename = "tomato";
    capture->_renderTexture.reset();
    capture->StartRender();
    EXPECT_TRUE(log.Contains("no render texture"));
    EXPECT_FALSE(engine::Files::Exists(capture->PicturePath()));
}

TEST_F(RenderModelTo2DTest, TheComponentLoadsFromATemplate) {
    auto prefab = engine::TemplateLoader::Build(
        R"({"name": "Shot", "components": [{"type": "RenderModelTo2D",
             "_renderTexture": "", "filename": "hero"}]})",
        "Tests/Shot");
    ASSERT_TRUE(prefab);
    auto* copy = engine::Instantiate(prefab.get())->GetComponent<RenderModelTo2D>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->_renderTexture) << "set up with the camera in the scene";
    EXPECT_EQ(copy->filename, "hero");
    // The template says nothing about PathSave, so the component must have filled it in by itself.
    EXPECT_FALSE(copy->PathSave.empty());
}
