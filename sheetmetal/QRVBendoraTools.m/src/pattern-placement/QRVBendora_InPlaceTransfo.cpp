// The motions that carry a feature's support region from one state of the part to a later one.
#include "QRVBendora_InPlaceTransfo.h"

#include <cmath>
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLP_NewGenerative.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmRetrieveFeatureFaces.h"
#include "QRVSmTopoTools.h"
#include "QRVZLPTopExtract.h"

namespace {

// Asks the component for the feature's shape or its result in the named view. The returned pointer
// is adopted before the status is read, so that a reference handed out by a failing call is still
// held and let go by found. A feature that is no component, or a failing call, gives null.
QRVISpecObject_var ViewFeature(const QRVISpecObject_var& feature, bool shape, const char* view) {
  const QRVIZLPBaseComponent_var component(feature.Get());
  if (!component) return nullptr;
  void* out = nullptr;
  const HRESULT asked = shape ? component->GetShape(QRVISpecObject::ClassId(), &out, view)
                              : component->GetResult(QRVISpecObject::ClassId(), &out, view);
  QRVISpecObject_var found;
  if (out) found.Adopt(static_cast<QRVISpecObject*>(out));
  return SUCCEEDED(asked) ? found : nullptr;
}

// Null comes back for a missing feature and for one without a part container. Both InitBody
// methods take that null as the sign to stop before any body is read.
QRVGeoFactory* PartFactory(const QRVISpecObject_var& feature) {
  if (!feature) return nullptr;
  const QRVIPrtContainer_var container = feature->GetFeatContainer();
  return container ? container->GetGeometricContainer() : nullptr;
}

QRVBrpScope* ScopeOf(const QRVISpecObject_var& feature) {
  const QRVIGeometricalElement_var element(feature.Get());
  return element ? QRVMfGNServices::GetScope(element->GetScope()) : nullptr;
}

// A length under 1e-12 yields the X direction instead of a division by almost zero, so callers get
// a unit vector even for two coincident points. For example (0, 3, 4) has length 5 and becomes (0,
// 0.6, 0.8).
QRVMathVector Unit(const QRVMathVector& v) {
  const double length = std::sqrt(v.GetX() * v.GetX() + v.GetY() * v.GetY() + v.GetZ() * v.GetZ());
  if (length < 1e-12) return {1, 0, 0};
  return {v.GetX() / length, v.GetY() / length, v.GetZ() / length};
}

// The order of the arguments sets the sign. The axis builders pass Z first and X second to get a
// right-handed Y: (0, 0, 1) with (1, 0, 0) gives (0, 1, 0).
QRVMathVector Cross(const QRVMathVector& a, const QRVMathVector& b) {
  return {a.GetY() * b.GetZ() - a.GetZ() * b.GetY(), a.GetZ() * b.GetX() - a.GetX() * b.GetZ(),
          a.GetX() * b.GetY() - a.GetY() * b.GetX()};
}

// Cells of dimension 1 are asked for, which is what allows the cast to an edge. The list counts
// from 1, and faces that share no edge give null.
QRVEdge* FirstCommonEdge(QRVCell* a, QRVCell* b) {
  const QRVList<QRVCell*> common = QRVCell::GetCommonCells(a, b, 1);
  return common.Size() ? static_cast<QRVEdge*>(common[1]) : nullptr;
}

}  // namespace

QRVBendora_InPlaceTransfo::QRVBendora_InPlaceTransfo(QRVZLPVueDefinitions view,
                                                     const QRVISpecObject_var& initial,
                                                     const QRVISpecObject_var& master,
                                                     const QRVISpecObject_var& final,
                                                     const unsigned char& inPlace)
    : _view(view), _initial(initial), _master(master), _final(final), _inPlace(inPlace) {}

// The object owns the motions in its list. The two axes are still set here only when a run stopped
// between building them and ComputeMathTransfo, which deletes them and nulls the pointers.
QRVBendora_InPlaceTransfo::~QRVBendora_InPlaceTransfo() {
  for (QRVMathTransformation* transformation : _transformations) delete transformation;
  delete _initialAxis;
  delete _finalAxis;
}

