/*
 * Reads and writes the described fields of an object as JSON values. A FieldList walks its fields
 * and hands each one a context; the context checks the kind and range of a value, tracks the key
 * path and keeps the first error. Values from XML arrive as text, so with fromXml set the checks
 * also accept text that can be converted. Readers return false on failure, and the caller stops
 * there and takes the message from the context.
 */
#include "engine/serial/Fields.h"
#include "engine/core/Log.h"
#include "engine/serial/Number.h"
#include <cxxabi.h>
#include <cstdlib>

namespace engine {

// ---------------------------------------------------------------------------------------------
// FieldReadContext

bool FieldReadContext::Fail(std::string_view message) {
    // The first error stays, as it has the most exact path. The path is added now, while the
    // scopes around the failing value are still open.
    if (!error_.empty()) return false;
    if (path_.empty()) error_ = std::string(message);
    else error_ = "key \"" + path_ + "\": " + std::string(message);
    return false;
}

// size_ keeps the path length from before this key was added. Nested scopes build paths such as
// "position.x".
FieldReadContext::Scope::Scope(FieldReadContext& ctx, std::string_view key) : ctx_(ctx), size_(ctx.path_.size()) {
    if (!ctx_.path_.empty()) ctx_.path_ += '.';
    ctx_.path_ += key;
}

// An index follows its list without a dot, as in "points[2].x".
FieldReadContext::Scope::Scope(FieldReadContext& ctx, size_t index) : ctx_(ctx), size_(ctx.path_.size()) {
    ctx_.path_ += '[';
    ctx_.path_ += std::to_string(index);
    ctx_.path_ += ']';
}

bool FieldReadContext::FailKind(const JsonValue& v, std::string_view what) {
    std::string msg = "expected ";
    msg += what;
    msg += ", found ";
    // In XML nearly everything is text, so naming the kind would say little; the text itself is
    // quoted instead, cut to 40 characters.
    if (v.IsString() && fromXml) {
        msg += "text \"";
        msg += v.Text().size() > 40 ? v.Text().substr(0, 40) + "..." : v.Text();
        msg += "\"";
    } else {
        msg += JsonValue::KindName(v.kind());
    }
    return Fail(msg);
}

// The view refers to text held by v and must not be used after v is gone. Digits in quotes count
// as a number only for XML; blank XML text is an error, not zero.
bool FieldReadContext::ExpectNumberText(const JsonValue& v, std::string_view& text) {
    if (v.IsNumber()) {
        text = v.Text();
        return true;
    }
    if (fromXml && v.IsString()) {
        text = TrimAscii(v.Text());
        if (!text.empty()) return true;
    }
    return FailKind(v, "a number");
}

bool FieldReadContext::ExpectBool(const JsonValue& v, bool& out) {
    if (v.IsBool()) {
        out = v.BoolValue();
        return true;
    }
    // A quoted "true" is accepted from XML only; in JSON it is the wrong kind.
    if (fromXml && v.IsString()) {
        if (auto b = ParseBool(v.Text())) {
            out = *b;
            return true;
        }
    }
    return FailKind(v, "true or false");
}

bool FieldReadContext::ExpectString(const JsonValue& v, std::string& out) {
    if (v.IsString()) {
        out = v.Text();
        return true;
    }
    // Null reads as an empty string, not as an error.
    if (v.IsNull()) {
        out.clear();
        return true;
    }
    return FailKind(v, "a string");
}

// The pointers refer to entries inside v, so v must stay alive and unchanged while they are used.
// Null gives an empty list.
bool FieldReadContext::ExpectArray(const JsonValue& v, std::vector<const JsonValue*>& items) {
    items.clear();
    if (v.IsArray()) {
        items.reserve(v.size());
        for (auto& item : v.Items()) items.push_back(&item);
        return true;
    }
    if (v.IsNull()) return true;
    if (fromXml) {
        if (v.IsObject()) {
            // An XML list is an object with repeated "item" keys: item, item, note gives two
            // entries, and the other key is passed over.
            for (size_t i = 0; i < v.size(); ++i)
                if (v.Keys()[i] == "item") items.push_back(&v.Items()[i]);
            return true;
        }
        // An empty XML element arrives as blank text and counts as an empty list.
        if (v.IsString() && TrimAscii(v.Text()).empty()) return true;
    }
    return FailKind(v, "a list");
}

bool FieldReadContext::ExpectObject(const JsonValue& v, const JsonValue*& obj) {
    // Shared and static, so the pointer handed out stays valid after the call.
    static const JsonValue kEmpty = JsonValue::MakeObject();
    if (v.IsObject()) {
        obj = &v;
        return true;
    }
    // Null or a blank XML element acts as an object without members, so the reader changes nothing
    // and succeeds.
    if (v.IsNull() || (fromXml && v.IsString() && TrimAscii(v.Text()).empty())) {
        obj = &kEmpty;
        return true;
    }
    return FailKind(v, "an object");
}

bool FieldReadContext::CheckKeys(const JsonValue& obj, std::initializer_list<std::string_view> known) {
    if (!rejectUnknownKeys) return true;
    for (auto& key : obj.Keys()) {
        bool ok = false;
        for (auto k : known) ok = ok || k == key;
        if (!ok) {
            // Adds the offending key to the path so that the message names it.
            Scope s(*this, key);
            return Fail("unknown key");
        }
    }
    return true;
}

// Both bounds are inclusive, and out is written only on success.
bool FieldReadContext::ReadSigned(const JsonValue& v, int64_t lo, int64_t hi, int64_t& out) {
    std::string_view text;
    if (!ExpectNumberText(v, text)) return false;
    auto x = ParseInt64(text);
    if (!x) {
        // Digits only (after a sign) means the value is too large for any integer.
        std::string_view digits = text;
        if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
        // Separates two reasons for a refused text: 99999999999999999999 is all digits and so out
        // of range, while 12a is not a whole number.
        bool allDigits = !digits.empty();
        for (char c : digits) allDigits = allDigits && c >= '0' && c <= '9';
        if (allDigits) return Fail("value " + std::string(text) + " is out of range " + FormatInt(lo) + " to " + FormatInt(hi));
        return Fail("expected a whole number, found " + std::string(text.substr(0, 40)));
    }
    if (*x < lo || *x > hi)
        return Fail("value " + std::string(text) + " is out of range " + FormatInt(lo) + " to " + FormatInt(hi));
    out = *x;
    return true;
}

// Parses the digits itself, because a uint64_t can hold values above the int64_t maximum.
bool FieldReadContext::ReadUnsigned(const JsonValue& v, uint64_t hi, uint64_t& out) {
    std::string_view text;
    if (!ExpectNumberText(v, text)) return false;
    std::string_view digits = text;
    if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
    bool allDigits = !digits.empty();
    for (char c : digits) allDigits = allDigits && c >= '0' && c <= '9';
    std::string range = " is out of range 0 to " + std::to_string(hi);
    if (!allDigits) {
        // A text such as -5 is a valid whole number, so it gets the range message.
        if (ParseInt64(text)) return Fail("value " + std::string(text) + range);
        return Fail("expected a whole number, found " + std::string(text.substr(0, 40)));
    }
    uint64_t x = 0;
    for (char c : digits) {
        uint64_t d = static_cast<uint64_t>(c - '0');
        // Tests before multiplying, as unsigned overflow would wrap silently. With the limit
        // 18446744073709551615 and x = 1844674407370955161, a next digit 5 still passes, while 6
        // lowers the bound to 1844674407370955160 and fails.
        if (x > (std::numeric_limits<uint64_t>::max() - d) / 10) return Fail("value " + std::string(text) + range);
        x = x * 10 + d;
    }
    if (x > hi) return Fail("value " + std::string(text) + range);
    out = x;
    return true;
}

bool FieldReadContext::ReadFloat(const JsonValue& v, float& out) {
    std::string_view text;
    if (!ExpectNumberText(v, text)) return false;
    if (auto f = ParseFloat(text)) {
        out = *f;
        return true;
    }
    // Tells a number too large for a float, such as 1e300, from text that is no number.
    if (ParseDouble(text)) return Fail("value " + std::string(text) + " does not fit a float");
    return Fail("expected a number, found " + std::string(text.substr(0, 40)));
}

bool FieldReadContext::ReadDouble(const JsonValue& v, double& out) {
    std::string_view text;
    if (!ExpectNumberText(v, text)) return false;
    if (auto d = ParseDouble(text)) {
        out = *d;
        return true;
    }
    return Fail("expected a number that fits a double, found " + std::string(text.substr(0, 40)));
}

// ---------------------------------------------------------------------------------------------
// FieldList

FieldList::FieldList(std::string typeName, std::type_index ownerType, std::vector<std::unique_ptr<FieldInfo>> fields)
    : typeName_(std::move(typeName)), ownerType_(ownerType), fields_(std::move(fields)) {}

// Linear search with exact case; null when no field has the name.
const FieldInfo* FieldList::Find(std::string_view name) const {
    for (auto& f : fields_)
        if (f->name() == name) return f.get();
    return nullptr;
}

// Replaces whatever out held. Keys come out in the order of fields_.
void FieldList::Write(const void* owner, JsonValue& out, FieldWriteContext& ctx) const {
    out = JsonValue::MakeObject();
    out.Items().reserve(fields_.size());
    for (auto& f : fields_) {
        JsonValue v;
        f->Write(owner, v, ctx);
        out.Add(f->name(), std::move(v));
    }
}

bool FieldList::Read(const JsonValue& in, void* owner, FieldReadContext& ctx,
                     std::initializer_list<std::string_view> skipKeys) const {
    const JsonValue* obj = nullptr;
    if (!ctx.ExpectObject(in, obj)) return false;
    // All keys are checked before the first field is read, so a misspelled key fails with the
    // owner still unchanged. skipKeys only exempts names from this check.
    if (ctx.rejectUnknownKeys) {
        for (auto& key : obj->Keys()) {
            if (Find(key)) continue;
            bool skipped = false;
            for (auto k : skipKeys) skipped = skipped || k == key;
            if (skipped) continue;
            FieldReadContext::Scope s(ctx, key);
            return ctx.Fail("unknown field of " + typeName_);
        }
    }
    for (auto& f : fields_) {
        const JsonValue* v = obj->Find(f->name());
        // A field without a key keeps the value the owner already has.
        if (!v) continue;
        FieldReadContext::Scope s(ctx, f->name());
        // Stops at the first failure; fields read before it keep their new values, so the caller
        // must expect a partly filled owner.
        if (!f->Read(*v, owner, ctx)) return false;
    }
    return true;
}

// Both pointers must be objects of the type this list describes, since void* carries no check.
void FieldList::Copy(const void* src, void* dst, FieldCopyContext& ctx) const {
    for (auto& f : fields_) f->Copy(src, dst, ctx);
}

// ---------------------------------------------------------------------------------------------
// Helpers

namespace detail {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // The result is allocated with malloc, hence std::free below, which also accepts the null of a
    // failed call. The mangled name is then used instead.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Drop namespaces and enclosing classes outside template arguments.
    int depth = 0;
    size_t cut = 0;
    // Written as i + 1 < size so that an empty name cannot wrap around. For "engine::Foo<ns::Bar>"
    // cut becomes 8, and the "::" inside the brackets is passed over, giving "Foo<ns::Bar>".
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        char c = full[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && full[i + 1] == ':') cut = i + 2;
    }
    return full.substr(cut);
}

