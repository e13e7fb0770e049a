// The hopper's interface, a BOA extension of "QRVSmHopper" with no data of its own: every operation works
// on the attributes of the feature it extends. The free-form surface derives from it and answers the
// same interface on its own type.
#pragma once

#include "QRVICkeParm.h"
#include "QRVIDescendants.h"
#include "QRVISmHopper.h"

class QRVGeoFactory;

// The inline operations only pair a name from HopperKeys with a private helper, and the helper
// chosen decides how the attribute is read or written. A setter and its getter have to keep the
// same key, or a stored value can no longer be read back.
class QRV_EXPORT QRVSmHopperImpl : public virtual QRVISmHopper {
  QRV_CLASS(QRVSmHopperImpl, QRVBaseUnknown)
 public:
  HRESULT SetFirstProfile(const QRVISpecObject_var& profile) override {
    return SetProfile(HopperKeys::FirstProfile, profile);
  }
  HRESULT GetFirstProfile(QRVISpecObject_var& profile) override {
    return GetRequired(HopperKeys::FirstProfile, profile);
  }
  HRESULT SetSecondProfile(const QRVISpecObject_var& profile) override {
    return SetProfile(HopperKeys::SecondProfile, profile);
  }
  HRESULT GetSecondProfile(QRVISpecObject_var& profile) override {
    return GetRequired(HopperKeys::SecondProfile, profile);
  }
  // The caller's aggregate flag goes unchanged to SetPoint. The profile setters offer no such
  // choice, which is why points and profiles have separate helpers.
  HRESULT SetFirstPoint(const QRVISpecObject_var& point, unsigned char aggregate) override {
    return SetPoint(HopperKeys::FirstPoint, point, aggregate);
  }
  HRESULT GetFirstPoint(QRVISpecObject_var& point) override {
    return GetRequired(HopperKeys::FirstPoint, point);
  }
  HRESULT SetSecondPoint(const QRVISpecObject_var& point, unsigned char aggregate) override {
    return SetPoint(HopperKeys::SecondPoint, point, aggregate);
  }
  HRESULT GetSecondPoint(QRVISpecObject_var& point) override {
    return GetRequired(HopperKeys::SecondPoint, point);
  }
  // The interface passes the integer by constant reference, while the helper takes it by value. No
  // range check is made here, so the value reaches SetIntegerParm as the caller gave it.
  HRESULT SetHopperType(const int& type) override { return SetIntegerParm(HopperKeys::Type, type); }
  HRESULT GetHopperType(int& type) override { return GetIntegerParm(HopperKeys::Type, type); }
  HRESULT GetNormalAtFirstPoint(QRVMathPoint& origin, QRVMathVector& normal,
                                QRVMathVector& orientedNormal) override;
  HRESULT SetFixedSideType(const int& type) override {
    return SetIntegerParm(HopperKeys::FixedSideType, type);
  }
  HRESULT GetFixedSideType(int& type) override { return GetIntegerParm(HopperKeys::FixedSideType, type); }
  HRESULT GetTangentAtFirstPoint(QRVMathPoint& origin, QRVMathVector& tangent,
                                 QRVMathVector& orientedTangent) override;
  HRESULT SetThickness(const QRVISpecObject_var& parameter) override;
  // Setter and getter are not symmetrical: the setter takes a parameter feature, while this one
  // answers a plain number through GetStoredLength.
  HRESULT GetThickness(double& thickness) override {
    return GetStoredLength(HopperKeys::Thickness, thickness);
  }
  HRESULT SetHopperClass(const int& hopperClass, const int& check) override;
  HRESULT GetHopperClass(int& hopperClass) override;
  HRESULT SetSurface(const QRVISpecObject_var& surface) override;
  // The surface, the invariant point and the reference edge are read through GetOptional, whereas
  // the profiles and points are read through GetRequired. Moving an attribute from one helper to
  // the other changes what its callers have to handle.
  HRESULT GetSurface(QRVISpecObject_var& surface) override {
    return GetOptional(HopperKeys::Surface, surface);
  }
  // Tear wires and fixed edges share AddToList and RemoveFromList and differ only by key, so a
  // change in either helper affects both lists.
  HRESULT AddTearWire(const QRVISpecObject_var& wire) override {
    return AddToList(HopperKeys::TearWires, wire);
  }
  HRESULT GetTearWiresBody(QRVBody_var& body) override;
  HRESULT GetTearWires(QRVListValQRVISpecObject_var& wires) override;
  // The list is a non-constant reference, so a caller needs a named list and cannot pass a
  // temporary.
  HRESULT SetTearWires(QRVListValQRVISpecObject_var& wires) override;
  HRESULT SetInvariantPoint(const QRVISpecObject_var& point) override {
    return ReplaceInput(HopperKeys::InvariantPoint, point);
  }
  HRESULT GetInvariantPoint(QRVISpecObject_var& point) override {
    return GetOptional(HopperKeys::InvariantPoint, point);
  }
  HRESULT SetReferenceEdge(const QRVISpecObject_var& edge) override {
    return ReplaceInput(HopperKeys::ReferenceEdge, edge);
  }
  HRESULT GetReferenceEdge(QRVISpecObject_var& edge) override {
    return GetOptional(HopperKeys::ReferenceEdge, edge);
  }
  // The index is handed on as given, with no shift between counting bases here.
  HRESULT RemoveTearWire(int index) override { return RemoveFromList(HopperKeys::TearWires, index); }
  HRESULT SetNeutralFiber(const unsigned char& onNeutralFiber) override;
  HRESULT GetNeutralFiber(unsigned char& onNeutralFiber) override;
  HRESULT SetNotRuledSurfaceValid(const unsigned char& valid) override;
  HRESULT GetNotRuledSurfaceValid(unsigned char& valid) override;
  // The type itself is the return value, so there is no separate status to test, unlike in
  // GetHopperType.
  int GetSurfacicHopperType() override;
  HRESULT SetSurfacicHopperType(int type) override;
  HRESULT AddFixedEdge(const QRVISpecObject_var& edge) override {
    return AddToList(HopperKeys::FixedEdges, edge);
  }
  HRESULT GetFixedEdges(QRVListValQRVISpecObject_var& edges) override;
  HRESULT GetFixedEdgeCells(QRVListPtrQRVCell& cells) override;
  HRESULT RemoveFixedEdge(int index) override { return RemoveFromList(HopperKeys::FixedEdges, index); }
  HRESULT GetFixedEdgesBody(QRVBody_var& body) override;
  HRESULT GetOffset(QRVISpecObject_var& parameter) override;
  HRESULT SetOffset(const QRVISpecObject_var& parameter) override;
  HRESULT GetOffsetValue(double& offset) override;
  // The answer is a flag and not an HRESULT. It must not be tested with SUCCEEDED or FAILED, since
  // 0 and 1 would both count as success.
  unsigned char IsOffsetNotNull(const double& offset) override;

