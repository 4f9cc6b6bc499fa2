/*
 * Checks parsing text into Json values, filling plain structs from them through JsonRecord, and
 * base64 in both directions. Outer is read with readRecord, which finds its field list, and that
 * of the Inner records within it, through the jsonFields functions here. Settings gets its list
 * from settingsRecord instead, so that a test can read it strictly or leniently. Failed reads are
 * judged by a piece of their error text, such as the path of the field.
 */
#include "engine/data/base64.h"
#include "engine/data/json.h"
#include "engine/data/json_record.h"

#include <gtest/gtest.h>

using engine::Json;

namespace {

struct Inner {
    int width = 0;
    bool flag = false;
};
// name and code start at values that an empty text or a zero would not match, so a kept member can
// be told from a cleared one.
struct Outer {
    std::string name = "kept";
    std::int32_t code = 7;
    float ratio = 0;
    std::vector<std::string> urls;
    Inner inner;
    std::vector<Inner> items;
};

const engine::JsonRecord<Inner>& jsonFields(const Inner&) {
    static const auto fields =
        engine::JsonRecord<Inner>().field("width", &Inner::width).field("flag", &Inner::flag);
    return fields;
}
// inner and items both lead back to the jsonFields of Inner: inner directly, items once for each
// element of the list.
const engine::JsonRecord<Outer>& jsonFields(const Outer&) {
    static const auto fields = engine::JsonRecord<Outer>()
                                   .field("name", &Outer::name)
                                   .field("code", &Outer::code)
                                   .field("ratio", &Outer::ratio)
                                   .field("urls", &Outer::urls)
                                   .field("inner", &Outer::inner)
                                   .field("items", &Outer::items);
    return fields;
}

} // namespace

TEST(JsonTest, ReadsEveryKindAndAnswersWrongKindsWithNull) {
    auto doc = Json::parse(R"({"b":true,"i":3,"f":2.5,"whole":4.0,"s":"文字","l":[1,"x"],"o":{"k":null}})");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->get("b")->boolean(), true);
    EXPECT_EQ(doc->get("i")->integer(), 3);
    EXPECT_EQ(doc->get("whole")->integer(), 4);
    EXPECT_FALSE(doc->get("f")->integer());
    EXPECT_DOUBLE_EQ(*doc->get("f")->number(), 2.5);
    EXPECT_EQ(*doc->get("s")->text(), "文字");
    EXPECT_EQ(doc->get("l")->list()->size(), 2u);
    EXPECT_EQ(doc->get("o")->get("k")->kind(), Json::Kind::Null);
    EXPECT_FALSE(doc->get("s")->boolean());
    EXPECT_EQ(doc->get("b")->text(), nullptr);
    EXPECT_EQ(doc->get("missing"), nullptr);
    EXPECT_EQ(doc->get("i")->get("x"), nullptr);
    // Two dumps are compared, not a dump with the source text, because Object is a sorted map and
    // does not keep the order in which keys were written.
    EXPECT_EQ(Json::parse(doc->dump())->dump(), doc->dump());
}

