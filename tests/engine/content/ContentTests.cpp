/*
 * Writes small JSON projects into a temporary folder, loads them through the shared
 * ContentDatabase and checks either the objects that result or the error texts. An enum, a record,
 * an asset and a component declared at the top give the JSON something to fill, covering defaults,
 * references and checks. A test writes its files first, then loads, then reads the result through
 * Resources or builds it in an Engine. The database is one instance shared by the tests, so it is
 * cleared after each of them.
 */
#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/content/ContentDatabase.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>

using namespace engine;

namespace content_test {

enum class Rarity { Common, Rare };
// The argument's value is not used; its type selects the overload. A name's place in the array is
// the enumerator's number, so the order must follow the enum: "Rare" and 1 both mean Rarity::Rare.
inline std::span<const std::string_view> EnumNames(Rarity) {
    // Static, because the returned span only points at the array and must stay valid after the
    // call.
    static constexpr std::array<std::string_view, 2> names = {"Common", "Rare"};
    return names;
}

struct Curve {
    float start = 0;
    float end = 1;
    // The default declared here is what a missing "end" takes: 2, not the member's initial 1.
    static void DeclareFields(Fields<Curve>& f) {
        f.Field("start", &Curve::start)
            .Field("end", &Curve::end, 2.0f)
            .Check([](const nlohmann::json& o, ParseContext& ctx) {
                // The check sees the JSON object, not the parsed Curve. "end" may be left out, and
                // a const JSON object must not be indexed with a key it lacks, so contains comes
                // first. Equal values are refused as well.
                if (o.contains("end") && o["end"].get<float>() <= o["start"].get<float>()) {
                    // Adds "end" to the error's path while it is in scope, giving curves[1].end
                    // instead of curves[1]. It needs a name: a temporary would be gone before
                    // Expected runs.
                    PathSegment seg(ctx, "end");
                    ctx.Expected("an end past the start");
                }
            });
    }
};

// An asset with one field for each kind of value the tests load: text, number, enum, reference to
// another asset, map, localized text and list of records.
class KindData : public Asset {
public:
    std::string title;
    int price = 0;
    Rarity rarity = Rarity::Common;
    // Not owned. Two assets may point at each other, so this must not become an owning pointer.
    const KindData* next = nullptr;
    std::map<Rarity, Color> colours;
    LocalizedText label;
    std::vector<Curve> curves;
    // A Field without a default is required, as title is; a Field with a default or an Optional
    // one may be missing from the JSON.
    static void DeclareFields(Fields<KindData>& f) {
        f.Field("title", &KindData::title)
            .Field("price", &KindData::price, 10)
            .Optional("rarity", &KindData::rarity)
            .Field("next", &KindData::next, nullptr)
            .Optional("colours", &KindData::colours)
            .Optional("label", &KindData::label)
            .Optional("curves", &KindData::curves);
    }
};
// Makes "KindData" usable as a "$type"; a name that is not registered is refused, as the "Nothing"
// case shows.
ENGINE_REGISTER_ASSET(KindData);

// A component holding the different kinds of reference: to an asset, to an object in the same
// file, to a template, and a list of references to other components.
class Walker : public Component {
public:
    float speed = 0;
    const KindData* kind = nullptr;
    Ref<Transform> target;
    TemplateRef<Walker> copyTemplate;
    std::vector<Ref<Walker>> friends;
    // Stores what Awake saw, so a test can tell afterwards whether the target was already set at
    // that moment.
    bool awokeWithTarget = false;
    void Awake() override { awokeWithTarget = static_cast<bool>(target); }
    // Above and NotEmpty apply to the field declared just before them, so their place in the chain
    // matters: speed must be above 0, and friends, when given, must have an entry.
    static void DeclareFields(Fields<Walker>& f) {
        f.Field("speed", &Walker::speed, 5.0f)
            .Above(0)
            .Field("kind", &Walker::kind, nullptr)
            .Field("target", &Walker::target, nullptr)
            .Field("copyTemplate", &Walker::copyTemplate, TemplateRef<Walker>{})
            .Optional("friends", &Walker::friends)
            .NotEmpty();
    }
};
ENGINE_REGISTER_COMPONENT(Walker);

} // namespace content_test

using namespace content_test;

namespace {

// Holds the temporary project folder and the errors of the latest load.
class ContentTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    std::vector<std::string> errors;

