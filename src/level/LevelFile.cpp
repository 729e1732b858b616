// Reading and checking level and environment files. Every value is checked for type, finiteness
// and range before it is used; the first fault ends the load with "<file>: <field>: <problem>".
#include "level/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/system/GameDataDir.h"
#include "save/ObjectNames.h"
#include "save/PrefKeys.h"

namespace level {
namespace {

using nlohmann::json;
using platform::Vec2;
using platform::Vec3;

// Limits that keep a bad file from asking for absurd worlds or allocations.
struct Limits {
    // Both ends of each range are accepted, since Reader::number() refuses only values strictly
    // outside them.
    static constexpr double kWorld = 2000.0;  // |x|, |z| in metres
    static constexpr double kMinY = -10.0, kMaxY = 100.0;
    // Two full turns either way. A heading such as 450 is kept as written, not wrapped to 90.
    static constexpr double kYaw = 720.0;
    static constexpr double kMinLevelTime = 0.1, kMaxLevelTime = 60.0;  // minutes
    static constexpr double kMinSize = 0.05, kMaxSize = 500.0;
    // 4 shifted left by 20 bits is 4,194,304 bytes; a file of exactly that size is still read.
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
};

using Fields = std::initializer_list<std::string_view>;
// Shared by "parkedCars" and "vehicles". A member added to readCar() must be added here and to the
// list in readComputerCars(), or onlyKnown() refuses it.
const Fields kCarFields = {"model", "color", "position", "yaw"};

const std::vector<std::string> kZoneTags = {tags::kStopZone, tags::kPlayerZone};
const std::vector<std::string> kSurfaceKinds = {"asphalt", "pavement", "grass", "line", "crossing", "road", "bays"};

// Typed access to the parsed document with one sticky error. Each check returns true on success,
// or records a message and returns false, so callers chain checks with && or || and stop at the
// first fault.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // Keeps the first message and ignores later ones. It returns false so that a check can end
    // with `return fail(...)`. An empty path is shown as "file", for example "level03.json: file:
    // ...".
    bool fail(const std::string& path, const std::string& what) {
        if (error_.empty()) error_ = file_ + ": " + (path.empty() ? std::string("file") : path) + ": " + what;
        return false;
    }