// The settings come from the master feature. Without a master the result is null, and
// GetFaceAndFreeEdgeWithSupportFace then works without a map factory.
QRVSoftwareConfiguration_var QRVBendora_InPlaceTransfo::Configuration() const {
  QRVSoftwareConfiguration_var configuration;
  int stored = 0;
  if (_master) QRVBendoraTools::GetConfiguration(_master, configuration, stored);
  return configuration;
}

// Takes the support from faces the caller chose. An early return leaves the support body as it
// was; if that is null, the single-support run finds no free edge and reports the identity motion.
// One domain in the support body selects the single-support run, two or more the run that computes
// a motion per region.
void QRVBendora_InPlaceTransfo::InitBody(const QRVListPtrQRVFace& faces) {
  _factory = PartFactory(_master);
  if (!_factory || !QRVIZLPBaseComponent_var(_master.Get())) return;
  _masterResult = ViewFeature(_master, false, ViewName());
  _supportBody = _factory->CreateBody();
  QRVSmRetrieveFeatureFaces retrieve(nullptr, _masterResult);
  retrieve.CreateFacesBody(faces, _supportBody.Get());
  QRVBendoraTools::GetBodyFromSpec(_initial, _initialBody);
  QRVBendoraTools::GetBodyFromSpec(_final, _finalBody);
  _multiSupport = _supportBody->GetDomainCount() > 1 ? 1 : 0;
}

// Builds the support from the features themselves, when the caller has no faces to give. A
// generative root contributes the faces of each feature it generated. _masterResult and
// _masterShape are overwritten on each pass, so after the loop they belong to the last feature,
// and the result and shape bodies read below come from that one.
void QRVBendora_InPlaceTransfo::InitBody() {
  _factory = PartFactory(_master);
  if (!_factory || !QRVIZLPBaseComponent_var(_master.Get())) return;
  QRVListValQRVISpecObject_var features;
  const QRVIZLP_NewGenerative_var root(_master.Get());
  if (root)
    root->GetAllGeneratedFeatures(features);
  else
    features.Append(_master);
  QRVListPtrQRVCell support;
  for (const QRVISpecObject_var& feature : features) {
    if (!QRVIZLPBaseComponent_var(feature.Get())) return;
    _masterResult = ViewFeature(feature, false, ViewName());
    _masterShape = ViewFeature(feature, true, ViewName());
    QRVSmRetrieveFeatureFaces retrieve(_masterShape, _masterResult);
    QRVListPtrQRVFace tops, bottoms, others;
    retrieve.GetAllFacesInReference(tops, bottoms, others);
    for (QRVFace* face : others) support.Append(face);
    for (QRVFace* face : tops) support.Append(face);
    for (QRVFace* face : bottoms) support.Append(face);
  }
  QRVBendoraTools::GetBodyFromSpec(_masterResult, _resultBody);
  const QRVSoftwareConfiguration_var configuration = Configuration();
  QRVSmBody tool(_resultBody.Get(), configuration.Get());
  // The orientations are read from the result body in the order of the support list, and
  // CreateBody takes both lists together. Reordering support between the two calls would give
  // faces the orientation of others.
  QRVRawCollint orientations;
  tool.GetCellsOrientation(support, orientations);
  QRVBody* body = nullptr;
  tool.CreateBody(_factory.Get(), support, orientations, body);
  _supportBody = body;
  QRVBendoraTools::GetBodyFromSpec(_initial, _initialBody);
  QRVBendoraTools::GetBodyFromSpec(_final, _finalBody);
  QRVBendoraTools::GetBodyFromSpec(_masterShape, _shapeBody);
  // The conditional covers the whole condition. A shape body of three domains gives 1 for a plain
  // feature, but 0 under a generative root, which is handled as a single support however many
  // domains it has.
  _multiSupport = _shapeBody && _shapeBody->GetDomainCount() >= 2 && !root ? 1 : 0;
}

HRESULT QRVBendora_InPlaceTransfo::run() { return _multiSupport == 1 ? RunMultiSupport() : RunMonoSupport(); }

