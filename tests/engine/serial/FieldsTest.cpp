/*
 * Exercises FieldsOf, the per-type field lists that drive JSON reading, writing and copying, with
 * small types declared here. Handle has its own FieldCodec, which reaches a LookupContext through
 * the context's user pointer; Body, Car, Truck and Offset cover setters, inheritance and base
 * offsets. The tests feed JSON in, then check the objects, the error text with its key path, and
 * the JSON written back.
 */
#include <gtest/gtest.h>
#include "engine/core/Log.h"
#include "engine/serial/Fields.h"
#include "engine/serial/Json.h"

using namespace engine;

namespace fields_test {

// A value type the serial module knows nothing about, read through a caller context.
struct Handle {
    std::string path;
    // Index into LookupContext::known, or -1 until a read finds the path. It is not written to
    // JSON.
    int resolved = -1;
};

struct LookupContext : FieldContext {
    std::vector<std::string> known{"@Body", "@Body/Head"};
    std::vector<std::string> seenAt;  // where each handle was read
    int copies = 0;
};

}  // namespace fields_test

template <>
struct engine::FieldCodec<fields_test::Handle> {
    static void Write(const fields_test::Handle& v, JsonValue& out, FieldWriteContext&) { out = JsonValue::MakeString(v.path); }
    static bool Read(const JsonValue& in, fields_test::Handle& v, FieldReadContext& ctx) {
        if (!ctx.ExpectString(in, v.path)) return false;
        // The cast gives null both when the caller passed no context and when it passed another
        // type; a handle can't be resolved in either case, so the read fails.
        auto* look = dynamic_cast<fields_test::LookupContext*>(ctx.user);
        if (!look) return ctx.Fail("no lookup context");
        // Recorded before the search, so a handle that is not found leaves its path here too.
        look->seenAt.push_back(ctx.path());
        for (size_t i = 0; i < look->known.size(); ++i)
            if (look->known[i] == v.path) {
                v.resolved = static_cast<int>(i);
                return true;
            }
        return ctx.Fail("nothing at \"" + v.path + "\"");
    }
    static void Copy(const fields_test::Handle& s, fields_test::Handle& d, FieldCopyContext& ctx) {
        d = s;
        // Unlike Read, a copy works without a LookupContext; it is just not counted then.
        if (auto* look = dynamic_cast<fields_test::LookupContext*>(ctx.user)) look->copies++;
    }
};

namespace fields_test {

struct Linked {
    Handle target;
    std::vector<Handle> extras;
    TW_FIELDS(Linked, target, extras)
};

// Getter/setter properties, renamed keys and an inherited base.
class Body {
public:
    float mass() const { return mass_; }
    void SetMass(float m) {
        // The setter holds mass at 0.01 or more, so -5 becomes 0.01. Writing mass_ directly would
        // skip this and the call count.
        mass_ = m < 0.01f ? 0.01f : m;
        setCalls++;
    }
    int setCalls = 0;
    int layerIndex = 0;
    static void DescribeFields(FieldBuilder<Body>& f) {
        f.TypeName("Body");
        f.Add("layer", &Body::layerIndex);
        f.Property("mass", &Body::mass, &Body::SetMass);
    }

private:
    float mass_ = 1;
};

struct Car : Body {
    Vec3 seat;
    static void DescribeFields(FieldBuilder<Car>& f) {
        f.Inherit<Body>();
        f.Add("seat", &Car::seat);
        f.Add("seat", &Car::seat);  // declared twice by mistake
    }
};

struct Truck : Car {};  // no fields of its own: it has Car's

// A second base before the described one, so the described base is not at offset 0.
struct Padding {
    virtual ~Padding() = default;
    double pad[3] = {1, 2, 3};
};
struct Offset : Padding, Body {
    int extra = 0;
    static void DescribeFields(FieldBuilder<Offset>& f) {
        // Body sits behind Padding here, so an Offset pointer must be adjusted before Body's
        // members are reached through it.
        f.Inherit<Body>();
        f.Add("extra", &Offset::extra);
    }
};

}  // namespace fields_test

using namespace fields_test;

