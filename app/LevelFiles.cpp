/*
 * Turns the JSON text of a level into LevelData and lists what is wrong with it, field by field.
 * ParseLevelFile checks the head of the document, then hands the body to ReadNormal or ReadBoss,
 * with one Reader passing through them all to collect the problems. Reading goes on after a bad
 * field so that one pass can report several, and an empty problem list is what marks a result as
 * usable. ReadLevelFile adds the disk access, ReadLevelFolder repeats it over the scene list, and
 * InstallLevels wraps it in a loader that the world's library calls later.
 */
#include "app/LevelFiles.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>

#include "app/ContentJson.h"
#include "game/flow/SceneKinds.h"
#include "game/presentation/LevelTheme.h"
#include "game/scenes/LevelBuild.h"
#include "game/scenes/PrefabRegistry.h"
#include "platform/engine/World.h"

namespace hf::app {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// ParseLevelFile compares this for equality, so raising it refuses the files that still carry the
// old number.
constexpr int kFormat = 1;
/// Coordinates beyond this are a typo, not a level.
constexpr float kMaxCoordinate = 1000.0f;
/// Enemy muzzle in the enemy's own frame (the enemy prefab's gun), and the bullet's radius.
const Vec3 kEnemyMuzzle{0.3f, 1.4f, 0.6f};
constexpr float kBulletRadius = 0.1f;

/// Collects the problems of one file while its fields are read.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    void Problem(const std::string& field, std::string what) {
        problems.push_back({file_, field, std::move(what)});
    }

    // Returns a pointer into `obj`, valid while the parsed document lives, or null when there is
    // nothing to read. `at` is the path of `obj` itself, empty for the top of the file. An absent
    // optional field gives null without a problem, and the caller then keeps its default.
    const json* Member(const json& obj, const std::string& at, const char* key, bool required) {
        if (!obj.is_object()) {
            // A section that is there but is no object ("path": null): none of its fields can
            // be read, which is said once for the section.
            if (notObjects_.insert(at).second) {
                Problem(at.empty() ? "(file)" : at, "expected an object");
            }
            return nullptr;
        }
        // A field written as null is found here, so it fails the caller's type check instead of
        // counting as left out.
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) Problem(Join(at, key), "missing");
            return nullptr;
        }
        return &*it;
    }

    // Writes `out` only on success, so a default set beforehand survives an absent or bad field.
    // An absent optional field returns true; an absent required one returns false, with the
    // problem already noted by Member.
    bool Number(const json& obj, const std::string& at, const char* key, float& out, float lo,
                float hi, bool required = true) {
        const json* v = Member(obj, at, key, required);
        if (v == nullptr) return !required;
        if (!v->is_number()) {
            Problem(Join(at, key), "expected a number");
            return false;
        }
        // The range is checked as a double before narrowing, so 1e300 is refused here rather than
        // becoming an infinite float.
        const double d = v->get<double>();
        if (!std::isfinite(d) || d < lo || d > hi) {
            Problem(Join(at, key), "expected a number from " + Text(lo) + " to " + Text(hi));
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }

    // Same contract as Number, but a value written with a fraction is refused even when it is
    // whole: 3 passes and 3.0 does not.
    bool Integer(const json& obj, const std::string& at, const char* key, std::int32_t& out,
                 std::int32_t lo, std::int32_t hi, bool required = true) {
        const json* v = Member(obj, at, key, required);
        if (v == nullptr) return !required;
        if (!v->is_number_integer()) {
            Problem(Join(at, key), "expected a whole number");
            return false;
        }
        // Read as 64 bits before the range check. Read straight into 32 bits, 4294967297 would
        // wrap to 1 and could pass as a valid value.
        const auto n = v->get<std::int64_t>();
        if (n < lo || n > hi) {
            Problem(Join(at, key), "expected a whole number from " + std::to_string(lo) + " to " +
                                       std::to_string(hi));
            return false;
        }
        out = static_cast<std::int32_t>(n);
        return true;
    }

    // The field is optional: absent leaves `out` as it was and counts as success.
    bool Bool(const json& obj, const std::string& at, const char* key, bool& out) {
        const json* v = Member(obj, at, key, false);
        if (v == nullptr) return true;
        if (!v->is_boolean()) {
            Problem(Join(at, key), "expected true or false");
            return false;
        }
        out = v->get<bool>();
        return true;
    }

    // `field` is the full path of the value itself, not of its parent, which lets array elements
    // and named members share this check.
    bool Vector(const json& v, const std::string& field, Vec3& out) {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
            !v[2].is_number()) {
            Problem(field, "expected [x, y, z]");
            return false;
        }
        // Coordinates are stored one by one, so a failure at z leaves x and y already written.
        // Callers must drop the vector on false or rely on the noted problem to reject the file.
        for (int i = 0; i < 3; ++i) {
            const double d = v[static_cast<std::size_t>(i)].get<double>();
            if (!std::isfinite(d) || std::fabs(d) > kMaxCoordinate) {
                Problem(field, "coordinates must be finite and within " + Text(kMaxCoordinate));
                return false;
            }
            out[i] = static_cast<float>(d);
        }
        return true;
    }

    bool VectorMember(const json& obj, const std::string& at, const char* key, Vec3& out) {
        const json* v = Member(obj, at, key, true);
        return v != nullptr && Vector(*v, Join(at, key), out);
    }

    // Builds the path shown in problems: "path" and "points" give "path.points", while an empty
    // parent gives the bare key.
    static std::string Join(const std::string& at, const std::string& key) {
        return at.empty() ? key : at + "." + key;
    }
    // Index("walls", 2) gives "walls[2]", counted from 0 as in the JSON array.
    static std::string Index(const std::string& at, std::size_t i) {
        return at + "[" + std::to_string(i) + "]";
    }
    // A stream prints 0.5 as "0.5", where std::to_string would print "0.500000" in the messages.
    static std::string Text(float v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }

    // ReadNormal and ParseLevelFile also test this for emptiness to decide whether the data read
    // so far can be relied on for the next step.
    ContentProblems problems;

