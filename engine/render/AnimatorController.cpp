/*
 * Turns JSON text into a controller whose states, parameters and transitions refer to each other
 * by index instead of by name. Parse reads parameters, then states, then the default state, then
 * transitions, because each later part looks up names from the earlier ones. Errors in the first
 * three reject the whole file with null, while a bad transition is logged and left out. The Add
 * methods build the same lists from code, and a loader registered at program start lets Load fetch
 * controllers through Resources.
 */
#include "engine/render/AnimatorController.h"
#include <cmath>
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/resources/Resources.h"
#include "engine/serial/JsonValue.h"
#include "engine/serial/Number.h"

namespace engine {
namespace {

// Missing and non-text members both give null, so callers handle them as one case. The result
// points into the parsed document and must not outlive it.
const std::string* TextMember(const JsonValue& obj, const char* key) {
    const JsonValue* v = obj.Find(key);
    return v && v->IsString() ? &v->Text() : nullptr;
}

}  // namespace

// The match is exact, and the first one wins if AddState was given the same name twice.
int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The returned index is what transitions and SetDefaultState take. Names are not checked for
// duplicates here, unlike in Parse, and a non-finite speed becomes 1.
int AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    AnimatorState s;
    s.name = std::move(name);
    if (clip) s.clipPath = clip->name();
    s.clip = std::move(clip);
    s.speed = std::isfinite(speed) ? speed : 1.0f;
    states_.push_back(std::move(s));
    return static_cast<int>(states_.size()) - 1;
}

int AnimatorController::AddParameter(std::string name, bool defaultValue) {
    int existing = FindParameter(name);
    // Adding a known name changes its default and keeps its index, so transitions that already use
    // it stay valid.
    if (existing >= 0) {
        parameters_[existing].defaultValue = defaultValue;
        return existing;
    }
    parameters_.push_back(AnimatorParameter{std::move(name), defaultValue});
    return static_cast<int>(parameters_.size()) - 1;
}

void AnimatorController::AddTransition(AnimatorTransition t) {
    int n = static_cast<int>(states_.size());
    // With two states, valid indexes are 0 and 1. A negative parameter means no bool and is
    // accepted only together with atEnd; otherwise nothing would ever trigger the transition. A
    // bool transition to its own state gets through here, but the animator skips it.
    if (t.from < 0 || t.from >= n || t.to < 0 || t.to >= n ||
        t.parameter >= static_cast<int>(parameters_.size()) || (!t.atEnd && t.parameter < 0)) {
        Log::Error("animator controller " + name_ + ": a transition needs two states and a condition");
        return;
    }
    transitions_.push_back(t);
}