TEST(Fields, CustomCodecGetsTheCallerContextAndPath) {
    LookupContext look;
    Linked l;
    std::string err;
    ASSERT_TRUE(FromJson(R"({"target":"@Body/Head","extras":["@Body"]})", l, &err, &look)) << err;
    EXPECT_EQ(l.target.resolved, 1);
    EXPECT_EQ(l.extras[0].resolved, 0);
    // A list adds the element's index to its key, so the first extra is read at "extras[0]".
    EXPECT_EQ(look.seenAt, (std::vector<std::string>{"target", "extras[0]"}));
    // The first extra resolves and the second fails, yet l must come out unchanged: the ToJson
    // check below still shows the single extra of the first read.
    EXPECT_FALSE(FromJson(R"({"extras":["@Body","@Tail"]})", l, &err, &look));
    EXPECT_EQ(err, R"(key "extras[1]": nothing at "@Tail")");
    EXPECT_EQ(ToJson(l), R"({"target":"@Body/Head","extras":["@Body"]})");

    Linked copy;
    FieldCopyContext cc;
    cc.user = &look;
    FieldsOf<Linked>().Copy(&l, &copy, cc);
    EXPECT_EQ(copy.target.resolved, 1);
    EXPECT_EQ(look.copies, 2);  // lists of custom values copy element by element
}

TEST(Fields, PropertiesGoThroughTheSetter) {
    Body b;
    ASSERT_TRUE(FromJson(R"({"mass":-5,"layer":3})", b));
    EXPECT_EQ(b.mass(), 0.01f);
    EXPECT_EQ(b.layerIndex, 3);
    EXPECT_EQ(b.setCalls, 1);
    EXPECT_EQ(ToJson(b), R"({"layer":3,"mass":0.01})");
    const FieldInfo* mass = FieldsOf<Body>().Find("mass");
    ASSERT_NE(mass, nullptr);
    EXPECT_EQ(mass->Get<float>(&b), nullptr);  // a property has no address
    EXPECT_EQ(*FieldsOf<Body>().Find("layer")->Get<int>(&b), 3);
    EXPECT_EQ(FieldsOf<Body>().Find("layer")->Get<float>(&b), nullptr);  // wrong type
}

TEST(Fields, InheritedFieldsComeFirstAndDuplicatesAreRefused) {
    // Capturing starts before the list is asked for, so a message logged while it is being built
    // is caught.
    LogCapture log;
    const FieldList& car = FieldsOf<Car>();
    // layer and mass come from Body, plus one seat; the second seat adds nothing.
    ASSERT_EQ(car.size(), 3u);
    EXPECT_EQ(car[0].name(), "layer");
    EXPECT_EQ(car[1].name(), "mass");
    EXPECT_EQ(car[2].name(), "seat");
    EXPECT_EQ(car.typeName(), "Car");
    EXPECT_TRUE(log.Contains("\"seat\" is declared twice on Car"));

    // Truck uses the DescribeFields it inherits, which is written for Car, yet its list must carry
    // Truck's own name.
    const FieldList& truck = FieldsOf<Truck>();
    ASSERT_EQ(truck.size(), 3u);
    EXPECT_EQ(truck.typeName(), "Truck");
    Truck t;
    ASSERT_TRUE(FromJson(R"({"mass":4,"seat":{"x":1,"y":2,"z":3}})", t));
    EXPECT_EQ(t.mass(), 4.0f);
    EXPECT_EQ(t.seat, (Vec3{1, 2, 3}));
}

TEST(Fields, BaseFieldsWorkWhenTheBaseIsNotFirst) {
    Offset o;
    ASSERT_TRUE(FromJson(R"({"layer":7,"mass":2.5,"extra":9})", o));
    EXPECT_EQ(o.layerIndex, 7);
    EXPECT_EQ(o.mass(), 2.5f);
    EXPECT_EQ(o.extra, 9);
    // pad starts as 1, 2, 3; a Body field written without the pointer adjustment could land in it.
    EXPECT_EQ(o.pad[0], 1.0);
    EXPECT_EQ(ToJson(o), R"({"layer":7,"mass":2.5,"extra":9})");
}

TEST(Fields, StrictReadsRefuseUnknownKeysAtEveryLevel) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"mas":1})", R"(key "mas": unknown field of Car)"},
        {R"({"seat":{"x":1,"w":2}})", R"(key "seat.w": unknown key)"},
    };
    for (auto& c : cases) {
        auto doc = JsonValue::Parse(c.json);
        ASSERT_TRUE(doc);
        Car car;
        FieldReadContext ctx;
        ctx.rejectUnknownKeys = true;
        // Read is called on the field list directly because rejectUnknownKeys is set on the
        // context. The second case shows the option reaching into the nested Vec3, with the path
        // "seat.w".
        EXPECT_FALSE(FieldsOf<Car>().Read(*doc, &car, ctx));
        EXPECT_EQ(ctx.error(), c.message);
    }
    // Keys the caller handles itself may be allowed.
    auto doc = JsonValue::Parse(R"({"type":"Car","mass":3})");
    Car car;
    FieldReadContext ctx;
    ctx.rejectUnknownKeys = true;
    EXPECT_TRUE(FieldsOf<Car>().Read(*doc, &car, ctx, {"type"})) << ctx.error();
    EXPECT_EQ(car.mass(), 3.0f);
}