    // Creates the folders on the way and replaces a file of the same path. The stream is a
    // temporary, closed at the end of its statement, so the text is on disk before a load reads
    // it.
    void Write(const std::string& path, const std::string& text) {
        auto full = std::filesystem::path(dir.path()) / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full) << text;
    }
    // Clears first, so a test that loads several times sees only the errors of the last load.
    bool Load() {
        errors.clear();
        return ContentDatabase::Instance().Load(dir.path(), errors);
    }
    // The smallest project that loads: settings and the one scene they list. Tests add their own
    // files to it, so an error they see comes from those. "Ground" is used by the scene test,
    // while "Sky" is left out and serves as an unknown layer.
    void SetUp() override {
        Write("project.json", R"({"scenes": ["Main"], "layers": ["Default", "Ground"]})");
        Write("Scenes/Main.json", R"({"$scene": []})");
    }
    // The database outlives the fixture; without this, one test's content would still be loaded in
    // the next.
    void TearDown() override { ContentDatabase::Instance().Clear(); }
};

} // namespace

TEST_F(ContentTest, AssetsTakeDefaultsShareIdentityAndMayReferToEachOther) {
    // Leaves out price and the curve's end to exercise the defaults, and names Beet, which names
    // Carrot in turn, so neither file can be finished before the other is known.
    Write("Data/Kinds/Carrot.json", R"({"$type": "KindData", "title": "Carrot", "next": "Data/Kinds/Beet",
        "rarity": "Rare", "colours": {"Rare": "#ff000080"}, "label": {"English": "carrot", "German": "Karotte"},
        "curves": [{"start": 1}]})");
    Write("Data/Kinds/Beet.json",
          R"({"$type": "KindData", "title": "Beet", "price": 3, "next": "Data/Kinds/Carrot", "rarity": 1})");
    ASSERT_TRUE(Load()) << testing::PrintToString(errors);

    const KindData* carrot = Resources::Load<KindData>("Data/Kinds/Carrot");
    const KindData* beet = Resources::Load<KindData>("Data/Kinds/Beet");
    ASSERT_TRUE(carrot && beet);
    EXPECT_EQ(carrot->name(), "Carrot");
    EXPECT_EQ(carrot->price, 10) << "a missing field takes its default";
    EXPECT_EQ(carrot->rarity, Rarity::Rare);
    EXPECT_EQ(beet->rarity, Rarity::Rare) << "an enum by its number";
    EXPECT_EQ(carrot->next, beet) << "one shared instance per asset";
    EXPECT_EQ(beet->next, carrot) << "cycles load";
    // The last two hex digits of "#ff000080" are the alpha: 80 is 128 of 255.
    EXPECT_FLOAT_EQ(carrot->colours.at(Rarity::Rare).a, 128.0f / 255.0f);
    EXPECT_EQ(carrot->label.Get(), "carrot");
    ASSERT_EQ(carrot->curves.size(), 1u);
    EXPECT_EQ(carrot->curves[0].end, 2.0f);
    // Asking for an asset that does not exist gives null, so callers have to check.
    EXPECT_EQ(Resources::Load<KindData>("Data/Kinds/Potato"), nullptr);
    EXPECT_EQ(Resources::LoadAll<KindData>("Data/Kinds").size(), 2u);
}

