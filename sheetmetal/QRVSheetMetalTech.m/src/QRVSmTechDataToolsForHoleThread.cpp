/*
 * Keeps the axis of a hole in the folded view and in the flat view, moves it when the hole's
 * support moves, and finds the faces that carry its thread. A caller first stores the starting
 * axis of each view and, if needed, the support faces; generation then treats the view where the
 * hole was created, followed by the other one. In each view, the motions between the previous and
 * the current view object come from a replaceable function, and one of them is applied to the
 * stored axis in place. The thread faces are found separately, through the hole's profile, by one
 * of two routes chosen by the modification level of the feature.
 */
#include "QRVSmTechDataToolsForHoleThread.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "QRVBendoraTools.h"
#include "QRVBendora_InPlaceTransfo.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVIMfGeometryAccess.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtHole.h"
#include "QRVISmHole3D.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_Pattern.h"
#include "QRVSmHole3DUtilities.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVSurface.h"

namespace {

// The motions of the hole's support from the previous view object to the current one, started from
// the faces when given, else from the hole's own faces.
HRESULT SupportMotions(int view, const QRVISpecObject_var& previous, const QRVISpecObject_var& feature,
                       const QRVISpecObject_var& current, const QRVListPtrQRVCell& faces,
                       std::vector<QRVMathTransformation>& transformations) {
  // View 2 is the folded one and any other value the flat one, as in ComputeAxis.
  QRVBendora_InPlaceTransfo motion(view == 2 ? QRVZLPVueFolded : QRVZLPVueFlat, previous, feature, current,
                                   1);
  if (faces.Size() > 0) {
    QRVListPtrQRVFace support;
    // Cells that are not faces are dropped. If nothing remains, the motion still starts from the
    // empty list, not from the hole's own faces.
    for (QRVCell* cell : faces)
      if (cell && cell->GetDimension() == 2) support.Append(static_cast<QRVFace*>(cell));
    motion.InitBody(support);
  } else {
    motion.InitBody();
  }
  const HRESULT run = motion.run();
  if (run < 0) return run;
  QRVListPtrQRVMathTransformation copies;
  // The motion hands over allocated copies. Each is taken by value and deleted here, even when the
  // call reports a failure, so the caller's vector owns its elements.
  const HRESULT copied = motion.GetListeMathTransfos(copies);
  for (QRVMathTransformation* copy : copies) {
    if (copy) transformations.push_back(*copy);
    delete copy;
  }
  // On success the code of the run itself is returned, so a positive status reaches ComputeAxis
  // and its caller.
  return FAILED(copied) ? copied : run;
}

// One function shared by all objects of the class, set to SupportMotions on first use.
QRVSmTechDataToolsForHoleThread::InPlaceTransformations& Service() {
  static QRVSmTechDataToolsForHoleThread::InPlaceTransformations service = SupportMotions;
  return service;
}

bool IsFolded(const QRVUnicodeString& name) { return name == QRVFoldedView; }
bool IsFlat(const QRVUnicodeString& name) { return name == QRVFlatView; }

// Two kinds of failure are kept apart: a feature that is no component throws, which
// GenerateAxisInView turns into E_FAIL, while a missing view extension gives null, which makes
// ComputeAxis skip the motions.
QRVISpecObject_var ViewObject(QRVISpecObject* feature, const char* view) {
  const QRVIZLPBaseComponent_var component(feature);
  if (!component) throw QRVException(nullptr);
  QRVISpecObject* out = nullptr;
  if (FAILED(component->GetViewExtension(QRVISpecObject::ClassId(), reinterpret_cast<void**>(&out), view)))
    return nullptr;
  QRVISpecObject_var extension;
  extension.Adopt(out);
  return extension;
}

}  // namespace

// Returns the function in place before the call so that a caller can put it back later. An empty
// function restores SupportMotions, so the service can always be called.
QRVSmTechDataToolsForHoleThread::InPlaceTransformations
QRVSmTechDataToolsForHoleThread::SetInPlaceTransformations(InPlaceTransformations service) {
  InPlaceTransformations former = Service();
  Service() = service ? std::move(service) : InPlaceTransformations(SupportMotions);
  return former;
}

