#pragma once
// Saves what a camera has drawn into a render texture as a PNG picture in the persistent
// data folder. The camera, the model and the render texture are set up in the scene or the
// template; StartRender only turns the render texture into the file
// "<data folder>/ModelPictures/<filename>.png".
#include <memory>
#include <string>
#include "engine/core/Component.h"
#include "engine/render/RenderTexture.h"
#include "engine/resources/ComponentRegistry.h"

namespace QuillonFramework {

class RenderModelTo2D : public engine::Component {
public:
    TW_COMPONENT(RenderModelTo2D, _renderTexture, filename)

    // The texture a camera renders the model into (a ".rendertexture.json" resource).
    std::shared_ptr<engine::RenderTexture> _renderTexture;
    // The picture's name inside the path; one plain file name, no folders.
    std::string filename;
    // The data folder followed by a suffix with "{0}" where the filename goes.
    std::string PathSave;

    // Suffix set when the component is created, and the one StartRender writes to.
    static constexpr const char* kCreatedPathSuffix = "ModelPictures/{0}.png";
    static constexpr const char* kRenderPathSuffix = "ModelPictures/{0}.png";

    void OnCreated() override;
    // Reads the render texture, encodes it as PNG and writes it to PathSave formatted with
    // filename (the folder is created, an old picture replaced). Failures are logged.
    void StartRender();
    // PathSave with "{0}" replaced by the filename.
    std::string PicturePath() const;
};

}  // namespace QuillonFramework