// Each case is one faulty file and a text that must occur somewhere in an error. The match is a
// substring, so a case may give only the beginning of the message.
TEST_F(ContentTest, ErrorsNameTheFileTheFieldAndWhatWasExpected) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // The number cases sit just past a limit: 18446744073709551615 is the largest unsigned 64-bit
    // value, -2147483649 is one below the lowest 32-bit integer, and 1e39 exceeds the largest
    // float, about 3.4e38. 1e36 does fit a float, so only the world's extent refuses it.
    const Case cases[] = {
        {R"({"$type": "KindData"})", "Bad.json: title: expected a value (the field is required)"},
        {R"({"$type": "KindData", "title": "x", "colour": 1})", "Bad.json: colour: unknown field"},
        {R"({"$type": "KindData", "title": 5})", "Bad.json: title: expected a text"},
        {R"({"$type": "KindData", "title": "x", "rarity": "Epic"})",
         "Bad.json: rarity: expected one of Common, Rare"},
        {R"({"$type": "KindData", "title": "x", "rarity": 2})",
         "Bad.json: rarity: expected one of Common, Rare, or its number (0 to 1)"},
        {R"({"$type": "KindData", "title": "x", "rarity": -1})",
         "Bad.json: rarity: expected one of Common, Rare"},
        {R"({"$type": "KindData", "title": "x", "next": "Data/Nope"})",
         "Bad.json: next: expected the path of a KindData asset (\"Data/Nope\" does not exist)"},
        {R"({"$type": "KindData", "title": "x", "curves": [{"end": 1}]})",
         "Bad.json: curves[0].start: expected a value (the field is required)"},
        // A check of the whole record, after its fields parsed.
        {R"({"$type": "KindData", "title": "x", "curves": [{"start": 1}, {"start": 3, "end": 1}]})",
         "Bad.json: curves[1].end: expected an end past the start"},
        {R"({"$type": "Nothing"})", "Bad.json: $type: expected a known asset type (\"Nothing\" is not one)"},
        {R"({"$type": "KindData", "title": "x", "price": 1.5})", "Bad.json: price: expected a whole number"},
        {R"({"$template": {"name": "a", "components": [{"type": "Walker", "target": "#ghost"}]}})",
         "Bad.json: $template.components[0](Walker).target: the reference \"#ghost\" names no object of this "
         "file"},
        {R"({"$template": {"name": "a", "components": [{"type": "Walker", "enabled": 1}]}})",
         "Bad.json: $template.components[0]: expected \"enabled\" as true or false"},
        {R"({"$template": {"name": "a", "layer": "Sky"}})",
         "Bad.json: $template.layer: expected a layer name"},
        {"{ not json", "Bad.json: not valid JSON"},
        // Numbers outside the type they are read into.
        {R"({"$type": "KindData", "title": "x", "price": 18446744073709551615})",
         "Bad.json: price: expected a whole number within 32 bits"},
        {R"({"$type": "KindData", "title": "x", "price": -2147483649})",
         "Bad.json: price: expected a whole number within 32 bits"},
        {R"({"$type": "KindData", "title": "x", "curves": [{"start": 1e39}]})",
         "Bad.json: curves[0].start: expected a finite number within float range"},
        {R"({"$template": {"name": "a", "components": [{"type": "Walker", "speed": -1e308}]}})",
         "Bad.json: $template.components[0](Walker).speed: expected a finite number within float range"},
        // What a type alone cannot say, required of the field.
        {R"({"$template": {"name": "a", "components": [{"type": "Walker", "speed": 0}]}})",
         "Bad.json: $template.components[0](Walker).speed: expected a number above 0"},
        {R"({"$template": {"name": "a", "components": [{"type": "Walker", "friends": []}]}})",
         "Bad.json: $template.components[0](Walker).friends: expected at least one entry"},
        {R"({"$template": {"name": "a", "position": [0, 1e300, 0]}})",
         "Bad.json: $template.position: expected [x, y, z]"},
        // A place outside the world's extent, in a scene and in a copy of a template.
        {R"({"$scene": [{"name": "Spawn", "position": [1e36, 0, 6]}]})",
         "Bad.json: $scene[0].position: expected a place inside the world, each coordinate within 100000"},
        {R"({"$scene": [{"name": "a", "children": [{"name": "b", "position": [0, -100001, 0]}]}]})",
         "Bad.json: $scene[0].children[0].position: expected a place inside the world"},
    };
    for (const Case& c : cases) {
        // The same name each time, so the previous case's file is replaced and cannot add errors
        // of its own.
        Write("Bad.json", c.json);
        EXPECT_FALSE(Load()) << c.json;
        // Looks through the whole list, since the wanted error need not be the first one.
        bool found = false;
        for (auto& e : errors)
            found = found || e.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << "wanted: " << c.expected
                           << "\ngot: " << (errors.empty() ? "(nothing)" : errors[0]);
    }
}