// Hands out copies made with new, which the caller must delete; the originals stay with this
// object. The copies are added behind whatever the list already holds.
HRESULT QRVBendora_InPlaceTransfo::GetListeMathTransfos(
    QRVListPtrQRVMathTransformation& transformations) const {
  for (const QRVMathTransformation* transformation : _transformations)
    transformations.Append(new QRVMathTransformation(*transformation));
  return S_OK;
}

// Gives the motion computed last. After a run over several regions the motions of the earlier ones
// are found only through GetListeMathTransfos.
HRESULT QRVBendora_InPlaceTransfo::GetMathTransfo(QRVMathTransformation& transformation) const {
  transformation = _current;
  return S_OK;
}

// The four lists run in parallel: position i in each one comes from the same computed motion.
HRESULT QRVBendora_InPlaceTransfo::GetListes(QRVListPtrQRVFace& initialFaces, QRVListPtrQRVFace& finalFaces,
                                             QRVListPtrQRVEdge& initialEdges,
                                             QRVListPtrQRVEdge& finalEdges) const {
  initialFaces = _initialFaces;
  finalFaces = _finalFaces;
  initialEdges = _initialEdges;
  finalEdges = _finalEdges;
  return S_OK;
}

// Fails at the first value that is missing, with the arguments before it already overwritten. A
// caller should read them only after S_OK. GetFinalData works the same way.
HRESULT QRVBendora_InPlaceTransfo::GetInitData(QRVFace*& face, QRVFace*& supportFace, QRVEdge*& edge) const {
  if (!(face = _initialFace)) return E_FAIL;
  if (!(supportFace = _initialSupportFace)) return E_FAIL;
  if (!(edge = _initialEdge)) return E_FAIL;
  return S_OK;
}

HRESULT QRVBendora_InPlaceTransfo::GetFinalData(QRVFace*& face, QRVFace*& supportFace, QRVEdge*& edge) const {
  if (!(face = _finalFace)) return E_FAIL;
  if (!(supportFace = _finalSupportFace)) return E_FAIL;
  if (!(edge = _finalEdge)) return E_FAIL;
  return S_OK;
}

HRESULT QRVBendora_InPlaceTransfo::GetBordsLibres(QRVListPtrQRVCell& edges) const {
  edges = _freeEdges;
  return S_OK;
}

// An edge is free when fewer than two faces of this body lie on it. A lone rectangular face has
// four free edges; join a second face along one of them, and that edge counts two and drops out.
// The count is made in the given body, so an edge inside the part is still free in a body cut out
// of it.
void QRVBendora_InPlaceTransfo::GetFreeEdgesOfShape(const QRVBody* body) {
  _freeEdges.RemoveAll();
  if (!body) return;
  for (QRVCell* edge : body->GetAllCells(1)) {
    int faces = 0;
    for (const QRVCellAbove& above : edge->GetCellsAbove(body))
      if (above.cell && above.cell->GetDimension() == 2) ++faces;
    if (faces < 2) _freeEdges.Append(edge);
  }
}