    // The member `key` of `obj`; null when absent (and an error when it is required).
    const json* member(const json& obj, const std::string& key, const std::string& path, bool required) {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) fail(join(path, key), "missing");
            return nullptr;
        }
        // The pointer refers into the document itself, so it is valid only as long as the document
        // lives unchanged.
        return &*it;
    }

    bool object(const json& j, const std::string& path) {
        return j.is_object() || fail(path, "expected an object, found " + kind(j));
    }

    // Writes `out` only when every check has passed; on failure the caller's value stays as it
    // was.
    bool number(const json& j, const std::string& path, double lo, double hi, float& out) {
        if (!j.is_number()) return fail(path, "expected a number, found " + kind(j));
        const double v = j.get<double>();
        // This has to come before the range test: a NaN compares false with both bounds and would
        // pass it.
        if (!std::isfinite(v)) return fail(path, "not a finite number");
        if (v < lo || v > hi)
            return fail(path, "out of range (" + show(v) + " not in " + show(lo) + " .. " + show(hi) + ")");
        out = float(v);
        return true;
    }

    bool numberField(const json& obj, const std::string& path, const std::string& key, double lo, double hi, float& out,
                     bool required = true) {
        const json* j = member(obj, key, path, required);
        // Absence is a success for an optional field and leaves `out` at the caller's default. For
        // a required one, member() has already recorded "missing". The other field readers follow
        // the same rule.
        if (!j) return !required;
        return number(*j, join(path, key), lo, hi, out);
    }

    bool boolean(const json& obj, const std::string& path, const std::string& key, bool& out, bool required) {
        const json* j = member(obj, key, path, required);
        if (!j) return !required;
        if (!j->is_boolean()) return fail(join(path, key), "expected true or false, found " + kind(*j));
        out = j->get<bool>();
        return true;
    }

    bool string(const json& obj, const std::string& path, const std::string& key, std::string& out, bool required) {
        const json* j = member(obj, key, path, required);
        if (!j) return !required;
        if (!j->is_string()) return fail(join(path, key), "expected a string, found " + kind(*j));
        out = j->get<std::string>();
        return true;
    }

    bool choice(const json& obj, const std::string& path, const std::string& key,
                const std::vector<std::string>& allowed, std::string& out) {
        // The value must be present and must match an allowed name exactly, including case. On a
        // mismatch `out` already holds the refused text.
        if (!string(obj, path, key, out, true)) return false;
        if (std::find(allowed.begin(), allowed.end(), out) != allowed.end()) return true;
        std::string list;
        // Lists the allowed names in the message, so a misspelt value can be corrected from the
        // error alone.
        for (const std::string& a : allowed) list += (list.empty() ? "" : ", ") + a;
        return fail(join(path, key), "unknown value \"" + clip(out) + "\" (expected one of " + list + ")");
    }

    // A fixed-length array of numbers, each checked against its own range.
    bool numbers(const json& obj, const std::string& path, const std::string& key,
                 const std::vector<std::pair<double, double>>& ranges, float* out, bool required = true) {
        const json* j = member(obj, key, path, required);
        if (!j) return !required;
        const std::string p = join(path, key);
        // The length must match exactly. For a position given as two numbers the message reads
        // "expected an array of 3 numbers, found an array of 2".
        if (!j->is_array() || j->size() != ranges.size())
            return fail(p, "expected an array of " + std::to_string(ranges.size()) + " numbers, found " + kind(*j));
        // Numbers are written as they are read, so a fault at [2] leaves the first two already
        // stored. Callers therefore read into a local array and copy it on success. `out` needs
        // room for as many floats as there are ranges.
        for (std::size_t i = 0; i < ranges.size(); ++i)
            if (!number((*j)[i], p + "[" + std::to_string(i) + "]", ranges[i].first, ranges[i].second, out[i]))
                return false;
        return true;
    }

    bool position(const json& obj, const std::string& path, Vec3& out, const std::string& key = "position") {
        // May start unset because the array is required here: numbers() either fills all three or
        // fails.
        float v[3];
        if (!numbers(
                obj, path, key,
                {{-Limits::kWorld, Limits::kWorld}, {Limits::kMinY, Limits::kMaxY}, {-Limits::kWorld, Limits::kWorld}},
                v))
            return false;
        out = {v[0], v[1], v[2]};
        return true;
    }

    // A point on the ground plane. The second number is the world z but is stored in the y of the
    // Vec2, so [10, -20] means x = 10, z = -20.
    bool ground(const json& obj, const std::string& path, const std::string& key, Vec2& out) {
        float v[2];
        if (!numbers(obj, path, key, {{-Limits::kWorld, Limits::kWorld}, {-Limits::kWorld, Limits::kWorld}}, v))
            return false;
        out = {v[0], v[1]};
        return true;
    }

    bool yaw(const json& obj, const std::string& path, float& out, bool required = true,
             const std::string& key = "yaw") {
        return numberField(obj, path, key, -Limits::kYaw, Limits::kYaw, out, required);
    }

    bool size2(const json& obj, const std::string& path, Vec2& out, bool required = true) {
        // Starts from the caller's size because an absent optional field succeeds without touching
        // `v`; the copy below then puts the default back instead of unset values.
        float v[2] = {out.x, out.y};
        if (!numbers(obj, path, "size", {{Limits::kMinSize, Limits::kMaxSize}, {Limits::kMinSize, Limits::kMaxSize}}, v,
                     required))
            return false;
        out = {v[0], v[1]};
        return true;
    }

    bool size3(const json& obj, const std::string& path, Vec3& out, bool required = true) {
        // Seeded from `out` for the same reason as in size2(): readProps() relies on it to keep a
        // prop's default size.
        float v[3] = {out.x, out.y, out.z};
        const std::pair<double, double> r{Limits::kMinSize, Limits::kMaxSize};
        if (!numbers(obj, path, "size", {r, r, r}, v, required)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }

    bool color(const json& obj, const std::string& path, platform::Color32& out) {
        float v[3];
        if (!numbers(obj, path, "color", {{0, 255}, {0, 255}, {0, 255}}, v)) return false;
        // Fractions are cut off, so 127.9 becomes 127. The range check keeps each conversion
        // within a byte, and alpha is fixed at opaque.
        out = {std::uint8_t(v[0]), std::uint8_t(v[1]), std::uint8_t(v[2]), 255};
        return true;
    }

    // A member the format does not know is most likely a misspelt one, whose content would
    // otherwise be dropped without a word.
    bool onlyKnown(const json& obj, const std::string& path, Fields fields) {
        for (const auto& item : obj.items())
            if (std::find(fields.begin(), fields.end(), item.key()) == fields.end())
                return fail(join(path, item.key()), "unknown field");
        return true;
    }

    // An optional array of objects with the given fields; absent reads as empty. Calls
    // `each(element, path)`.
    template <class Fn>
    bool list(const json& obj, const std::string& key, std::size_t minCount, std::size_t maxCount, bool required,
              Fields fields, Fn&& each) {
        // The empty path means that lists are looked up on the root object only, and that their
        // error paths start with the key itself.
        const json* j = member(obj, key, "", required);
        // An absent optional list passes before the minimum count is looked at; the minimum
        // applies to a list that is present.
        if (!j) return !required;
        if (!j->is_array()) return fail(key, "expected an array, found " + kind(*j));
        if (j->size() < minCount)
            return fail(key, "needs at least " + std::to_string(minCount) + " entr" + (minCount == 1 ? "y" : "ies"));
        if (j->size() > maxCount) return fail(key, "more than " + std::to_string(maxCount) + " entries");
        for (std::size_t i = 0; i < j->size(); ++i) {
            const std::string p = key + "[" + std::to_string(i) + "]";
            // The order matters: the element must be known to be an object before its members are
            // walked, and `each` runs only on elements without stray fields. `each` must have
            // recorded an error when it returns false.
            if (!object((*j)[i], p) || !onlyKnown((*j)[i], p, fields) || !each((*j)[i], p)) return false;
        }
        return true;
    }

    static std::string join(const std::string& path, const std::string& key) {
        // Builds dotted paths: "markers[2]" and "yaw" give "markers[2].yaw", and a root member is
        // just its key.
        return path.empty() ? key : path + "." + key;
    }

private:
    static std::string kind(const json& j) {
        switch (j.type()) {
            case json::value_t::null:
                return "null";
            case json::value_t::object:
                return "an object";
            case json::value_t::array:
                // The length is included because numbers() uses this text for arrays of the wrong
                // length too.
                return "an array of " + std::to_string(j.size());
            case json::value_t::string:
                return "a string";
            case json::value_t::boolean:
                return "a boolean";
            case json::value_t::number_integer:
            case json::value_t::number_unsigned:
            case json::value_t::number_float:
                return "a number";
            default:
                return "something else";
        }
    }
    static std::string show(double v) {
        std::ostringstream s;
        // A stream prints 0.05 as "0.05", where std::to_string would give "0.050000".
        s << v;
        return s.str();
    }
    // Keeps a very long value from swamping the message; up to 40 characters are shown whole.
    static std::string clip(const std::string& s) { return s.size() > 40 ? s.substr(0, 40) + "..." : s; }

    std::string file_;
    std::string error_;
};

