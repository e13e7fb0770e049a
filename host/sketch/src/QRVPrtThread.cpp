// The part-design thread: its creation, its inputs and parameters in attributes of the feature, and
// what it measures on its lateral face.
#include <algorithm>
#include <cmath>
#include <limits>

#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVIPrtPart.h"
#include "QRVIPrtThread.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSelections.h"
#include "QRVStartUps.h"
#include "QRVSurface.h"
#include "QRVVertex.h"

namespace {

// Stores a thread's faces, limit, lengths and options in attributes of its feature, and works out
// axis, radius and depth from the faces it refers to. Free helpers read and write the attributes;
// one implementation class puts three interfaces on top of them. Lengths are parameter objects
// reached through object attributes, while plain options are integers. Measured results live in
// the implementation object instead, so ComputeAxis has to succeed before the axis, the direction
// or a depth up to a limit plane can be had.
constexpr const char* ThreadType = "QRVSmThread";

// The bool exists so that its initialiser runs during static initialisation and enters the
// attributes in the start-up table. The names must match the strings used by the accessors below,
// which look attributes up by name.
const bool threadAttributes = [] {
  for (const char* name : {"LateralFace", "LimitFace", "LimitElement", "Diameter", "Depth", "Pitch",
                           "SupportDiameter", "Standard"})
    QRVStartUpTable::AddAttribute(ThreadType, {name, tk_specobject, sp_IN});
  // These three hold plain integers; the names in the loop above refer to objects, the lengths
  // included.
  for (const char* name : {"LimitType", "Side", "ThreadType"})
    QRVStartUpTable::AddAttribute(ThreadType, {name, tk_integer, sp_IN});
  return true;
}();

// Finds the key of an attribute and adds the attribute when the feature lacks it. Only the writers
// go through here; the readers call GetAttrKey themselves, so reading never adds an attribute.
QRVISpecAttrKey_var Key(const QRVISpecAttrAccess_var& access, const char* name, QRVSpecAttrType type) {
  if (!access) return nullptr;
  QRVISpecAttrKey_var key = access->GetAttrKey(name);
  return key ? key : access->AddAttribute(name, type, sp_IN);
}

int ReadInteger(QRVBaseUnknown* feature, const char* name, int otherwise) {
  const QRVISpecAttrAccess_var access(feature);
  const QRVISpecAttrKey_var key = access ? access->GetAttrKey(name) : nullptr;
  // An attribute can exist without a value, so its state is tested before the integer is read;
  // both cases give the caller's default.
  return key && access->GetAttrState(key) == QRVAttrValued ? access->GetInteger(key) : otherwise;
}

void WriteInteger(QRVBaseUnknown* feature, const char* name, int value) {
  const QRVISpecAttrAccess_var access(feature);
  if (const QRVISpecAttrKey_var key = Key(access, name, tk_integer)) access->SetInteger(key, value);
}

QRVBaseUnknown_var ReadObject(QRVBaseUnknown* feature, const char* name) {
  const QRVISpecAttrAccess_var access(feature);
  const QRVISpecAttrKey_var key = access ? access->GetAttrKey(name) : nullptr;
  return key ? QRVBaseUnknown_var(access->GetSpecObject(key).Get()) : nullptr;
}

void WriteObject(QRVBaseUnknown* feature, const char* name, QRVBaseUnknown* value) {
  const QRVISpecAttrAccess_var access(feature);
  if (const QRVISpecAttrKey_var key = Key(access, name, tk_specobject)) access->SetSpecObject(key, value);
}

QRVICkeParm_var ReadParm(QRVBaseUnknown* feature, const char* name) {
  return QRVICkeParm_var(ReadObject(feature, name).Get());
}

// A missing parameter reads as 0.0, which a caller cannot tell from a stored zero.
double Stored(const QRVICkeParm_var& parameter) {
  const QRVIParmAsStored_var stored(parameter.Get());
  return stored ? stored->ValueStored() : 0.0;
}

void ValuateStored(const QRVICkeParm_var& parameter, double value) {
  if (const QRVIParmAsStored_var stored{parameter.Get()}) stored->ValuateStored(value);
}

// Returns the named length parameter, creating it only when there is none. An existing parameter
// keeps its value, so the millimetres argument counts only for a new one. The result is null when
// the feature gives no parameter factory or the creation fails.
QRVICkeParm_var EnsureLength(QRVBaseUnknown* feature, const char* name, double millimetres) {
  if (QRVICkeParm_var existing = ReadParm(feature, name)) return existing;
  const QRVISpecObject_var thread(feature);
  const QRVICkeParmFactory_var factory(thread ? thread->GetFeatContainer().Get() : nullptr);
  if (!factory) return nullptr;
  // The factory takes metres: a default of 10.0 is passed as 0.01. ValuateStored, by contrast, is
  // given millimetres unchanged.
  QRVICkeParm_var made = factory->CreateLength(name, millimetres / 1000.0);
  if (!made) return nullptr;
  // The parameter becomes a child of the feature as well as the value of the attribute; ReadParm
  // finds it through the attribute alone.
  if (const QRVIDescendants_var children{feature}) children->AddChild(made);
  WriteObject(feature, name, made);
  return made;
}

// The faces of a face selection, none when it is lost.
QRVList<QRVFace*> FacesOf(QRVBaseUnknown* selection) {
  QRVList<QRVFace*> faces;
  const QRVIMfBRep_var brep(selection);
  if (!brep || brep->ResolutionTest() <= 0) return faces;
  // The cast keeps the faces and drops cells of other kinds, so callers may treat every entry as a
  // face.
  for (QRVCell* cell : brep->GetCells())
    if (auto* face = dynamic_cast<QRVFace*>(cell)) faces.Append(face);
  return faces;
}

// The plane of a planar face selection or of a plane datum.
bool PlaneOf(QRVBaseUnknown* element, QRVMathPlane& plane) {
  // The first face decides: the loop returns in its first pass either way. A selection that starts
  // with a curved face gives false, and the datum test below is reached only when there are no
  // faces.
  for (QRVFace* face : FacesOf(element)) {
    if (const QRVHandle<QRVPlane> surface{face->GetSurface()}) {
      plane = surface->GetMathPlane();
      return true;
    }
    return false;
  }
  if (const QRVHandle<QRVPlane> datum{element}) {
    plane = datum->GetMathPlane();
    return true;
  }
  return false;
}

// What the thread measured on its lateral face.
struct Measure {
  bool done = false;
  QRVMathPoint origin;
  QRVMathDirection direction;
  double radius = 0.0;
  double depth = 0.0;
};

// The axis, the radius and the extent along the axis of the lateral face: the faces that lie on one
// cylinder or cone. The axis starts at the end next to the limit face and runs into the support.
bool MeasureLateralFace(QRVBaseUnknown* lateral, QRVBaseUnknown* limit, Measure& measure) {
  const QRVList<QRVFace*> faces = FacesOf(lateral);
  QRVMathAxis axis;
  bool found = false;
  double radius = 0.0;
  // The first cylinder or cone supplies axis and radius, and faces of other surfaces before it are
  // passed over. For a cone the radius is the one its surface reports, not one recomputed at the
  // limit end.
  for (QRVFace* face : faces) {
    QRVSurface* surface = face->GetSurface();
    if (const QRVHandle<QRVCylinder> cylinder{surface}) {
      axis = cylinder->GetAxis(), radius = cylinder->GetRadius(), found = true;
      break;
    }
    if (const QRVHandle<QRVCone> cone{surface}) {
      axis = cone->GetAxis(), radius = cone->GetRadius(), found = true;
      break;
    }
  }
  if (!found) return false;
  const QRVMathDirection w = axis.GetThirdDirection();
  // The range starts inverted, so the first vertex sets both ends. If no face has a vertex it
  // stays inverted, and the test after the loops reports failure.
  double low = std::numeric_limits<double>::max(), high = -low;
  for (QRVFace* face : faces)
    for (QRVCell* cell : face->GetAllCells(0)) {
      // Signed distance of the vertex from the axis origin along w. The cast relies on
      // GetAllCells(0) giving cells of dimension 0, which are vertices.
      const double at = (static_cast<QRVVertex*>(cell)->GetMathPoint() - axis.GetOrigin()) * w;
      low = std::min(low, at), high = std::max(high, at);
    }
  if (low > high) return false;
  QRVMathPoint start = axis.GetOrigin() + low * QRVMathVector(w);
  QRVMathPoint end = axis.GetOrigin() + high * QRVMathVector(w);
  QRVMathPlane plane;
  QRVList<QRVFace*> limits = FacesOf(limit);
  // A limit with faces is represented by the first face's own point and normal, so a curved face
  // acts through its tangent plane there. The plane is used only for a datum without faces. With
  // neither, the axis starts at the low end.
  if (PlaneOf(limit, plane) || !limits.IsEmpty()) {
    const QRVMathPoint on = limits.IsEmpty() ? plane.GetOrigin() : limits[1]->GetOwnPoint();
    const QRVMathDirection n =
        limits.IsEmpty() ? plane.GetNormal() : limits[1]->GetOwnNormal(limits[1]->GetOwnParam());
    // With w along z, low 0, high 20 and a limit plane at z = 20, the end is at distance 0 and the
    // start at 20, so they swap: the axis starts at z = 20 and runs towards -z. A tie keeps the
    // low end as the start.
    if (std::abs((end - on) * n) < std::abs((start - on) * n)) std::swap(start, end);
  }
  measure.done = true;
  measure.origin = start;
  measure.direction = end - start;
  // When all vertices project onto one point, end - start gives no direction, so the surface's own
  // axis direction is taken.
  if ((end - start).IsNull(1e-12)) measure.direction = w;
  measure.radius = radius;
  measure.depth = high - low;
  return true;
}

// Setters write through to the feature's attributes, but what the Compute methods find stays in
// the members. GetDepth therefore reads the Depth parameter, while GetSupportDepth returns the
// measured extent of the lateral face.
class QRVPrtThreadImpl : public virtual QRVIThread,
                         public virtual QRVIPrtThread,
                         public virtual QRVIPrtThreadStandard {
  QRV_CLASS(QRVPrtThreadImpl, QRVBaseUnknown)
 public:
  // QRVIThread
  QRVBaseUnknown_var GetLateralFace() override { return ReadObject(GetImpl(), "LateralFace"); }
  void SetLateralFace(QRVBaseUnknown* face) override { WriteObject(GetImpl(), "LateralFace", face); }
  QRVBaseUnknown_var GetLimitFace() override { return ReadObject(GetImpl(), "LimitFace"); }
  void SetLimitFace(QRVBaseUnknown* face) override { WriteObject(GetImpl(), "LimitFace", face); }
  int GetLimitType() override { return ReadInteger(GetImpl(), "LimitType", QRVPrtThreadLimitSupport); }
  void SetLimitType(int type) override { WriteInteger(GetImpl(), "LimitType", type); }
  QRVBaseUnknown_var GetLimitElement() override { return ReadObject(GetImpl(), "LimitElement"); }
  void SetLimitElement(QRVBaseUnknown* element) override { WriteObject(GetImpl(), "LimitElement", element); }
  double GetDiameter() override { return Stored(GetDiameterParm()); }
  QRVICkeParm_var GetDiameterParm() override { return ReadParm(GetImpl(), "Diameter"); }
  double GetDepth() override { return Stored(GetDepthParm()); }
  QRVICkeParm_var GetDepthParm() override { return ReadParm(GetImpl(), "Depth"); }
  double GetPitch() override { return Stored(GetPitchParm()); }
  QRVICkeParm_var GetPitchParm() override { return ReadParm(GetImpl(), "Pitch"); }
  int GetSide() override { return ReadInteger(GetImpl(), "Side", 0); }
  void SetSide(int side) override { WriteInteger(GetImpl(), "Side", side); }

  // QRVIPrtThread
  QRVBaseUnknown_var GetStandard() override { return ReadObject(GetImpl(), "Standard"); }
  void SetStandard(QRVBaseUnknown* standard) override { WriteObject(GetImpl(), "Standard", standard); }
  HRESULT ComputeLimitingPlane() override {
    // The plane is kept for ComputeDepthFromLimit, which calls this method itself only while
    // _hasPlane is false. After a change of limit element or limit type, calling this again
    // refreshes it.
    _hasPlane = GetLimitType() == QRVPrtThreadLimitPlane && PlaneOf(GetLimitElement().Get(), _plane);
    return _hasPlane ? S_OK : E_FAIL;
  }
  HRESULT ComputeAxis() override {
    // Clearing first means that a failed measurement leaves no axis or radius from an earlier one.
    _measure = Measure();
    const bool measured = MeasureLateralFace(GetLateralFace().Get(), GetLimitFace().Get(), _measure);
    _status = measured ? 1 : 0;
    return measured ? S_OK : E_FAIL;
  }
  // Radius and depth come out of ComputeAxis together, so this and the next method only report
  // whether that has succeeded.
  HRESULT ComputeSupportRadius() override { return Measured(); }
  HRESULT ComputeSupportDepth() override { return Measured(); }
  int GetStatus() override { return _status; }
  double GetSupportRadius() override { return _measure.radius; }
  int GetThreadType() override { return ReadInteger(GetImpl(), "ThreadType", 0); }
  void SetThreadType(int type) override { WriteInteger(GetImpl(), "ThreadType", type); }
  double GetThreadDiameter() override { return GetDiameter(); }
  void SetThreadDiameter(double diameter) override { ValuateStored(GetDiameterParm(), diameter); }
  // Creates the parameter when it is missing, unlike SetThreadDiameter, which then does nothing.
  // The value is given in millimetres.
  void SetSupportDiameter(double diameter) override {
    ValuateStored(EnsureLength(GetImpl(), "SupportDiameter", diameter), diameter);
  }
  // Sets Depth to the distance along the thread axis from its start to the limit plane. Other
  // limit types leave Depth alone and only report whether a measurement exists. ComputeAxis must
  // have run before; the plane is fetched here if needed.
  HRESULT ComputeDepthFromLimit() override {
    if (GetLimitType() != QRVPrtThreadLimitPlane) return Measured();
    if (!_hasPlane && FAILED(ComputeLimitingPlane())) return E_FAIL;
    if (!_measure.done) return E_FAIL;
    const double across = _plane.GetNormal() * _measure.direction;
    // A plane parallel to the axis never meets it, and the division below would blow up.
    if (std::abs(across) < 1e-12) return E_FAIL;
    // Dividing by across turns the perpendicular distance into one along the axis: a plane 6 away
    // whose normal has a product of 0.5 with the direction gives 12. The absolute value makes the
    // result positive on either side of the start.
    ValuateStored(GetDepthParm(),
                  std::abs((_plane.GetNormal() * (_plane.GetOrigin() - _measure.origin)) / across));
    return S_OK;
  }
  double GetSupportDepth() override { return _measure.depth; }
  QRVICkeParm_var GetSupportDiameterParm() override { return ReadParm(GetImpl(), "SupportDiameter"); }
  HRESULT GetAxis(QRVMathPoint& origin, QRVMathDirection& direction) override {
    if (!_measure.done) return E_FAIL;
    origin = _measure.origin;
    direction = _measure.direction;
    return S_OK;
  }
  HRESULT GetThreadDirection(QRVMathDirection& direction) override {
    if (!_measure.done) return E_FAIL;
    direction = _measure.direction;
    return S_OK;
  }

  // QRVIPrtThreadStandard
  QRVString GetThreadKey() override { return _key; }
  // A null key is stored as an empty string, which differs from the initial "None".
  void SetThreadKey(const char* key) override { _key = key ? key : ""; }
  QRVString GetThreadDescription() override { return _description; }
  void SetThreadDescription(const char* description) override {
    _description = description ? description : "";
  }
  int GetDisplayMode() override { return _display; }
  void SetDisplayMode(int mode) override { _display = mode; }

 private:
  HRESULT Measured() { return _measure.done ? S_OK : E_FAIL; }

  Measure _measure;
  // -1 until ComputeAxis has run, then 1 for a successful measurement and 0 for a failed one.
  int _status = -1;
  bool _hasPlane = false;
  QRVMathPlane _plane;
  QRVString _key = "None";
  QRVString _description = "None";
  int _display = -1;
};
QRV_BOA(QRVIThread, QRVPrtThreadImpl, ThreadType);
QRV_BOA(QRVIPrtThread, QRVPrtThreadImpl, ThreadType);
QRV_BOA(QRVIPrtThreadStandard, QRVPrtThreadImpl, ThreadType);

}  // namespace