// Looks for an edge where the support meets the rest of the initial part. The edge is free in the
// support body but must have exactly two cells around it in the initial body, one of them in the
// support. The face beyond is accepted when it has a sheet-metal type, carries a map, or is linked
// to a face that does. The accepted edge is taken out of the caller's list; rejected ones stay in
// it.
HRESULT QRVBendora_InPlaceTransfo::GetFaceAndFreeEdgeWithSupportFace(QRVFace*& face,
                                                                     QRVListPtrQRVCell& freeEdges,
                                                                     QRVFace*& supportFace, QRVEdge*& edge) {
  if (freeEdges.Size() == 0) return E_FAIL;
  const QRVSoftwareConfiguration_var configuration = Configuration();
  const QRVIMapFactory_var maps =
      configuration ? QRVCreateMapContainer(_factory.Get(), configuration.Get()) : QRVIMapFactory_var();
  const auto mapped = [&](QRVFace* f) {
    if (!maps || !f) return false;
    QRVListPtrQRVIMapTransformation found;
    maps->GetMapObjects(f, found);
    return found.Size() > 0;
  };
  QRVSmBody tool(_initialBody.Get(), configuration.Get());
  for (int i = 1; i <= freeEdges.Size(); ++i) {
    QRVListPtrQRVCell around;
    tool.GetBoundingCell(freeEdges[i], around);
    if (around.Size() != 2) continue;
    auto* f1 = static_cast<QRVFace*>(around[1]);
    auto* f2 = static_cast<QRVFace*>(around[2]);
    QRVFace* support = nullptr;
    QRVFace* other = nullptr;
    if (_supportBody && _supportBody->Contains(f1)) {
      support = f1;
      other = f2;
    } else if (_supportBody && _supportBody->Contains(f2)) {
      support = f2;
      other = f1;
    }
    if (!support || !other) continue;
    QRVSmFaceType type = QRVSmNoFaceType;
    QRVSmExtractTools::GetFaceTypeOnShape(other, type);
    QRVFace* linked = nullptr;
    // The order of the tests matters: GetLinkedFace fills linked before mapped reads it, and it is
    // reached only when the face itself has neither type nor map.
    const bool accepted = type != QRVSmNoFaceType || mapped(other) ||
                          (SUCCEEDED(QRVSmExtractTools::GetLinkedFace(other, linked)) && mapped(linked));
    if (!accepted) continue;
    face = other;
    supportFace = support;
    edge = static_cast<QRVEdge*>(freeEdges[i]);
    freeEdges.RemovePosition(i);
    return S_OK;
  }
  // Reached when no edge was accepted. Both run methods set the edge to null before the call, so
  // they get E_FAIL here.
  return edge ? S_OK : E_FAIL;
}

// Follows a cell from the initial feature to the final one. It finds the node of the initial scope
// that holds the cell, has that node resolved in the final scope, and gathers the cells of what is
// found. Nodes count from 1, a node's associated objects from 0. The output is emptied first, and
// finding nothing is a failure.
HRESULT QRVBendora_InPlaceTransfo::SearchChildrenCellsThroughScopes(int reportType, QRVCell* cell,
                                                                    QRVListPtrQRVCell& cells) {
  cells.RemoveAll();
  QRVBrpScope* initial = ScopeOf(_initial);
  if (!initial) return E_FAIL;
  QRVBrpObject* node = nullptr;
  for (int n = 1; n <= initial->GetNbNodes(0) && !node; ++n) {
    QRVBrpObject* candidate = initial->GetNode(n);
    for (int k = 0; candidate && k < candidate->GetNbAssociatedObjects() && !node; ++k)
      if (candidate->GetAssociatedObject(k) == cell) node = candidate;
  }
  if (!node) return E_FAIL;
  QRVBrpScope* final = ScopeOf(_final);
  if (!final) return E_FAIL;
  QRVListPtrQRVBrpObject children;
  QRVMfGNServices::UnGroup(node, final, reportType, children);
  for (QRVBrpObject* child : children) QRVMfGNServices::GetAssociatedObjects(child, cells);
  return cells.Size() ? S_OK : E_FAIL;
}

// Chooses one face among several descendants. A single candidate is taken as it is; an empty list
// returns S_OK with face untouched, so the caller must test it. Otherwise faces with a type are
// preferred, and among those the last one sharing an edge with the reference wins. With A and C
// typed, B not, and only A touching the reference, the first loop ends on C and the second moves
// the choice to A.
HRESULT QRVBendora_InPlaceTransfo::FindTheFinalSupportFace(const QRVListPtrQRVCell& cells, QRVCell* reference,
                                                           QRVFace*& face) {
  if (cells.Size() == 1) {
    face = static_cast<QRVFace*>(cells[1]);
    return S_OK;
  }
  if (cells.Size() < 2) return S_OK;
  HRESULT status = S_OK;
  QRVListPtrQRVCell kept;
  for (QRVCell* cell : cells) {
    QRVSmFaceType type = QRVSmNoFaceType;
    status = QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(cell), type);
    if (type != QRVSmNoFaceType) {
      face = static_cast<QRVFace*>(cell);
      kept.Append(cell);
    }
  }
  if (kept.Size() == 0) kept = cells;
  for (QRVCell* cell : kept)
    if (reference && QRVCell::GetCommonCells(cell, reference, 1).Size() > 0)
      face = static_cast<QRVFace*>(cell);
  return status;
}

