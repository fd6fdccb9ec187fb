/*
 * Converts parsed values into typed fields and throws SceneDataError, with the place reached, at
 * the first problem. Scopes keep the field path up to date while nested values are read. Object
 * references are queued as a path and a callback, then filled in by resolveReferences after the
 * read. The callbacks hold references to the target fields, so those must stay at the same address
 * until then.
 */
#include "engine/core/FieldReader.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

// Empty parts are left out: file a.json, object Car and field speed without a component give
// "a.json: object 'Car', field 'speed'".
std::string FieldReader::location() const {
    std::string text = file_.empty() ? "scene data" : file_;
    if (!object_.empty()) text += ": object '" + object_ + "'";
    if (!component_.empty()) text += ", component " + component_;
    if (!field_.empty()) text += ", field '" + field_ + "'";
    return text;
}

void FieldReader::fail(std::string_view problem) const {
    throw SceneDataError(location() + ": " + std::string(problem));
}

void FieldReader::expect(const DataNode& value, DataNode::Kind kind) const {
    if (value.kind() != kind) {
        fail("expected " + std::string(kindName(kind)) + ", found " +
             std::string(kindName(value.kind())));
    }
}

FieldReader::Scope::Scope(FieldReader& reader, std::string segment)
    : reader_(reader), previousLength_(reader.field_.size()) {
    // Names are joined with a dot, indexes are not: "[2]" inside "points" gives "points[2]", and
    // "x" inside that gives "points[2].x".
    if (!reader_.field_.empty() && segment.front() != '[') reader_.field_ += '.';
    reader_.field_ += segment;
}

FieldReader::Scope::~Scope() {
    // Cutting back to the stored length works because scopes end in reverse order of opening, also
    // when an exception unwinds them; fail has built its message by then.
    reader_.field_.resize(previousLength_);
}

void FieldReader::deferReference(std::string path, std::function<void(SceneObject*)> assign,
                                 std::function<std::string(SceneObject*)> check) {
    // The location is taken now, since the scopes that describe it have ended by the time the path
    // is resolved.
    pending_.push_back({std::move(path), location(), std::move(assign), std::move(check)});
}

void FieldReader::resolveReferences(const ObjectLookup& lookup) {
    for (const Pending& p : pending_) {
        SceneObject* target = lookup(p.path);
        if (!target) throw SceneDataError(p.location + ": no object at '" + p.path + "'");
        if (p.check) {
            // The check returns the end of a sentence, such as "has no component of the expected
            // type", or an empty text to accept the object.
            if (std::string problem = p.check(target); !problem.empty()) {
                throw SceneDataError(p.location + ": the object at '" + p.path + "' " + problem);
            }
        }
        p.assign(target);
    }
    pending_.clear();
}

void FieldCodec<int32_t>::read(const DataNode& v, int32_t& out, FieldReader& r) {
    r.expect(v, DataNode::Kind::Integer);
    bool fits = true;
    const int64_t value = v.asInteger(&fits);
    // Two limits apply: the flag reports a value asInteger could not represent, and the
    // comparisons refuse one like 2147483648, which fits 64 bits but not 32.
    if (!fits || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        r.fail("the integer does not fit in 32 bits");
    }
    out = static_cast<int32_t>(value);
}

void FieldCodec<float>::read(const DataNode& v, float& out, FieldReader& r) {
    // Integers are accepted too, so 3 is as good as 3.0; expect is reached just to word the error.
    if (!v.isNumber()) r.expect(v, DataNode::Kind::Float);
    const double value = v.asNumber();
    // Tested as a double before narrowing: 1e39 is finite here but above the largest float, about
    // 3.4e38.
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) {
        r.fail("the number is out of range");
    }
    out = static_cast<float>(value);
}

namespace {
// N comes from the array and is the longest list allowed. Elements beyond a shorter list keep the
// values the caller put there.
template <size_t N>
void readNumbers(const DataNode& v, float (&out)[N], size_t minimum, FieldReader& r) {
    r.expect(v, DataNode::Kind::List);
    if (v.size() < minimum || v.size() > N) {
        std::string message = "expected a list of ";
        message += std::to_string(minimum);
        if (minimum != N) message += " or " + std::to_string(N);
        message += " numbers";
        r.fail(message);
    }
    for (size_t i = 0; i < v.size(); ++i) {
        FieldReader::Scope scope(r, "[" + std::to_string(i) + "]");
        FieldCodec<float>::read(v.at(i), out[i], r);
    }
}
}  // namespace

void FieldCodec<Vec2>::read(const DataNode& v, Vec2& out, FieldReader& r) {
    float xy[2] = {};
    readNumbers(v, xy, 2, r);
    out = Vec2(xy[0], xy[1]);
}

void FieldCodec<Vec3>::read(const DataNode& v, Vec3& out, FieldReader& r) {
    float xyz[3] = {};
    readNumbers(v, xyz, 3, r);
    out = Vec3(xyz[0], xyz[1], xyz[2]);
}

void FieldCodec<Quat>::read(const DataNode& v, Quat& out, FieldReader& r) {
    // A rotation is written as three angles in degrees, so it shares the Vec3 length and range
    // checks.
    Vec3 degrees;
    FieldCodec<Vec3>::read(v, degrees, r);
    out = rotationFromEuler(degrees);
}

void FieldCodec<Color>::read(const DataNode& v, Color& out, FieldReader& r) {
    // The preset fourth value survives a list of three: [1, 0, 0] gives 1, 0, 0, 1.
    float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    readNumbers(v, rgba, 3, r);
    out = Color{rgba[0], rgba[1], rgba[2], rgba[3]};
}

namespace {
template <class Out>
void readPath(const DataNode& v, Out& out, FieldReader& r,
              std::function<void(SceneObject*)> assign) {
    // Cleared first, so a null value ends as no target and a path reads as null until it is
    // resolved.
    out = nullptr;
    if (v.kind() == DataNode::Kind::Null) return;
    r.expect(v, DataNode::Kind::Text);
    r.deferReference(std::string(v.asText()), std::move(assign));
}
}  // namespace

void FieldCodec<SceneObject*>::read(const DataNode& v, SceneObject*& out, FieldReader& r) {
    readPath(v, out, r, [&out](SceneObject* o) { out = o; });
}

void FieldCodec<Transform*>::read(const DataNode& v, Transform*& out, FieldReader& r) {
    // No check is passed along, because transform() returns a reference and so has no missing case
    // to report.
    readPath(v, out, r, [&out](SceneObject* o) { out = &o->transform(); });
}

std::string_view argumentKindName(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None:
            return "no argument";
        case ArgumentKind::Float:
            return "a number";
        case ArgumentKind::Integer:
            return "an integer";
        case ArgumentKind::Text:
            return "a text";
        case ArgumentKind::Bool:
            return "a boolean";
    }
    return "?";
}

}  // namespace engine
