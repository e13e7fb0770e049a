// The hopper: a wall of the sheet's thickness spanned between two planar profiles on parallel planes
// (class 0, or no class), or made from a surface (class 1). Everything it knows lives in the feature's
// attributes and in the knowledge parameters aggregated under it; the free-form surface answers this
// interface with the same implementation.
//
// Lists count from 1. Every operation returns S_OK or E_FAIL, and E_FAIL when there is no feature behind
// the object, unless said.
#pragma once

#include "QRVBody.h"
#include "QRVISpecObject.h"
#include "QRVList.h"
#include "QRVMathVector.h"

class QRVCell;
using QRVListPtrQRVCell = QRVList<QRVCell*>;

// The hopper's attributes, by name.
namespace HopperKeys {
inline constexpr const char* FirstProfile = "HopperFirstProfile";
inline constexpr const char* SecondProfile = "HopperSecondProfile";
inline constexpr const char* FirstPoint = "HopperFirstPoint";
inline constexpr const char* SecondPoint = "HopperSecondPoint";
inline constexpr const char* Type = "HopperType";
inline constexpr const char* FixedSideType = "HopperFixedSideType";
inline constexpr const char* NeutralFiber = "Hopper_NeutralFiber";
inline constexpr const char* Thickness = "Hopper_Thickness";
inline constexpr const char* Class = "Hopper_Class";
inline constexpr const char* Surface = "Hopper_Surface";
inline constexpr const char* ReferenceEdge = "Hopper_ReferenceEdge";
inline constexpr const char* InvariantPoint = "Hopper_InvariantPoint";
inline constexpr const char* TearWires = "Hopper_TearWires";
inline constexpr const char* FixedEdges = "Hopper_FixedEdges";
inline constexpr const char* NotRuledSurfaceValid = "Hopper_NotRuledSurfaceValid";
inline constexpr const char* SurfacicHopperType = "Hopper_SurfacicHopperType";
inline constexpr const char* OffsetValue = "Hopper_OffsetValue";
// The bend table's attribute.
inline constexpr const char* DeductionTable = "Hopper_DeductionTable";
}  // namespace HopperKeys

// The names of the parameters made under a hopper.
namespace HopperParms {
inline constexpr const char* Type = "HopperType";
inline constexpr const char* FixedSideType = "HopperFixedSideType";
inline constexpr const char* NeutralFiber = "Hopper_NeutralFiber";
inline constexpr const char* Offset = "Offset";
}  // namespace HopperParms

// What the hopper's class and surfacic type and its neutral fibre parameter hold.
namespace HopperValues {
inline constexpr int CanonicalClass = 0;
inline constexpr int SurfaceClass = 1;
inline constexpr int ClassicSurface = 0;
inline constexpr int ConnectedSurface = 1;
inline constexpr int FixedEdgesSurface = 2;
inline constexpr int NeutralFiberOff = 1;
inline constexpr int NeutralFiberOn = 2;
}  // namespace HopperValues