private:
    std::string file_;
    // Paths already reported as not being objects. Without it a null "path" would give the same
    // message again for points, wayTwo and the rest.
    std::set<std::string> notObjects_;
};

// A turn about the vertical axis alone; walls and enemies have no other rotation.
Quat Yaw(float degrees) { return EulerDegrees(Vec3(0.0f, degrees, 0.0f)); }

/// Whether the segment passes within `pad` of the turned box (slab test in the box's frame).
bool SegmentHitsBox(Vec3 p0, Vec3 p1, const game::WallData& box, float pad) {
    // Both ends are moved into the box's own frame, where its faces line up with the axes and each
    // axis can be tested by itself.
    const Quat inv = glm::inverse(Yaw(box.yaw));
    const Vec3 a = inv * (p0 - box.position);
    const Vec3 b = inv * (p1 - box.position);
    // t0 to t1 is the part of the segment still inside all the slabs tested so far, with 0 at p0
    // and 1 at p1. Starting at 0 and 1 keeps walls behind the muzzle or beyond the aim point from
    // counting.
    float t0 = 0.0f;
    float t1 = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float d = b[i] - a[i];
        // The box grows by `pad` on both sides, so a thin line can stand for a thick bullet: a
        // wall 1 thick with a pad of 0.1 spans -0.6 to 0.6.
        const float lo = -box.size[i] * 0.5f - pad;
        const float hi = box.size[i] * 0.5f + pad;
        // The segment runs almost parallel to this slab, and dividing by d would give huge or
        // undefined values. It either lies outside for its whole length, which is a miss, or this
        // axis sets no limit.
        if (std::fabs(d) < 1e-6f) {
            if (a[i] < lo || a[i] > hi) return false;
            continue;
        }
        // For a slab from -1.1 to 1.1 and a segment from x = -3 to 3, these are 1.9/6 = 0.32 and
        // 4.1/6 = 0.68, the entry and the exit. If the segment ended at x = -2, entry would be
        // 1.9, past t1 = 1, and so a miss.
        float ta = (lo - a[i]) / d;
        float tb = (hi - a[i]) / d;
        // A segment running towards lower values meets the high face first, so the two are put in
        // order before narrowing the interval.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

// Shared by both level kinds. The list is required but may be empty, and a wall with any bad field
// is left out after its problems are noted.
void ReadWalls(Reader& r, const json& doc, std::vector<game::WallData>& walls) {
    const json* list = r.Member(doc, "", "walls", true);
    if (list == nullptr) return;
    if (!list->is_array()) {
        r.Problem("walls", "expected an array");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& w = (*list)[i];
        const std::string at = Reader::Index("walls", i);
        game::WallData wall;
        bool good = r.VectorMember(w, at, "position", wall.position);
        // The call stands before `&& good` on purpose: the other way round, the first bad field
        // would skip the reading of the rest and hide their problems. The enemy fields below
        // follow the same order.
        good = r.VectorMember(w, at, "size", wall.size) && good;
        good = r.Number(w, at, "yaw", wall.yaw, -720.0f, 720.0f, false) && good;
        // Checked only when all fields were read, since otherwise the size may be a default or
        // half written.
        if (good && (wall.size.x <= 0.0f || wall.size.y <= 0.0f || wall.size.z <= 0.0f)) {
            r.Problem(at + ".size", "every edge must be above 0");
            good = false;
        }
        if (good) walls.push_back(wall);
    }
}

/// The optional `kind` of an enemy or boss entry: the name of a registered prefab of `Shape`.
/// Left out, the entry keeps the kind it has (the one kind files written before kinds existed
/// meant).
template <class Shape>
bool ReadKind(Reader& r, const json& obj, const std::string& at, const char* what,
              std::string& out) {
    const json* v = r.Member(obj, at, "kind", false);
    if (v == nullptr) return true;
    const std::string field = Reader::Join(at, "kind");
    if (!v->is_string()) {
        r.Problem(field, std::string("expected a text naming the ") + what + " kind");
        return false;
    }
    std::string name = v->get<std::string>();
    // The name is looked up while reading, so the kinds must be registered before a level is
    // parsed; otherwise a correct name is reported as unknown.
    if (game::PrefabRegistry<Shape>::Find(name) == nullptr) {
        std::string known;
        for (const std::string& n : game::PrefabRegistry<Shape>::Names()) {
            // Builds a quoted list such as "a", "b" for the message, the comma being put in front
            // of each name but the first.
            known += (known.empty() ? "\"" : ", \"") + n + "\"";
        }
        r.Problem(field, std::string("unknown ") + what + " kind \"" + name +
                             "\" (known: " + (known.empty() ? "none" : known) + ")");
        return false;
    }
    out = std::move(name);
    return true;
}

// Clears `good` on failure and leaves it alone on success, so an earlier fault of the same enemy
// is kept. The None it returns on failure does not reach the level, because ReadNormal drops an
// enemy that is not good.
game::PlayerAimRotation ParseAim(Reader& r, const json& e, const std::string& at, bool& good) {
    const json* v = r.Member(e, at, "aim", true);
    if (v == nullptr) {
        good = false;
        return game::PlayerAimRotation::None;
    }
    if (v->is_string()) {
        const std::string s = v->get<std::string>();
        if (s == "Right") return game::PlayerAimRotation::Right;
        if (s == "Left") return game::PlayerAimRotation::Left;
        if (s == "Bottom") return game::PlayerAimRotation::Bottom;
    }
    // Reached both by a value that is no text and by an unknown word. The match is exact, so
    // "right" is refused.
    r.Problem(at + ".aim", "expected \"Right\", \"Left\" or \"Bottom\"");
    good = false;
    return game::PlayerAimRotation::None;
}

// Fills the level section by section and ends with a check across sections, the line of fire.
// Sections are independent until then, so a fault in the path does not stop the enemies or walls
// from being read.
void ReadNormal(Reader& r, const json& doc, game::NormalLevelData& level) {
    if (const json* player = r.Member(doc, "", "player", true)) {
        r.VectorMember(*player, "player", "start", level.start);
        r.Number(*player, "player", "yaw", level.startYaw, -720.0f, 720.0f, false);
    }
    if (const json* path = r.Member(doc, "", "path", true)) {
        const json* points = r.Member(*path, "path", "points", true);
        if (points != nullptr &&
            (!points->is_array() || points->size() < 4 || points->size() > 8)) {
            r.Problem("path.points", "expected 4 to 8 points");
        } else if (points != nullptr) {
            for (std::size_t i = 0; i < points->size(); ++i) {
                Vec3 p{0.0f};
                if (r.Vector((*points)[i], Reader::Index("path.points", i), p)) {
                    level.path.push_back(p);
                }
            }
        }
        // The number of points that were accepted, which bounds the fields below. With 4 points
        // wayTwo may be 1 to 3; with fewer than 4 there is no useful range, so the field is not
        // read.
        const auto n = static_cast<std::int32_t>(level.path.size());
        if (n >= 4) r.Integer(*path, "path", "wayTwo", level.wayTwo, 1, n - 1);
        r.Number(*path, "path", "duration", level.pathDuration, 0.5f, 600.0f, false);
        if (const json* rot = r.Member(*path, "path", "rotations", false)) {
            // One more heading than there are points: 4 points need 5 headings, numbered 0 to 4.
            if (!rot->is_array() || rot->size() != level.path.size() + 1) {
                r.Problem("path.rotations", "expected one heading per waypoint number 0 to " +
                                                std::to_string(n) + " (" + std::to_string(n + 1) +
                                                " numbers)");
            } else {
                for (std::size_t i = 0; i < rot->size(); ++i) {
                    if (!(*rot)[i].is_number()) {
                        r.Problem(Reader::Index("path.rotations", i), "expected a number");
                        continue;
                    }
                    level.rotationsOnPoints.push_back((*rot)[i].get<float>());
                }
            }
        }
    }
    const json* enemies = r.Member(doc, "", "enemies", true);
    if (enemies != nullptr && (!enemies->is_array() || enemies->size() != 3)) {
        r.Problem("enemies", "expected exactly three enemies (ids 0, 1 and 2)");
    } else if (enemies != nullptr) {
        // Three entries, ids limited to 0 to 2 and no repeats together mean that each id occurs
        // exactly once. The enemies keep the order of the file, which need not be the order of
        // their ids.
        std::set<std::int32_t> ids;
        for (std::size_t i = 0; i < enemies->size(); ++i) {
            const json& e = (*enemies)[i];
            const std::string at = Reader::Index("enemies", i);
            game::EnemyData enemy;
            bool good = r.Integer(e, at, "id", enemy.id, 0, 2);
            if (good && !ids.insert(enemy.id).second) {
                r.Problem(at + ".id", "id " + std::to_string(enemy.id) + " is used twice");
                good = false;
            }
            good = r.VectorMember(e, at, "position", enemy.position) && good;
            good = r.Number(e, at, "yaw", enemy.yaw, -720.0f, 720.0f, false) && good;
            enemy.aim = ParseAim(r, e, at, good);
            good = r.VectorMember(e, at, "aimPoint", enemy.aimPoint) && good;
            good = ReadKind<game::EnemyPrefab>(r, e, at, "enemy", enemy.kind) && good;
            good = r.Integer(e, at, "health", enemy.health, 1, 100000, false) && good;
            good = r.Number(e, at, "bulletSpeed", enemy.bulletSpeed, 1.0f, 200.0f, false) && good;
            if (good) level.enemies.push_back(enemy);
        }
    }
    ReadWalls(r, doc, level.walls);
    r.VectorMember(doc, "", "keySpawn", level.keySpawn);
    if (const json* cam = r.Member(doc, "", "camera", false)) {
        for (const char* key : {"offsetsX", "offsetsZ"}) {
            const json* list = r.Member(*cam, "camera", key, true);
            if (list == nullptr) continue;
            std::vector<float>& out =
                std::string_view(key) == "offsetsX" ? level.camera.offsetsX : level.camera.offsetsZ;
            if (!list->is_array() || list->size() != 3) {
                r.Problem(std::string("camera.") + key, "expected three numbers, one per stage");
                continue;
            }
            // Empties the default offsets first; without this the three read values would be
            // appended to them.
            out.clear();
            for (std::size_t i = 0; i < 3; ++i) {
                const json& v = (*list)[i];
                if (!v.is_number() || v.get<double>() <= 0.0 || v.get<double>() > 100.0) {
                    r.Problem(Reader::Index(std::string("camera.") + key, i),
                              "expected a number above 0 and at most 100");
                    out.push_back(1.0f);
                    continue;
                }
                out.push_back(v.get<float>());
            }
        }
        r.Bool(*cam, "camera", "selectWait", level.camera.selectWait);
        r.Number(*cam, "camera", "waitTime", level.camera.waitTime, 0.0f, 10.0f, false);
    }
    // The check below needs complete data. With no problems noted, no enemy or wall was dropped,
    // so the indexes used in its messages match those in the file.
    if (!r.problems.empty()) return;
    // The combat needs a clear line of fire from every muzzle to its aim point.
    for (std::size_t i = 0; i < level.enemies.size(); ++i) {
        const game::EnemyData& e = level.enemies[i];
        // The gun's offset turns with the enemy. With yaw 0 at (2, 0, 5) the muzzle is at (2.3,
        // 1.4, 5.6).
        const Vec3 muzzle = e.position + Yaw(e.yaw) * kEnemyMuzzle;
        for (std::size_t w = 0; w < level.walls.size(); ++w) {
            // There is no stop at the first hit, so an enemy blocked by two walls gets two
            // messages.
            if (SegmentHitsBox(muzzle, e.aimPoint, level.walls[w], kBulletRadius)) {
                r.Problem(Reader::Index("enemies", i) + ".aimPoint",
                          "the line of fire from the enemy's gun passes through walls[" +
                              std::to_string(w) + "]");
            }
        }
    }
}

// The counterpart of ReadNormal for a boss level, with the outfit names read last; the early
// return there skips nothing but outfit checks.
void ReadBoss(Reader& r, const json& doc, game::BossLevelData& level) {
    if (const json* player = r.Member(doc, "", "player", true)) {
        r.VectorMember(*player, "player", "position", level.playerPosition);
        r.Number(*player, "player", "yaw", level.playerYaw, -720.0f, 720.0f, false);
    }
    r.VectorMember(doc, "", "aimPoint", level.aimPoint);
    if (const json* boss = r.Member(doc, "", "boss", true)) {
        r.VectorMember(*boss, "boss", "start", level.bossStart);
        const json* path = r.Member(*boss, "boss", "path", true);
        if (path != nullptr && (!path->is_array() || path->size() < 3 || path->size() > 6)) {
            r.Problem("boss.path", "expected 3 to 6 waypoints");
        } else if (path != nullptr) {
            for (std::size_t i = 0; i < path->size(); ++i) {
                Vec3 p{0.0f};
                if (r.Vector((*path)[i], Reader::Index("boss.path", i), p)) level.path.push_back(p);
            }
        }
        r.Number(*boss, "boss", "pathDuration", level.pathDuration, 0.5f, 600.0f, false);
        r.Number(*boss, "boss", "bulletSpeed", level.bulletSpeed, 1.0f, 200.0f, false);
        ReadKind<game::BossPrefab>(r, *boss, "boss", "boss", level.kind);
    }
    ReadWalls(r, doc, level.walls);
    const json* outfits = r.Member(doc, "", "outfits", true);
    if (outfits == nullptr) return;
    for (const char* key : {"shorts", "glasses", "caps"}) {
        const std::string at = std::string("outfits.") + key;
        const json* list = r.Member(*outfits, "outfits", key, true);
        if (list == nullptr) continue;
        if (!list->is_array() || list->empty()) {
            r.Problem(at, "expected a non-empty array of names");
            continue;
        }
        std::vector<std::string>& out = std::string_view(key) == "shorts"    ? level.shorts
                                        : std::string_view(key) == "glasses" ? level.glasses
                                                                             : level.caps;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& v = (*list)[i];
            if (!v.is_string() || v.get<std::string>().empty()) {
                r.Problem(Reader::Index(at, i), "expected a non-empty name");
                continue;
            }
            out.push_back(v.get<std::string>());
        }
    }
    // Compared only when both lists hold names, because an empty one has already been reported
    // above. With 3 glasses and 2 caps the message asks for 3 caps.
    if (!level.glasses.empty() && !level.caps.empty() &&
        level.glasses.size() != level.caps.size()) {
        r.Problem("outfits.caps", "expected as many caps as glasses (" +
                                      std::to_string(level.glasses.size()) + ")");
    }
}

}  // namespace