void ReportDuplicateField(const std::string& typeName, const std::string& field) {
    Log::Error("Field \"" + field + "\" is declared twice on " + typeName + "; the second one is ignored");
}

bool ReadEnumText(FieldReadContext& ctx, const EnumInfo* info, std::string_view text, int64_t lo, int64_t hi,
                  int64_t& out) {
    // Without a name table only number text is accepted. With one, names match in any case, and a
    // number passes even if no member has it, as long as it lies within lo to hi.
    std::optional<int64_t> v = info ? info->Parse(text, true) : ParseInt64(text);
    if (!v) {
        std::string msg = "\"" + std::string(text.substr(0, 40)) + "\" is not ";
        msg += info ? "a member of " + info->typeName() : std::string("a number");
        return ctx.Fail(msg);
    }
    if (*v < lo || *v > hi)
        return ctx.Fail("value " + FormatInt(*v) + " is out of range " + FormatInt(lo) + " to " + FormatInt(hi));
    out = *v;
    return true;
}

bool ReadFloatMember(const JsonValue& obj, std::string_view key, float& out, FieldReadContext& ctx) {
    const JsonValue* v = obj.Find(key);
    // A missing member is not an error: out keeps its value.
    if (!v) return true;
    FieldReadContext::Scope s(ctx, key);
    return ctx.ReadFloat(*v, out);
}

}  // namespace detail