bool readCar(Reader& r, const json& j, const std::string& path, LevelCar& car) {
    return r.choice(j, path, "model", carModelNames(), car.model) && r.color(j, path, car.color) &&
           r.position(j, path, car.position) && r.yaw(j, path, car.yaw);
}

bool readBox(Reader& r, const json& j, const std::string& path, const std::vector<std::string>& kinds,
             const std::string& kindKey, LevelBox& box, bool sizeRequired) {
    // An empty `kindKey` skips the kind. Release boxes have none, and readProps() has read it
    // already.
    if (!kindKey.empty() && !r.choice(j, path, kindKey, kinds, box.kind)) return false;
    // The yaw may be left out and then keeps the box's own value; the size may be left out only
    // when `sizeRequired` is false.
    return r.position(j, path, box.position) && r.yaw(j, path, box.yaw, false) &&
           r.size3(j, path, box.size, sizeRequired);
}

// Default sizes of props a file may leave unsized (width, height, length).
Vec3 defaultPropSize(const std::string& kind) {
    if (kind == "lamp") return {0.4f, 6.f, 0.4f};
    if (kind == "cone") return {0.45f, 0.7f, 0.45f};
    if (kind == "barrier") return {2.f, 1.f, 0.5f};
    if (kind == "tree") return {1.2f, 6.f, 1.2f};
    if (kind == "phone_box") return {1.f, 2.5f, 1.f};
    if (kind == "bus_stop") return {4.f, 2.6f, 1.6f};
    if (kind == "clock_tower") return {8.f, 40.f, 8.f};
    if (kind == "fence") return {10.f, 1.4f, 0.3f};
    // Reached by the kinds without an entry above: building, house, kerb and wall. A new kind in
    // propKindNames() also lands here until it gets its own line.
    return {4.f, 4.f, 4.f};
}