 protected:
  QRVISpecObject_var Feature() const;
  // The attribute's key; null without a feature, or on a feature of a catalogue that lacks it.
  QRVISpecAttrKey_var Key(const char* name) const;
  QRVGeoFactory* GeometryFactory() const;
  bool HasHopperClass() const;

 private:
  // The parameters that the factory aggregates under the hopper; E_FAIL when the attribute holds none.
  HRESULT GetParm(const char* name, QRVICkeParm_var& parameter) const;
  // The writing helpers can be const because what they change belongs to the extended feature and
  // not to this object.
  HRESULT SetIntegerParm(const char* name, int value) const;
  HRESULT GetIntegerParm(const char* name, int& value) const;
  HRESULT GetStoredLength(const char* name, double& value) const;

  HRESULT GetRequired(const char* name, QRVISpecObject_var& value) const;
  HRESULT GetOptional(const char* name, QRVISpecObject_var& value) const;
  HRESULT SetProfile(const char* name, const QRVISpecObject_var& profile) const;
  HRESULT SetPoint(const char* name, const QRVISpecObject_var& point, unsigned char aggregate) const;
  // A single reference: the old value leaves the hopper's children when the hopper is its father.
  HRESULT ReplaceReference(const char* name, const QRVISpecObject_var& value) const;
  // The invariant point and the reference edge are set through this helper rather than by calling
  // ReplaceReference directly.
  HRESULT ReplaceInput(const char* name, const QRVISpecObject_var& value) const;
  HRESULT AddToList(const char* name, const QRVISpecObject_var& element) const;
  HRESULT RemoveFromList(const char* name, int index) const;

  // The wall's opening frame at the first point: the starting tangent along the first profile and the
  // side normal, both unit vectors, and the first point.
  HRESULT GetOpeningFrame(QRVMathPoint& origin, QRVMathVector& tangent, QRVMathVector& normal);
  // Being static, it has no access to the feature: the points, the profiles and the direction must
  // all be supplied by the caller.
  static HRESULT StartingTangent(const QRVBody_var& firstPoint, const QRVBody_var& secondPoint,
                                 const QRVBody_var& firstProfile, const QRVBody_var& secondProfile,
                                 const QRVMathVector& direction, QRVMathVector& tangent);
};