TEST_F(ContentTest, TemplatesCopyWithReferencesInsideTheCopy) {
    Write("Data/Kind.json", R"({"$type": "KindData", "title": "k"})");
    // "#goal" finds a child by its id and "#Other" finds one by its name. The template also names
    // itself in copyTemplate; that is only a reference, not a copy, so it does not count as a
    // cycle.
    Write("Templates/Pair.json", R"({"$template": {
        "name": "Pair", "position": [1, 2, 3],
        "components": [{"type": "Walker", "speed": 2, "kind": "Data/Kind", "target": "#goal",
                        "friends": ["#Other"], "copyTemplate": "Templates/Pair"}],
        "children": [
          {"name": "Goal", "id": "goal", "position": [0, 0, 5], "active": false},
          {"name": "Other", "components": [{"type": "Walker", "enabled": false}]}
        ]}})");
    ASSERT_TRUE(Load()) << testing::PrintToString(errors);
    Engine engine;
    const Template* t = Resources::LoadTemplate("Templates/Pair");
    ASSERT_NE(t, nullptr);

    // Two copies, so that references can be compared between them.
    Walker* a = engine.scene().Instantiate<Walker>(*t);
    Walker* b = engine.scene().Instantiate<Walker>(*t);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->awokeWithTarget) << "fields are set before Awake";
    EXPECT_EQ(a->speed, 2.0f);
    EXPECT_EQ(a->kind, Resources::Load<KindData>("Data/Kind"));
    EXPECT_EQ(a->target.Get(), a->transform().Find("Goal"));
    EXPECT_NE(a->target.Get(), b->target.Get()) << "each copy refers to its own objects";
    // The goal is authored inactive, yet the reference and Find both reach it.
    EXPECT_FALSE(a->target->gameObject().activeSelf());
    ASSERT_EQ(a->friends.size(), 1u);
    // The second Walker gives no speed and so has the declared default 5, not the member's initial
    // 0.
    EXPECT_EQ(a->friends[0]->speed, 5.0f);
    EXPECT_FALSE(a->friends[0]->enabled()) << "authored switched off";
    EXPECT_TRUE(a->enabled());
    EXPECT_EQ(a->copyTemplate.get(), t);
    EXPECT_EQ(a->transform().position(), (Vector3{1, 2, 3}));

    GameObject* parent = engine.scene().CreateGameObject("parent");
    parent->transform().SetPosition({10, 0, 0});
    // The parent is moved but neither turned nor scaled, so the positions simply add: 10 + 1 gives
    // x 11.
    Walker* c = engine.scene().Instantiate<Walker>(*t, &parent->transform());
    EXPECT_EQ(c->transform().position(), (Vector3{11, 2, 3})) << "under a parent the local placement is kept";
}

TEST_F(ContentTest, ScenesBuildAndLoadThroughTheEngine) {
    Write("Templates/W.json", R"({"$template": {"name": "W", "components": [{"type": "Walker"}]}})");
    // One object is authored in place, the other is a copy of a template whose name and position
    // are overridden here.
    Write("Scenes/Main.json", R"({"$scene": [
        {"name": "Spawn", "layer": "Ground"},
        {"template": "Templates/W", "name": "Copied", "position": [0, 1, 0]}
    ]})");
    ASSERT_TRUE(Load()) << testing::PrintToString(errors);
    Engine engine;
    // Has to come before LoadSceneNow: it is what lets this engine find the loaded scenes by name.
    ContentDatabase::Instance().ServeScenes(engine);
    ASSERT_TRUE(engine.LoadSceneNow("Main"));
    EXPECT_EQ(engine.scene().name(), "Main");
    EXPECT_EQ(engine.scene().Find("Spawn")->layer(), LayerMask::NameToLayer("Ground"));
    // Found by the overriding name, not by the template's own "W".
    GameObject* copied = engine.scene().Find("Copied");
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied->GetComponent<Walker>(), nullptr);
    EXPECT_EQ(copied->transform().position().y, 1.0f);
}

