/*
 * Loads assets and object templates from JSON held in memory and checks the objects that come out,
 * or the errors. Ore stands for a plain asset, Lamp for a component with references, nested
 * records and events; their Describe functions give the names by which JSON reaches fields and
 * operations. Types have to be registered before JSON that names them is loaded, which the
 * fixture's constructor does. In the references used here, "@" leads to an object near the one
 * being read, "$" to a parameter or constant, and a bare name to an asset.
 */
#include "engine/scene/Template.h"
#include "support/EngineTest.h"

namespace Orvane::Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The values are separate bits, so a list of names can be combined into one value: Gold and Tin
// give 2 | 4 = 6.
enum class Metal : uint8_t { Iron, Gold = 2, Tin = 4 };

class Ore : public Asset {
public:
    Metal metal = Metal::Iron;
    uint8_t grade = 1;
    Ore* foundWith = nullptr;
    // Optional, so that a list left out of the JSON can be told from an empty one.
    std::optional<std::vector<int>> veins;
    Curve yield;

    static void Describe(TypeBuilder<Ore>& type) {
        // "type" is also the key that names the asset's own type. JSON therefore writes this field
        // as ".type", while error messages still call it "type".
        type.Field("type", &Ore::metal);
        type.Field("grade", &Ore::grade);
        type.Field("foundWith", &Ore::foundWith);
        type.Field("veins", &Ore::veins);
        type.Field("yield", &Ore::yield);
        type.Operation("IsCalled", &Ore::IsCalled);
    }

    bool IsCalled(const std::string& name) const { return name == Name(); }
};

// Has no description of its own, yet ores/a.json fills the fields of Ore on it.
class RareOre : public Ore {};

class Lamp;

struct Wire {
    Ref<Lamp> to;
    float length = 1;

    // Defined further down, once Lamp is a complete type.
    static void Describe(TypeBuilder<Wire>& type);
};

class Lamp : public Component {
public:
    std::string text = "off";
    int watts = 0;
    Ref<Lamp> next;
    Wire mains;
    std::vector<Wire> wires;
    AssetRef<Lamp> spare;
    Event<int> onSwitch;
    Callback<bool(const std::string&)> check;

    static void Describe(TypeBuilder<Lamp>& type) {
        type.Field("text", &Lamp::text);
        type.Field("watts", &Lamp::watts);
        type.Field("next", &Lamp::next);
        type.Field("mains", &Lamp::mains);
        type.Field("wires", &Lamp::wires);
        type.Field("spare", &Lamp::spare);
        type.Field("onSwitch", &Lamp::onSwitch);
        type.Field("check", &Lamp::check);
        type.Operation("SetWatts", &Lamp::SetWatts);
        type.Operation("Follow", &Lamp::Follow);
    }

    // Bound by name from JSON, where it receives the number with which the event is raised.
    void SetWatts(int value) { watts = value; }
    void Follow(Lamp* lamp) { next = lamp; }
};

class Beacon : public Lamp {};

void Wire::Describe(TypeBuilder<Wire>& type) {
    type.Field("to", &Wire::to);
    type.Field("length", &Wire::length);
    // Lets a bare reference stand for the whole record: "other" means {"to": "other"}, and length
    // keeps its default of 1.
    type.Shorthand("to");
}

class Content : public Testing::EngineTest {
protected:
    Content() { Types::Register<Ore, RareOre, Lamp, Beacon>(); }

    // The path must lead to an object, as the result of FindChild is used unchecked. With several
    // lamps on the object this is the first, and a Beacon counts as a Lamp.
    static Lamp* LampAt(SceneObject* root, std::string_view path) {
        return root->FindChild(path)->GetComponent<Lamp>();
    }
};

