#pragma once
// Scenes are templates under "Scenes/": the children of the template's root become the
// scene's root objects (the root itself only names the scene). Loading a scene destroys every
// root object that was not marked to survive (DontDestroyOnLoad) and copies the new ones in.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SceneLoadRequest {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // False when the scene could not be loaded (the current scene then stays).
    bool succeeded() const { return succeeded_; }
    const std::string& sceneName() const { return name_; }

private:
    friend class SceneLoader;
    std::string name_;
    bool done_ = false;
    bool succeeded_ = false;
    uint64_t stamp_ = 0;
};

class SceneLoader {
public:
    // Resource path of a scene: "Scenes/<name>" (a name with a '/' is taken as a full path).
    static std::string ScenePath(std::string_view name);
    // Switches at the start of the next frame. The template is loaded now, so a missing or
    // broken scene returns false (logged) and nothing changes.
    static bool LoadScene(std::string_view name);
    // Loads and switches at the start of a later frame; the request reports when it is done.
    static std::shared_ptr<SceneLoadRequest> LoadSceneAsync(std::string_view name);
    // Switches at once. For start-up and tests only: never from a component's hook, since the
    // caller's own object may be destroyed by the switch.
    static bool LoadSceneNow(std::string_view name);

    // Engine side, at the start of each frame: runs the switches asked for before this frame.
    static void BeginFrame();
    static void Clear();
};

}  // namespace engine