// The surface's own normal ignores how the body uses the face, so it is multiplied by the
// orientation: (0, 0, 1) with -1 becomes (0, 0, -1). Without a body the natural normal stands.
QRVMathDirection QRVBendora_InPlaceTransfo::NormalIn(QRVFace* face, const QRVSurParam& param,
                                                     const QRVBody_var& body) const {
  const QRVMathDirection natural = face->GetSurface()->EvalNormal(param);
  short orientation = 1;
  if (body) QRVSmTopoTools::GetOrientation(QRVCell_var(face), body.Get(), orientation);
  const QRVMathVector n = Unit(QRVMathVector(natural.GetX() * orientation, natural.GetY() * orientation,
                                             natural.GetZ() * orientation));
  return {n.GetX(), n.GetY(), n.GetZ()};
}

// Builds the axis system on the edge in the initial state: origin at the start vertex, X from the
// end towards the start, Z along the face normal, Y across both. For a start at (10, 0, 0) and an
// end at (4, 0, 0), X is (1, 0, 0). It also hands back the surface parameters of both ends, which
// ComputeFinalMathAxis needs. On failure a default axis remains, so the caller must stop there.
HRESULT QRVBendora_InPlaceTransfo::ComputeInitialMathAxis(QRVFace* face, QRVEdge* edge, QRVSurParam& p1,
                                                          QRVSurParam& p2) {
  delete _initialAxis;
  _initialAxis = new QRVMathAxis();
  if (!face || !face->GetSurface() || !edge) return E_FAIL;
  QRVSurface* surface = face->GetSurface();
  const QRVMathDirection n = NormalIn(face, face->GetOwnParam(), _initialBody);
  const QRVVertex* v1 = edge->GetVertex(QRVEdge::Start);
  const QRVVertex* v2 = edge->GetVertex(QRVEdge::End);
  const QRVMathPoint a = v1 ? v1->GetOwnPoint() : QRVMathPoint();
  const QRVMathPoint b = v2 ? v2->GetOwnPoint() : QRVMathPoint();
  QRVMathVector x(1, 0, 0);
  QRVMathPoint origin;
  const QRVSoftwareConfiguration_var configuration = Configuration();
  const HRESULT found = QRVProtect(
      [&] {
        QRVSmBody tool(_initialBody.Get(), configuration.Get());
        const QRVSurLimits limits = face->GetLimits();
        if (FAILED(tool.GetParam(a, surface, limits, p1)) || FAILED(tool.GetParam(b, surface, limits, p2)))
          return E_FAIL;
        origin = surface->EvalPoint(p1);
        x = Unit(origin - surface->EvalPoint(p2));
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(found)) return found;
  const QRVMathVector z(n.GetX(), n.GetY(), n.GetZ());
  *_initialAxis = QRVMathAxis(origin, x, Cross(z, x), z);
  return S_OK;
}

// Evaluates the parameters of the initial edge ends on the final face instead of reading the final
// edge. This relies on both surfaces being parameterised alike, and it keeps start and end from
// being swapped between the two states.
HRESULT QRVBendora_InPlaceTransfo::ComputeFinalMathAxis(QRVFace* face, const QRVSurParam& p1,
                                                        const QRVSurParam& p2) {
  delete _finalAxis;
  _finalAxis = new QRVMathAxis();
  if (!face || !face->GetSurface()) return E_FAIL;
  QRVSurface* surface = face->GetSurface();
  const QRVMathPoint origin = surface->EvalPoint(p1);
  const QRVMathVector x = Unit(origin - surface->EvalPoint(p2));
  const QRVMathDirection n = NormalIn(face, face->GetOwnParam(), _finalBody);
  const QRVMathVector z(n.GetX(), n.GetY(), n.GetZ());
  *_finalAxis = QRVMathAxis(origin, x, Cross(z, x), z);
  return S_OK;
}

// The right-hand factor acts first: a point is expressed in the initial axis system and then
// placed in the final one. With parallel axes, an initial origin of (1, 0, 0) and a final one of
// (5, 2, 0), the motion is the shift (4, 2, 0). The axes are used up here, so both must be built
// again before the next call.
HRESULT QRVBendora_InPlaceTransfo::ComputeMathTransfo() {
  if (!_initialAxis || !_finalAxis) return E_FAIL;
  QRVMathTransformation toFinal;
  toFinal.SetFromOIJKToAxis(*_finalAxis);
  QRVMathTransformation fromInitial;
  fromInitial.SetFromAxisToOIJK(*_initialAxis);
  _current = toFinal * fromInitial;
  _transformations.Append(new QRVMathTransformation(_current));
  delete _initialAxis;
  delete _finalAxis;
  _initialAxis = _finalAxis = nullptr;
  return S_OK;
}

// Computes one motion for a support in one piece. It tries free edges in turn until the final
// counterparts of the support face and of the face beyond it share an edge, then compares the two
// axis systems. A support without free edges has nothing to compare and gets the identity.
HRESULT QRVBendora_InPlaceTransfo::RunMonoSupport() {
  GetFreeEdgesOfShape(_supportBody.Get());
  if (_freeEdges.Size() == 0) {
    _current = QRVMathTransformation();
    _transformations.Append(new QRVMathTransformation());
    return S_OK;
  }
  QRVListPtrQRVCell remaining = _freeEdges;
  QRVListPtrQRVCell children;
  _finalEdge = nullptr;
  while (!_finalEdge && remaining.Size() > 0) {
    _initialFace = _initialSupportFace = nullptr;
    _initialEdge = nullptr;
    if (FAILED(GetFaceAndFreeEdgeWithSupportFace(_initialFace, remaining, _initialSupportFace, _initialEdge)))
      return E_FAIL;
    // The tried edge leaves both lists. Shortening remaining is what brings the loop to an end,
    // while _freeEdges keeps the edges not tried for GetBordsLibres.
    _freeEdges.RemoveValue(static_cast<QRVCell*>(_initialEdge));
    remaining.RemoveValue(static_cast<QRVCell*>(_initialEdge));
    if (!_initialFace || !_initialSupportFace || !_initialEdge) return E_FAIL;
    QRVListPtrQRVCell candidates;
    SearchChildrenCellsThroughScopes(1, _initialFace, candidates);
    if (candidates.Size() == 1) _finalFace = static_cast<QRVFace*>(candidates[1]);
    // Report type 0 is tried first and type 1 when it yields nothing; with neither, the support
    // has no descendant to place against.
    if (FAILED(SearchChildrenCellsThroughScopes(0, _initialSupportFace, children)) || children.Size() == 0)
      if (FAILED(SearchChildrenCellsThroughScopes(1, _initialSupportFace, children)) || children.Size() == 0)
        return E_FAIL;
    if (candidates.Size() == 0) return E_FAIL;
    if (candidates.Size() > 1 && FAILED(FindTheFinalSupportFace(candidates, children[1], _finalFace)))
      return E_FAIL;
    for (QRVCell* child : children) {
      if (!child || !_finalFace) return E_FAIL;
      _finalSupportFace = static_cast<QRVFace*>(child);
      if ((_finalEdge = FirstCommonEdge(_finalFace, child))) break;
    }
  }
  _initialEdges.Append(_initialEdge);
  _initialFaces.Append(_initialFace);
  _finalFaces.Append(_finalFace);
  _finalEdges.Append(_finalEdge);
  QRVSurParam p1, p2;
  if (FAILED(ComputeInitialMathAxis(_initialFace, _initialEdge, p1, p2))) return E_FAIL;
  if (FAILED(ComputeFinalMathAxis(_finalFace, p1, p2))) return E_FAIL;
  return ComputeMathTransfo();
}

// Cuts the support into its two-dimensional domains and extracts each one's faces from the
// master's result as a body of its own. Domains of another dimension are passed over. An error
// returned by the extraction is thrown so that the protected call turns it into a failing status.
HRESULT QRVBendora_InPlaceTransfo::RetrieveMultipleBodiesToReplicate(QRVListPtrQRVBody& bodies) {
  if (!_supportBody || !_master) return S_OK;
  _factory = PartFactory(_master);
  if (!QRVIZLPBaseComponent_var(_master.Get()) || !_factory) return E_FAIL;
  QRVBody_var source;
  QRVBendoraTools::GetBodyFromSpec(ViewFeature(_master, false, ViewName()), source);
  const QRVSoftwareConfiguration_var configuration = Configuration();
  for (QRVDomain* region : _supportBody->GetDomains()) {
    if (!region || region->GetDimension() != 2) continue;
    QRVListPtrQRVFace faces;
    for (QRVCell* face : region->GetAllCells(2)) faces.Append(static_cast<QRVFace*>(face));
    QRVKBWJournalList journal(configuration.Get());
    QRVTopData data(configuration.Get(), &journal);
    const HRESULT extracted = QRVProtect(
        [&] {
          std::unique_ptr<QRVZLPTopExtract> extract(
              QRVCreateZLPTopExtract(_factory.Get(), data, source.Get()));
          if (!extract) return S_OK;
          extract->SetFaces(faces);
          if (const QRVError_var error = extract->Run()) throw QRVException(error);
          if (QRVBody* result = extract->GetResult()) bodies.Append(result);
          return S_OK;
        },
        __FILE__, __LINE__);
    if (FAILED(extracted)) return E_FAIL;
  }
  return S_OK;
}

// Repeats the single-support computation for each extracted region, with one free edge per region
// and no second try. Unlike RunMonoSupport it takes the first descendant of the support face. A
// failure stops the run, and motions of earlier regions stay in the list.
HRESULT QRVBendora_InPlaceTransfo::RunMultiSupport() {
  QRVListPtrQRVBody bodies;
  const HRESULT retrieved = RetrieveMultipleBodiesToReplicate(bodies);
  if (bodies.Size() == 0) return retrieved;
  HRESULT status = S_OK;
  for (QRVBody* body : bodies) {
    if (!body) continue;
    GetFreeEdgesOfShape(body);
    if (_freeEdges.Size() == 0) return E_FAIL;
    QRVListPtrQRVCell remaining = _freeEdges;
    _initialFace = _initialSupportFace = nullptr;
    _initialEdge = nullptr;
    if (FAILED(GetFaceAndFreeEdgeWithSupportFace(_initialFace, remaining, _initialSupportFace, _initialEdge)))
      return E_FAIL;
    if (!_initialFace || !_initialSupportFace || !_initialEdge) return E_FAIL;
    QRVListPtrQRVCell children, candidates;
    if (FAILED(SearchChildrenCellsThroughScopes(0, _initialSupportFace, children)) || children.Size() == 0)
      if (FAILED(SearchChildrenCellsThroughScopes(1, _initialSupportFace, children)) || children.Size() == 0)
        return E_FAIL;
    _finalSupportFace = static_cast<QRVFace*>(children[1]);
    if (FAILED(SearchChildrenCellsThroughScopes(1, _initialFace, candidates)) || candidates.Size() == 0)
      return E_FAIL;
    // Cleared because FindTheFinalSupportFace may succeed without choosing a face; the null test
    // below would otherwise see the face of the region before.
    _finalFace = nullptr;
    if (candidates.Size() > 1) {
      if (FAILED(FindTheFinalSupportFace(candidates, _finalSupportFace, _finalFace))) return E_FAIL;
    } else {
      _finalFace = static_cast<QRVFace*>(candidates[1]);
    }
    if (!_finalFace) return E_FAIL;
    if (!(_finalEdge = FirstCommonEdge(_finalFace, _finalSupportFace))) return E_FAIL;
    _initialEdges.Append(_initialEdge);
    _initialFaces.Append(_initialFace);
    _finalFaces.Append(_finalFace);
    _finalEdges.Append(_finalEdge);
    QRVSurParam p1, p2;
    if (FAILED(ComputeInitialMathAxis(_initialFace, _initialEdge, p1, p2))) return E_FAIL;
    if (FAILED(ComputeFinalMathAxis(_finalFace, p1, p2))) return E_FAIL;
    status = ComputeMathTransfo();
  }
  return status;
}