LevelFileResult ParseLevelFile(std::string_view text, const std::string& fileName,
                               const SceneInfo& scene) {
    LevelFileResult result;
    Reader r(fileName);
    // Shares the Reader's list, so faults in the JSON text itself come back in the same form as
    // faults in the fields.
    const std::optional<json> parsed = ParseContentJson(text, fileName, r.problems);
    if (!parsed) {
        result.problems = std::move(r.problems);
        return result;
    }
    const json& doc = *parsed;
    std::int32_t format = 0;
    // The wide range lets a wrong number such as 2 reach the clearer "expected 1, found 2"
    // message. A missing or malformed format is reported by Integer alone.
    if (r.Integer(doc, "", "format", format, 0, 1000) && format != kFormat) {
        r.Problem("format",
                  "expected " + std::to_string(kFormat) + ", found " + std::to_string(format));
    }
    const json* name = r.Member(doc, "", "scene", true);
    if (name != nullptr && (!name->is_string() || name->get<std::string>() != scene.name)) {
        r.Problem("scene", "expected \"" + scene.name + "\", the scene this file is named for");
    }
    const json* kind = r.Member(doc, "", "kind", true);
    // The scene list decides the kind and the file must agree, so changing a scene's kind there
    // also means editing its level file.
    if (kind != nullptr && (!kind->is_string() || kind->get<std::string>() != scene.kind)) {
        r.Problem("kind", "expected \"" + scene.kind + "\", the scene's kind in the scene list");
    }
    if (const json* theme = r.Member(doc, "", "theme", false)) {
        if (!theme->is_string() || game::FindLevelTheme(theme->get<std::string>()) == nullptr) {
            std::string known;
            for (const game::LevelTheme& t : game::LevelThemes()) {
                known += (known.empty() ? "\"" : ", \"") + std::string(t.name) + "\"";
            }
            r.Problem("theme", "expected one of the themes " + known);
        } else {
            result.level.theme = theme->get<std::string>();
        }
    }
    result.level.scene = scene.name;
    const auto state = game::scenekind::ToLevelState(scene.kind);
    if (!state) {
        // The body is read only when the head is free of problems, because the kind chooses which
        // fields to expect. A file with a wrong name or theme therefore shows no body problems
        // until that is corrected.
        r.Problem("kind", "scene \"" + scene.name + "\" is not a level");
    } else if (r.problems.empty()) {
        result.level.kind = *state;
        if (*state == game::LevelState::BossLevel) {
            // The section must exist before the reader gets a reference to it. Just one of `boss`
            // and `normal` is filled here, in step with `kind`.
            result.level.boss.emplace();
            ReadBoss(r, doc, *result.level.boss);
        } else {
            result.level.normal.emplace();
            ReadNormal(r, doc, *result.level.normal);
        }
    }
    // Until this move the problems sit in the Reader, so ok() on `result` means nothing before it.
    result.problems = std::move(r.problems);
    return result;
}

