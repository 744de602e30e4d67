/*
 * Scalar, vector and quaternion helpers with angles in degrees. The vector and quaternion parts
 * build on the scalar ones, and degenerate input is mostly given a defined result: Vec3::Normalize
 * returns zero for a very short vector, and the rotation builders test for that zero and return
 * the identity.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

namespace sv {

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Color32 Color32::From(const Color& c) {
  // Clamping first keeps the result within a byte: 1.7 becomes 255, and 0.5 gives 127.5, which
  // rounds to the even 128.
  auto byte = [](float v) { return static_cast<uint8_t>(Mathf::Round(Mathf::Clamp01(v) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

namespace Mathf {
// A NaN fails both comparisons and is returned as it is.
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
float MoveTowards(float current, float target, float maxDelta) {
  // Landing exactly on the target here prevents overshooting. A negative maxDelta moves away from
  // the target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed) {
  // Critically damped spring (Game Programming Gems 4, 1.10).
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // A rational approximation of e^-x.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  // Limiting the distance still to cover limits the speed; the spring then heads for a nearer
  // target, set below.
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the step reached or passed the real target, so it is held there; the velocity then
  // comes out as 0.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = dt > 0 ? (output - originalTo) / dt : 0.0f;
  }
  return output;
}
float Repeat(float t, float length) {
  // Repeat(-90, 360) is -90 + 360 = 270. For a tiny negative t rounding can give length itself, so
  // callers that need a half-open range must fold it.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float DeltaAngle(float current, float target) {
  // Gives the shorter way round: from 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes
  // -20.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
bool Approximately(float a, float b) {
  // The tolerance grows with the values. The small floor makes two zeros compare equal, since the
  // comparison is strict.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-37f);
}
float Round(float v) { return std::nearbyint(v); }  // default rounding mode: half to even
int RoundToInt(float v) { return static_cast<int>(Round(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// Zero counts as positive.
float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
}  // namespace Mathf

namespace Vec3 {
Vector3 Normalize(const Vector3& v) {
  float m = Magnitude(v);
  return m > 1e-5f ? v / m : Vector3(0);
}
float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }
float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
  t = Mathf::Clamp01(t);
  float la = Magnitude(a), lb = Magnitude(b);
  Vector3 na = Normalize(a), nb = Normalize(b);
  if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
  // Rounding can push the dot product just past 1, where acos gives NaN.
  float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(dot) * t;
  // The unit direction at right angles to na in the plane of both vectors. It vanishes when they
  // are parallel or opposite, and the straight-line blend takes over.
  Vector3 rel = Normalize(nb - na * dot);
  if (Magnitude(rel) < 1e-6f) return LerpUnclamped(a, b, t);
  Vector3 dir = na * std::cos(theta) + rel * std::sin(theta);
  // Length is blended apart from direction.
  return dir * (la + (lb - la) * t);
}
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float m = Magnitude(d);
  if (m <= maxDelta || m == 0.0f) return target;
  return current + d / m * maxDelta;
}
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& n) {
  // Dividing by the squared length lets n have any length. For a near-zero n this returns v and
  // Project returns zero, so the two results still add up to v.
  float sq = Dot(n, n);
  if (sq < 1e-12f) return v;
  return v - n * (Dot(v, n) / sq);
}
Vector3 Project(const Vector3& v, const Vector3& n) {
  float sq = Dot(n, n);
  if (sq < 1e-12f) return Vector3(0);
  return n * (Dot(v, n) / sq);
}
Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  float m = Magnitude(v);
  return m > maxLength ? v / m * maxLength : v;
}
float Angle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denom < 1e-15f) return 0.0f;
  return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float a = Angle(from, to);
  // From +x to +y about +z the cross product is +z, so the angle is +90; about -z it is -90.
  return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
}
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float dt, float maxSpeed) {
  Vector3 out;
  // Each axis runs its own spring, so maxSpeed bounds the axes separately, not the length of the
  // velocity.
  for (int i = 0; i < 3; ++i)
    out[i] = Mathf::SmoothDamp(current[i], target[i], velocity[i], smoothTime, dt, maxSpeed);
  return out;
}
bool Approximately(const Vector3& a, const Vector3& b, float eps) {
  return SqrMagnitude(a - b) <= eps * eps;
}
}  // namespace Vec3

namespace Quat {
Quaternion AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = Vec3::Normalize(axis);
  if (Vec3::SqrMagnitude(n) == 0.0f) return identity();
  return glm::angleAxis(degrees * kDeg2Rad, n);
}
Quaternion Euler(float x, float y, float z) {
  // The rightmost factor acts first: the turn about z, then x, then y. EulerAngles relies on this
  // order.
  return AngleAxis(y, {0, 1, 0}) * AngleAxis(x, {1, 0, 0}) * AngleAxis(z, {0, 0, 1});
}
Quaternion Euler(const Vector3& d) { return Euler(d.x, d.y, d.z); }
Vector3 EulerAngles(const Quaternion& qIn) {
  // R = Ry * Rx * Rz. Read the angles off the matrix: m[2][1] (row 1, col 2) = -sin(x).
  glm::mat3 m = glm::mat3_cast(Normalize(qIn));
  // glm is column-major: m[col][row].
  float sx = -m[2][1];
  sx = Mathf::Clamp(sx, -1.0f, 1.0f);
  float x, y, z;
  // Near a quarter turn about x both arguments of the atan2 calls approach zero and y and z can't
  // be told apart.
  if (std::fabs(sx) < 0.999999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put all the turn into y.
    x = sx > 0 ? kPi / 2 : -kPi / 2;
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float rad) {
    float d = Mathf::Repeat(rad * kRad2Deg, 360.0f);
    // Repeat may return 360 itself; folding it to 0 keeps the angles in [0, 360).
    return d >= 360.0f ? 0.0f : d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}
Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Vec3::Normalize(forward);
  if (Vec3::SqrMagnitude(f) == 0.0f) return identity();
  Vector3 r = Vec3::Cross(up, f);
  if (Vec3::SqrMagnitude(r) < 1e-12f) {
    // Forward parallel to up: turn straight from +z onto forward.
    return FromToRotation({0, 0, 1}, f);
  }
  r = Vec3::Normalize(r);
  // Recomputed from the other two axes, so the given up need not be at right angles to forward.
  Vector3 u = Vec3::Cross(f, r);
  glm::mat3 m(r, u, f);  // columns
  return Normalize(glm::quat_cast(m));
}
Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = Vec3::Normalize(from), b = Vec3::Normalize(to);
  if (Vec3::SqrMagnitude(a) == 0.0f || Vec3::SqrMagnitude(b) == 0.0f) return identity();
  float d = Vec3::Dot(a, b);
  if (d > 0.999999f) return identity();
  // Opposite vectors have a vanishing cross product, so a half turn about some perpendicular axis
  // is used; +y replaces +x when a lies nearly along x.
  if (d < -0.999999f) {
    Vector3 axis = Vec3::Cross({1, 0, 0}, a);
    if (Vec3::SqrMagnitude(axis) < 1e-6f) axis = Vec3::Cross({0, 1, 0}, a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vec3::Cross(a, b);
  // Normalizing (1 + cos, sin * axis) yields the half angle without trigonometry: at 90 degrees d
  // = 0 and |c| = 1, which is the quaternion of a 45 degree half angle.
  return Normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::slerp(a, b, Mathf::Clamp01(t));
}
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  // q and -q are the same rotation; flipping the sign takes the shorter arc.
  Quaternion bb = glm::dot(a, b) < 0.0f ? -b : b;
  return Normalize(a * (1.0f - t) + bb * t);
}
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  // Also avoids dividing by zero below. With 90 degrees to go and maxDegrees 30, the step is a
  // third of the way.
  if (angle == 0.0f) return to;
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}
Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
float Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  // Angles under about 0.16 degrees read as exactly 0, so RotateTowards finishes on its target.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}
Quaternion Normalize(const Quaternion& q) {
  float l = glm::length(q);
  return l > 1e-12f ? q / l : identity();
}
}  // namespace Quat

}  // namespace sv