bool readProps(Reader& r, const json& root, std::vector<LevelBox>& out) {
    // Used for level files and environment files alike, so both share the format and the limit on
    // props.
    return r.list(root, "props", 0, LevelLimits::kProps, false, {"kind", "position", "yaw", "size"},
                  [&](const json& j, const std::string& p) {
                      LevelBox box;
                      // The kind comes first because the default size depends on it. A cone
                      // without "size" keeps 0.45 x 0.7 x 0.45, while a given size replaces it in
                      // readBox().
                      if (!r.choice(j, p, "kind", propKindNames(), box.kind)) return false;
                      box.size = defaultPropSize(box.kind);
                      if (!readBox(r, j, p, {}, "", box, false)) return false;
                      out.push_back(box);
                      return true;
                  });
}

// One reader per part of a level file, run in file order so the first fault found is the one a
// designer meets first.
bool readLevelHeader(Reader& r, const json& root, LevelData& level) {
    // Checks the names of all root members, not just the header's. A new section needs its name
    // here as well as its reader in kLevelSections.
    if (!r.onlyKnown(root, "",
                     {"environment", "title", "LevelTime", "start", "markers", "parkedCars", "computerCars", "zones",
                      "vehicles", "props", "route"}))
        return false;
    std::string env;
    if (!r.choice(root, "", "environment", {"parking_lot", "city"}, env)) return false;
    // choice() has let only two names through, so anything other than "city" is "parking_lot"
    // here.
    level.environment = env == "city" ? Environment::City : Environment::ParkingLot;
    if (!r.string(root, "", "title", level.title, false)) return false;
    return r.numberField(root, "", "LevelTime", Limits::kMinLevelTime, Limits::kMaxLevelTime, level.levelTime);
}

bool readStart(Reader& r, const json& root, LevelData& level) {
    const json* start = r.member(root, "start", "", true);
    // `start` is tested first because it is null when the member is missing; the calls after it
    // dereference it.
    return start && r.object(*start, "start") && r.onlyKnown(*start, "start", {"position", "yaw"}) &&
           r.position(*start, "start", level.startPosition) && r.yaw(*start, "start", level.startYaw);
}

bool readMarkers(Reader& r, const json& root, LevelData& level) {
    // At least one marker is needed, so both a missing list and an empty one are faults.
    return r.list(root, "markers", 1, LevelLimits::kMarkers, true, {"position", "yaw", "size"},
                  [&](const json& j, const std::string& p) {
                      LevelMarker m;
                      if (!r.position(j, p, m.position) || !r.yaw(j, p, m.yaw) || !r.size2(j, p, m.size)) return false;
                      level.markers.push_back(m);
                      return true;
                  });
}

bool readCars(Reader& r, const json& root, const std::string& key, std::size_t most, std::vector<LevelCar>& out) {
    // The element is collected only after all its fields have passed, so a faulty car is not added
    // to `out`.
    return r.list(root, key, 0, most, false, kCarFields, [&](const json& j, const std::string& p) {
        LevelCar c;
        if (!readCar(r, j, p, c)) return false;
        out.push_back(c);
        return true;
    });
}

