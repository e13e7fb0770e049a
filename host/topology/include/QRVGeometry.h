// The root of everything a geometry factory makes: bodies, domains, cells, points, curves, surfaces
// and laws. Each is a component at one address, owned by its factory, with a persistent tag, a type code
// and attributes.
#pragma once

#include <functional>

#include "QRVBaseUnknown.h"
#include "QRVList.h"
#include "QRVSmallObject.h"

class QRVGeoFactory;
class QRVGeometry;
class QRVKBWAttribute;
class QRVKBWAttrId;

// Type codes. The type test is true for an object's own code and for those of its bases; the codes are
// not bit masks, so the bases come from a table.
namespace QRVTypeCode {
inline constexpr unsigned int Geometry = 0x1000001;
inline constexpr unsigned int AnyCurve = 0x3000002;
inline constexpr unsigned int Curve = 0x3700003;
inline constexpr unsigned int Line = 0x3710004;
inline constexpr unsigned int Conic = 0x3720004;
inline constexpr unsigned int Circle = 0x3721005;
inline constexpr unsigned int Ellipse = 0x3722005;
inline constexpr unsigned int SplineCurve = 0x3730004;
inline constexpr unsigned int PCurve = 0x3740004;
inline constexpr unsigned int EdgeCurve = 0x3750004;
inline constexpr unsigned int Point = 0x4100003;
inline constexpr unsigned int CartesianPoint = 0x4110004;
inline constexpr unsigned int PointOnSurface = 0x4120004;
inline constexpr unsigned int PointOnEdgeCurve = 0x4130004;
inline constexpr unsigned int MacroPoint = 0x4140004;
inline constexpr unsigned int Law = 0x5000003;
inline constexpr unsigned int Surface = 0x6000003;
inline constexpr unsigned int ElementarySurface = 0x6050004;
inline constexpr unsigned int Cylinder = 0x6051005;
inline constexpr unsigned int Cone = 0x6053005;
inline constexpr unsigned int Torus = 0x6054005;
inline constexpr unsigned int SplineSurface = 0x6070004;
inline constexpr unsigned int OffsetSurface = 0x6080004;
inline constexpr unsigned int Plane = 0x6090004;
inline constexpr unsigned int Extrusion = 0x60D0004;
inline constexpr unsigned int Body = 0x8000004;
inline constexpr unsigned int Cell = 0x8010004;
inline constexpr unsigned int Vertex = 0x8010005;
inline constexpr unsigned int Edge = 0x8011005;
inline constexpr unsigned int Face = 0x8012005;
inline constexpr unsigned int Volume = 0x8013005;
inline constexpr unsigned int Domain = 0x8100004;
inline constexpr unsigned int VertexDomain = 0x8111005;
inline constexpr unsigned int Loop = 0x8112005;
inline constexpr unsigned int Wire = 0x8113005;
inline constexpr unsigned int Shell = 0x8123005;
inline constexpr unsigned int Lump = 0x8133005;

// The code's base in the table, 0 for the root.
QRV_EXPORT unsigned int ParentOf(unsigned int code);
// True when `code` is `ancestor` or descends from it.
QRV_EXPORT bool Descends(unsigned int code, unsigned int ancestor);
}  // namespace QRVTypeCode

class QRV_EXPORT QRVGeometry : public virtual QRVBaseUnknown, public QRVSmallObject {
  QRV_CLASS(QRVGeometry, QRVBaseUnknown)
 public:
  QRVGeometry(const QRVGeometry&) = delete;
  QRVGeometry& operator=(const QRVGeometry&) = delete;
  ~QRVGeometry() override;

  QRVGeoFactory* GetFactory() const { return _factory; }
  // The object's own code.
  virtual unsigned int GetTypeCode() const = 0;
  // True for the own code and the codes of its bases.
  virtual int IsATypeOf(unsigned int code) const;
  const char* GetTypeName() const { return IsA(); }
  // 32 bits, never 0 or -1, never reused, kept through save and load.
  unsigned int GetPersistentTag() const { return _tag; }

  // Marked as no longer wanted; it stays fully usable until a collection finds it unreachable.
  int IsRemoved() const { return _removed; }
  // Emptied by a collection while a counted handle still held it.
  int IsNull() const { return _null; }

  // Advice only: edits are never refused.
  int IsFrozen() const { return _frozen; }
  int IsModifiable() const { return !_frozen; }
  void Freeze(int frozen = 1) { _frozen = frozen != 0; }

  // Attributes. Only a null attribute is refused. One instance may sit on several objects.
  HRESULT PutAttribute(QRVKBWAttribute* attribute);
  // The newest attribute of that identifier or of a derived one, or null.
  QRVKBWAttribute* GetAttribute(const QRVKBWAttrId& id) const;
  // Those of that identifier (null for all), oldest first.
  virtual QRVList<QRVKBWAttribute*> GetAttributes(const QRVKBWAttrId* id = nullptr) const;
  HRESULT ReleaseAttribute(QRVKBWAttribute* attribute);
  // Releases every attribute of that identifier or of a derived one; answers how many went.
  int ReleaseAttributes(const QRVKBWAttrId& id);

  // The objects this one refers to downwards, which a collection keeps alive with it.
  using Visitor = std::function<void(QRVGeometry*)>;
  virtual void ForEachReference(const Visitor& visit) const;
  // An index or a kernel twin has seen it: editing it from now on invalidates them.
  void MarkSeen() const { _seen = true; }

 protected:
  explicit QRVGeometry(QRVGeoFactory& factory);
  // On a cell a put replaces an attribute of the very same identifier; on a body puts accumulate.
  virtual bool PutReplacesSameId() const { return true; }
  // Forgets the references to objects that a collection found dead.
  virtual void DropDeadReferences() {}
  // Drops everything: the object is dead and only a counted handle still reaches it.
  virtual void Empty();
  // An edit of an object that an index or a kernel twin has seen invalidates them all.
  void Touch();

 private:
  friend class QRVGeoFactory;
  friend struct QRVGeoFactoryState;
  friend struct QRVGeoStreamer;

  QRVGeoFactory* _factory;
  unsigned int _tag = 0;
  bool _removed = false;
  bool _null = false;
  bool _frozen = false;
  mutable bool _seen = false;
  bool _marked = false;
  bool _reached = false;  // by the marking of a collection, which clears it again
  QRVList<QRVKBWAttribute*> _attributes;
};

QRV_HANDLE(QRVGeometry);
QRV_LIST_PTR(QRVGeometry);