void AnimatorController::SetDefaultState(int index) {
    // An index out of range is ignored and the earlier default stays.
    if (index >= 0 && index < static_cast<int>(states_.size())) defaultState_ = index;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view json, const std::string& sourceName) {
    // Gives every rejection the same log prefix and a null result; the half-built controller is
    // released with it.
    auto fail = [&](const std::string& why) -> std::shared_ptr<AnimatorController> {
        Log::Error("animator controller " + sourceName + ": " + why);
        return nullptr;
    };
    std::string error;
    auto doc = JsonValue::Parse(json, &error);
    if (!doc) return fail(error);
    if (!doc->IsObject()) return fail("the file must hold one JSON object");
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->name_ = sourceName;

    if (const JsonValue* params = doc->Find("parameters")) {
        if (!params->IsObject()) return fail("\"parameters\" must be an object of bool values");
        for (size_t i = 0; i < params->size(); ++i) {
            // Keys and items run in parallel, so the same index gives a parameter's name and its
            // value.
            const JsonValue& v = params->Items()[i];
            if (!v.IsBool()) return fail("parameter \"" + params->Keys()[i] + "\" must be true or false");
            ctrl->AddParameter(params->Keys()[i], v.BoolValue());
        }
    }

    const JsonValue* states = doc->Find("states");
    if (!states || !states->IsArray() || states->size() == 0) return fail("\"states\" must be a non-empty array");
    for (size_t i = 0; i < states->size(); ++i) {
        const JsonValue& s = states->Items()[i];
        const std::string* name = s.IsObject() ? TextMember(s, "name") : nullptr;
        if (!name || name->empty()) return fail("state " + std::to_string(i) + " needs a \"name\"");
        // States are found by name, so a second one with the same name could never be reached from
        // a transition or Play.
        if (ctrl->FindState(*name) >= 0) return fail("two states are called \"" + *name + "\"");
        AnimatorState st;
        st.name = *name;
        if (const JsonValue* speed = s.Find("speed")) {
            // A negative speed is accepted here; the animator later treats it as 0, so such a
            // state stands still.
            auto v = speed->IsNumber() ? ParseFloat(speed->Text()) : std::nullopt;
            if (!v) return fail("state \"" + *name + "\": \"speed\" must be a number");
            st.speed = *v;
        }
        if (const JsonValue* clip = s.Find("clip")) {
            if (!clip->IsString()) return fail("state \"" + *name + "\": \"clip\" must be a resource path");
            st.clipPath = clip->Text();
            if (!st.clipPath.empty()) {
                st.clip = AnimationClip::Load(st.clipPath);
                // The state is kept without its clip, so transitions that name it still resolve.
                // It then behaves like a state with no clip: length 0, its end reached as soon as
                // it is entered.
                if (!st.clip)
                    Log::Error("animator controller " + sourceName + ": state \"" + *name + "\" has no clip (\"" +
                               st.clipPath + "\" did not load)");
            }
        }
        ctrl->states_.push_back(std::move(st));
    }

    if (const JsonValue* def = doc->Find("defaultState")) {
        // Leaving the member out is fine, but one that is present and wrong rejects the file
        // rather than starting in some other state.
        int idx = def->IsString() ? ctrl->FindState(def->Text()) : -1;
        if (idx < 0) return fail("\"defaultState\" must name one of the states");
        ctrl->defaultState_ = idx;
    }

    if (const JsonValue* transitions = doc->Find("transitions")) {
        if (!transitions->IsArray()) return fail("\"transitions\" must be an array");
        // The order in the file is kept and matters: when several transitions could be taken, the
        // animator picks the first.
        for (size_t i = 0; i < transitions->size(); ++i) {
            const JsonValue& t = transitions->Items()[i];
            std::string where = "transition " + std::to_string(i) + " left out: ";
            if (!t.IsObject()) {
                Log::Error("animator controller " + sourceName + ": " + where + "it must be an object");
                continue;
            }
            const std::string* from = TextMember(t, "from");
            const std::string* to = TextMember(t, "to");
            AnimatorTransition tr;
            tr.from = from ? ctrl->FindState(*from) : -1;
            tr.to = to ? ctrl->FindState(*to) : -1;
            if (tr.from < 0 || tr.to < 0) {
                Log::Error("animator controller " + sourceName + ": " + where + "\"from\" and \"to\" must name states");
                continue;
            }
            // When the member is absent, the default of AnimatorTransition applies; the same goes
            // for "value" below.
            if (const JsonValue* atEnd = t.Find("atEnd")) {
                if (!atEnd->IsBool()) {
                    Log::Error("animator controller " + sourceName + ": " + where + "\"atEnd\" must be true or false");
                    continue;
                }
                tr.atEnd = atEnd->BoolValue();
            }
            if (const JsonValue* param = t.Find("bool")) {
                if (!param->IsString() || param->Text().empty()) {
                    Log::Error("animator controller " + sourceName + ": " + where + "\"bool\" must name a parameter");
                    continue;
                }
                // Adding the undeclared name also makes it known to SetBool, which otherwise
                // ignores it with a warning. It happens during parsing, before an animator has
                // copied the parameter list.
                tr.parameter = ctrl->FindParameter(param->Text());
                if (tr.parameter < 0) {
                    // An undeclared parameter starts false.
                    tr.parameter = ctrl->AddParameter(param->Text(), false);
                }
                // Read only along with "bool"; on its own, "value" has no effect.
                if (const JsonValue* value = t.Find("value")) {
                    if (!value->IsBool()) {
                        Log::Error("animator controller " + sourceName + ": " + where + "\"value\" must be true or false");
                        continue;
                    }
                    tr.value = value->BoolValue();
                }
            }
            // With neither trigger the transition could never be taken. With both, the clip must
            // reach its end while the bool has the wanted value.
            if (!tr.atEnd && tr.parameter < 0) {
                Log::Error("animator controller " + sourceName + ": " + where + "it needs \"atEnd\" or a \"bool\"");
                continue;
            }
            // An end transition back to its own state is allowed, since it waits for a full pass
            // of the clip.
            if (!tr.atEnd && tr.from == tr.to) {
                // It would restart the state every frame while the bool holds.
                Log::Error("animator controller " + sourceName + ": " + where + "a bool transition cannot lead back to its own state");
                continue;
            }
            ctrl->transitions_.push_back(tr);
        }
    }
    return ctrl;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
    return Resources::Load<AnimatorController>(path);
}

void AnimatorController::RegisterLoader() {
    Resources::RegisterLoader<AnimatorController>(
        "animator controller", {".controller.json"}, [](const std::string& file, const std::string& path) {
            // Declaring the pointer first gives both returns the same type, which the lambda needs
            // to deduce its result; an unreadable file returns it still null. The extension is put
            // back on the path so that log messages name the file.
            std::shared_ptr<AnimatorController> ctrl;
            std::string text;
            if (!Files::ReadText(file, text)) return ctrl;
            ctrl = Parse(text, path + ".controller.json");
            return ctrl;
        });
}

namespace {
// The comma expression runs the registration for its side effect while static objects are
// initialised. The order between source files is not fixed at that point, so RegisterLoader must
// not depend on statics of other files being ready.
[[maybe_unused]] const bool controllerLoaderAtStart = (AnimatorController::RegisterLoader(), true);
}  // namespace

}  // namespace engine
