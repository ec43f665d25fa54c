/*
 * Reads the layer, physics and audio settings from JSON, checks them strictly and makes the result
 * current. Each parser returns an empty string on success or a sentence saying what is wrong, and
 * the first failure ends the whole load without settings. Layers are parsed before physics,
 * because collision rows name layers that are looked up in the settings built so far. Parsing does
 * not touch the live tables; SetCurrent copies the finished value and passes names and tags on to
 * Layers and Tags.
 */
#include "engine/core/ProjectSettings.h"
#include <set>
#include "engine/io/Files.h"
#include "engine/serial/JsonValue.h"
#include "engine/serial/Number.h"

namespace engine {

namespace {

ProjectSettings& CurrentSettings() {
    // Neutral settings are in force until SetCurrent is first called.
    static ProjectSettings s = ProjectSettings::Neutral();
    return s;
}

std::string Quote(std::string_view text) {
    std::string out;
    JsonValue::QuoteTo(out, text);
    return out;
}

std::string Found(const JsonValue& v) { return std::string(", found ") + JsonValue::KindName(v.kind()); }

// The document as an object whose members are exactly `allowed`, each once and each present.
std::string CheckMembers(const JsonValue& doc, std::initializer_list<std::string_view> allowed) {
    // On success each allowed member is known to be present, which is why callers dereference the
    // result of Find without a null check.
    if (!doc.IsObject()) return "the file should hold an object" + Found(doc);
    std::set<std::string_view> seen;
    for (const std::string& key : doc.Keys()) {
        bool known = false;
        for (std::string_view a : allowed) known = known || a == key;
        if (!known) return "unknown member " + Quote(key);
        // Rejecting a repeated member avoids having to choose silently between its two values.
        if (!seen.insert(key).second) return "member " + Quote(key) + " is given twice";
    }
    for (std::string_view a : allowed)
        if (!seen.count(a)) return "member " + Quote(a) + " is missing";
    return {};
}

std::string ParseDocument(std::string_view text, JsonValue& doc) {
    std::string error;
    auto parsed = JsonValue::Parse(text, &error);
    if (!parsed) return "not valid JSON (" + error + ")";
    // Written only after a successful parse, so a failure leaves doc as the caller passed it.
    doc = std::move(*parsed);
    return {};
}

// A list of strings, each checked by `check` (which returns "" when the entry is fine).
template <typename Check>
std::string ReadNames(const JsonValue& list, std::string_view what, std::vector<std::string>& out, Check check) {
    if (!list.IsArray()) return Quote(what) + " should be a list of names" + Found(list);
    // Names are gathered locally and moved out at the end, so out is unchanged when an entry is
    // refused.
    std::vector<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        const JsonValue& item = list.Items()[i];
        std::string where = Quote(what) + " entry " + std::to_string(i);
        if (!item.IsString()) return where + " should be a name" + Found(item);
        // Entries are checked in list order and the first refusal ends the read, so check can
        // carry state between entries, such as the names seen so far.
        if (std::string why = check(item.Text()); !why.empty()) return where + " " + Quote(item.Text()) + ": " + why;
        names.push_back(item.Text());
    }
    out = std::move(names);
    return {};
}

// Searches the settings being built, not the live Layers table, and logs nothing. An empty name is
// refused up front because it would match a free slot.
int LayerIndex(const ProjectSettings& s, std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < Layers::kCount; ++i)
        if (s.layers[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string WithFile(std::string_view file, const std::string& why) { return std::string(file) + ": " + why; }

}  // namespace

ProjectSettings ProjectSettings::Neutral() {
    ProjectSettings s;
    s.layers[0] = "Default";
    s.tags = {"Untagged"};
    s.gravity = {0, -9.81f};
    // Every bit set means that every layer collides with every other and with itself.
    s.collisions.fill(0xFFFFFFFFu);
    s.mixer.clear();
    return s;
}

bool ProjectSettings::Collide(int a, int b) const {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
    // Row a holds one bit per layer. ParsePhysics clears bits in pairs, so Collide(a, b) and
    // Collide(b, a) agree. The range check above also keeps the shift count below 32.
    return (collisions[static_cast<size_t>(a)] >> b) & 1u;
}

std::string ProjectSettings::ParseLayers(std::string_view text, ProjectSettings& out) {
    JsonValue doc;
    if (std::string why = ParseDocument(text, doc); !why.empty()) return why;
    if (std::string why = CheckMembers(doc, {"layers", "tags"}); !why.empty()) return why;

    std::set<std::string> seenLayers;
    std::vector<std::string> layerList;
    std::string why = ReadNames(*doc.Find("layers"), "layers", layerList, [&](const std::string& name) -> std::string {
        // The position in the list is the layer number, so an empty entry holds its place:
        // "Default", "", "Enemy" puts "Enemy" on layer 2. Free slots may repeat, so they skip the
        // duplicate check.
        if (name.empty()) return {};  // a free slot
        if (!seenLayers.insert(name).second) return "the name is given to two layers";
        return {};
    });
    if (!why.empty()) return why;
    // Checked before the copy below, which would otherwise write past the fixed array.
    if (layerList.size() > static_cast<size_t>(Layers::kCount))
        return "\"layers\" lists " + std::to_string(layerList.size()) + " layers; there are at most " +
               std::to_string(Layers::kCount);

    std::set<std::string> seenTags;
    std::vector<std::string> tagList;
    why = ReadNames(*doc.Find("tags"), "tags", tagList, [&](const std::string& name) -> std::string {
        if (name.empty()) return "a tag needs a name";
        if (!seenTags.insert(name).second) return "the tag is listed twice";
        return {};
    });
    if (!why.empty()) return why;

    // Nothing in out changes until both lists have passed. Clearing first leaves the slots beyond
    // a short list free.
    out.layers = {};
    for (size_t i = 0; i < layerList.size(); ++i) out.layers[i] = layerList[i];
    out.tags = std::move(tagList);
    return {};
}

// Needs out.layers to be filled already, since the names under "ignoreCollisions" are resolved
// against it.
std::string ProjectSettings::ParsePhysics(std::string_view text, ProjectSettings& out) {
    JsonValue doc;
    if (std::string why = ParseDocument(text, doc); !why.empty()) return why;
    if (std::string why = CheckMembers(doc, {"gravity", "ignoreCollisions"}); !why.empty()) return why;

    const JsonValue& g = *doc.Find("gravity");
    if (!g.IsObject()) return "\"gravity\" should be an object with numbers \"x\" and \"y\"" + Found(g);
    if (std::string why = CheckMembers(g, {"x", "y"}); !why.empty()) return "\"gravity\": " + why;
    Vec2 gravity;
    // Pairs each key with the component it fills, so x and y go through the same checks.
    for (auto [key, field] : {std::pair{"x", &gravity.x}, std::pair{"y", &gravity.y}}) {
        const JsonValue& v = *g.Find(key);
        // A value that is not a number, and a number ParseFloat refuses, both end up as nullopt
        // and share the error below; the message shows the number's text in the second case.
        std::optional<float> f = v.IsNumber() ? ParseFloat(v.Text()) : std::nullopt;
        if (!f) return std::string("\"gravity\" ") + Quote(key) + " should be a finite number" +
                      (v.IsNumber() ? ", found " + v.Text() : Found(v));
        *field = *f;
    }

    const JsonValue& ignore = *doc.Find("ignoreCollisions");
    if (!ignore.IsObject())
        return "\"ignoreCollisions\" should be an object naming, per layer, the layers it does not collide with" +
               Found(ignore);
    std::array<uint32_t, Layers::kCount> matrix;
    // Starts with everything colliding; the file lists only the exceptions, so an empty object
    // leaves all layers colliding.
    matrix.fill(0xFFFFFFFFu);
    std::set<std::string_view> rows;
    // Walks by index because the key and the item at the same position belong together.
    for (size_t i = 0; i < ignore.size(); ++i) {
        const std::string& rowName = ignore.Keys()[i];
        std::string where = "\"ignoreCollisions\" " + Quote(rowName);
        int a = LayerIndex(out, rowName);
        if (a < 0) return where + ": no layer has that name";
        // A repeated row is an error instead of being merged with the first one.
        if (!rows.insert(rowName).second) return where + " is given twice";
        std::vector<std::string> others;
        std::string why = ReadNames(ignore.Items()[i], "ignoreCollisions." + rowName, others,
                                    [&](const std::string& name) -> std::string {
                                        return LayerIndex(out, name) < 0 ? "no layer has that name" : "";
                                    });
        if (!why.empty()) return why;
        for (const std::string& name : others) {
            // ReadNames has already refused unknown names, so b is a valid layer here and the
            // shift is in range.
            int b = LayerIndex(out, name);
            // Both directions are cleared, so one mention is enough: if layer 3 lists layer 5, row
            // 3 loses bit 5 and row 5 loses bit 3. A layer that lists itself stops colliding with
            // its own kind, and listing the pair again from the other side changes nothing.
            matrix[static_cast<size_t>(a)] &= ~(1u << b);
            matrix[static_cast<size_t>(b)] &= ~(1u << a);
        }
    }
    // Gravity and matrix are stored together after every check, so a bad row leaves both as they
    // were.
    out.gravity = gravity;
    out.collisions = matrix;
    return {};
}

std::string ProjectSettings::ParseAudio(std::string_view text, ProjectSettings& out) {
    JsonValue doc;
    if (std::string why = ParseDocument(text, doc); !why.empty()) return why;
    if (std::string why = CheckMembers(doc, {"mixer"}); !why.empty()) return why;
    const JsonValue& m = *doc.Find("mixer");
    // An empty path is refused as well as a value of another type.
    if (!m.IsString() || m.Text().empty()) return "\"mixer\" should be the resource path of the main mixer" + Found(m);
    out.mixer = m.Text();
    return {};
}

namespace {

using FileParser = std::string (*)(std::string_view, ProjectSettings&);

struct FileStep {
    const char* resourcePath;
    FileParser parse;
};

// The order matters: physics resolves layer names that the first step stores.
constexpr FileStep kSteps[] = {{ProjectSettings::kLayersFile, &ProjectSettings::ParseLayers},
                               {ProjectSettings::kPhysicsFile, &ProjectSettings::ParsePhysics},
                               {ProjectSettings::kAudioFile, &ProjectSettings::ParseAudio}};

}  // namespace

ProjectSettingsResult ProjectSettings::Parse(std::string_view layersJson, std::string_view physicsJson,
                                             std::string_view audioJson) {
    ProjectSettings s = Neutral();
    // The texts must stand in the same order as kSteps, because the loop pairs them by index.
    const std::string_view texts[] = {layersJson, physicsJson, audioJson};
    // Parsers fill a local value, so a failure in a later document discards what the earlier ones
    // stored.
    for (size_t i = 0; i < std::size(kSteps); ++i)
        if (std::string why = kSteps[i].parse(texts[i], s); !why.empty())
            return {std::nullopt, WithFile(kSteps[i].resourcePath, why)};
    return {std::move(s), {}};
}

ProjectSettingsResult ProjectSettings::Load(const std::string& resourceDir) {
    ProjectSettings s = Neutral();
    for (const FileStep& step : kSteps) {
        std::string path = Files::Join(resourceDir, step.resourcePath);
        // A missing file is reported separately from an unreadable one; neither falls back to the
        // neutral values.
        if (!Files::IsFile(path)) return {std::nullopt, WithFile(path, "the file is missing")};
        std::string text;
        if (!Files::ReadText(path, text)) return {std::nullopt, WithFile(path, "the file cannot be read")};
        if (std::string why = step.parse(text, s); !why.empty()) return {std::nullopt, WithFile(path, why)};
    }
    return {std::move(s), {}};
}

const ProjectSettings& ProjectSettings::Current() { return CurrentSettings(); }

void ProjectSettings::SetCurrent(const ProjectSettings& settings) {
    // Assigns into the same static object, so references obtained from Current stay valid and show
    // the new values.
    CurrentSettings() = settings;
    // Loading layers also clears the exclusions from default queries, so they have to be set again
    // after this call.
    Layers::Load(settings.layers);
    Tags::Load(settings.tags);
}

}  // namespace engine
