/*
 * Holds a tree of volume groups and works out the gain a sound gets from its group and all the
 * parents above it. Groups sit in one array and refer to their parents by index, and exposed
 * parameters refer to groups in the same way. FromJson makes every parent come before its
 * children, and GroupGain relies on that to reach the root. SetFloat stores a level, raises the
 * revision and then calls the changed hook, so listeners read the new value.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include <cmath>

namespace engine {

float AudioMixer::DbToGain(float dB) {
    // Non-finite levels are silent too, positive infinity included. Otherwise 0 dB gives 1, and
    // -20 dB gives 0.1.
    if (!std::isfinite(dB) || dB <= kSilentDb) return 0.0f;
    return std::pow(10.0f, dB / 20.0f);
}

std::unique_ptr<AudioMixer> AudioMixer::MakeDefault() {
    auto m = std::make_unique<AudioMixer>();
    m->name_ = "Built-in";
    m->groups_ = {{"Master", -1, 0, 0}, {"Music", 0, 0, 0}, {"Sound", 0, 0, 0}};
    // The numbers are indices into groups_ above, so the order of the two lists must be kept in
    // step.
    m->params_ = {{"MusicVolume", 1}, {"SoundVolume", 2}};
    return m;
}

std::unique_ptr<AudioMixer> AudioMixer::FromJson(std::string_view text, const std::string& name) {
    using nlohmann::json;
    // Logs the reason and yields null; the half-built mixer is freed when FromJson returns.
    auto fail = [&](const std::string& why) {
        Log::Error("Mixer \"" + name + "\": " + why);
        return std::unique_ptr<AudioMixer>();
    };
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    auto m = std::make_unique<AudioMixer>();
    m->name_ = name;
    auto groups = j.find("groups");
    if (groups == j.end() || !groups->is_array() || groups->empty()) return fail("\"groups\" must be a non-empty array");
    // Parents must be listed before their children; the first group is the root.
    for (auto& g : *groups) {
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string()) return fail("every group needs a \"name\"");
        Group grp;
        grp.name = g["name"].get<std::string>();
        if (m->FindGroup(grp.name) >= 0) return fail("group \"" + grp.name + "\" is listed twice");
        if (auto v = g.find("volume"); v != g.end()) {
            if (!v->is_number() || !std::isfinite(v->get<double>())) return fail("group \"" + grp.name + "\" has a bad volume");
            // The level is kept twice: dB changes at run time, while assetDb stays as loaded for
            // ResetLevels.
            grp.dB = grp.assetDb = v->get<float>();
        }
        if (auto p = g.find("parent"); p != g.end()) {
            if (!p->is_string()) return fail("group \"" + grp.name + "\" has a bad parent");
            // Only groups already added can be found, so a parent's index is smaller than its
            // child's. That rules out cycles, and it also means the first group cannot name a
            // parent.
            grp.parent = m->FindGroup(p->get<std::string>());
            if (grp.parent < 0) return fail("group \"" + grp.name + "\" names an unknown (or later) parent");
        } else if (!m->groups_.empty()) {
            // A later group without a parent hangs under the first one, which keeps a single root.
            grp.parent = 0;
        }
        m->groups_.push_back(grp);
    }
    if (auto ex = j.find("exposed"); ex != j.end()) {
        if (!ex->is_array()) return fail("\"exposed\" must be an array");
        for (auto& p : *ex) {
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("group") || !p["group"].is_string())
                return fail("every exposed parameter needs a \"name\" and a \"group\"");
            Param prm;
            prm.name = p["name"].get<std::string>();
            // The name is resolved once to an index. It stays valid because groups are not removed
            // or reordered after loading.
            prm.group = m->FindGroup(p["group"].get<std::string>());
            if (prm.group < 0) return fail("parameter \"" + prm.name + "\" names an unknown group");
            m->params_.push_back(prm);
        }
    }
    return m;
}

void AudioMixer::RegisterLoader() {
    Resources::RegisterLoader<AudioMixer>("mixer", {".mixer.json"}, [](const std::string& file, const std::string& path) {
        std::ifstream f(file, std::ios::binary);
        std::ostringstream ss;
        ss << f.rdbuf();
        if (!f) {
            Log::Error("Could not read mixer " + file);
            return std::shared_ptr<AudioMixer>();
        }
        // "Settings/Main" gives "Main". Without a slash, npos + 1 wraps to 0 and the whole path is
        // the name.
        std::string name = path.substr(path.find_last_of('/') + 1);
        return std::shared_ptr<AudioMixer>(FromJson(ss.str(), name));
    });
}

namespace {
// The comma expression registers the loader during static initialisation; the bool exists only to
// run it.
[[maybe_unused]] const bool mixerLoaderAtStart = (AudioMixer::RegisterLoader(), true);
}  // namespace

bool AudioMixer::SetFloat(std::string_view parameter, float dB) {
    for (auto& p : params_)
        if (p.name == parameter) {
            if (!std::isfinite(dB)) {
                Log::Warning("Mixer parameter \"" + p.name + "\" set to a non-finite value; ignored");
                return false;
            }
            // Only this group's own level changes. Its children pick it up through GroupGain,
            // which reads levels afresh on each call.
            groups_[p.group].dB = dB;
            ++revision_;
            if (changed) changed();
            return true;
        }
    Log::Warning("Unknown mixer parameter \"" + std::string(parameter) + "\"");
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& dB) const {
    for (auto& p : params_)
        if (p.name == parameter) {
            dB = groups_[p.group].dB;
            return true;
        }
    // The caller's dB is left untouched when the name is unknown.
    Log::Warning("Unknown mixer parameter \"" + std::string(parameter) + "\"");
    return false;
}

void AudioMixer::ResetLevels() {
    for (auto& g : groups_) g.dB = g.assetDb;
    // The changed hook is not called here, so a reset shows only through the revision.
    ++revision_;
}

int AudioMixer::FindGroup(std::string_view group) const {
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == group) return static_cast<int>(i);
    return -1;
}

const std::string& AudioMixer::GroupName(int group) const {
    // A static empty string gives the returned reference something lasting to point to.
    static const std::string none;
    return group >= 0 && group < groupCount() ? groups_[group].name : none;
}

float AudioMixer::GroupDb(int group) const { return group >= 0 && group < groupCount() ? groups_[group].dB : 0.0f; }

float AudioMixer::GroupGain(int group) const {
    float gain = 1.0f;
    // With Master at -6 dB and Sound at -20 dB the product is about 0.501 x 0.1 = 0.05. One silent
    // group mutes everything below it, and an index of -1 gives 1.
    for (int g = group; g >= 0 && g < groupCount(); g = groups_[g].parent) gain *= DbToGain(groups_[g].dB);
    return gain;
}

}  // namespace engine