// Gives a feature its four lengths and its default options. Run again, it keeps existing lengths
// but resets the limit type, side and thread type. A null face leaves that attribute untouched. If
// a length cannot be made it stops there, keeping the parameters already created and writing no
// options or faces.
HRESULT QRVPrtInitializeThread(const QRVISpecObject_var& thread, QRVBaseUnknown* lateralFace,
                               QRVBaseUnknown* limitFace) {
  if (!thread) return E_FAIL;
  QRVBaseUnknown* feature = thread.Get();
  if (!EnsureLength(feature, "Diameter", 10.0) || !EnsureLength(feature, "Depth", 10.0) ||
      !EnsureLength(feature, "Pitch", 1.5) || !EnsureLength(feature, "SupportDiameter", 10.0))
    return E_FAIL;
  WriteInteger(feature, "LimitType", QRVPrtThreadLimitSupport);
  WriteInteger(feature, "Side", 0);
  WriteInteger(feature, "ThreadType", 0);
  if (lateralFace) WriteObject(feature, "LateralFace", lateralFace);
  if (limitFace) WriteObject(feature, "LimitFace", limitFace);
  return S_OK;
}

QRVISpecObject_var QRVPrtFThread::InstantiateThread(QRVISpecObject_var& feature, QRVIContainer_var) {
  feature = nullptr;
  return feature;
}

QRVISpecObject_var QRVPrtFThread::CreateInProceduralView(QRVISpecObject_var& feature, QRVIContainer_var) {
  feature = nullptr;
  return feature;
}

QRVISpecObject_var QRVPrtFThread::CreateThread(const QRVIContainer_var& container,
                                               const QRVISpecObject_var& lateralFace,
                                               const QRVISpecObject_var& limitFace) {
  if (!container) return nullptr;
  QRVISpecObject_var feature;
  CreateInProceduralView(feature, container);
  if (!feature || FAILED(QRVPrtInitializeThread(feature, lateralFace.Get(), limitFace.Get()))) return nullptr;
  return feature;
}