class QRV_EXPORT QRVISmHopper : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmHopper, QRVBaseUnknown)
 public:
  // 1 to 4: the profiles, aggregated under the hopper as sketches; a null profile unsets. The getters
  // fail when there is none.
  virtual HRESULT SetFirstProfile(const QRVISpecObject_var& profile) = 0;
  virtual HRESULT GetFirstProfile(QRVISpecObject_var& profile) = 0;
  virtual HRESULT SetSecondProfile(const QRVISpecObject_var& profile) = 0;
  virtual HRESULT GetSecondProfile(QRVISpecObject_var& profile) = 0;
  // 5 to 8: the opening points, where the wall's seam starts on each profile. A previous point that is
  // a child of the hopper is deleted, unless it is the point given again; with aggregate, a new point
  // becomes a child. The getters fail when there is none.
  virtual HRESULT SetFirstPoint(const QRVISpecObject_var& point, unsigned char aggregate) = 0;
  virtual HRESULT GetFirstPoint(QRVISpecObject_var& point) = 0;
  virtual HRESULT SetSecondPoint(const QRVISpecObject_var& point, unsigned char aggregate) = 0;
  virtual HRESULT GetSecondPoint(QRVISpecObject_var& point) = 0;
  // 9, 10: the side of the material, 1 reversing the wall's side normal; E_FAIL without its parameter.
  virtual HRESULT SetHopperType(const int& type) = 0;
  virtual HRESULT GetHopperType(int& type) = 0;
  // 11: the side normal of the wall at the first point, and that normal turned to the material.
  virtual HRESULT GetNormalAtFirstPoint(QRVMathPoint& origin, QRVMathVector& normal,
                                        QRVMathVector& orientedNormal) = 0;
  // 12, 13: 1 reverses the fixed-side direction; E_FAIL without its parameter.
  virtual HRESULT SetFixedSideType(const int& type) = 0;
  virtual HRESULT GetFixedSideType(int& type) = 0;
  // 14: the starting tangent along the first profile at the first point, and that tangent turned to
  // the fixed side.
  virtual HRESULT GetTangentAtFirstPoint(QRVMathPoint& origin, QRVMathVector& tangent,
                                         QRVMathVector& orientedTangent) = 0;
  // 15, 16: the sheet thickness parameter, a reference (null unsets); its stored value in millimetres.
  virtual HRESULT SetThickness(const QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetThickness(double& thickness) = 0;
  // 17, 18: with check, a hopper that has no class yet throws the input error
  // "QRVBendoraInputError_ERR_Hopper_0601"; no class reads as 0.
  virtual HRESULT SetHopperClass(const int& hopperClass, const int& check) = 0;
  virtual HRESULT GetHopperClass(int& hopperClass) = 0;
  // 19, 20: the surface of a class 1 hopper, a feature built on the fly under it; null when none.
  virtual HRESULT SetSurface(const QRVISpecObject_var& surface) = 0;
  virtual HRESULT GetSurface(QRVISpecObject_var& surface) = 0;
  // 21 to 24: the tear wires. A null wire empties the list; SetTearWires appends.
  virtual HRESULT AddTearWire(const QRVISpecObject_var& wire) = 0;
  virtual HRESULT GetTearWiresBody(QRVBody_var& body) = 0;
  virtual HRESULT GetTearWires(QRVListValQRVISpecObject_var& wires) = 0;
  virtual HRESULT SetTearWires(QRVListValQRVISpecObject_var& wires) = 0;
  // 25 to 28: the point that keeps its place in the unfolding and the reference edge; null when none.
  virtual HRESULT SetInvariantPoint(const QRVISpecObject_var& point) = 0;
  virtual HRESULT GetInvariantPoint(QRVISpecObject_var& point) = 0;
  virtual HRESULT SetReferenceEdge(const QRVISpecObject_var& edge) = 0;
  virtual HRESULT GetReferenceEdge(QRVISpecObject_var& edge) = 0;
  // 29
  virtual HRESULT RemoveTearWire(int index) = 0;
  // 30, 31: unfolding at the neutral fibre; a parameter that says neither leaves the output as it is.
  virtual HRESULT SetNeutralFiber(const unsigned char& onNeutralFiber) = 0;
  virtual HRESULT GetNeutralFiber(unsigned char& onNeutralFiber) = 0;
  // 32, 33: whether a surface that is not ruled is accepted; no value reads as false.
  virtual HRESULT SetNotRuledSurfaceValid(const unsigned char& valid) = 0;
  virtual HRESULT GetNotRuledSurfaceValid(unsigned char& valid) = 0;
  // 34, 35: 0 classic, 1 connected, 2 with fixed edges; no value reads as 0. The setter stores the type
  // and returns the success code of kind 1.
  virtual int GetSurfacicHopperType() = 0;
  virtual HRESULT SetSurfacicHopperType(int type) = 0;
  // 36 to 40: the fixed edges. A null edge empties the list; the cells are appended to the caller's.
  virtual HRESULT AddFixedEdge(const QRVISpecObject_var& edge) = 0;
  virtual HRESULT GetFixedEdges(QRVListValQRVISpecObject_var& edges) = 0;
  virtual HRESULT GetFixedEdgeCells(QRVListPtrQRVCell& cells) = 0;
  virtual HRESULT RemoveFixedEdge(int index) = 0;
  virtual HRESULT GetFixedEdgesBody(QRVBody_var& body) = 0;
  // 41 to 44: the offset of the wall from its surface, a length parameter made on first request.
  virtual HRESULT GetOffset(QRVISpecObject_var& parameter) = 0;
  virtual HRESULT SetOffset(const QRVISpecObject_var& parameter) = 0;
  virtual HRESULT GetOffsetValue(double& offset) = 0;
  virtual unsigned char IsOffsetNotNull(const double& offset) = 0;
};
QRV_HANDLE(QRVISmHopper);