TEST_F(Content, AssetsAreSharedPolymorphicAndMayFormCycles) {
    AddFiles({
        {"ores/b.json", R"({"type": "Ore", ".type": ["Gold", "Tin"], "foundWith": "ores/a", "veins": []})"},
        {"ores/a.json", R"({"type": "RareOre", "foundWith": "ores/b", "yield": [[0, 0], [4, 8]]})"},
        {"ores/c.json", R"({"type": "Ore", "foundWith": {"type": "Ore", "assetName": "slag", "foundWith": "#slag"}})"},
        {"lamp.json", "{}"},
    });
    const std::vector<Ore*> ores = Assets::All<Ore>();
    // Sorted by name, not in the order added: a, b, c. The slag embedded in ores/c is not listed,
    // nor is lamp.json, which holds an object.
    ASSERT_EQ(ores.size(), 3u);
    EXPECT_TRUE(Cast<RareOre>(ores[0]));
    EXPECT_EQ(ores[0]->foundWith->foundWith, ores[0]);
    // The curve runs straight from (0, 0) to (4, 8), so at 1 it gives 2.
    EXPECT_FLOAT_EQ(ores[0]->yield.Evaluate(1), 2);
    EXPECT_EQ(ores[1]->metal, Metal{6});
    EXPECT_TRUE(ores[1]->veins && !ores[0]->veins);
    // An asset written in place is reached by its file's name, "#" and its assetName. Inside the
    // file "#slag" is enough, and here the slag refers to itself.
    EXPECT_EQ(ores[2]->foundWith->foundWith, Assets::Load<Ore>("ores/c#slag"));
}

TEST_F(Content, ALaterSourceHidesAnEarlierOne) {
    AddFiles({{"ore.json", R"({"type": "Ore", "grade": 2})"}});
    // A second call adds a new source in front of the first. The test of mistakes below relies on
    // this to replace bad.json for each case.
    AddFiles({{"ore.json", R"({"type": "Ore", "grade": 3})"}});
    EXPECT_EQ(Assets::Load<Ore>("ore")->grade, 3);
}

TEST_F(Content, ACopyRefersToItsOwnPartsAndToTheSameAssets) {
    // "@B:Lamp#2" picks the second Lamp on B, and "@." the object that holds the reference.
    AddFiles({{"other.json", R"({"components": {"Lamp": {}}})"}, {"pair.json", R"({"children": [
                  {"name": "A", "components": {"Lamp": {"next": "@B:Lamp#2", "wires": ["@.", "other"], "spare": "other"}}},
                  {"name": "B", "components": {"Lamp": {}, "Lamp#2": {"mains": {"to": "@A"}}}}]})"}});
    SceneObject* original = Assets::Load<SceneObject>("pair");
    // Changed in the loaded original, not in the JSON, to show that the copy is made from the
    // original as it stands now.
    LampAt(original, "A")->watts = 60;
    SceneObject* copy = Instantiate(*original);

    Lamp* a = LampAt(copy, "A");
    EXPECT_FALSE(LampAt(original, "A")->IsCreated());
    EXPECT_EQ(a->watts, 60);
    // References between parts lead to the copy's own parts; those to the asset "other" stay with
    // the one shared asset.
    EXPECT_EQ(a->next.Get(), copy->FindChild("B")->GetComponents<Lamp>()[1]);
    EXPECT_EQ(a->next->mains.to.Get(), a);
    EXPECT_EQ(a->wires[0].to.Get(), a);
    EXPECT_EQ(a->wires[1].to.Get(), Assets::Load<Lamp>("other"));
    EXPECT_EQ(a->spare.Get(), Assets::Load<Lamp>("other"));
}

TEST_F(Content, InstancesTakeParametersSlotsOverridesAndSubclasses) {
    AddFiles({
        {"constants/theme.json",
         R"({"type": "Constants", "bright": 100, "loud": {"watts": "$theme.bright", "text": "!"}})"},
        {"post.json", R"({"parameters": {"title": "none", "feed": null, "lit": true},
            "components": {"Lamp": {"text": "<${title}>", "next": "$feed", "mains": {"to": "@Top", "length": 3}}},
            "children": [{"name": "Top", "slot": "top", "components": {"Lamp": {}}}, {"name": "Glow", "when": "$lit"}]})"},
        {"tall-post.json", R"({"template": "post", "with": {"title": "tall"}, "scale": 2})"},
    });
    SceneObject* root = Spawn(R"({"children": [
        {"name": "Top", "components": {"Lamp": {"use": "$theme.loud", "text": "$$5"}}},
        {"name": "Fed", "template": "post", "with": {"feed": "@Top", "lit": false}},
        {"template": "tall-post", "components": {"Beacon": {"replaces": "Lamp", "mains": {"length": 9}}},
         "overrides": {"Glow": {"active": false}},
         "slots": {"top": [{"repeat": [{"watts": 5}, {}], "name": "Bulb${number}",
                            "components": {"Lamp": {"watts": "$row.watts", "next": "@Fed/Top"}}}]}}]})");

    // "use" lays the fields of theme.loud under those written here. The watts come from
    // theme.bright through the constant, while the lamp's own text wins over "!", its "$$"
    // standing for a plain dollar sign.
    EXPECT_EQ(LampAt(root, "Top")->watts, 100);
    EXPECT_EQ(LampAt(root, "Top")->text, "$5");
    EXPECT_EQ(LampAt(root, "Fed")->next.Get(), LampAt(root, "Top")) << "the caller's Top, not the post's";
    // With "lit" false the object is not built at all, unlike the tall post's Glow, which exists
    // but is switched off by an override.
    EXPECT_EQ(root->FindChild("Fed/Glow"), nullptr);

    // An instance without a name of its own goes by the name of its template.
    const Lamp* tall = LampAt(root, "tall-post");
    EXPECT_TRUE(Cast<Beacon>(tall));
    EXPECT_EQ(tall->text, "<tall>");
    // The caller replaced just the length in mains, so the target set in post.json remains, and it
    // still means the post's own Top.
    EXPECT_EQ(tall->mains.to.Get(), LampAt(root, "tall-post/Top"));
    EXPECT_EQ(tall->mains.length, 9);
    EXPECT_EQ(tall->Owner().LocalScale(), Vector3(2));
    EXPECT_FALSE(root->FindChild("tall-post/Glow")->IsActive());
    EXPECT_EQ(LampAt(root, "tall-post/Top/Bulb1")->watts, 5);
    // Numbering starts at 1. The bulbs end up inside the post, yet "@Fed/Top" is looked up from
    // where the slot's content was written.
    EXPECT_EQ(LampAt(root, "tall-post/Top/Bulb2")->next.Get(), LampAt(root, "Fed/Top"));
}

