// Level file checks: a good file reads back whole; every kind of broken file gives one message
// naming the file and the field, and none of them crashes.
#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "level/LevelFile.h"

namespace {

using level::parseLevel;
using nlohmann::json;

// The tests below patch this text by JSON pointer and by plain search, so the indices and the
// exact spelling of "1.5,", "[10, 0, 20]" and "[30, 0, 25]" matter. Reordering members can make a
// search hit a different field.
const char* kGood = R"({
  "environment": "parking_lot",
  "title": "Fixture",
  "LevelTime": 1.5,
  "start": {"position": [10, 0, 20], "yaw": 90},
  "markers": [
    {"position": [20, 0, 20], "yaw": 90, "size": [3, 2]},
    {"position": [30, 0, 25], "yaw": 0, "size": [1.5, 2.5]}
  ],
  "parkedCars": [{"model": "saloon", "color": [10, 20, 30], "position": [27.4, 0, 25], "yaw": 180}],
  "computerCars": [{"model": "taxi", "color": [250, 200, 0], "position": [0, 0, 40], "yaw": 90,
                    "target": [80, 0, 40], "stopAtTarget": true,
                    "release": {"position": [15, 0, 20], "size": [4, 3, 4]}}],
  "zones": [{"tag": "StopAiCar", "position": [70, 0, 40], "size": [6, 3, 6]}],
  "vehicles": [{"model": "bus", "color": [200, 0, 0], "position": [50, 0, 50], "yaw": 0}],
  "props": [{"kind": "cone", "position": [25, 0, 18]}, {"kind": "building", "position": [0, 0, 90], "size": [20, 8, 10]}],
  "route": [{"at": [20, 20]}, {"at": [30, 15]}, {"at": [30, 25], "reverse": true}]
})";

TEST(LevelFile, GoodFileReadsBackEveryField) {
    const auto loaded = parseLevel(kGood, "level07.json");
    ASSERT_TRUE(loaded) << loaded.error;
    const level::LevelData& l = *loaded.value;
    // The text carries no number of its own; the 7 is taken from the file name passed beside it.
    EXPECT_EQ(l.number, 7);
    EXPECT_EQ(l.environment, level::Environment::ParkingLot);
    EXPECT_FLOAT_EQ(l.levelTime, 1.5f);
    EXPECT_EQ(l.startPosition, platform::Vec3(10, 0, 20));
    EXPECT_FLOAT_EQ(l.startYaw, 90.f);
    ASSERT_EQ(l.markers.size(), 2u);
    EXPECT_EQ(l.markers[1].size, platform::Vec2(1.5f, 2.5f));
    ASSERT_EQ(l.parkedCars.size(), 1u);
    // The file gives three channels, and the alpha comes back as 255.
    EXPECT_EQ(l.parkedCars[0].color, (platform::Color32{10, 20, 30, 255}));
    ASSERT_EQ(l.computerCars.size(), 1u);
    EXPECT_EQ(l.computerCars[0].target, platform::Vec3(80, 0, 40));
    EXPECT_EQ(l.computerCars[0].release.size, platform::Vec3(4, 3, 4));
    EXPECT_EQ(l.zones.at(0).kind, "StopAiCar");
    EXPECT_EQ(l.vehicles.at(0).model, "bus");
    ASSERT_EQ(l.props.size(), 2u);
    EXPECT_GT(l.props[0].size.y, 0.f) << "an unsized prop gets its kind's size";
    EXPECT_EQ(l.props[1].size, platform::Vec3(20, 8, 10));
    ASSERT_EQ(l.route.points.size(), 3u);
    // This point has no "reverse" member at all, so a missing one must read as false.
    EXPECT_FALSE(l.route.points[1].reverse);
    EXPECT_TRUE(l.route.points[2].reverse);
}

// One broken variant of the good file per row: the JSON pointer to change (or remove), the
// value to put there, and the field the message must name.
struct Broken {
    // Steps through lists by index: "/markers/1/size/1" is the second size entry of the second
    // marker. It may also point at a member that does not exist yet.
    const char* pointer;
    const char* replacement;  // JSON text; nullptr removes the member
    // Written the way messages spell it, with dots and brackets: "/start/position/0" is expected
    // as start.position[0]. When a whole list has the wrong length, the list is named and not an
    // element.
    const char* field;
};

