#pragma once
// The content file's reading tools, shared by the loader and each subsystem's section reader
// (ContentLoader*.cpp). Every Read* throws ContentError through Fail(); LoadContentText turns it into the
// one-line message "<source>: <json path>: <rule broken>". Only the content readers include this (it pulls
// in nlohmann's JSON).
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "content/ContentData.h"
#include "content/ContentZone.h"
#include "core/AlphabeticNotation.h"

namespace content {

using Json = nlohmann::json;

constexpr float kMaxCoordinate = 10000.0f;  // world units; keeps the level inside float precision

// The one failure a load reports: where in the document, and which rule.
struct ContentError {
    std::string path;
    std::string rule;
};

[[noreturn]] void Fail(std::string path, std::string rule);
[[noreturn]] void WrongType(const std::string& path, const Json& value, std::string_view needs);

std::string FormatNumber(double value);
// Text from the file as a message shows it: control characters escaped, cut after `maxShown` bytes.
std::string Printable(std::string_view text, size_t maxShown = 60);
std::string Quoted(std::string_view text);  // between double quotes, printable
std::string Child(const std::string& path, std::string_view key);
std::string Child(const std::string& path, size_t index);
const char* Describe(const Json& value);

// ---- Single values ----
double ReadNumber(const Json& value, const std::string& path, double min, double max, std::string_view unit);
int32_t ReadInt(const Json& value, const std::string& path, int64_t min, int64_t max, std::string_view unit);
bool ReadBool(const Json& value, const std::string& path);
std::string ReadText(const Json& value, const std::string& path);
// Texture and clip ids: short lower-case names, "" allowed for textures (plain colour).
std::string ReadId(const Json& value, const std::string& path, bool allowEmpty);
enum class Sign { Positive, NonNegative };
AlphabeticNotation ReadLarge(const Json& value, const std::string& path, Sign sign);
const Json& ReadList(const Json& value, const std::string& path);
glm::vec3 ReadVec3(const Json& value, const std::string& path, double min = -kMaxCoordinate,
                   double max = kMaxCoordinate);
glm::vec4 ReadColor(const Json& value, const std::string& path);
MaterialDef ReadMaterial(const Json& value, const std::string& path);

// ---- Objects ----

// Reads the members of one object by name, and at Finish() refuses any member it was not asked for.
class ObjectReader {
public:
    ObjectReader(const Json& value, std::string path);

    const std::string& Path() const { return path; }
    std::string PathOf(std::string_view key) const { return Child(path, key); }
    bool Has(std::string_view key) const { return value.contains(key); }

    const Json& Get(std::string_view key);
    float Float(std::string_view key, double min, double max, std::string_view unit = "") {
        return static_cast<float>(ReadNumber(Get(key), PathOf(key), min, max, unit));
    }
    int32_t Int(std::string_view key, int64_t min, int64_t max, std::string_view unit = "") {
        return ReadInt(Get(key), PathOf(key), min, max, unit);
    }
    bool Bool(std::string_view key) { return ReadBool(Get(key), PathOf(key)); }
    std::string Text(std::string_view key) { return ReadText(Get(key), PathOf(key)); }
    std::string Id(std::string_view key, bool allowEmpty = false) { return ReadId(Get(key), PathOf(key), allowEmpty); }
    glm::vec3 Vec3(std::string_view key, double min = -kMaxCoordinate, double max = kMaxCoordinate) {
        return ReadVec3(Get(key), PathOf(key), min, max);
    }
    glm::vec4 Color(std::string_view key) { return ReadColor(Get(key), PathOf(key)); }
    AlphabeticNotation Large(std::string_view key, Sign sign) { return ReadLarge(Get(key), PathOf(key), sign); }
    const Json& List(std::string_view key) { return ReadList(Get(key), PathOf(key)); }
    ObjectReader Object(std::string_view key) { return ObjectReader(Get(key), PathOf(key)); }

    // Marks an optional member as known without reading it (another module reads and checks it).
    void Skip(std::string_view key) { used.insert(std::string(key)); }

    // Every member must have been read by now.
    void Finish() const;

private:
    std::string UnknownKeysHint() const;

    const Json& value;
    std::string path;
    std::set<std::string, std::less<>> used;
};

// A box of the level, {"position": [x, y, z], "size": [x, y, z]}, the member `key` of `parent`.
ZoneDef ReadZone(ObjectReader& parent, std::string_view key);

}  // namespace content