TEST(JsonTest, RefusesTextThatIsNoWholeValue) {
    for (const char* text : {"", "{", "{\"a\":}", "[1,2", "true false", "\xff\xfe", "{'a':1}"}) {
        std::string error;
        EXPECT_FALSE(Json::parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // The brackets balance, so depth is the only thing wrong here: 5000 levels against a limit of
    // 64.
    std::string deep(5000, '[');
    std::string error;
    EXPECT_FALSE(Json::parse(deep + std::string(5000, ']'), &error));
    EXPECT_NE(error.find("deeper"), std::string::npos);
}

// The null name is skipped like an absent key, and the unknown key passes because this record does
// not refuse such keys. The second item is an empty object, so it stays a default Inner.
TEST(JsonRecordTest, FillsFieldsByNameAndKeepsAbsentOnes) {
    Outer out;
    std::string error;
    auto doc = Json::parse(R"({"code":200,"ratio":1,"urls":["a","b"],"inner":{"width":5},
                               "items":[{"flag":true},{}],"unknown":1,"name":null})");
    ASSERT_TRUE(engine::readRecord(*doc, out, error)) << error;
    EXPECT_EQ(out.name, "kept");
    EXPECT_EQ(out.code, 200);
    EXPECT_FLOAT_EQ(out.ratio, 1);
    EXPECT_EQ(out.urls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(out.inner.width, 5);
    ASSERT_EQ(out.items.size(), 2u);
    EXPECT_TRUE(out.items[0].flag);
    EXPECT_FALSE(out.items[1].flag);
}

TEST(JsonRecordTest, WrongKindsAndRangesFailNamingTheField) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // 4294967296 is 2^32: it fits the 64-bit integer that Json holds, so the kind is right and the
    // range check of the 32-bit member refuses it. Nested problems gain a prefix at each level,
    // giving "inner: flag: ..." and "items: [1] width: ...".
    for (const Case& c :
         {Case{R"({"code":"200"})", "code"}, Case{R"({"code":4294967296})", "out of range"},
          Case{R"({"inner":{"flag":1}})", "inner: flag"}, Case{R"({"items":[{},{"width":"x"}]})", "[1]"},
          Case{R"({"urls":"a"})", "a list"}, Case{R"([1])", "an object"}}) {
        Outer out;
        std::string error;
        EXPECT_FALSE(engine::readRecord(*Json::parse(c.text), out, error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
    }
}

// A record read both ways: a checked number, a rule of its own, a nested record.
struct Settings {
    int volume = 5;
    bool loud = false; // set by "mode": "loud" | "quiet"
    Inner inner;
};

// Returned by value, so a caller can turn on refuseUnknownKeys for its own copy without changing
// what the other reads see.
engine::JsonRecord<Settings> settingsRecord() {
    return engine::JsonRecord<Settings>()
        .field("volume", &Settings::volume,
               [](const int& v) { return v >= 0 && v <= 10 ? std::string() : "must be from 0 to 10"; })
        .custom("mode",
                [](const Json& json, Settings& s, std::string& error) {
                    const std::string* mode = json.text();
                    // text() is null for a value that is no text, so that is tested before the
                    // comparison reads through the pointer.
                    if (!mode || (*mode != "loud" && *mode != "quiet")) {
                        error = "must be \"loud\" or \"quiet\"";
                        return false;
                    }
                    s.loud = *mode == "loud";
                    return true;
                })
        .field("inner", &Settings::inner);
}

TEST(JsonRecordTest, StrictReadsRefuseChecksRulesAndUnknownKeys) {
    // refuseUnknownKeys returns a reference into the temporary record; plain auto copies it before
    // the temporary ends, where a reference would be left dangling.
    const auto strict = settingsRecord().refuseUnknownKeys();
    struct Case {
        const char* text;
        const char* mentions; // empty: the read succeeds
    };
    for (const Case& c :
         {Case{R"({"volume":11})", "volume: must be from 0 to 10"},
          Case{R"({"mode":"soft"})", "mode: must be"}, Case{R"({"volum":3})", "unknown key \"volum\""},
          Case{R"({"inner":{"width":"x"}})", "inner: width"}, Case{R"({"volume":3,"mode":"loud"})", ""}}) {
        Settings out;
        std::string error;
        bool ok = strict.read(*Json::parse(c.text), out, error);
        EXPECT_EQ(ok, *c.mentions == 0) << c.text << " -> " << error;
        if (!ok) {
            EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
        }
    }
    // Without refuseUnknownKeys, keys of no field are passed over.
    Settings out;
    std::string error;
    EXPECT_TRUE(settingsRecord().read(*Json::parse(R"({"volum":3})"), out, error)) << error;
}

TEST(JsonRecordTest, LenientReadsKeepWhatTheyCannotUseAndTellEachProblem) {
    Settings out;
    // Set away from the default 0, so a kept width differs from a reset one. Even in a lenient
    // read a nested record is read strictly into a copy, so one bad field drops the whole of
    // inner.
    out.inner.width = 9;
    std::vector<std::string> problems;
    settingsRecord().readLenient(
        *Json::parse(R"({"volume":"high","mode":"loud","inner":{"flag":true,"width":"x"}})"), out,
        [&](const std::string& p) { problems.push_back(p); });
    EXPECT_EQ(out.volume, 5);
    EXPECT_TRUE(out.loud);
    EXPECT_EQ(out.inner.width, 9); // refused halfway: left whole, the flag before it too
    EXPECT_FALSE(out.inner.flag);
    // Problems come in the order the record lists its fields, volume before inner, whatever the
    // order in the text.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("volume: expected an integer"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("inner: width"), std::string::npos) << problems[1];

    problems.clear();
    settingsRecord().readLenient(*Json::parse("[1]"), out,
                                 [&](const std::string& p) { problems.push_back(p); });
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("an object"), std::string::npos);
}

TEST(Base64Test, RoundTripsAndRefusesWhatNoEncoderWrites) {
    // Lengths 0 to 6 cover each remainder of division by three, and so each amount of padding:
    // none, one or two signs.
    for (std::string s : {"", "f", "fo", "foo", "foob", "fooba", "foobar"}) {
        std::vector<std::uint8_t> bytes(s.begin(), s.end());
        std::string text = engine::encodeBase64(bytes);
        EXPECT_EQ(engine::decodeBase64(text), bytes) << s;
    }
    EXPECT_EQ(engine::encodeBase64({'f', 'o'}), "Zm8=");
    EXPECT_EQ(engine::decodeBase64("Zm8"), (std::vector<std::uint8_t>{'f', 'o'}));
    EXPECT_EQ(engine::decodeBase64("Zm9v\nYmFy"), (std::vector<std::uint8_t>{'f', 'o', 'o', 'b', 'a', 'r'}));
    // A single character left over, as in "Z" or "Zm9vY", carries 6 bits, too few for a byte. The
    // others have a foreign character, or padding that is misplaced or too long.
    for (const char* bad : {"Z", "Zm9v!", "Zm=8", "Zm8==", "=Zm8", "Zg===", "Zm9vY"})
        EXPECT_FALSE(engine::decodeBase64(bad)) << bad;
}