class BrokenLevelFile : public ::testing::TestWithParam<Broken> {};

// Changes one spot in a fresh copy of the good document, writes it back to text and parses that,
// so a failure can only come from that one change.
TEST_P(BrokenLevelFile, NamesFileAndField) {
    const Broken& b = GetParam();
    json doc = json::parse(kGood);
    // Indexing a mutable document through a pointer creates a member that is absent, which is how
    // the misspelt rows add a name like "parkedcars" beside the intact original. A removal goes
    // through the parent, because erase needs the container and the last key.
    const json::json_pointer ptr(b.pointer);
    if (b.replacement)
        doc[ptr] = json::parse(b.replacement);
    else
        doc[ptr.parent_pointer()].erase(ptr.back());
    const auto loaded = parseLevel(doc.dump(), "level12.json");
    ASSERT_FALSE(loaded) << b.pointer;
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test.
    EXPECT_EQ(loaded.error.rfind("level12.json: ", 0), 0u) << loaded.error;
    // The ": " on both sides pins the whole field path. A message about markers[1].size[1] does
    // not satisfy a row that expects markers[1].size.
    EXPECT_NE(loaded.error.find(std::string(": ") + b.field + ": "), std::string::npos) << loaded.error;
}

// Both true for LevelTime and 1 for stopAtTarget are values C++ would convert without complaint;
// the rows demand that the parser refuses them.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenLevelFile,
    ::testing::Values(
        Broken{"/environment", nullptr, "environment"}, Broken{"/environment", R"("moon")", "environment"},
        Broken{"/environment", "3", "environment"}, Broken{"/LevelTime", nullptr, "LevelTime"},
        Broken{"/LevelTime", R"("two")", "LevelTime"}, Broken{"/LevelTime", "0", "LevelTime"},
        Broken{"/LevelTime", "1e30", "LevelTime"}, Broken{"/LevelTime", "true", "LevelTime"},
        Broken{"/start", nullptr, "start"}, Broken{"/start", "[1, 2, 3]", "start"},
        Broken{"/start/position", nullptr, "start.position"}, Broken{"/start/position", "[1, 2]", "start.position"},
        Broken{"/start/position/0", "1e300", "start.position[0]"},
        Broken{"/start/position/2", "null", "start.position[2]"}, Broken{"/start/yaw", R"("north")", "start.yaw"},
        Broken{"/markers", nullptr, "markers"}, Broken{"/markers", "[]", "markers"},
        Broken{"/markers", "{}", "markers"}, Broken{"/markers/1", "7", "markers[1]"},
        // A marker's size has no default in a file: the pad the player sees is always the one designed.
        Broken{"/markers/1/size", nullptr, "markers[1].size"}, Broken{"/markers/1/size", "[2]", "markers[1].size"},
        Broken{"/markers/1/size/1", "-1", "markers[1].size[1]"},
        Broken{"/markers/0/position/1", "5000", "markers[0].position[1]"},
        Broken{"/parkedCars/0/model", R"("zeppelin")", "parkedCars[0].model"},
        Broken{"/parkedCars/0/color/2", "256", "parkedCars[0].color[2]"},
        Broken{"/parkedCars/0/color", "[1, 2, 3, 4]", "parkedCars[0].color"},
        Broken{"/computerCars/0/target", nullptr, "computerCars[0].target"},
        Broken{"/computerCars/0/release", nullptr, "computerCars[0].release"},
        Broken{"/computerCars/0/release/size", nullptr, "computerCars[0].release.size"},
        Broken{"/computerCars/0/stopAtTarget", "1", "computerCars[0].stopAtTarget"},
        Broken{"/zones/0/tag", R"("Destination")", "zones[0].tag"}, Broken{"/vehicles", R"("bus")", "vehicles"},
        Broken{"/props/1/size/0", "0", "props[1].size[0]"}, Broken{"/props/0/kind", nullptr, "props[0].kind"},
        Broken{"/route", nullptr, "route"}, Broken{"/route", "[]", "route"},
        Broken{"/route/2/at", "[1, 2, 3]", "route[2].at"}, Broken{"/route/1/reverse", R"("yes")", "route[1].reverse"},
        // Misspelt names, whose content would otherwise vanish without a word.
        Broken{"/parkedcars", "[]", "parkedcars"}, Broken{"/start/heading", "90", "start.heading"},
        Broken{"/parkedCars/0/colour", "[1, 2, 3]", "parkedCars[0].colour"},
        Broken{"/computerCars/0/release/yaww", "0", "computerCars[0].release.yaww"},
        Broken{"/route/0/backwards", "true", "route[0].backwards"}));