TEST_F(ContentTest, DeepContentIsRefusedWithTheFileAndThePlace) {
    auto expectError = [&](const std::string& wanted) {
        EXPECT_FALSE(Load());
        bool found = false;
        for (auto& e : errors)
            found = found || e.find(wanted) != std::string::npos;
        EXPECT_TRUE(found) << "wanted: " << wanted << "\ngot: " << (errors.empty() ? "(nothing)" : errors[0]);
    };
    // Builds a chain of `levels` objects, each with one child, ending in a leaf: levels + 1
    // objects in all. Every level adds two JSON nestings, an object and an array, so 64 levels
    // stay under the JSON limit of 256 while 20000 go far past it.
    auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i)
            text += R"({"name": "n", "children": [)";
        text += R"({"name": "leaf"})";
        // Closes the array and the object of each level opened above; the counts must match or the
        // text is not JSON.
        for (int i = 0; i < levels; ++i)
            text += "]}";
        return text;
    };
    // Deeper than any JSON we read: refused before a tree is built.
    Write("Templates/Deep.json", "{\"$template\": " + nested(20000) + "}");
    expectError("Templates/Deep.json: not valid JSON (nested deeper than 256 levels");
    // Within the JSON limit but past the objects' own, with the field path of the first object too deep.
    std::string path = "$template";
    // With 64 levels the leaf is the 65th object, the first past the limit, and its path has 64
    // child steps below the root.
    for (int i = 0; i < ContentDatabase::MaxObjectDepth; ++i)
        path += ".children[0]";
    Write("Templates/Deep.json", "{\"$template\": " + nested(ContentDatabase::MaxObjectDepth) + "}");
    expectError("Templates/Deep.json: " + path + ": objects nested deeper than 64 levels");
    // One level fewer makes exactly 64 objects, the deepest that is allowed. The file stays on
    // disk for the next check.
    Write("Templates/Deep.json", "{\"$template\": " + nested(ContentDatabase::MaxObjectDepth - 1) + "}");
    ASSERT_TRUE(Load()) << testing::PrintToString(errors);

    // Objects made deep by copying a deep template inside another.
    Write("Templates/Deeper.json",
          "{\"$template\": {\"name\": \"top\", \"children\": [{\"template\": \"Templates/Deep\"}]}}");
    // Deep.json is valid alone, but under "top" its 64 objects become 65, so the limit has to
    // count across the copy.
    expectError(
        "Templates/Deeper.json: $template.children[0]: a copy of template \"Templates/Deep\" nests objects "
        "deeper than 64 levels");
    // Left in place, Deeper.json would add its error to the list, and the count at the end expects
    // exactly one.
    std::filesystem::remove(std::filesystem::path(dir.path()) / "Templates/Deeper.json");
    std::filesystem::remove(std::filesystem::path(dir.path()) / "Templates/Deep.json");

    // A long chain of templates that copy each other: one error at the first copy past the limit, and no
    // recursion through the chain (checked by hand at 50,000 templates; the suite keeps to fewer files).
    const int chain = 5000;
    // T0 is a plain object and each later file copies the one before it, so T3 reaches T0 through
    // T2 and T1.
    for (int i = 0; i < chain; ++i)
        Write("Chain/T" + std::to_string(i) + ".json",
              i == 0 ? R"({"$template": {"name": "T0"}})"
                     : "{\"$template\": {\"template\": \"Chain/T" + std::to_string(i - 1) + "\"}}");
    // T0 to T15 are 16 templates; T16 is the first to make it 17.
    expectError(
        "Chain/T16.json: $template: a copy of template \"Chain/T15\" reaches through more than 16 templates");
    // T17 and the thousands after it build on the refused template but must not report it again.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ContentTest, AFolderWhereAFileBelongsIsAnError) {
    // The file from SetUp has to go first, because a folder cannot be created where a file of that
    // name exists.
    std::filesystem::remove(std::filesystem::path(dir.path()) / "project.json");
    std::filesystem::create_directories(std::filesystem::path(dir.path()) / "project.json");
    EXPECT_FALSE(Load());
    // Stops the test here if the list is empty, since the next check reads its first entry.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("project.json: a folder, where the project settings file was expected"),
              std::string::npos)
        << errors[0];
}

// A copies B and B copies A, so building either would never end. Assets may refer to each other in
// a circle, but copies may not.
TEST_F(ContentTest, ATemplateThatCopiesItselfIsRefused) {
    Write("Templates/A.json", R"({"$template": {"name": "A", "children": [{"template": "Templates/B"}]}})");
    Write("Templates/B.json", R"({"$template": {"name": "B", "children": [{"template": "Templates/A"}]}})");
    EXPECT_FALSE(Load());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("a cycle"), std::string::npos);
}

// Asset paths are the files' places below the folder, however the folder is spelled.
TEST_F(ContentTest, AssetPathsDoNotDependOnHowTheFolderIsSpelled) {
    Write("Data/Kinds/Carrot.json", R"({"$type": "KindData", "title": "Carrot"})");
    const std::filesystem::path folder(dir.path());
    // A trailing slash, a "/." and a detour through the parent all lead to the same folder, but
    // differ as text. Cutting the folder's text off the front of a file's path would go wrong with
    // such spellings.
    const std::string spellings[] = {folder.string() + "/", folder.string() + "/.",
                                     (folder / ".." / folder.filename()).string()};
    for (const std::string& spelled : spellings) {
        // The fixture's Load knows only dir.path(), so this test calls the database directly and
        // has to clear the errors itself.
        errors.clear();
        ASSERT_TRUE(ContentDatabase::Instance().Load(spelled, errors)) << spelled << testing::PrintToString(errors);
        EXPECT_NE(Resources::Load<KindData>("Data/Kinds/Carrot"), nullptr) << spelled;
    }
}