TEST_F(Content, BindingsCallTheCopyAndOutlastCodeListeners) {
    AddFiles({{"tin.json", R"({"type": "Ore"})"}});
    SceneObject* root = Spawn(R"({
        "components": {"Lamp": {"check": "tin.IsCalled", "onSwitch": ["@A.SetWatts",
            {"target": "@A", "call": "Follow", "value": "@/"}, {"target": "@A", "call": "SetActive", "value": false}]}},
        "children": [{"name": "A", "components": {"Lamp": {}}}]})");
    Lamp* lamp = root->GetComponent<Lamp>();
    lamp->onSwitch.Add([] { FAIL() << "It was removed"; });
    // Takes away listeners added in code; the bindings from JSON stay and answer the Raise below.
    lamp->onSwitch.RemoveAllListeners();
    lamp->onSwitch.Raise(40);

    // The first binding passes on the raised 40. The other two have a fixed value and ignore it:
    // "@/" is the root, whose Lamp becomes A's next.
    EXPECT_EQ(LampAt(root, "A")->watts, 40);
    EXPECT_EQ(LampAt(root, "A")->next.Get(), lamp);
    EXPECT_FALSE(root->FindChild("A")->IsActive());
    EXPECT_TRUE(lamp->check("tin"));
    EXPECT_FALSE(lamp->check("lead"));
}

TEST_F(Content, AnAbsentTypeIsSkippedWithWhatRefersToIt) {
    // Makes the name known as a type without an implementation. Its component is left out, fields
    // and all, and the reference and binding to it stay empty instead of failing the load.
    Types::RegisterAbsent("NeonSign");
    SceneObject* root = Spawn(R"({"components": {"Lamp": {"next": "@Sign", "onSwitch": "@Sign.Flicker"}},
                                  "children": [{"name": "Sign", "components": {"NeonSign": {"hue": 3}}}]})");
    EXPECT_FALSE(root->GetComponent<Lamp>()->next);
    EXPECT_FALSE(root->GetComponent<Lamp>()->onSwitch.HasListeners());
}