// Faults the JSON text itself carries: the message still names the field it broke in.
// Each list may hold up to its limit and not one entry more: a file inside the limits stays cheap
// to load and run (bench/levels.cpp runs one at each limit).
TEST(LevelFile, ListsHoldUpToTheirLimitAndNoMore) {
    using level::LevelLimits;
    // The limits are read from LevelLimits, so a changed limit moves the test with it. A list
    // added to the format needs its own row here.
    const std::pair<const char*, std::size_t> lists[] = {
        {"markers", LevelLimits::kMarkers},   {"parkedCars", LevelLimits::kParkedCars},
        {"vehicles", LevelLimits::kVehicles}, {"computerCars", LevelLimits::kComputerCars},
        {"zones", LevelLimits::kZones},       {"props", LevelLimits::kProps},
        {"route", LevelLimits::kRoutePoints},
    };
    for (const auto& [field, limit] : lists) {
        json doc = json::parse(kGood);
        // A copy, not a reference: the next line replaces the list this entry lives in.
        const json entry = doc[field][0];
        doc[field] = json::array();
        // Fills the list with identical entries, so the parser must accept duplicates lying in the
        // same place, for instance every marker on one spot.
        for (std::size_t i = 0; i < limit; ++i) doc[field].push_back(entry);
        EXPECT_TRUE(parseLevel(doc.dump(), "level12.json")) << field << " with " << limit;
        doc[field].push_back(entry);
        const auto over = parseLevel(doc.dump(), "level12.json");
        // The whole message is compared, so a refusal for another reason, or one quoting the wrong
        // limit, does not pass.
        EXPECT_EQ(over.error,
                  "level12.json: " + std::string(field) + ": more than " + std::to_string(limit) + " entries");
    }
}

// These faults are made by editing text, since a parsed document cannot hold a cut-off list or a
// bare NaN literal.
TEST(LevelFile, UnparsableTextNamesWhereItBroke) {
    struct Case {
        std::string text, field;
    };
    const std::string good = kGood;
    // Adding 5 to the match keeps "[30, ", so element 0 is complete and the text breaks while
    // element 1 is awaited.
    const std::string cut = good.substr(0, good.find("[30, 0, 25]") + 5);  // inside markers[1].position
    std::string overflow = good;
    // The first "1.5," is the LevelTime; the marker size with the same digits comes later. Three
    // characters are replaced, so the comma stays. 1e999 is valid JSON grammar but larger than a
    // double can hold.
    overflow.replace(overflow.find("1.5,"), 3, "1e999");
    std::string nan = good;
    // 11 is the length of "[10, 0, 20]", the start position and the first such text in the file.
    nan.replace(nan.find("[10, 0, 20]"), 11, "[NaN, 0, 20]");
    // With no member to blame, for an empty text or a list at the top, the field is "file". An
    // object left open after a complete member names that last member, here environment.
    for (const Case& c :
         {Case{cut, "markers[1].position[1]"}, Case{overflow, "LevelTime"}, Case{nan, "start.position[0]"},
          Case{"", "file"}, Case{"[]", "file"}, Case{"{\"environment\": \"city\"", "environment"}}) {
        const auto loaded = parseLevel(c.text, "level03.json");
        ASSERT_FALSE(loaded) << c.text;
        EXPECT_EQ(loaded.error.rfind("level03.json: " + c.field + ": ", 0), 0u) << loaded.error;
    }
}