void FieldCodec<Vec2>::Write(const Vec2& v, JsonValue& out, FieldWriteContext&) {
    out = JsonValue::MakeObject();
    out.Add("x", JsonValue::MakeFloat(v.x));
    out.Add("y", JsonValue::MakeFloat(v.y));
}
bool FieldCodec<Vec2>::Read(const JsonValue& in, Vec2& v, FieldReadContext& ctx) {
    const JsonValue* o = nullptr;
    // Works on a copy of the current value, so missing members keep theirs and a failure leaves v
    // untouched. With v = (1, 2), {"y": 5} gives (1, 5).
    Vec2 r = v;
    if (!ctx.ExpectObject(in, o) || !ctx.CheckKeys(*o, {"x", "y"}) || !detail::ReadFloatMember(*o, "x", r.x, ctx) ||
        !detail::ReadFloatMember(*o, "y", r.y, ctx))
        return false;
    v = r;
    return true;
}

void FieldCodec<Vec3>::Write(const Vec3& v, JsonValue& out, FieldWriteContext&) {
    out = JsonValue::MakeObject();
    out.Add("x", JsonValue::MakeFloat(v.x));
    out.Add("y", JsonValue::MakeFloat(v.y));
    out.Add("z", JsonValue::MakeFloat(v.z));
}
bool FieldCodec<Vec3>::Read(const JsonValue& in, Vec3& v, FieldReadContext& ctx) {
    const JsonValue* o = nullptr;
    // Starts from the caller's value as well: a scale preset to (1, 1, 1) and given {"x": -1}
    // becomes (-1, 1, 1).
    Vec3 r = v;
    if (!ctx.ExpectObject(in, o) || !ctx.CheckKeys(*o, {"x", "y", "z"}) || !detail::ReadFloatMember(*o, "x", r.x, ctx) ||
        !detail::ReadFloatMember(*o, "y", r.y, ctx) || !detail::ReadFloatMember(*o, "z", r.z, ctx))
        return false;
    v = r;
    return true;
}

void FieldCodec<Color>::Write(const Color& v, JsonValue& out, FieldWriteContext&) {
    out = JsonValue::MakeObject();
    out.Add("r", JsonValue::MakeFloat(v.r));
    out.Add("g", JsonValue::MakeFloat(v.g));
    out.Add("b", JsonValue::MakeFloat(v.b));
    out.Add("a", JsonValue::MakeFloat(v.a));
}
bool FieldCodec<Color>::Read(const JsonValue& in, Color& v, FieldReadContext& ctx) {
    const JsonValue* o = nullptr;
    // Leaving out "a" keeps the alpha the colour already had; it is not reset.
    Color r = v;
    if (!ctx.ExpectObject(in, o) || !ctx.CheckKeys(*o, {"r", "g", "b", "a"}) ||
        !detail::ReadFloatMember(*o, "r", r.r, ctx) || !detail::ReadFloatMember(*o, "g", r.g, ctx) ||
        !detail::ReadFloatMember(*o, "b", r.b, ctx) || !detail::ReadFloatMember(*o, "a", r.a, ctx))
        return false;
    v = r;
    return true;
}

}  // namespace engine
