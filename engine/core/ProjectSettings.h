#pragma once
// The project's own names and numbers, read from the resource folder at every boot:
//
//   Settings/Layers.json     {"layers": ["Default", "LayerA", "", ...], "tags": ["Untagged", ...]}
//       At most 32 layer names; a name's place in the list is its layer number, "" keeps a
//       slot free. Tags are the names objects may carry.
//   Settings/Physics2D.json  {"gravity": {"x": 0, "y": -9.81},
//                             "ignoreCollisions": {"LayerA": ["LayerA", "LayerB"], ...}}
//       Every pair of layers collides except the pairs listed: a layer names the layers it
//       does not collide with (itself included when its own objects pass through each other).
//       A pair listed under either of its layers is off both ways.
//   Settings/Audio.json      {"mixer": "Audio/Main"}
//       The resource path of the main mixer.
//
// Every member is required, nothing else is allowed, and every layer name must be one of the
// layers. A missing or malformed file stops the boot with a message naming the file: the
// engine never runs the project on made-up values.
//
// Without a project the engine knows only layer 0 "Default", the tag "Untagged", every layer
// colliding with every other, and no mixer asset (Neutral()).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

struct ProjectSettingsResult;

struct ProjectSettings {
    static constexpr const char* kLayersFile = "Settings/Layers.json";
    static constexpr const char* kPhysicsFile = "Settings/Physics2D.json";
    static constexpr const char* kAudioFile = "Settings/Audio.json";

    // Layer names by number; "" for a free slot.
    std::array<std::string, Layers::kCount> layers{};
    std::vector<std::string> tags;
    Vec2 gravity{0, -9.81f};
    // Row n, bit m: layers n and m collide. Always symmetric.
    std::array<uint32_t, Layers::kCount> collisions{};
    // Resource path of the main mixer; "" = the engine's built-in mixer groups.
    std::string mixer;

    static ProjectSettings Neutral();

    bool Collide(int layerA, int layerB) const;
    bool operator==(const ProjectSettings&) const = default;

    // Pure readers: text in, settings or what is wrong out. No files, no log, no engine state.
    // Each message starts with the file's name (as given, else its resource path).
    static ProjectSettingsResult Parse(std::string_view layersJson, std::string_view physicsJson,
                                       std::string_view audioJson);
    // One file at a time, on top of `base` (the physics file needs the layers already read).
    // Returns "" and fills `out` on success; otherwise the reason, and `out` is left alone.
    static std::string ParseLayers(std::string_view text, ProjectSettings& out);
    static std::string ParsePhysics(std::string_view text, ProjectSettings& out);
    static std::string ParseAudio(std::string_view text, ProjectSettings& out);

    // Reads the three files from a resource folder; a message names the full path of the file
    // that is missing, unreadable or malformed.
    static ProjectSettingsResult Load(const std::string& resourceDir);

    // The settings the engine runs on: Neutral() until a boot reads the project's. Setting them
    // changes the layer and tag tables at once; physics and audio take theirs when they boot.
    static const ProjectSettings& Current();
    static void SetCurrent(const ProjectSettings& settings);
};

struct ProjectSettingsResult {
    std::optional<ProjectSettings> settings;
    std::string error;  // "" when settings holds a value
    explicit operator bool() const { return settings.has_value(); }
};

}  // namespace engine
