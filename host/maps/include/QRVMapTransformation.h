// Map transformations: what carries a cell from the folded view to the flat view.
//
// An analytic map has three rigid motions. Its placement P takes the fixed side to the flat view and is
// the only one that can be set. The unbend motion B swings the far side into the plane of the fixed
// side, still in folded space, and the exit motion E = P B takes the far side to the flat view. A rigid
// map is its placement: B is the identity and E = P. Develop and foreign maps store and return a
// placement, but their own geometry fixes both sides.
//
// Values may be set in any order and changed at any time, and getters return them as given.
#pragma once

#include "QRVGeoParams.h"
#include "QRVMapObject.h"
#include "QRVMathAxis.h"
#include "QRVMathTransformation.h"

class QRVBody;
class QRVMapForeignData;
class QRVPlane;
class QRVSurface;
struct QRVTopData;

class QRV_EXPORT QRVIMapTransformation : public virtual QRVIMapObject {
  QRV_INTERFACE(QRVIMapTransformation, QRVIMapObject)
 public:
  virtual void SetPlacement(const QRVMathTransformation& placement) = 0;
  virtual QRVMathTransformation GetPlacement() const = 0;
  // Same kind and equal values within the resolution; identifiers, graphs and cells do not count.
  virtual int IsEqual(const QRVIMapTransformation* other) const = 0;

  // Running the map directly: the caller gives a body, runs, and takes the image, a new body of its
  // own. The numbers after the mode are ignored. The run answers 0, or a negative code that names its
  // error. Clean forgets the image.
  virtual void SetInputBody(QRVBody* body) = 0;
  virtual HRESULT Run(QRVTopData* topData, QRVMapTransformationMode mode, int = 10, int = 0) = 0;
  virtual QRVBody* GetImage() const = 0;
  virtual void Clean() = 0;

  // The option that callers set to 1 once a map has its values; it changes nothing.
  virtual void SetOption(int) {}
  // The object that a local map made for this one is given to: this map's graph, with a reference for
  // the caller, or null when it has none. A map given to it joins the graph.
  virtual QRVIMapGraph* GetAssociatedMapObject() const { return GetGraph(); }
};

class QRV_EXPORT QRVIMapAnalytic : public virtual QRVIMapTransformation {
  QRV_INTERFACE(QRVIMapAnalytic, QRVIMapTransformation)
 public:
  virtual QRVMathTransformation GetUnbendMotion() const = 0;
  virtual QRVMathTransformation GetExitMotion() const = 0;
  // A folded point to the flat view; the last argument is ignored.
  virtual HRESULT MapPoint(const QRVMathPoint& folded, QRVMathPoint& flat, double = 0.0) const = 0;
  // Either way: flat to folded with UnfoldToFold.
  virtual QRVMathPoint TransformPoint(const QRVMathPoint& point, QRVMapTransformationMode mode) const = 0;
};

class QRV_EXPORT QRVIMapRigid : public virtual QRVIMapAnalytic {
  QRV_INTERFACE(QRVIMapRigid, QRVIMapAnalytic)
};

// A cylindrical bend. Its frame (O; X, Y, Z) lies in folded space: O is on the bend axis, X points from
// the axis to the fixed tangent line, and Y away from the bend, towards the fixed wall. X is kept, Y made
// orthogonal to it, and Z = X x Y. With (x, y, z) the coordinates in the frame,
//
//   folded  p = O + rho (cos phi X - sin phi Y) + z Z
//   flat    q = P(O + rho X - s Y + z Z),   s = phi L / theta
//
// so that each layer keeps its height rho and gets the same flat length: one map serves both skins. The
// formulas continue beyond both ends of the bend, with phi taken within pi of theta / 2. The unbend
// motion turns by theta about the line (O, Z) and translates by -L Y.
class QRV_EXPORT QRVIMapCylindric : public virtual QRVIMapAnalytic {
  QRV_INTERFACE(QRVIMapCylindric, QRVIMapAnalytic)
 public:
  virtual void SetFrame(const QRVMathAxis& frame) = 0;
  virtual QRVMathAxis GetFrame() const = 0;
  // In radians, up to 2 pi.
  virtual void SetAngle(double theta) = 0;
  virtual double GetAngle() const = 0;
  // 0 until set.
  virtual void SetFlatLength(double length) = 0;
  virtual double GetFlatLength() const = 0;
  // The working frame turned by phi about the bend axis, towards the far side: the same O and Z, with
  // X(phi) = cos phi X - sin phi Y pointing from the axis to the bend's line at phi, and
  // Y(phi) = sin phi X + cos phi Y.
  virtual QRVMathAxis GetTurnedFrame(double phi) const = 0;
  // The surfaces of the bend, each with the plane of its flat support, in the order given. They are
  // kept for the caller and change no image; a clone keeps them too.
  virtual void AddSurface(QRVSurface* surface, QRVPlane* plane) = 0;
  virtual int GetSurfaceCount() const = 0;
  // Counted from 1; E_INVALIDARG for a position it has not.
  virtual HRESULT GetSurface(int position, QRVSurface*& surface, QRVPlane*& plane) const = 0;
};