bool readParkedCars(Reader& r, const json& root, LevelData& level) {
    return readCars(r, root, "parkedCars", LevelLimits::kParkedCars, level.parkedCars);
}

bool readComputerCars(Reader& r, const json& root, LevelData& level) {
    return r.list(root, "computerCars", 0, LevelLimits::kComputerCars, false,
                  {"model", "color", "position", "yaw", "target", "targetYaw", "stopAtTarget", "release"},
                  [&](const json& j, const std::string& p) {
                      LevelComputerCar c;
                      // The target goes through position() under another key and so has the same
                      // world limits as a start position. Without "targetYaw" or "stopAtTarget"
                      // the struct's defaults stay: 0 degrees and stopping at the target.
                      if (!readCar(r, j, p, c.car) || !r.position(j, p, c.target, "target") ||
                          !r.yaw(j, p, c.targetYaw, false, "targetYaw") ||
                          !r.boolean(j, p, "stopAtTarget", c.stopAtTarget, false))
                          return false;
                      // list() checks only the element's own members, so this nested object needs
                      // its own type and name checks. Faults in it read like
                      // "computerCars[0].release.size: missing".
                      const json* release = r.member(j, "release", p, true);
                      const std::string rp = p + ".release";
                      if (!release || !r.object(*release, rp) ||
                          !r.onlyKnown(*release, rp, {"position", "yaw", "size"}) ||
                          !readBox(r, *release, rp, {}, "", c.release, true))
                          return false;
                      level.computerCars.push_back(c);
                      return true;
                  });
}

bool readZones(Reader& r, const json& root, LevelData& level) {
    return r.list(root, "zones", 0, LevelLimits::kZones, false, {"tag", "position", "yaw", "size"},
                  [&](const json& j, const std::string& p) {
                      LevelBox z;
                      // The tag ends up in the box's `kind`. Zones have no default size, so theirs
                      // is required.
                      if (!readBox(r, j, p, kZoneTags, "tag", z, true)) return false;
                      level.zones.push_back(z);
                      return true;
                  });
}

bool readVehicles(Reader& r, const json& root, LevelData& level) {
    return readCars(r, root, "vehicles", LevelLimits::kVehicles, level.vehicles);
}

bool readLevelProps(Reader& r, const json& root, LevelData& level) { return readProps(r, root, level.props); }

bool readRoute(Reader& r, const json& root, LevelData& level) {
    // A route needs at least one point, and its points are kept in file order.
    return r.list(root, "route", 1, LevelLimits::kRoutePoints, true, {"at", "reverse"},
                  [&](const json& j, const std::string& p) {
                      level::Waypoint w;
                      if (!r.ground(j, p, "at", w.at) || !r.boolean(j, p, "reverse", w.reverse, false)) return false;
                      level.route.points.push_back(w);
                      return true;
                  });
}

using SectionReader = bool (*)(Reader&, const json&, LevelData&);
// parseLevel() runs these in turn and stops at the first that returns false. The header comes
// first, so an unknown root member is reported before any fault inside a section.
constexpr SectionReader kLevelSections[] = {readLevelHeader, readStart,        readMarkers,
                                            readParkedCars,  readComputerCars, readZones,
                                            readVehicles,    readLevelProps,   readRoute};