LevelFileResult ReadLevelFile(const std::string& contentDir, const SceneInfo& scene) {
    const std::string fileName = std::string(kLevelFolderName) + "/" + scene.name + ".json";
    // Carries the scene name and the read problems back when there is no text to parse.
    LevelFileResult unread;
    unread.level.scene = scene.name;
    const std::optional<std::string> text =
        ReadContentText((fs::path(contentDir) / fileName).string(), fileName, unread.problems);
    if (!text) return unread;
    return ParseLevelFile(*text, fileName, scene);
}

ContentProblems StrayLevelFiles(const std::string& contentDir, const SceneList& scenes) {
    std::set<std::string> expected;
    for (const SceneInfo& scene : scenes.scenes()) {
        // Scenes that are not levels are left out, so a file named for a menu scene counts as
        // stray.
        if (game::scenekind::ToLevelState(scene.kind)) expected.insert(scene.name + ".json");
    }
    std::error_code ec;
    std::vector<std::string> strays;
    const fs::path folder = fs::path(contentDir) / kLevelFolderName;
    // The error_code forms do not throw. A missing or unreadable folder gives no entries and hence
    // no strays, and an error midway ends the walk with what was found.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (it->path().extension() == ".json" && expected.count(n) == 0) strays.push_back(n);
    }
    // Directory order is unspecified, so sorting keeps the messages the same from run to run.
    std::sort(strays.begin(), strays.end());
    ContentProblems problems;
    const std::string prefix = std::string(kLevelFolderName) + "/";
    for (const std::string& n : strays) {
        problems.push_back({prefix + n, "(file)", "names no level scene of the scene list"});
    }
    return problems;
}