TEST_F(Content, AMistakeNamesItsPlaceAndLoadsNothing) {
    // A message is a fragment that the error has to contain. Paths name the place as written in
    // the JSON: a wire in shorthand is reported at wires[0], without its "to". The reference to
    // "@A" fails because A is repeated twice and either copy could be meant.
    const struct {
        std::string json;
        std::string message;
    } cases[] = {
        {"{", "bad.json: parse error at line 1"},
        {R"({"type": "Oar"})", "bad.json: type: 'Oar' is not a type of asset"},
        {R"({"type": "Ore", "grad": 1})", "bad.json: grad: Ore has no field 'grad'"},
        {R"({"type": "Ore", "grade": 256})", "grade: expected a whole number from 0 to 255"},
        {R"({"type": "Ore", ".type": "Lead"})", "Metal has no 'Lead'"},
        {R"({"type": "Ore", "foundWith": "nowhere"})", "foundWith: there is no asset 'nowhere'"},
        {R"({"type": "Ore", "foundWith": "empty"})", "empty has no Ore"},
        {R"({"children": [{"components": {"Lamp": {"wires": ["@X"]}}}]})",
         "bad.json: children[0].components.Lamp.wires[0]: there is no object 'X'"},
        {R"({"components": {"Lamp": {"next": "@A"}}, "children": [{"name": "A", "repeat": 2}]})", "'A' could be"},
        {R"({"components": {"Lamp": {"onSwitch": "@..Explode"}}})", "has no operation 'Explode'"},
        {R"({"components": {"Lamp": {"onSwitch": "@..SetActive"}}})", "SetActive needs a value"},
        {R"({"components": {"Lamp": {"spare": "nowhere"}}})", "there is no asset 'nowhere'"},
        {R"({"template": "empty", "with": {"x": 1}})", "with: 'empty' has no parameter 'x'"},
        {R"({"name": "$nobody"})", "'nobody' is neither a parameter"},
        {R"({"children": [{"template": "loop"}]})", "templates contain each other: bad > loop > bad"},
        {std::string(R"({"children":)") + std::string(500, '['), "nested more than 64 levels deep"},
        // A record and 63 arrays in it are 64 levels: read, and refused for the field; one more is too deep.
        {fmt::format(R"({{"type": "Ore", "grad": {}{}}})", std::string(63, '['), std::string(63, ']')),
         "grad: Ore has no field 'grad'"},
        {fmt::format(R"({{"type": "Ore", "grad": {}{}}})", std::string(64, '['), std::string(64, ']')),
         "nested more than 64 levels deep"},
    };
    // loop.json leads back to whichever bad.json is current, which closes the circle for the case
    // about templates.
    AddFiles({{"empty.json", "{}"}, {"loop.json", R"({"template": "bad"})"}});
    for (const auto& [json, message] : cases) {
        SCOPED_TRACE(json);
        AddFiles({{"bad.json", json}});
        EXPECT_THAT([] { Assets::Load<Asset>("bad"); }, ::testing::ThrowsMessage<LoadError>(HasSubstr(message)));
        // Also holds where a case has drawn in another file on the way, such as empty.json.
        EXPECT_THAT(Assets::Loaded(), ElementsAre());
    }
}

TEST_F(Content, ALoadReportsEveryProblemItFindsAndLoadsNothing) {
    AddFiles({
        {"ores/vein.json", R"({"type": "Ore", "grad": 1, "foundWith": "ores/broken", "veins": [1, "x"]})"},
        {"ores/broken.json", R"({"type": "Ore",, })"},
        {"ores/deep.json", R"({"type": "Ore", ".type": "Lead", "foundWith": "ores/vein"})"},
    });
    try {
        Assets::Load<Ore>("ores/deep");
        FAIL() << "the load succeeded";
    } catch (const LoadError& failure) {
        // References are followed where they are met: deep leads to vein, and vein to broken
        // before its own veins are read. That puts the parse error between the two problems of
        // vein.
        EXPECT_THAT(failure.Problems(),
                    ElementsAre(HasSubstr("ores/deep.json: type: Metal has no 'Lead'"),
                                HasSubstr("ores/vein.json: grad: Ore has no field 'grad'"),
                                HasSubstr("ores/broken.json: parse error"), HasSubstr("ores/vein.json: veins[1]:")));
        EXPECT_EQ(failure.what(), fmt::format("{}", fmt::join(failure.Problems(), "\n")));
    }
    EXPECT_THAT(Assets::Loaded(), ElementsAre());
}

} // namespace
} // namespace Orvane::Engine