// Builds the document like the library's own parser, but remembers where it is, so that a file
// cut short or holding an overflowing number is reported at the field it broke in.
class TrackingParser : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<json>;
    // The false turns off the base's exceptions, so that errors are reported through return
    // values.
    explicit TrackingParser(json& doc) : Base(doc, false) {}

    bool null() { return value(Base::null()); }
    bool boolean(bool v) { return value(Base::boolean(v)); }
    bool number_integer(json::number_integer_t v) { return value(Base::number_integer(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return value(Base::number_unsigned(v)); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return value(Base::number_float(v, s)); }
    bool string(json::string_t& v) { return value(Base::string(v)); }
    bool binary(json::binary_t& v) { return value(Base::binary(v)); }
    bool start_object(std::size_t n) {
        // One frame is pushed for each container that opens and popped when it closes, so the
        // stack describes the place being read.
        frames_.push_back({false, 0, {}});
        return Base::start_object(n);
    }
    bool key(json::string_t& k) {
        // A key can only occur inside an object, so a frame is on the stack. The key stays after
        // its value is read, so a missing comma is reported at the field before it.
        frames_.back().key = k;
        return Base::key(k);
    }
    bool end_object() {
        // Popped before value() is called, so that the finished object counts as an element of the
        // array around it rather than of itself.
        frames_.pop_back();
        return value(Base::end_object());
    }
    bool start_array(std::size_t n) {
        frames_.push_back({true, 0, {}});
        return Base::start_array(n);
    }
    bool end_array() {
        frames_.pop_back();
        return value(Base::end_array());
    }
    // Replaces the base's handler and leaves the frames as they are, so path() still names the
    // place of the fault. The returned false ends the parse.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        std::string what = e.what();
        // The library starts its messages with a bracketed identifier such as
        // "[json.exception.parse_error.101] "; only the text after it is kept.
        const auto cut = what.find("] ");
        message_ = cut == std::string::npos ? what : what.substr(cut + 2);
        return false;
    }

    std::string path() const {
        std::string p;
        // For text that breaks off in {"start": {"position": [1, 2, the frames give
        // "start.position[2]". An object whose first key has not been read adds nothing.
        for (const Frame& f : frames_) {
            if (f.array)
                p += "[" + std::to_string(f.index) + "]";
            else if (!f.key.empty())
                p += (p.empty() ? "" : ".") + f.key;
        }
        return p;
    }
    const std::string& message() const { return message_; }

private:
    struct Frame {
        bool array;
        std::size_t index;
        std::string key;
    };
    bool value(bool ok) {
        // The index counts finished elements, so it names the one being read: after two values it
        // is 2. In an object the key does this work, and for the root value the stack is empty.
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
        return ok;
    }
    std::vector<Frame> frames_;
    std::string message_;
};

std::optional<json> parseJson(Reader& r, std::string_view text) {
    json doc;
    TrackingParser parser(doc);
    // The final true asks for the whole text to be one value; anything but whitespace after it is
    // an error, reported under "file" because no container is open by then.
    const bool ok = json::sax_parse(text.begin(), text.end(), &parser, json::input_format_t::json, true);
    if (ok && parser.message().empty()) return doc;
    r.fail(parser.path(),
           "not valid JSON (" + (parser.message().empty() ? std::string("unreadable") : parser.message()) + ")");
    return std::nullopt;
}

bool readFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    // With an error code, file_size() reports a missing file through `ec` instead of throwing.
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    if (ec) {
        error = file.filename().string() + ": file: cannot be read (" + ec.message() + ")";
        return false;
    }
    // Checked before the file is opened, so an oversized one is not read into memory.
    if (bytes > Limits::kMaxFileBytes) {
        error = file.filename().string() + ": file: too large (" + std::to_string(bytes) + " bytes)";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    // Catches a file that could not be opened. An empty file passes, since only `s` is marked
    // failed when nothing is copied, and its empty text is then refused by parseJson().
    if (!in) {
        error = file.filename().string() + ": file: cannot be read";
        return false;
    }
    text = s.str();
    return true;
}

}  // namespace

const std::vector<std::string>& carModelNames() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<std::string> names = {"bettles",   "mustank", "pontiac", "police", "lambo",
                                                   "hatchback", "saloon",  "van",     "taxi",   "bus"};
    return names;
}

const std::vector<std::string>& propKindNames() {
    static const std::vector<std::string> names = {"lamp", "cone",      "barrier",  "tree",        "building", "house",
                                                   "kerb", "phone_box", "bus_stop", "clock_tower", "wall",     "fence"};
    return names;
}

const char* environmentName(Environment e) { return e == Environment::City ? "city" : "parking_lot"; }

std::filesystem::path levelsDirectory() { return platform::gameDataDir() / "levels"; }

std::filesystem::path levelFilePath(const std::filesystem::path& dir, int level) {
    const std::string n = std::to_string(level);
    // Pads to two digits: level 7 gives "level07.json" and level 12 gives "level12.json".
    return dir / ("level" + std::string(n.size() < 2 ? "0" : "") + n + ".json");
}