// Good levels come back in scene list order, and those with problems are left out, so an index
// into `levels` is not an index into the scene list.
LevelFolderResult ReadLevelFolder(const std::string& contentDir, const SceneList& scenes) {
    LevelFolderResult result;
    for (const SceneInfo& scene : scenes.scenes()) {
        if (!game::scenekind::ToLevelState(scene.kind)) continue;
        LevelFileResult one = ReadLevelFile(contentDir, scene);
        if (one.ok()) {
            result.levels.push_back(std::move(one.level));
        } else {
            result.problems.insert(result.problems.end(), one.problems.begin(), one.problems.end());
        }
    }
    ContentProblems strays = StrayLevelFiles(contentDir, scenes);
    result.problems.insert(result.problems.end(), strays.begin(), strays.end());
    return result;
}

std::size_t InstallLevels(World& world, const std::string& contentDir) {
    // A stray file is no scene's, so no build would ever report it: it is said at start.
    const ContentProblems strays = StrayLevelFiles(contentDir, world.sceneList());
    for (const ContentProblem& p : strays) std::cerr << p << '\n';
    // The loader runs after this function has returned, so it holds its own copies of the folder
    // name and the scene list instead of references.
    world.Module<game::LevelLibrary>().SetLoader(
        [contentDir,
         scenes = world.sceneList()](std::string_view name) -> std::optional<game::LevelData> {
            const SceneInfo* scene = scenes.ByName(name);
            if (scene == nullptr || !game::scenekind::ToLevelState(scene->kind)) {
                return std::nullopt;
            }
            LevelFileResult read = ReadLevelFile(contentDir, *scene);
            if (read.ok()) return std::move(read.level);
            for (const ContentProblem& p : read.problems) std::cerr << p << '\n';
            return std::nullopt;
        });
    return strays.size();
}

}  // namespace hf::app
