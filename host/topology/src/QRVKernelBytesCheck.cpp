#include "QRVKernelBytesCheck.h"

#include <cstdint>

namespace {

// The kernel's type bytes, as its writer gives them.
enum CurveType : std::uint8_t { Bezier = 6, BSpline = 7, Trimmed = 8, Offset = 9 };
enum SurfaceType : std::uint8_t {
  Extrusion = 6,
  Revolution = 7,
  BezierSurface = 8,
  BSplineSurface = 9,
  TrimmedSurface = 10,
  OffsetSurface = 11
};

constexpr std::size_t coordinateSize = sizeof(double);
constexpr std::size_t weightSize = sizeof(double);
constexpr std::size_t knotSize = sizeof(double) + sizeof(std::int32_t);  // the knot and its multiplicity

// Little-endian reads over the bytes; each answers false, reading nothing, when the bytes are short.
class Walk {
 public:
  explicit Walk(std::string_view bytes) : _bytes(bytes) {}

  bool Skip(std::size_t size) {
    if (size > Left()) return false;
    _at += size;
    return true;
  }
  template <class T>
  bool Get(T& value) {
    if (sizeof(T) > Left()) return false;
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
      bits |= std::uint64_t(static_cast<unsigned char>(_bytes[_at + i])) << (8 * i);
    value = static_cast<T>(bits);
    _at += sizeof(T);
    return true;
  }
  // Whether `count` items of `size` bytes are left, without overflow.
  bool Holds(std::uint64_t count, std::uint64_t size) const { return count <= Left() / size; }
  std::size_t Left() const { return _bytes.size() - _at; }

 private:
  std::string_view _bytes;
  std::size_t _at = 0;
};

bool Flag(Walk& walk, bool& flag) {
  std::uint8_t byte = 0;
  if (!walk.Get(byte)) return false;
  flag = byte != 0;
  return true;
}

// The counts of a Bezier or B-spline curve against what is left; the walk stands after its type byte.
bool SplineCurveFits(Walk& walk, CurveType type, int dimension) {
  bool rational = false, periodic = false;
  std::uint16_t degree = 0;
  if (!Flag(walk, rational)) return false;
  const std::uint64_t poleSize = dimension * coordinateSize + (rational ? weightSize : 0);
  if (type == Bezier) return walk.Get(degree) && walk.Holds(std::uint64_t(degree) + 1, poleSize);
  std::int32_t poles = 0, knots = 0;
  if (!Flag(walk, periodic) || !walk.Get(degree) || !walk.Get(poles) || !walk.Get(knots)) return false;
  if (poles < 0 || knots < 0 || !walk.Holds(std::uint64_t(poles), poleSize)) return false;
  return walk.Skip(std::uint64_t(poles) * poleSize) && walk.Holds(std::uint64_t(knots), knotSize);
}

bool CurveFits(Walk& walk, int dimension) {
  for (;;) {
    std::uint8_t type = 0;
    if (!walk.Get(type)) return false;
    switch (type) {
      case Bezier:
      case BSpline:
        return SplineCurveFits(walk, CurveType(type), dimension);
      case Trimmed:  // its two parameters, then its basis
        if (!walk.Skip(2 * sizeof(double))) return false;
        continue;
      case Offset:  // its offset, in 3D also its direction, then its basis
        if (!walk.Skip(sizeof(double) + (dimension == 3 ? 3 * coordinateSize : 0))) return false;
        continue;
      default:
        return true;
    }
  }
}

bool SplineSurfaceFits(Walk& walk, SurfaceType type) {
  bool uRational = false, vRational = false, uPeriodic = false, vPeriodic = false;
  std::uint16_t uDegree = 0, vDegree = 0;
  if (!Flag(walk, uRational) || !Flag(walk, vRational)) return false;
  const std::uint64_t poleSize = 3 * coordinateSize + (uRational || vRational ? weightSize : 0);
  if (type == BezierSurface)
    return walk.Get(uDegree) && walk.Get(vDegree) &&
           walk.Holds((std::uint64_t(uDegree) + 1) * (std::uint64_t(vDegree) + 1), poleSize);
  std::int32_t uPoles = 0, vPoles = 0, uKnots = 0, vKnots = 0;
  if (!Flag(walk, uPeriodic) || !Flag(walk, vPeriodic) || !walk.Get(uDegree) || !walk.Get(vDegree) ||
      !walk.Get(uPoles) || !walk.Get(vPoles) || !walk.Get(uKnots) || !walk.Get(vKnots))
    return false;
  if (uPoles < 0 || vPoles < 0 || uKnots < 0 || vKnots < 0) return false;
  // Each count is below 2^31, so the product of two stays within 64 bits.
  const std::uint64_t poles = std::uint64_t(uPoles) * std::uint64_t(vPoles);
  if (!walk.Holds(poles, poleSize) || !walk.Skip(poles * poleSize)) return false;
  return walk.Holds(std::uint64_t(uKnots) + std::uint64_t(vKnots), knotSize);
}

}  // namespace

bool QRVKernelCurveBytesFit(std::string_view bytes, int dimension) {
  Walk walk(bytes);
  return CurveFits(walk, dimension);
}

bool QRVKernelSurfaceBytesFit(std::string_view bytes) {
  Walk walk(bytes);
  for (;;) {
    std::uint8_t type = 0;
    if (!walk.Get(type)) return false;
    switch (type) {
      case Extrusion:  // its direction, then its profile
        return walk.Skip(3 * coordinateSize) && CurveFits(walk, 3);
      case Revolution:  // its axis, then its profile
        return walk.Skip(6 * coordinateSize) && CurveFits(walk, 3);
      case BezierSurface:
      case BSplineSurface:
        return SplineSurfaceFits(walk, SurfaceType(type));
      case TrimmedSurface:  // its four parameters, then its basis
        if (!walk.Skip(4 * sizeof(double))) return false;
        continue;
      case OffsetSurface:  // its offset, then its basis
        if (!walk.Skip(sizeof(double))) return false;
        continue;
      default:
        return true;
    }
  }
}