std::filesystem::path environmentFilePath(const std::filesystem::path& dir, Environment e) {
    return dir / (std::string(environmentName(e)) + ".json");
}

Loaded<LevelData> parseLevel(std::string_view text, const std::string& fileName) {
    Loaded<LevelData> result;
    Reader r(fileName);
    LevelData level;
    level.file = fileName;
    const std::optional<json> doc = parseJson(r, text);
    // The order guards the dereference: the document must exist and its root must be an object
    // before a section looks up members.
    const bool ok = doc && r.object(*doc, "") &&
                    std::all_of(std::begin(kLevelSections), std::end(kLevelSections),
                                [&](auto read) { return read(r, *doc, level); });
    if (ok) {
        // The number comes from the file's name, not its content: "level07.json" is looked up as
        // "parking_lot_level07". Renaming a file can therefore change which level it is.
        level.number = save::levelOfScene("parking_lot_" + std::filesystem::path(fileName).stem().string());
        // `level` may be half filled when a section fails, so it is handed over only on full
        // success; otherwise `value` stays empty and the error is set.
        result.value = std::move(level);
    } else {
        result.error = r.error();
    }
    return result;
}

Loaded<EnvironmentData> parseEnvironment(std::string_view text, const std::string& fileName) {
    Loaded<EnvironmentData> result;
    Reader r(fileName);
    EnvironmentData env;
    env.file = fileName;
    const std::optional<json> doc = parseJson(r, text);
    // The lambda is called on the spot, and only when the root is an object. It lets the checks
    // inside return early while still giving one result.
    const bool ok = doc && r.object(*doc, "") && [&] {
        const json& root = *doc;
        if (!r.onlyKnown(root, "", {"groundMin", "groundMax", "surfaces", "props"})) return false;
        if (!r.ground(root, "", "groundMin", env.groundMin) || !r.ground(root, "", "groundMax", env.groundMax))
            return false;
        // Equal edges are refused too, so the ground has some area: a minimum of [-50, -50] with a
        // maximum of [50, -50] fails. The y compared here is the world z.
        if (env.groundMax.x <= env.groundMin.x || env.groundMax.y <= env.groundMin.y)
            return r.fail("groundMax", "must lie beyond groundMin");
        if (!r.list(root, "surfaces", 0, LevelLimits::kSurfaces, false, {"kind", "position", "yaw", "size", "count"},
                    [&](const json& j, const std::string& p) {
                        LevelSurface s;
                        if (!r.choice(j, p, "kind", kSurfaceKinds, s.kind) || !r.position(j, p, s.position) ||
                            !r.yaw(j, p, s.yaw, false) || !r.size2(j, p, s.size))
                            return false;
                        float count = 1.f;
                        if (!r.numberField(j, p, "count", 1, 500, count, false)) return false;
                        // The count is read as a number from 1 to 500 and cut to a whole one, so
                        // 6.9 gives 6. Left out, it is 1.
                        s.count = int(count);
                        env.surfaces.push_back(s);
                        return true;
                    }))
            return false;
        return readProps(r, root, env.props);
    }();
    if (ok)
        result.value = std::move(env);
    else
        result.error = r.error();
    return result;
}

Loaded<LevelData> loadLevelFile(const std::filesystem::path& file) {
    std::string text, error;
    if (!readFile(file, text, error)) {
        Loaded<LevelData> failed;
        // readFile() has already put the file's name in the message, so it is passed on unchanged.
        failed.error = error;
        return failed;
    }
    // Only the name without its directory is passed on: it begins the error messages and decides
    // the level number.
    return parseLevel(text, file.filename().string());
}

Loaded<EnvironmentData> loadEnvironmentFile(const std::filesystem::path& file) {
    std::string text, error;
    if (!readFile(file, text, error)) {
        Loaded<EnvironmentData> failed;
        failed.error = error;
        return failed;
    }
    // As with levels, messages and `file` carry the bare name, so the directory does not show in
    // them.
    return parseEnvironment(text, file.filename().string());
}

}  // namespace level