TEST(LevelFile, EnvironmentFileFaultsNameTheirField) {
    const std::string good = R"({"groundMin": [0, 0], "groundMax": [120, 110],
        "surfaces": [{"kind": "bays", "position": [30, 0, 20], "size": [90, 5.8], "count": 30}],
        "props": [{"kind": "lamp", "position": [5, 0, 5]}]})";
    // Proves the unedited text loads, so each failure below is due to its edit.
    ASSERT_TRUE(level::parseEnvironment(good, "parking_lot.json"));
    struct Case {
        // The from text must occur in the good file: a search that finds nothing makes replace
        // throw, so a stale row fails instead of passing unnoticed. The first occurrence is the
        // one changed.
        std::string from, to, field;
    };
    // The -5 puts groundMax below groundMin in x alone, and that is enough. The renamed "surfaces"
    // is reported under the unknown name found, not the one that is absent.
    for (const Case& c :
         {Case{"[120, 110]", "[-5, 110]", "groundMax"}, Case{R"("bays")", R"("lava")", "surfaces[0].kind"},
          Case{"30}", "1e9}", "surfaces[0].count"}, Case{R"("surfaces")", R"("surface")", "surface"},
          Case{"[5, 0, 5]", "[5, 0, NaN]", "props[0].position[2]"}}) {
        std::string text = good;
        text.replace(text.find(c.from), c.from.size(), c.to);
        const auto loaded = level::parseEnvironment(text, "parking_lot.json");
        ASSERT_FALSE(loaded) << text;
        EXPECT_EQ(loaded.error.rfind("parking_lot.json: " + c.field + ": ", 0), 0u) << loaded.error;
    }
}

TEST(LevelFile, MissingFileIsAMessage) {
    const auto loaded = level::loadLevelFile("/nonexistent/level40.json");
    ASSERT_FALSE(loaded);
    // The message carries the bare file name, without the directory.
    EXPECT_EQ(loaded.error.rfind("level40.json: ", 0), 0u) << loaded.error;
}

// Every prefix of a good file and a few thousand random corruptions load or fail cleanly.
TEST(LevelFile, TruncatedAndCorruptedFilesNeverCrash) {
    const std::string good = kGood;
    // Stops one short of the full length. The closing brace is the last byte, so each of these
    // prefixes, the empty one included, lacks it and must be refused.
    for (std::size_t n = 0; n < good.size(); ++n) {
        const auto loaded = parseLevel(good.substr(0, n), "level01.json");
        ASSERT_FALSE(loaded) << "a file cut at byte " << n << " cannot be whole";
        ASSERT_EQ(loaded.error.rfind("level01.json: ", 0), 0u) << loaded.error;
    }
    // A fixed seed, and a generator whose sequence the C++ standard defines, so a failing text
    // comes up again on the next run.
    std::mt19937 rng(1234);
    // JSON's own punctuation, digits and the letters of its literals, which keep many texts nearly
    // valid, plus a control byte and 0xff, which never occurs in UTF-8.
    const std::string alphabet = "0123456789.-e+E[]{}\":, truefalsnN\x01\xff";
    for (int i = 0; i < 3000; ++i) {
        std::string text = good;
        // One to four bytes are overwritten and the length stays. An edit may hit the same byte
        // twice or put back what was there, so a text can still be good and both outcomes are
        // allowed below.
        const int edits = 1 + int(rng() % 4);
        for (int k = 0; k < edits; ++k) text[rng() % text.size()] = alphabet[rng() % alphabet.size()];
        const auto loaded = parseLevel(text, "level01.json");
        if (loaded) {
            // A corrupted file that loads must still keep the parser's promises: finite numbers
            // here, and a start within 2000 of the origin below.
            for (const auto& m : loaded.value->markers)
                ASSERT_TRUE(std::isfinite(m.position.x) && std::isfinite(m.size.y));
            ASSERT_LE(std::abs(loaded.value->startPosition.x), 2000.f);
        } else {
            ASSERT_EQ(loaded.error.rfind("level01.json: ", 0), 0u) << loaded.error;
        }
    }
}

}  // namespace
