#pragma once
// A mixer asset (".mixer.json"; the project names its main mixer in Settings/Audio.json): a tree of groups, each with a level in dB, and exposed
// parameters that set a group's level by name. Gain = 10^(dB / 20); -80 dB or lower is silent.
//
// {
//   "groups": [ {"name": "Master", "volume": 0},
//               {"name": "Music", "parent": "Master", "volume": 0},
//               {"name": "Sound", "parent": "Master", "volume": 0} ],
//   "exposed": [ {"name": "MusicVolume", "group": "Music"},
//                {"name": "SoundVolume", "group": "Sound"} ]
// }
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer {
public:
    static constexpr float kSilentDb = -80.0f;
    static float DbToGain(float dB);

    // The built-in layout: Master with Music and Sound under it, both exposed.
    static std::unique_ptr<AudioMixer> MakeDefault();
    // Parses a mixer asset; logs and returns null on bad input.
    static std::unique_ptr<AudioMixer> FromJson(std::string_view json, const std::string& name);

    // Registers the ".mixer.json" loader with Resources (done at start-up and at boot).
    static void RegisterLoader();

    const std::string& name() const { return name_; }

    // Exposed parameters: false (and a log line) for an unknown name or a non-finite value.
    bool SetFloat(std::string_view parameter, float dB);
    bool GetFloat(std::string_view parameter, float& dB) const;

    // Groups by name; -1 when unknown.
    int FindGroup(std::string_view group) const;
    int groupCount() const { return static_cast<int>(groups_.size()); }
    const std::string& GroupName(int group) const;
    // The group's own level, and its gain including every parent (Master included).
    float GroupDb(int group) const;
    float GroupGain(int group) const;
    // The root group (Master).
    int masterGroup() const { return 0; }
    // Puts every group back to the level the asset gives it (the engine does this at boot).
    void ResetLevels();
    // Increases whenever a level changes, so players can re-apply gains.
    unsigned revision() const { return revision_; }
    // Called after a parameter changes (the audio system re-applies the gains of playing sounds).
    using ChangedFn = void (*)();
    ChangedFn changed = nullptr;

private:
    struct Group {
        std::string name;
        int parent = -1;
        float dB = 0;
        float assetDb = 0;
    };
    struct Param {
        std::string name;
        int group = 0;
    };
    std::string name_;
    std::vector<Group> groups_;
    std::vector<Param> params_;
    unsigned revision_ = 0;
};

}  // namespace engine