QRVSmTechDataToolsForHoleThread::QRVSmTechDataToolsForHoleThread(QRVISpecObject* feature,
                                                                 QRVISpecObject* current,
                                                                 QRVISpecObject* previous)
    : _feature(feature), _previous(previous), _current(current) {}

QRVSmTechDataToolsForHoleThread::~QRVSmTechDataToolsForHoleThread() {
  _foldedFaces.RemoveAll();
  _flatFaces.RemoveAll();
  _feature = _previous = _current = nullptr;
}

// Stores the axis that generation starts from, so it has to be called before GenerateAxis. An
// unknown view name changes nothing and gives E_FAIL.
HRESULT QRVSmTechDataToolsForHoleThread::SetAxisInCreationContext(const QRVUnicodeString& viewName,
                                                                  const QRVMathPoint& point,
                                                                  const QRVMathDirection& direction) {
  if (IsFolded(viewName)) {
    _foldedOrigin = point;
    _foldedDirection = direction;
  } else if (IsFlat(viewName)) {
    _flatOrigin = point;
    _flatDirection = direction;
  } else {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT QRVSmTechDataToolsForHoleThread::GetAxis(const QRVUnicodeString& viewName, QRVMathPoint& point,
                                                 QRVMathDirection& direction) const {
  if (IsFolded(viewName)) {
    point = _foldedOrigin;
    direction = _foldedDirection;
  } else if (IsFlat(viewName)) {
    point = _flatOrigin;
    direction = _flatDirection;
  } else {
    return E_FAIL;
  }
  return S_OK;
}

// The faces are added to those of earlier calls, not put in their place.
HRESULT QRVSmTechDataToolsForHoleThread::SetFaceListForTransformationComputation(
    const QRVListPtrQRVCell& folded, const QRVListPtrQRVCell& flat) {
  _foldedFaces.Append(folded);
  _flatFaces.Append(flat);
  return S_OK;
}

// Gives an empty name when the feature is no component, which GenerateAxisInView tests for. Any
// creation view other than the folded one counts as flat.
QRVUnicodeString QRVSmTechDataToolsForHoleThread::GetViewCreation() const {
  const QRVIZLPBaseComponent_var component(_feature);
  if (!component) return "";
  const QRVString view = component->GetCreationView();
  return std::strcmp(view.CastToCharPtr(), QRVFoldedView) == 0 ? QRVFoldedView : QRVFlatView;
}

// The creation view comes first, and a failure there leaves the axis of the other view untouched.
HRESULT QRVSmTechDataToolsForHoleThread::GenerateAxis() {
  const HRESULT master = GenerateAxisInMasterView();
  if (FAILED(master)) return master;
  return GenerateAxisInSlaveView();
}

HRESULT QRVSmTechDataToolsForHoleThread::GenerateAxisInMasterView() { return GenerateAxisInView(true); }

HRESULT QRVSmTechDataToolsForHoleThread::GenerateAxisInSlaveView() { return GenerateAxisInView(false); }

HRESULT QRVSmTechDataToolsForHoleThread::GenerateAxisInView(bool master) {
  if (!_feature) return E_FAIL;
  try {
    const QRVUnicodeString created = GetViewCreation();
    const char* name = nullptr;
    int view = 2;
    if (!created.IsEmpty() && QRVIZLPBaseComponent_var(_previous)) {
      // Created folded, the master pass works on the folded view and the slave pass on the flat
      // one; created flat, it is the reverse. Both flags being equal is what selects folded.
      const bool folded = (created == QRVFoldedView) == master;
      name = folded ? QRVFoldedView : QRVFlatView;
      view = folded ? 2 : 1;
    }
    // Without a view name both objects stay null, and ComputeAxis then ends with E_FAIL.
    QRVISpecObject_var previous, current;
    if (name) {
      previous = ViewObject(_previous, name);
      current = ViewObject(_current, name);
    }
    return ComputeAxis(previous, current, view);
  } catch (const QRVException&) {
    return E_FAIL;
  }
}

// The result is written over the stored axis, so each call moves it again from where the last one
// left it; set the axis anew before generating a second time.
HRESULT QRVSmTechDataToolsForHoleThread::ComputeAxis(const QRVISpecObject_var& previous,
                                                     const QRVISpecObject_var& current, int view) {
  QRVMathTransformation selected;
  HRESULT result = E_FAIL;
  if (previous && current) {
    const QRVListPtrQRVCell& faces = view == 2 ? _foldedFaces : _flatFaces;
    std::vector<QRVMathTransformation> transformations;
    const HRESULT run =
        Service()(view, previous, QRVISpecObject_var(_feature), current, faces, transformations);
    if (run < 0) return E_FAIL;
    const int n = static_cast<int>(transformations.size());
    // The number counts back from the last motion. With three motions, number 1 gives position 3,
    // the last, and number 3 gives position 1, the first. With two motions, number 3 gives
    // position 0, which is out of range: no motion is selected, yet the status of the run is still
    // returned.
    const int position = n - _transfoNumber + 1;
    if (_transfoNumber >= 1 && position >= 1 && position <= n) selected = transformations[position - 1];
    result = run;
  }
  QRVMathPoint& origin = view == 2 ? _foldedOrigin : _flatOrigin;
  QRVMathDirection& direction = view == 2 ? _foldedDirection : _flatDirection;
  origin = selected * origin;
  // The direction is transformed as a vector, apart from the origin, and normalised again
  // afterwards. A null result falls back to X.
  const QRVMathVector moved = selected * static_cast<const QRVMathVector&>(direction);
  direction = moved.IsNull() ? QRVMathDirection(1, 0, 0) : QRVMathDirection(moved);
  return result;
}

// Moves the point to the bottom of the counterbore, along the unit direction: a depth of 5 along Z
// takes (0, 0, 0) to (0, 0, 5). Calling it twice on one point adds the depth twice.
HRESULT QRVSmTechDataToolsForHoleThread::ReComputeAxisForCBType(QRVMathPoint& point,
                                                                const QRVMathDirection& direction) {
  const QRVMathVector along = static_cast<const QRVMathVector&>(direction);
  const QRVMathDirection d = along.IsNull() ? QRVMathDirection(1, 0, 0) : QRVMathDirection(along);
  QRVICounterBoredHole_var counterbore(_feature);
  HRESULT asked = E_FAIL;
  // A pattern is no counterbored hole itself, so the depth is read from the feature it repeats.
  if (!counterbore) {
    const QRVIZLP_Pattern_var pattern(_feature);
    if (pattern) {
      QRVBaseUnknown_var item;
      asked = pattern->GetPatternedFeature(item);
      counterbore = QRVICounterBoredHole_var(item.Get());
    }
  }
  // A failure met while asking the pattern is passed on; all other cases without a counterbore
  // give E_FAIL.
  if (!counterbore) return FAILED(asked) ? asked : E_FAIL;
  const double depth = counterbore->GetCounterDepth();
  point = point + depth * static_cast<const QRVMathVector&>(d);
  return S_OK;
}

HRESULT QRVSmTechDataToolsForHoleThread::GetThreadFaces(QRVListPtrQRVCell& cells, QRVISpecObject* later,
                                                        QRVISpecObject*) const {
  const QRVINewHole_var hole(_feature);
  if (!hole) return E_FAIL;
  QRVSoftwareConfiguration_var configuration;
  QRVMfAlgoConfigServices::GetConfiguration(_feature, configuration);
  // Without a configuration the level is 0 and the older route is taken. Level 100 still belongs
  // to that route; 101 is the first to use the named bore curve.
  const short level = configuration ? configuration->GetModificationLevel(ModifHoleRelimit) : 0;
  if (level <= 100) return GetThreadFacesOfEdge(cells, later);
  // The bore curve of the profile: "1" for simple and tapered holes, "98" for the others.
  const int type = hole->GetHoleType();
  const std::string name = type == 0 || type == 1 ? "1" : std::to_string(98);
  const QRVIMfGeometryAccess_var access(hole->GetProfile().Get());
  if (!access) return E_FAIL;
  // The profile's geometry is brought up to date before its elements are looked up by name.
  if (!access->IsGeometryUpToDate(nullptr)) access->RefreshGeometry(nullptr);
  try {
    QRVList<QRVHandle<QRVIBRepAccess>> elements;
    // Success means that this call added a cell. The list may already hold cells from the caller,
    // and if the faces found are all among them the result is E_FAIL. The name must also match
    // exactly one element.
    const int before = cells.Size();
    if (SUCCEEDED(access->GetBRepElements(name.c_str(), elements, 3)) && elements.Size() == 1 && elements[1])
      for (const QRVHandle<QRVIBRepAccess>& found : QRVGetBRepAccessesIn(elements[1].Get(), later, 1))
        if (found)
          for (QRVCell* cell : found->GetPickedCells())
            if (cell && !cells.Contains(cell)) cells.Append(cell);
    return cells.Size() > before ? S_OK : E_FAIL;
  } catch (const QRVException&) {
    return E_FAIL;
  }
}

HRESULT QRVSmTechDataToolsForHoleThread::GetThreadFacesOfEdge(QRVListPtrQRVCell& cells,
                                                              QRVISpecObject* later) const {
  // A hole of an earlier relimitation names no bore curve: the bore is the edge of the profile that
  // revolving made it, the second one for a blind hole drawn with two curves or more, else the first.
  const QRVINewHole_var hole(_feature);
  const QRVIHoleLimit_var limit(hole ? hole->GetBottomLimit().Get() : nullptr);
  if (!limit) return E_FAIL;
  QRVListValQRVI2DWFGeometry_var profile;
  QRVSmHole3DUtilities::CleanProfile(QRVISpecObject_var(_feature), profile);
  if (profile.IsEmpty()) return E_FAIL;
  // Limit kind 0 with two curves or more takes the second curve; kind 0 with a single curve, or
  // any other kind, takes the first.
  const int index = limit->GetLimitKind() == 0 && profile.Size() >= 2 ? 2 : 1;
  if (!QRVISpecObject_var(profile[index].Get()) || !QRVIMfGeometryAccess_var(_feature)) return E_FAIL;
  const QRVISmHole3D_var drilled(_feature);
  if (!drilled) return E_FAIL;
  HRESULT result = E_FAIL;
  // Two results are in play: the protected block returns S_OK whenever it runs to its end and
  // reports the outcome of the search through result, so a failed searched means that the block
  // itself was interrupted.
  const HRESULT searched = QRVProtect(
      [&] {
        QRVISpecObject_var element;
        if (FAILED(drilled->GetHoleProfile(element)) || !element) {
          result = QRVError::GetReturn(0, nullptr);
          return S_OK;
        }
        QRVMfGetScope(element.Get());
        QRVBody_var body;
        QRVBendoraTools::GetBodyFromSpec(element, body);
        if (!body) {
          result = QRVError::GetReturn(0, nullptr);
          return S_OK;
        }
        const QRVListPtrQRVCell edges = body->GetAllCells(1);
        // The index was chosen from the profile's curves and has to exist among the body's edges
        // as well. If it does not, result keeps its initial E_FAIL.
        if (index > edges.Size()) return S_OK;
        QRVListPtrQRVCell children;
        result = QRVSmHole3DUtilities::RechercheDunEnfantDuneCelluleATraversScopes(
            QRVCell_var(edges[index]), element, QRVISpecObject_var(later), children);
        // Cells already in the caller's list are not added twice. Unlike GetThreadFaces, the
        // status comes from the search and does not depend on whether a new cell was added.
        for (QRVCell* child : children)
          if (child && !cells.Contains(child)) cells.Append(child);
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(searched)) {
    // The error is reported through the return code alone, so the one recorded by the protected
    // call is cleared and does not linger for later code.
    QRVError::QRVCleanLastError();
    return E_FAIL;
  }
  return result;
}