// A conical bend. O is the apex of the neutral cone, Z points towards the opening, X is radial at the
// fixed ruling and Y points into the bend; the frame may be left-handed and is used as given. With
// e(phi) = cos phi X + sin phi Y, the ruling g = sin beta e + cos beta Z and the outward normal
// n = cos beta e - sin beta Z,
//
//   folded  p = O + s g(phi) + h n(phi)
//   flat    q = P(O + s (cos psi g(0) + sin psi Y) + h n(0)),   psi = phi sigma / theta
//
// where sigma = theta sin beta is the flat sector angle. The flat plane at height h corresponds to the
// cone of half angle beta with apex O - (h / sin beta) Z.
class QRV_EXPORT QRVIMapConic : public virtual QRVIMapAnalytic {
  QRV_INTERFACE(QRVIMapConic, QRVIMapAnalytic)
 public:
  virtual void SetFrame(const QRVMathAxis& frame) = 0;
  virtual QRVMathAxis GetFrame() const = 0;
  // The swept angle theta.
  virtual void SetAngle(double theta) = 0;
  virtual double GetAngle() const = 0;
  // The half angle beta between the axis and a ruling.
  virtual void SetHalfAngle(double beta) = 0;
  virtual double GetHalfAngle() const = 0;
  // sigma = theta sin beta.
  virtual double GetSectorAngle() const = 0;
  // The surfaces of the bend, each with the plane of its flat support, in the order given. They are
  // kept for the caller and change no image; a clone keeps them too.
  virtual void AddSurface(QRVSurface* surface, QRVPlane* plane) = 0;
  virtual int GetSurfaceCount() const = 0;
  // Counted from 1; E_INVALIDARG for a position it has not.
  virtual HRESULT GetSurface(int position, QRVSurface*& surface, QRVPlane*& plane) const = 0;
};

// A develop map carries one surface onto another. A point is projected on the first surface, which gives
// its parameters (u, v) and its height h along that surface's normal; its image is the point of the second
// surface at T(u, v), T the 2D transformation, plus sign h along the second surface's normal. UnfoldToFold
// is the exact inverse. Both surfaces continue beyond their bounds, which only choose the turn of a closed
// surface's u. The sign 2 counts as 1; it marks a map that is never run. The placement is kept and given
// back, and moves nothing.
class QRV_EXPORT QRVIMapDevelop : public virtual QRVIMapTransformation {
  QRV_INTERFACE(QRVIMapDevelop, QRVIMapTransformation)
 public:
  // Without a reference.
  virtual QRVSurface* GetSurface() const = 0;
  virtual QRVSurLimits GetLimits() const = 0;
  virtual QRVSurface* GetImageSurface() const = 0;
  virtual QRVSurLimits GetImageLimits() const = 0;
  virtual QRVMathTransformation2D GetTransformation2D() const = 0;
  // -1, 1 or 2.
  virtual int GetSign() const = 0;
};

// A map whose geometry is the library's: its data makes the operator that maps each cell. It keeps two
// bodies, each with a flag, named by their role in the next run: the source is what the input lies on,
// and the target what the image must lie on. It keeps them as links, not by handle.
class QRV_EXPORT QRVIMapForeign : public virtual QRVIMapTransformation {
  QRV_INTERFACE(QRVIMapForeign, QRVIMapTransformation)
 public:
  // The very object the map was made with.
  virtual QRVMapForeignData* GetForeignData() const = 0;
  // Infinite until set.
  virtual void SetMaxDistance(double distance) = 0;
  virtual double GetMaxDistance() const = 0;
  virtual void SetContainerOfSuportingCell(QRVBody* source, int flag = 0) = 0;
  virtual QRVBody* GetContainerOfSuportingCell(int* flag = nullptr) const = 0;
  virtual void SetTargetOfPoseSur(QRVBody* target, int flag = 0) = 0;
  virtual QRVBody* GetTargetOfPoseSur(int* flag = nullptr) const = 0;
};

QRV_HANDLE(QRVIMapTransformation);
QRV_HANDLE(QRVIMapAnalytic);
QRV_HANDLE(QRVIMapRigid);
QRV_HANDLE(QRVIMapCylindric);
QRV_HANDLE(QRVIMapConic);
QRV_HANDLE(QRVIMapForeign);
QRV_HANDLE(QRVIMapDevelop);
using QRVListPtrQRVIMapTransformation = QRVList<QRVIMapTransformation*>;
