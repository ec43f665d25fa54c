/*
 * StartRender checks the name and the texture, reads the pixels back, encodes them and writes the
 * bytes, and returns with a logged error at the first of the steps before the write that fails.
 * PathSave is a pattern, not a finished path: PicturePath fills in the name at the moment of
 * writing, so a changed filename counts from the next save.
 */
#include "game/core/effects/RenderModelTo2D.h"
#include "game/core/utils/FileUtils.h"
#include "game/core/utils/GameUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"

namespace QuillonFramework {

void RenderModelTo2D::OnCreated() { PathSave = engine::Files::DataPath(kCreatedPathSuffix); }

std::string RenderModelTo2D::PicturePath() const {
    std::string path = PathSave;
    const std::string slot = "{0}";
    // Only the first "{0}" is replaced, and a path without one comes back unchanged. With filename
    // "cat", "ModelPictures/{0}.png" becomes "ModelPictures/cat.png".
    if (size_t at = path.find(slot); at != std::string::npos) path.replace(at, slot.size(), filename);
    return path;
}

void RenderModelTo2D::StartRender() {
    // Set again on each call, so a value assigned to PathSave beforehand is overwritten.
    PathSave = engine::Files::DataPath(kRenderPathSuffix);
    // The name goes into a path: it must not climb out of the picture folder.
    if (!engine::Files::IsSafeFileName(filename)) {
        engine::Log::Error("RenderModelTo2D: \"" + filename + "\" cannot be used as a picture name", gameObject());
        return;
    }
    if (!_renderTexture) {
        engine::Log::Error("RenderModelTo2D: no render texture to save", gameObject());
        return;
    }
    std::shared_ptr<engine::Texture> picture = Tumblewick::GameUtils::RenderTextureToTexture(*_renderTexture);
    if (!picture) {
        engine::Log::Error("RenderModelTo2D: the render texture could not be read", gameObject());
        return;
    }
    const std::vector<uint8_t> png = picture->EncodePNG();
    if (png.empty()) {
        engine::Log::Error("RenderModelTo2D: the picture could not be encoded", gameObject());
        return;
    }
    Tumblewick::FileUtils::WriteBytes(PicturePath(), png, true);
}

TW_REGISTER_COMPONENT(RenderModelTo2D)

}  // namespace QuillonFramework
