// The motions of a pattern's instances in one view, derived from the pattern's own motions, which hold in
// the other view, and from the motions that the fold/unfold map induces around each copy.
#include "QRVBendora_SlaveTransformations.h"

#include <cmath>
#include <memory>
#include <vector>

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVIPrtPart.h"
#include "QRVISmStamp.h"
#include "QRVIZLP_NewGenerative.h"
#include "QRVKBWJournalList.h"
#include "QRVLayDown.h"
#include "QRVSmBody.h"
#include "QRVSmComputeInduceAnalyticTransformation.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFaceType.h"
#include "QRVSmNewTopoTools.h"
#include "QRVSmRetrieveFeatureFaces.h"
#include "QRVTopCopies.h"
#include "QRVZLPTopExtract.h"
#include "QRVZLPTransformation.h"

namespace {

enum class Query { Shape, Input, Result };

// The status starts as a failure, so null results unless one of the three queries was made and
// succeeded. The pointer is adopted before the status is tested, so that found holds a reference
// even when the call failed.
QRVISpecObject_var ViewFeature(const QRVIZLPBaseComponent_var& component, Query query, const char* view) {
  if (!component) return nullptr;
  void* out = nullptr;
  HRESULT asked = E_FAIL;
  switch (query) {
    case Query::Shape:
      asked = component->GetShape(QRVISpecObject::ClassId(), &out, view);
      break;
    case Query::Input:
      asked = component->GetInput(QRVISpecObject::ClassId(), &out, view);
      break;
    case Query::Result:
      asked = component->GetResult(QRVISpecObject::ClassId(), &out, view);
      break;
  }
  QRVISpecObject_var found;
  if (out) found.Adopt(static_cast<QRVISpecObject*>(out));
  return SUCCEEDED(asked) ? found : nullptr;
}

// The scope of a feature that holds a body, or the value kept when it has none.
void ReadScope(const QRVISpecObject_var& feature, QRVBaseUnknown*& scope) {
  // A feature that is no geometrical element leaves the caller's scope pointer alone. Init and the
  // later methods therefore have to be read as refreshing a scope, not as clearing it.
  const QRVIGeometricalElement_var element(feature.Get());
  if (element) scope = element->GetScope();
}

QRVGeoFactory* PartFactory(const QRVISpecObject_var& feature) {
  if (!feature) return nullptr;
  const QRVIPrtContainer_var container = feature->GetFeatContainer();
  return container ? container->GetGeometricContainer() : nullptr;
}

// The status is overwritten on each call, so a caller that passes the same variable through a loop
// ends up with the outcome of the last face only.
QRVSmFaceType FaceType(QRVFace* face, HRESULT& status) {
  QRVSmFaceType type = QRVSmNoFaceType;
  status = QRVSmExtractTools::GetFaceTypeOnShape(face, type);
  return type;
}

// The faces of the body that the edge bounds, in the body's order.
QRVListPtrQRVFace FacesAround(const QRVCell* edge, const QRVBody* body) {
  // The number of faces tells how the edge lies in this body: one on a border, two between
  // neighbouring faces. A null edge or body gives an empty list, so callers can test the size
  // without checking the pointers first.
  QRVListPtrQRVFace faces;
  if (!edge || !body) return faces;
  for (const QRVCellAbove& above : edge->GetCellsAbove(body))
    if (above.cell && above.cell->GetDimension() == 2) faces.Append(static_cast<QRVFace*>(above.cell));
  return faces;
}

// The other face of the body that the edge bounds beside the face, or null.
QRVFace* FaceAcross(QRVFace* face, const QRVCell* edge, const QRVBody* body) {
  for (QRVFace* other : FacesAround(edge, body))
    if (other != face) return other;
  return nullptr;
}

bool Holds(const QRVBody_var& body, const QRVCell* cell) { return body && cell && body->Contains(cell); }

// The counterparts of a cell from one scope in the other.
QRVListPtrQRVCell Counterparts(QRVCell* cell, QRVBaseUnknown* from, QRVBaseUnknown* to) {
  // A face can have no counterpart, one or several in the other scope, so callers test the size
  // before they index. A null cell or scope gives an empty list, which lets the callers pass on a
  // face they did not find.
  QRVListPtrQRVCell cells;
  if (cell && from && to) QRVMfBRepServices::GetCellsOfSameLabel(cell, from, to, cells);
  return cells;
}

// The features a generative root generated, else the feature alone.
QRVListValQRVISpecObject_var FeaturesOf(const QRVISpecObject_var& feature) {
  QRVListValQRVISpecObject_var features;
  if (const QRVIZLP_NewGenerative_var root(feature.Get()); root)
    root->GetAllGeneratedFeatures(features);
  else
    features.Append(feature);
  return features;
}

}  // namespace

// The factory given here is a starting value: TransfosSlave replaces it with the one of the
// pattern's part when the pattern has one.
QRVBendora_SlaveTransformations::QRVBendora_SlaveTransformations(QRVGeoFactory_var factory)
    : _factory(std::move(factory)) {}

// The copy shares the scope pointers, which are plain pointers that this class neither counts nor
// deletes.
QRVBendora_SlaveTransformations::QRVBendora_SlaveTransformations(const QRVBendora_SlaveTransformations&) =
    default;
QRVBendora_SlaveTransformations& QRVBendora_SlaveTransformations::operator=(
    const QRVBendora_SlaveTransformations&) = default;
QRVBendora_SlaveTransformations::~QRVBendora_SlaveTransformations() = default;

// Null is ignored here and in the two setters below, so a value set earlier survives and cannot be
// cleared this way. This body supplies the master's shells to TransfosSlaveThreePoints.
void QRVBendora_SlaveTransformations::SetBodyShapePatternMaster(const QRVBody_var& body) {
  if (body) _bodyShapePatternMaster = body;
}

// Used by TransfosSlave2 when the multi-support flag is not 0; with 0 the item body is extracted
// from the item's result instead. The given body stays the caller's and is not removed with the
// temporaries.
void QRVBendora_SlaveTransformations::SetBodyShapeItemToPatternMaster(const QRVBody_var& body) {
  if (body) _givenItemBody = body;
}

void QRVBendora_SlaveTransformations::SetSpecShapePatternMaster(const QRVISpecObject_var& shape) {
  if (shape) _shapePatternMaster = shape;
}

// The view is replaced on every call, while a null pattern or item keeps the earlier one. The view
// asked for is the one the new motions are to hold in.
void QRVBendora_SlaveTransformations::SetEntries(const QRVZLPVueDefinitions& view,
                                                 const QRVISpecObject_var& pattern,
                                                 const QRVISpecObject_var& item) {
  _view = view;
  if (pattern) _pattern = pattern;
  if (item) _item = item;
}

void QRVBendora_SlaveTransformations::SetIsInPlaceSlave(const unsigned char& flag) { _inPlaceSlave = flag; }
void QRVBendora_SlaveTransformations::SetIsInPlaceMaster(const unsigned char& flag) { _inPlaceMaster = flag; }
void QRVBendora_SlaveTransformations::SetIsMultiSupport(const unsigned char& flag) { _multiSupport = flag; }

// Any view other than the folded one is treated as flat. OtherViewName is the exact reverse, so
// the two names differ whatever value the view has.
const char* QRVBendora_SlaveTransformations::ViewName() const {
  return _view == QRVZLPVueFolded ? QRVFoldedView : QRVFlatView;
}

const char* QRVBendora_SlaveTransformations::OtherViewName() const {
  return _view == QRVZLPVueFolded ? QRVFlatView : QRVFoldedView;
}

// Picks the method. Only when both the slave and the master are flagged in place are the motions
// composed from induced maps; otherwise they come from three tracked points. The motions are
// allocated with new and appended, so the caller owns them, including those appended before a
// failure.
HRESULT QRVBendora_SlaveTransformations::TransfosSlave(QRVTopData& topData,
                                                       QRVListPtrQRVMathTransformation& transformations,
                                                       QRVListValQRVString& names) {
  if (QRVGeoFactory* factory = PartFactory(_pattern)) _factory = factory;
  _patternInterface = QRVIZLP_Pattern_var(_pattern.Get());
  if (_inPlaceSlave == 1 && _inPlaceMaster == 1) return TransfosSlave2(topData, transformations, names);
  return TransfosSlaveThreePoints(topData, transformations, names);
}

// Reads the item's result and the pattern's input in both views, and has to run before the rest of
// the computation. Members ending in This belong to the view asked for, those ending in Other to
// the view in which the pattern's own motions hold. Only the last body, the pattern's input in
// this view, decides the returned status; the other bodies may be null and are tested where they
// are used.
HRESULT QRVBendora_SlaveTransformations::Init() {
  if (!_factory) _factory = PartFactory(_pattern);
  _patternInterface = QRVIZLP_Pattern_var(_pattern.Get());
  _itemComponent = QRVIZLPBaseComponent_var(_item.Get());
  _patternComponent = QRVIZLPBaseComponent_var(_pattern.Get());
  if (!_itemComponent || !_patternComponent) return E_FAIL;

  _itemResultOther = ViewFeature(_itemComponent, Query::Result, OtherViewName());
  _patternInputOther = ViewFeature(_patternComponent, Query::Input, OtherViewName());
  _itemResultThis = ViewFeature(_itemComponent, Query::Result, ViewName());
  _patternInputThis = ViewFeature(_patternComponent, Query::Input, ViewName());

  QRVBendoraTools::GetBodyFromSpec(_patternInputOther, _patternInputBodyOther);
  QRVBendoraTools::GetBodyFromSpec(_itemResultOther, _itemBodyOther);
  QRVBendoraTools::GetBodyFromSpec(_itemResultThis, _itemBodyThis);
  const HRESULT last = QRVBendoraTools::GetBodyFromSpec(_patternInputThis, _patternInputBodyThis);

  ReadScope(_patternInputThis, _patternInputScopeThis);
  ReadScope(_patternInputOther, _patternInputScopeOther);
  return last;
}

// Adds the pattern's result in the other view, which only the three-point method needs. It depends
// on the component pointers set by Init and fails without them.
HRESULT QRVBendora_SlaveTransformations::ExtraInfos(QRVISpecObject_var& resultOther,
                                                    QRVISpecObject_var& inputThis, QRVBody_var& body) {
  if (!_itemComponent || !_patternComponent) return E_FAIL;
  resultOther = ViewFeature(_patternComponent, Query::Result, OtherViewName());
  inputThis = ViewFeature(_patternComponent, Query::Input, ViewName());
  QRVBendoraTools::GetBodyFromSpec(resultOther, body);
  return QRVBendoraTools::GetBodyFromSpec(inputThis, _patternInputBodyThis);
}

// Removes construction bodies from the factory. Null entries are passed over, so a body that was
// never made may stand in the list. The list itself is not emptied, so it must not be handed in a
// second time.
void QRVBendora_SlaveTransformations::Raz(QRVListPtrQRVBody& bodies) {
  if (!_factory) return;
  for (QRVBody* body : bodies)
    if (body) _factory->Remove(body, 1);
}

// Free means bounding fewer than two faces of this very body, so the result depends on how the
// body was cut out. A closed shell has no such edge and gives E_FAIL, which the callers treat as
// the end of the computation.
HRESULT QRVBendora_SlaveTransformations::LocalRechercheBordLibre(const QRVBody_var& body,
                                                                 QRVListPtrQRVGeometry& edges) {
  edges.RemoveAll();
  if (!body) return E_FAIL;
  for (QRVCell* edge : body->GetAllCells(1)) {
    int faces = 0;
    for (const QRVCellAbove& above : edge->GetCellsAbove(body.Get()))
      if (above.cell && above.cell->GetDimension() == 2) ++faces;
    if (faces < 2) edges.Append(edge);
  }
  return edges.Size() == 0 ? E_FAIL : S_OK;
}

// Looks at the first domain only and answers 1 as soon as one of its faces has a sheet-metal type.
// The callers use the answer as a filter: with 1, faces without a type are not accepted as
// references; with 0, the type is not demanded, since no face could meet it.
unsigned char QRVBendora_SlaveTransformations::LookForReferenceType(const QRVList<QRVDomain*>& domains) {
  if (domains.Size() == 0 || !domains[1]) return 0;
  for (QRVCell* face : domains[1]->GetAllCells(2)) {
    HRESULT status = S_OK;
    if (FaceType(static_cast<QRVFace*>(face), status) != QRVSmNoFaceType) return 1;
  }
  return 0;
}

// Each motion carries the reference axis system onto one instance's: the right-hand factor takes a
// point into the reference system, the left-hand one places it at the instance. With parallel
// axes, a reference origin of (2, 0, 0) and an instance origin of (12, 5, 0), the motion is the
// shift (10, 5, 0). The order of the axes is the order of the motions.
HRESULT QRVBendora_SlaveTransformations::ComputeMathTransfos(
    const int& count, const QRVMathAxis& reference, const QRVMathAxis* axes,
    QRVListPtrQRVMathTransformation& transformations) {
  if (!axes) return E_FAIL;
  for (int i = 0; i < count; ++i) {
    QRVMathTransformation toAxis;
    toAxis.SetFromOIJKToAxis(axes[i]);
    QRVMathTransformation fromReference;
    fromReference.SetFromAxisToOIJK(reference);
    transformations.Append(new QRVMathTransformation(toAxis * fromReference));
  }
  return S_OK;
}

// Read from right to left: back from this view to the other through the master's induced motion,
// along the pattern's motion there, and into this view again with the motion induced at the
// instance. For shifts along X of 3 for the master, 10 for the pattern and 5 for the instance, a
// point at 3 goes to 0, 10 and 15, a slave shift of 12. The factors do not commute once rotations
// are involved. A master motion that cannot be inverted fails.
HRESULT QRVBendora_SlaveTransformations::ComposeSlaveTransformation(const QRVMathTransformation& master,
                                                                    const QRVMathTransformation& pattern,
                                                                    const QRVMathTransformation& induced,
                                                                    QRVMathTransformation& slave) {
  QRVMathTransformation inverse;
  if (FAILED(master.GetInverse(inverse))) return E_FAIL;
  slave = induced * pattern * inverse;
  return S_OK;
}

// Wraps the two end vertices in bodies of one vertex each, the form that PatternPoint moves and
// ComputeMathAxis reads back. A reverse of 1 swaps the ends, and with them the direction of the
// later X axis. The vertices are checked before any body is created, so a failure leaves nothing
// behind.
HRESULT QRVBendora_SlaveTransformations::CreateBodiesVertexFromEdge(QRVEdge* edge, QRVBody_var& first,
                                                                    QRVBody_var& second,
                                                                    const unsigned char& reverse) {
  if (!edge || !_factory) return E_FAIL;
  QRVVertex* start = edge->GetVertex(reverse == 1 ? QRVEdge::End : QRVEdge::Start);
  QRVVertex* end = edge->GetVertex(reverse == 1 ? QRVEdge::Start : QRVEdge::End);
  if (!start || !end || !start->GetPoint() || !end->GetPoint()) return E_FAIL;
  const auto bodyOf = [&](QRVVertex* vertex) {
    QRVBody* body = _factory->CreateBody();
    QRVDomain* domain = body->CreateDomain(0);
    domain->AddCell(*vertex);
    body->AddDomain(*domain);
    return body;
  };
  first = bodyOf(start);
  second = bodyOf(end);
  return S_OK;
}

// Moves one point body by each of the pattern's motions and appends the results in the order of
// the motions. MappingListPoint later finds an instance's point by its position in that order.
HRESULT QRVBendora_SlaveTransformations::PatternPoint(QRVTopData& topData, const QRVBody_var& body,
                                                      const QRVListPtrQRVMathTransformation& transformations,
                                                      QRVListPtrQRVBody& bodies) {
  for (QRVMathTransformation* transformation : transformations) {
    if (!transformation) return E_FAIL;
    std::unique_ptr<QRVDynTransformation> move(
        QRVCreateDynTransformation(_factory.Get(), &topData, body.Get(), *transformation));
    if (!move) continue;
    // A non-zero return of the operator and an error raised inside it both end as a failing
    // status, so the result is used only after a clean run.
    const HRESULT ran = QRVProtect([&] { return move->Run() == 0 ? S_OK : E_FAIL; }, __FILE__, __LINE__);
    QRVBody* moved = move->GetResult();
    if (FAILED(ran) || !moved) return E_FAIL;
    bodies.Append(moved);
  }
  return S_OK;
}

// Builds an axis system from three one-vertex bodies and a face. The first point is the origin, X
// runs from the second point to the first, Y from the third to the first, and Z comes from the
// face. Points (0, 0, 0), (-2, 0, 0) and (0, -5, 0) give X (1, 0, 0) and Y (0, 1, 0). Unusable
// input returns S_FALSE, which is no failure code, so callers must compare with S_OK.
HRESULT QRVBendora_SlaveTransformations::ComputeMathAxis(const QRVBody_var& first, const QRVBody_var& second,
                                                         const QRVBody_var& third, QRVCell* cell,
                                                         const QRVBody_var& body, QRVMathAxis* axis) {
  if (!axis || !cell || cell->GetDimension() != 2) return S_FALSE;
  auto* face = static_cast<QRVFace*>(cell);
  if (!face->GetSurface()) return E_FAIL;
  QRVSoftwareConfiguration_var configuration;
  int stored = 0;
  if (_pattern) QRVBendoraTools::GetConfiguration(_pattern, configuration, stored);
  QRVMathDirection z(0, 0, 1);
  const HRESULT matter =
      QRVSmNewTopoTools(configuration.Get()).GetVectorInverseMatter(face, face->GetOwnPoint(), body, z);
  if (FAILED(matter)) return E_FAIL;
  QRVMathPoint points[3];
  const QRVBody* bodies[] = {first.Get(), second.Get(), third.Get()};
  for (int i = 0; i < 3; ++i) {
    // Each body must hold exactly one vertex. With two, there would be no telling which one is the
    // tracked point.
    if (!bodies[i] || bodies[i]->GetCellCount(0) != 1) return S_FALSE;
    points[i] = bodies[i]->GetAllCells(0)[1]->GetOwnPoint();
  }
  const auto unit = [](const QRVMathVector& v) {
    const double length = std::sqrt(v.GetX() * v.GetX() + v.GetY() * v.GetY() + v.GetZ() * v.GetZ());
    // Coincident points fall back to the X direction instead of dividing by almost zero.
    return length < 1e-12 ? QRVMathVector(1, 0, 0)
                          : QRVMathVector(v.GetX() / length, v.GetY() / length, v.GetZ() / length);
  };
  const QRVMathVector x = unit(points[0] - points[1]);
  const QRVMathVector y = unit(points[0] - points[2]);
  // An axis system keeps orthonormal directions: X as computed, Y its part across X, Z on the side that
  // leaves the matter.
  *axis = QRVMathAxis(points[0], x, y, QRVMathVector(z.GetX(), z.GetY(), z.GetZ()));
  return matter;
}

// Cuts the item's own faces out of the item's result in the other view. The shapes of the features
// say which faces are meant, and the result body supplies their geometry. Without a result body it
// returns S_OK and leaves body alone, so the caller has to test the body as well as the status.
HRESULT QRVBendora_SlaveTransformations::ExtractItemResultOut(QRVTopData& topData, QRVBody_var& body) {
  if (!_itemBodyOther) return S_OK;
  QRVListPtrQRVFace faces;
  for (const QRVISpecObject_var& feature : FeaturesOf(_item)) {
    const QRVISpecObject_var shape =
        ViewFeature(QRVIZLPBaseComponent_var(feature.Get()), Query::Shape, OtherViewName());
    QRVSmRetrieveFeatureFaces retrieve(shape, _itemResultOther);
    QRVListPtrQRVFace tops, bottoms, others;
    retrieve.GetAllFacesInReference(tops, bottoms, others);
    faces.Append(others);
    faces.Append(tops);
    faces.Append(bottoms);
  }

  // The extraction writes to a journal of its own, which ends with this call; the caller's journal
  // receives nothing from it.
  QRVKBWJournalList journal(topData.GetSoftwareConfiguration());
  QRVTopData data(topData.GetSoftwareConfiguration(), &journal);
  std::unique_ptr<QRVZLPTopExtract> extract(
      QRVCreateZLPTopExtract(_factory.Get(), data, _itemBodyOther.Get()));
  if (!extract) return E_FAIL;
  extract->SetFaces(faces);
  const QRVError_var error = extract->Run();
  QRVBody* result = extract->GetResult();
  if (error || !result) return E_FAIL;
  body = result;
  return S_OK;
}

// Finds where the item's faces border on the rest of the part. The free edges of each item shell
// are looked up in the item's whole result, where a face lies on either side: the one held by the
// item body goes to inner, the one beyond to outer. A first pass takes the edges that meet the
// type filter and records them in accepted too; a second adds their neighbours to edges alone.
// FollowEdgesInResultIn relies on the lists matching by position.
HRESULT QRVBendora_SlaveTransformations::EdgesLibresResultOut(const QRVBody_var& itemBody,
                                                              QRVListPtrQRVGeometry& accepted,
                                                              QRVListPtrQRVFace& inner,
                                                              QRVListPtrQRVFace& outer,
                                                              QRVListPtrQRVGeometry& edges) {
  if (!itemBody) return E_FAIL;
  const QRVList<QRVDomain*>& shells = itemBody->GetDomains();
  if (shells.Size() == 0) return S_OK;
  const unsigned char typed = LookForReferenceType(shells);
  // The surroundings are read from the item's result, because in the extracted item body a border
  // edge has lost the face on its other side.
  const QRVBody* around = _itemBodyOther.Get();
  HRESULT lastType = S_OK;

  for (QRVDomain* shell : shells) {
    // Each shell gets a body of its own, so that free edges are counted within that shell. The
    // body is removed again on both ways out of the pass.
    QRVBody* shellBody = _factory->CreateBody();
    shellBody->AddDomain(*shell);
    QRVListPtrQRVGeometry free;
    const HRESULT found = LocalRechercheBordLibre(shellBody, free);
    if (FAILED(found)) {
      _factory->Remove(shellBody, 0);
      return E_FAIL;
    }
    for (QRVGeometry* geometry : free) {
      auto* edge = static_cast<QRVCell*>(geometry);
      for (QRVFace* face : FacesAround(edge, around)) {
        if (typed == 1 && FaceType(face, lastType) == QRVSmNoFaceType) continue;
        if (accepted.Contains(edge)) continue;
        QRVFace* across = FaceAcross(face, edge, around);
        bool accept = false;
        // The faces around an edge may come in either order, so both cases are handled: this face
        // lies beyond the item and the one across belongs to it, or the reverse. Two faces on the
        // same side make no border, and the edge is not taken for them.
        if (!Holds(itemBody, face)) {
          if (across && Holds(itemBody, across)) {
            inner.Append(across);
            outer.Append(face);
            accept = true;
          }
        } else if (across && !Holds(itemBody, across) &&
                   (typed == 0 || FaceType(across, lastType) != QRVSmNoFaceType)) {
          inner.Append(face);
          outer.Append(across);
          accept = true;
        }
        if (accept) {
          accepted.Append(edge);
          edges.Append(edge);
          break;
        }
      }
    }
    // Adds the edges that share a vertex with an accepted one, though they failed the filter
    // themselves. On a border of four edges in a ring with only the first accepted, the second and
    // fourth are added; the third is not, since the comparison is with accepted edges and not with
    // those just added.
    for (QRVGeometry* geometry : free) {
      auto* edge = static_cast<QRVCell*>(geometry);
      if (edges.Contains(edge)) continue;
      for (QRVGeometry* other : accepted) {
        if (edges.Contains(edge)) break;
        const auto* acceptedEdge = static_cast<const QRVCell*>(other);
        if (QRVCell::GetCommonCells(edge, acceptedEdge, 0).Size() == 0) continue;
        edges.Append(edge);
        for (QRVFace* face : FacesAround(edge, around)) (Holds(itemBody, face) ? inner : outer).Append(face);
      }
    }
    _factory->Remove(shellBody, 0);
  }
  return FAILED(lastType) ? lastType : S_OK;
}

// Carries the border from the item's result to the pattern's input, both in the other view. The
// faces on both sides are followed by label, and the edge is found again as what their
// counterparts have in common. The three followed lists and sources grow together, so position i
// always names one edge, its two faces and the edge it came from.
HRESULT QRVBendora_SlaveTransformations::FollowEdgesInResultIn(
    const QRVListPtrQRVGeometry& edges, const QRVListPtrQRVFace& outer, const QRVListPtrQRVFace& inner,
    QRVListPtrQRVGeometry& followedEdges, QRVListPtrQRVFace& followedOuter, QRVListPtrQRVFace& followedInner,
    QRVListPtrQRVGeometry& /*unused*/, QRVListPtrQRVGeometry& sources) {
  ReadScope(_itemResultOther, _itemScopeOther);
  ReadScope(_patternInputOther, _patternInputScopeOther);
  if (outer.Size() != inner.Size() || edges.Size() < outer.Size()) return E_FAIL;

  auto follow = [&](QRVCell* a, QRVCell* b, QRVGeometry* source) {
    for (QRVCell* edge : QRVCell::GetCommonCells(a, b, 1)) {
      // An edge reached through several pairs of faces is recorded once, with the first pair that
      // led to it.
      if (followedEdges.Contains(edge)) continue;
      followedEdges.Append(edge);
      followedOuter.Append(static_cast<QRVFace*>(a));
      followedInner.Append(static_cast<QRVFace*>(b));
      sources.Append(source);
    }
  };
  for (int i = 1; i <= outer.Size(); ++i) {
    const QRVListPtrQRVCell a = Counterparts(outer[i], _itemScopeOther, _patternInputScopeOther);
    const QRVListPtrQRVCell b = Counterparts(inner[i], _itemScopeOther, _patternInputScopeOther);
    if (b.Size() == 0) continue;
    // The plain case is one counterpart on each side. If the inner face has one but the outer face
    // none, no common edge can be found and the border edge is dropped without a failure.
    if (b.Size() == 1 && a.Size() <= 1) {
      if (a.Size() == 1) follow(a[1], b[1], edges[i]);
      continue;
    }
    // A face with several counterparts calls for trying all the pairs: two outer and three inner
    // faces make six, and pairs without a common edge add nothing.
    for (QRVCell* first : a)
      for (QRVCell* second : b) {
        if (first->GetDimension() != 2 || second->GetDimension() != 2) return E_FAIL;
        follow(first, second, edges[i]);
      }
  }
  return S_OK;
}

// Filters by position: where all[i] is among the candidates, entry i of both other lists is kept.
// For sources E1, E2, E1 with only E1 accepted, entries 1 and 3 remain. Cells and geometries must
// be at least as long as all. TransfosSlave2 uses it to drop the edges that were added merely as
// neighbours.
HRESULT QRVBendora_SlaveTransformations::CreateListBordsLibres(const QRVListPtrQRVGeometry& all,
                                                               const QRVListPtrQRVGeometry& candidates,
                                                               const QRVListPtrQRVCell& cells,
                                                               const QRVListPtrQRVGeometry& geometries,
                                                               QRVListPtrQRVCell& selectedCells,
                                                               QRVListPtrQRVGeometry& selectedGeometries) {
  for (int i = 1; i <= all.Size(); ++i) {
    if (!candidates.Contains(all[i])) continue;
    selectedCells.Append(cells[i]);
    selectedGeometries.Append(geometries[i]);
  }
  return S_OK;
}

// Traces faces back from the first feature to the faces of the second they descend from. A face
// without a node in the first scope is passed over, so S_OK can come with an empty list, and a
// face reached twice appears twice.
HRESULT QRVBendora_SlaveTransformations::FindFacesAncestorsInItemToPatternResultIn(
    const QRVListPtrQRVFace& faces, const QRVISpecObject_var& featureA, const QRVISpecObject_var& featureB,
    QRVListPtrQRVFace& out) {
  out.RemoveAll();
  if (faces.Size() == 0 || !featureA || !featureB) return E_FAIL;
  QRVBrpScope* scopeA = QRVMfGNServices::GetScope(featureA.Get());
  QRVBrpScope* scopeB = QRVMfGNServices::GetScope(featureB.Get());
  if (!scopeA || !scopeB) return E_FAIL;
  for (QRVFace* face : faces) {
    QRVBrpObject* node = nullptr;
    if (!scopeA->FindNodesAssociatedToObject(face, node) || !node) continue;
    QRVListPtrQRVBrpObject ancestors;
    QRVMfGNServices::GetAncestors({node}, scopeB, 0, ancestors);
    for (QRVBrpObject* ancestor : ancestors) {
      QRVListPtrQRVCell cells;
      QRVMfGNServices::GetAssociatedObjects(ancestor, cells);
      for (QRVCell* cell : cells)
        if (cell && cell->GetDimension() == 2) out.Append(static_cast<QRVFace*>(cell));
    }
  }
  return S_OK;
}

// Derives each slave motion from maps induced on the pattern's support. It finds the item's
// border, follows it into the pattern's input, chooses a master edge with a map, and computes the
// motion induced there. It then repeats this at each place to which the pattern moves that edge
// and composes the three motions.
HRESULT QRVBendora_SlaveTransformations::TransfosSlave2(QRVTopData& topData,
                                                        QRVListPtrQRVMathTransformation& transformations,
                                                        QRVListValQRVString& names) {
  if (FAILED(Init())) return E_FAIL;
  QRVListPtrQRVBody temporaries;
  // Each way out of the method goes through this or through release below, so that the
  // construction bodies collected so far leave the part's factory.
  const auto fail = [&](HRESULT code) {
    Raz(temporaries);
    return code;
  };

  // Only a body extracted here joins the temporaries. A body given by the caller must outlive the
  // call and is kept off the list.
  if (_multiSupport == 0) {
    _itemBody = nullptr;
    if (FAILED(ExtractItemResultOut(topData, _itemBody))) return fail(E_FAIL);
    if (_itemBody) temporaries.Append(_itemBody.Get());
  } else {
    _itemBody = _givenItemBody;
  }
  if (!_itemBody) return fail(E_FAIL);

  QRVListPtrQRVGeometry accepted, edges, followedEdges, unused, sources, supportEdges;
  QRVListPtrQRVFace inner, outer, followedOuter, followedInner;
  QRVListPtrQRVCell supportFaces;
  if (FAILED(EdgesLibresResultOut(_itemBody, accepted, inner, outer, edges))) return fail(E_FAIL);
  if (FAILED(FollowEdgesInResultIn(edges, outer, inner, followedEdges, followedOuter, followedInner, unused,
                                   sources)))
    return fail(E_FAIL);
  QRVListPtrQRVCell outerCells;
  for (QRVFace* face : followedOuter) outerCells.Append(face);
  // Keeps the followed edges whose source met the type filter. From here on supportFaces[i] is the
  // face beyond the item on supportEdges[i].
  CreateListBordsLibres(sources, accepted, outerCells, followedEdges, supportFaces, supportEdges);
  if (supportFaces.Size() == 0 || supportFaces.Size() != supportEdges.Size()) return fail(E_FAIL);

  // The master edge: the first support edge whose face carries a rigid map and that the pattern's input
  // bounds on two faces, else the first support face that carries any map.
  const QRVIZLPTransformation_var maps(_item.Get());
  if (!maps) return fail(E_FAIL);
  QRVFace* masterFace = nullptr;
  QRVCell* masterEdge = nullptr;
  QRVIMapTransformation* masterMap = nullptr;
  for (int i = 1; i <= supportFaces.Size() && !masterMap; ++i) {
    auto* face = static_cast<QRVFace*>(supportFaces[i]);
    QRVIMapTransformation* map = nullptr;
    maps->FindTransformation(face, map, 0);
    if (!map || !map->IsKindOf(2)) continue;
    auto* edge = static_cast<QRVCell*>(supportEdges[i]);
    // A suitable map on an edge with fewer than two faces ends the computation at once; the
    // following edges and the second loop are not tried.
    if (FacesAround(edge, _patternInputBodyOther.Get()).Size() < 2) return fail(E_FAIL);
    masterFace = face;
    masterEdge = edge;
    masterMap = map;
  }
  // Runs only when the first loop set no map, as its condition tests masterMap. It takes a map of
  // whatever kind and does not ask for two faces on the edge.
  for (int i = 1; i <= supportFaces.Size() && !masterMap; ++i) {
    auto* face = static_cast<QRVFace*>(supportFaces[i]);
    QRVIMapTransformation* map = nullptr;
    maps->FindTransformation(face, map, 0);
    if (!map) continue;
    masterFace = face;
    masterEdge = static_cast<QRVCell*>(supportEdges[i]);
    masterMap = map;
  }
  if (!masterMap) return fail(E_FAIL);

  // The motion induced at the master.
  if (!_patternInputScopeOther || !_patternInputScopeThis) return fail(E_FAIL);
  QRVBody* support = _factory->CreateBody();
  temporaries.Append(support);
  QRVShell* supportShell = support->CreateShell();
  supportShell->AddCell(*masterFace);
  support->AddDomain(*supportShell);
  QRVListPtrQRVCell targets = Counterparts(masterFace, _patternInputScopeOther, _patternInputScopeThis);
  if (targets.Size() == 0) return fail(E_FAIL);
  QRVFace* adjacent = FaceAcross(masterFace, masterEdge, _patternInputBodyOther.Get());
  // For a stamp in the flat view the face on the other side of the master edge becomes a second
  // target, provided it has exactly one counterpart in this view. With several, the choice would
  // be open, so the target stays as it was.
  if (adjacent && _view != QRVZLPVueFolded && QRVISmStamp_var(_item.Get())) {
    const QRVListPtrQRVCell across = Counterparts(adjacent, _patternInputScopeOther, _patternInputScopeThis);
    if (across.Size() == 1) targets.Append(across[1]);
  }
  // Puts every cell in a shell of its own, so the cells need not touch one another. The body is
  // added to the temporaries here, and the callers do not have to register it again.
  const auto shellsOf = [&](const QRVListPtrQRVCell& cells) {
    QRVBody* body = _factory->CreateBody();
    temporaries.Append(body);
    for (QRVCell* cell : cells) {
      QRVShell* shell = body->CreateShell();
      shell->AddCell(*cell);
      body->AddDomain(*shell);
    }
    return body;
  };
  QRVBody* target = shellsOf(targets);

  QRVSoftwareConfiguration* configuration = topData.GetSoftwareConfiguration();
  // Without a configuration the level is 0, which switches off every branch below that asks for a
  // minimum level.
  const short level = configuration ? QRVBendoraTools::GetLevel(configuration) : 0;
  // The mode tells the operator the direction of the map: 1 when the folded view is asked for, 0
  // for the flat one. The master and the instances must use the same value, or their motions could
  // not be composed.
  const int applyMode = _view == QRVZLPVueFolded ? 1 : 0;
  QRVTopData masterData(configuration, nullptr);
  std::unique_ptr<QRVSmComputeInduceAnalyticTransformation> induce(
      QRVSmCreateComputeInduceAnalyticTransformation(&masterData, {masterEdge}, masterMap));
  if (!induce) return fail(E_FAIL);
  if (level >= 141) {
    QRVBody_var masterInputBody, slaveInputBody;
    QRVListPtrQRVFace masterFaces, slaveFaces;
    const QRVISpecObject_var masterInput = ViewFeature(_itemComponent, Query::Input, OtherViewName());
    const QRVISpecObject_var slaveInput = ViewFeature(_itemComponent, Query::Input, ViewName());
    // Without an item input in this view both bodies stay null and both face lists empty, and they
    // are handed to the operator in that state.
    if (slaveInput) {
      QRVBendoraTools::GetBodyFromSpec(masterInput, masterInputBody);
      QRVBendoraTools::GetBodyFromSpec(slaveInput, slaveInputBody);
      if (level >= 281) {
        QRVListPtrQRVFace targetFaces;
        for (QRVCell* cell : targets)
          if (cell->GetDimension() == 2) targetFaces.Append(static_cast<QRVFace*>(cell));
        // Master faces are traced back from the pattern's input to the item's input in the other
        // view, and the target faces likewise in this view. The two calls must not mix views,
        // because the scopes they search belong to one view each.
        FindFacesAncestorsInItemToPatternResultIn({masterFace}, _patternInputOther, masterInput, masterFaces);
        FindFacesAncestorsInItemToPatternResultIn(targetFaces, _patternInputThis, slaveInput, slaveFaces);
      }
    }
    induce->SetBodyResultINMasterFeature(masterInputBody, masterFaces);
    induce->SetBodyResultINSlaveFeature(slaveInputBody, slaveFaces);
  }
  QRVISpecObject_var context = _item;
  induce->SetContext(context);
  induce->SetContainerOfSuportingCell(support);
  induce->SetTargetOfPoseSur(target);
  induce->SetApplyMode(applyMode);
  if (induce->Run() != 0) return fail(E_FAIL);
  // The pointer takes ownership of the induced motion, which is needed until the last instance has
  // been composed.
  const std::unique_ptr<QRVMathTransformation> master(induce->GetInduceMathTransfo());
  if (!master) return fail(E_FAIL);

  // The pattern's own motions of its instances, in the other view, and their names.
  QRVListPtrQRVMathTransformation patternMotions;
  // The motions obtained from GetInstances are deleted here, on success as well as on failure.
  // From this point on, returning through fail alone would leak them.
  const auto release = [&](HRESULT code) {
    for (QRVMathTransformation* motion : patternMotions) delete motion;
    patternMotions.RemoveAll();
    return fail(code);
  };
  const HRESULT asked = _patternInterface ? _patternInterface->GetInstances(names, patternMotions) : E_FAIL;
  // A pattern without instances is a failure too; an empty list of motions is not reported as
  // success.
  if (FAILED(asked) || patternMotions.Size() == 0) return release(FAILED(asked) ? asked : E_FAIL);

  // The motion induced at each instance: the master edge moved by the pattern, laid on the pattern's
  // input, and the face it lies on there followed into this view.
  QRVBody* edgeBody = _factory->CreateBody();
  temporaries.Append(edgeBody);
  QRVWire* wire = edgeBody->CreateWire();
  wire->AddCell(*masterEdge);
  edgeBody->AddDomain(*wire);
  // Each instance in a protected frame: an error of an operator fails the placement with the temporary
  // bodies removed.
  for (QRVMathTransformation* motion : patternMotions) {
    // Places one instance: move the master edge by the pattern's motion, lay it on the pattern's
    // input, find the face under it, follow that face into this view, and compute the motion
    // induced there. The result is appended as the last step, so an instance that fails adds
    // nothing.
    const HRESULT placed = QRVProtect(
        [&]() -> HRESULT {
          QRVKBWJournalList journal(configuration);
          QRVTopData data(configuration, &journal);
          std::unique_ptr<QRVDynTransformation> move(
              QRVCreateDynTransformation(_factory.Get(), &data, edgeBody, *motion));
          if (!move) return E_FAIL;
          move->Run();
          QRVBody* moved = move->GetResult();
          if (!moved) return E_FAIL;
          temporaries.Append(moved);
          // The moved edge is a free copy in space. Laying it on the input body gives an edge tied
          // to the faces there, which the search for carriers below depends on.
          std::unique_ptr<QRVHybProject> lay(
              QRVCreateTopPoseSur(_factory.Get(), &data, moved, _patternInputBodyOther.Get()));
          if (!lay) return E_FAIL;
          lay->Run();
          QRVBody* laid = lay->GetResult();
          if (!laid || laid->GetDomainCount() == 0) return E_FAIL;
          temporaries.Append(laid);
          const QRVList<QRVCell*> laidCells = laid->GetDomain(1)->GetAllCells(1);
          if (laidCells.Size() == 0) return E_FAIL;
          QRVCell* instanceEdge = laidCells[1];
          // The carriers are the cells of the pattern's input that the laid edge lies on. A face
          // is used directly. If the edge runs along an existing edge, the first neighbouring face
          // with a sheet-metal type is taken instead. A carrier of another dimension fails, as
          // does an edge without a typed face.
          const QRVList<QRVCell*> carriers = instanceEdge->GetCarriers(_patternInputBodyOther.Get());
          if (carriers.Size() == 0) return E_FAIL;
          QRVFace* instanceFace = nullptr;
          if (carriers[1]->GetDimension() == 2) {
            instanceFace = static_cast<QRVFace*>(carriers[1]);
          } else {
            if (carriers[1]->GetDimension() != 1) return E_FAIL;
            for (QRVFace* face : FacesAround(carriers[1], _patternInputBodyOther.Get())) {
              HRESULT status = S_OK;
              if (FaceType(face, status) != QRVSmNoFaceType) {
                instanceFace = face;
                break;
              }
            }
          }
          if (!instanceFace) return E_FAIL;

          QRVBody* instanceSupport = nullptr;
          const QRVListPtrQRVCell instanceTargets =
              Counterparts(instanceFace, _patternInputScopeOther, _patternInputScopeThis);
          if (instanceTargets.Size() == 0) return E_FAIL;
          QRVBody* instanceTarget = nullptr;
          // From level 324 on, support and target are built with the orientation the faces have in
          // the pattern's input. Below that level, or when no such body results, plain shells take
          // their place.
          if (level >= 324) {
            QRVSmBody(_patternInputBodyOther.Get(), configuration)
                .CreateOrientedBody({instanceFace}, instanceSupport);
            QRVSmBody(_patternInputBodyThis.Get(), configuration)
                .CreateOrientedBody(instanceTargets, instanceTarget);
            if (instanceSupport) temporaries.Append(instanceSupport);
            if (instanceTarget) temporaries.Append(instanceTarget);
          }
          if (!instanceSupport) instanceSupport = shellsOf({instanceFace});
          if (!instanceTarget) instanceTarget = shellsOf(instanceTargets);

          // The instance lies on the pattern's input, which later features may have moved since the item
          // was made: the map that holds there is the one the pattern finds on its input, the item's own
          // only when it finds none.
          QRVIMapTransformation* instanceMap = nullptr;
          if (const QRVIZLPTransformation_var inputMaps(_pattern.Get()); inputMaps)
            inputMaps->FindTransformation(instanceFace, _patternInputBodyOther.Get(), instanceMap, 0);
          if (!instanceMap) maps->FindTransformation(instanceFace, instanceMap, 0);
          if (!instanceMap) return E_FAIL;
          QRVTopData instanceData(configuration, nullptr);
          std::unique_ptr<QRVSmComputeInduceAnalyticTransformation> atInstance(
              QRVSmCreateComputeInduceAnalyticTransformation(&instanceData, {instanceEdge}, instanceMap));
          if (!atInstance) return E_FAIL;
          atInstance->SetContext(context);
          atInstance->SetContainerOfSuportingCell(instanceSupport);
          atInstance->SetTargetOfPoseSur(instanceTarget);
          atInstance->SetApplyMode(applyMode);
          if (atInstance->Run() != 0) return E_FAIL;
          const std::unique_ptr<QRVMathTransformation> induced(atInstance->GetInduceMathTransfo());
          if (!induced) return E_FAIL;
          QRVMathTransformation slave;
          if (FAILED(ComposeSlaveTransformation(*master, *motion, *induced, slave))) return E_FAIL;
          transformations.Append(new QRVMathTransformation(slave));
          return S_OK;
        },
        __FILE__, __LINE__);
    // One failing instance ends the whole placement. Motions of the instances before it have
    // already been appended and remain in the caller's list, so the list counts only together with
    // S_OK.
    if (FAILED(placed)) {
      QRVError::QRVCleanLastError();
      return release(E_FAIL);
    }
  }
  // Success cleans up in the same way as failure. The appended motions are separate objects and do
  // not depend on the bodies removed here.
  return release(S_OK);
}

// Carries a body from the other view into this one with the placement of the map on the support
// face. The placement is used as it is for the flat view and inverted for the folded one: with a
// shift of 4 along X, a point at 10 goes to 14 in the first case and to 6 in the second. The
// support must be a cell of the pattern's input in the other view. On failure moved is null,
// unless a body was already produced.
HRESULT QRVBendora_SlaveTransformations::MoveBySupport(QRVTopData& topData, QRVCell* support, QRVBody* body,
                                                       QRVBody*& moved) {
  moved = nullptr;
  const QRVIZLPTransformation_var maps(_pattern.Get());
  if (!maps || !_patternInputBodyOther || !support || !body) return E_FAIL;
  QRVIMapTransformation* map = nullptr;
  maps->FindTransformation(support, _patternInputBodyOther.Get(), map, 0);
  if (!map) return E_FAIL;
  QRVMathTransformation motion = map->GetPlacement();
  if (_view == QRVZLPVueFolded) {
    QRVMathTransformation inverse;
    if (FAILED(motion.GetInverse(inverse))) return E_FAIL;
    motion = inverse;
  }
  QRVKBWJournalList journal(topData.GetSoftwareConfiguration());
  QRVTopData data(topData.GetSoftwareConfiguration(), &journal);
  return QRVProtect(
      [&] {
        std::unique_ptr<QRVDynTransformation> move(
            QRVCreateDynTransformation(_factory.Get(), &data, body, motion));
        if (!move) return E_FAIL;
        move->Run();
        moved = move->GetResult();
        return moved ? S_OK : E_FAIL;
      },
      __FILE__, __LINE__);
}

// Moves the three master points by the map of one and the same support, so they keep their
// distances and still describe one axis system. After a failure the outputs before the failing
// point may be set.
HRESULT QRVBendora_SlaveTransformations::MappingPointWithMathTransfos(
    const QRVBody_var& /*unused*/, const QRVBody_var& in1, QRVBody_var& out1, const QRVBody_var& in2,
    QRVBody_var& out2, const QRVBody_var& in3, QRVBody_var& out3, QRVTopData& topData, QRVCell* support) {
  const QRVBody_var* ins[] = {&in1, &in2, &in3};
  QRVBody_var* outs[] = {&out1, &out2, &out3};
  for (int i = 0; i < 3; ++i) {
    QRVBody* moved = nullptr;
    if (FAILED(MoveBySupport(topData, support, ins[i]->Get(), moved))) return E_FAIL;
    *outs[i] = moved;
  }
  return S_OK;
}

// Brings one tracked point of the instances into this view. For cell i, labels[i] is looked up in
// names, and the position found selects the moved point: with names A, B, C and the label C, the
// third body is moved by the map of cells[i]. An unknown label is skipped and makes the final
// status a failure, though the remaining cells are still handled.
HRESULT QRVBendora_SlaveTransformations::MappingListPoint(const QRVBody_var& /*unused*/, QRVTopData& topData,
                                                          const QRVListPtrQRVBody& bodies,
                                                          const QRVListPtrQRVCell& cells,
                                                          const QRVListValQRVString& names,
                                                          const QRVListValQRVString& labels,
                                                          QRVListPtrQRVBody& out) {
  HRESULT status = S_OK;
  for (int i = 1; i <= cells.Size(); ++i) {
    const int position = i <= labels.Size() ? names.Locate(labels[i]) : 0;
    if (position == 0 || position > bodies.Size()) {
      status = E_FAIL;
      continue;
    }
    if (!cells[i] || cells[i]->GetDimension() != 2) return E_FAIL;
    QRVBody* moved = nullptr;
    if (FAILED(MoveBySupport(topData, cells[i], bodies[position], moved))) return E_FAIL;
    out.Append(moved);
  }
  return status;
}

// Lists which faces of the target scope stem from which face of the master shape. The caller reads
// images, masters and labels at the same position. The node's cells are therefore gathered again
// for each image: a node N with two images of one cell each is meant to give two images, the label
// N twice and its master cell twice.
HRESULT QRVBendora_SlaveTransformations::CreateListCellsOfShapePatternMaster(QRVBrpScope* target,
                                                                             QRVListPtrQRVCell& images,
                                                                             QRVListPtrQRVCell& masters,
                                                                             QRVListValQRVString& labels) {
  QRVBaseUnknown* holder = nullptr;
  ReadScope(_shapePatternMaster, holder);
  QRVBrpScope* scope = holder ? QRVMfGNServices::GetScope(holder) : nullptr;
  if (!scope) return E_FAIL;
  for (int n = 1; n <= scope->GetNbNodes(0); ++n) {
    QRVBrpObject* node = scope->GetNode(n);
    if (!node) continue;
    const char* label = node->GetLabel();
    QRVListPtrQRVBrpObject found;
    QRVMfGNServices::UnGroup(node, target, found);
    for (QRVBrpObject* image : found) {
      QRVListPtrQRVCell cells;
      QRVMfGNServices::GetAssociatedObjects(image, cells);
      for (QRVCell* cell : cells) {
        images.Append(cell);
        labels.Append(label ? QRVString(label) : QRVString());
      }
      QRVMfGNServices::GetAssociatedObjects(node, masters);
    }
  }
  return S_OK;
}

// Finds the face of the item that stands for the master, in the target scope. There is no direct
// link, so the search goes up from a master node to its ancestors in the item's result and down
// from there into the target. The first hit ends both loops. Ancestors with a weight under 1 or
// without an associated object are passed over.
HRESULT QRVBendora_SlaveTransformations::SearchAccurateFaceFeatureToPatternWhenNotInPlace(
    const QRVListPtrQRVCell& cells, QRVBrpScope* target, QRVCell*& cell) {
  cell = nullptr;
  ReadScope(_itemResultOther, _itemScopeOther);
  QRVBaseUnknown* holder = nullptr;
  ReadScope(_shapePatternMaster, holder);
  QRVBrpScope* scope = holder ? QRVMfGNServices::GetScope(holder) : nullptr;
  QRVBrpScope* itemScope = _itemScopeOther ? QRVMfGNServices::GetScope(_itemScopeOther) : nullptr;
  if (!scope || !itemScope) return E_FAIL;
  for (int n = 1; n <= scope->GetNbNodes(0) && !cell; ++n) {
    QRVBrpObject* node = scope->GetNode(n);
    if (!node || !cells.Contains(QRVMfGNServices::GetAssociatedObject(node))) continue;
    QRVListPtrQRVBrpObject ancestors;
    QRVList<int> weights;
    QRVMfGNServices::GetAncestors({node}, itemScope, 1, ancestors, &weights);
    for (int a = 1; a <= ancestors.Size() && !cell; ++a) {
      if (a > weights.Size() || weights[a] < 1 || !QRVMfGNServices::GetAssociatedObject(ancestors[a]))
        continue;
      QRVListPtrQRVBrpObject found;
      QRVMfGNServices::UnGroup(ancestors[a], target, found);
      if (found.Size() > 0) cell = QRVMfGNServices::GetAssociatedObject(found[1]);
    }
  }
  return cell ? S_OK : E_FAIL;
}

// Extracts from the pattern's input the faces that belong to the item, so that the caller can tell
// the item's own faces from its surroundings. Without a pattern interface nothing is computed, and
// the status merely says whether a body was passed in.
HRESULT QRVBendora_SlaveTransformations::FindFacesBodyItemToPatternInResultIn(QRVBody_var& body) {
  if (!_patternInterface) return body ? S_OK : E_FAIL;
  QRVListPtrQRVFace faces;
  for (const QRVISpecObject_var& feature : FeaturesOf(_item)) {
    const QRVISpecObject_var shape =
        ViewFeature(QRVIZLPBaseComponent_var(feature.Get()), Query::Shape, OtherViewName());
    // The loop runs over a list that FeaturesOf returned by value, so replacing the member does
    // not disturb it. After the call _item holds the shape of the last feature and no longer the
    // item.
    _item = shape;
    QRVSmRetrieveFeatureFaces retrieve(shape, _patternInputOther);
    QRVListPtrQRVFace tops, bottoms, others;
    retrieve.GetAllFacesInReference(tops, bottoms, others);
    faces.Append(others);
    faces.Append(tops);
    faces.Append(bottoms);
  }
  if (_patternInputBodyOther) {
    QRVSoftwareConfiguration_var configuration;
    int stored = 0;
    QRVBendoraTools::GetConfiguration(_pattern, configuration, stored);
    QRVKBWJournalList journal(configuration.Get());
    QRVTopData data(configuration.Get(), &journal);
    const HRESULT extracted = QRVProtect(
        [&] {
          std::unique_ptr<QRVZLPTopExtract> extract(
              QRVCreateZLPTopExtract(_factory.Get(), data, _patternInputBodyOther.Get()));
          if (!extract) return E_FAIL;
          extract->SetFaces(faces);
          // The operator returns its error as a value; throwing it lets the protected call turn it
          // into a failing status.
          if (const QRVError_var error = extract->Run()) throw QRVException(error);
          body = extract->GetResult();
          return S_OK;
        },
        __FILE__, __LINE__);
    if (FAILED(extracted)) return E_FAIL;
  }
  return body ? S_OK : E_FAIL;
}

// Finds the motions by tracking three points: the two ends of the edge where the item meets its
// support, and a point on the support face. The points are moved by the pattern in the other view
// and carried into this view by the map of each support. The axis systems built on them there are
// compared with the master's.
HRESULT QRVBendora_SlaveTransformations::TransfosSlaveThreePoints(
    QRVTopData& topData, QRVListPtrQRVMathTransformation& transformations, QRVListValQRVString& names) {
  if (FAILED(Init())) return E_FAIL;
  QRVISpecObject_var resultOther, inputThis;
  QRVBody_var outputBody;
  if (FAILED(ExtraInfos(resultOther, inputThis, outputBody))) return E_FAIL;

  QRVListPtrQRVBody temporaries;
  QRVListPtrQRVMathTransformation motions;
  QRVListValQRVString instanceNames;
  // Deletes the pattern's motions and removes the construction bodies, then passes the code
  // through. Once the motions have been asked for, every return has to go through it.
  const auto done = [&](HRESULT code) {
    for (QRVMathTransformation* motion : motions) delete motion;
    motions.RemoveAll();
    Raz(temporaries);
    return code;
  };
  // The instances' own motions and names, as the pattern gives them.
  const HRESULT asked = _patternInterface ? _patternInterface->GetInstances(instanceNames, motions) : E_FAIL;
  if (FAILED(asked)) return done(asked);

  // The master's edges where it meets its support, one per shell, of one face type throughout.
  if (!_bodyShapePatternMaster) return done(E_FAIL);
  const QRVList<QRVDomain*>& shells = _bodyShapePatternMaster->GetDomains();
  const unsigned char typed = LookForReferenceType(shells);
  QRVListPtrQRVCell masterEdges;
  QRVListPtrQRVCell masterFaces;
  QRVSmFaceType chosenType = QRVSmNoFaceType;
  // Takes at most one edge from each shell, namely the first that qualifies. The single-shell body
  // makes the edges free within that shell, and it is removed before the next one begins.
  for (QRVDomain* shell : shells) {
    QRVBody* shellBody = _factory->CreateBody();
    shellBody->AddDomain(*shell);
    QRVListPtrQRVGeometry free;
    if (FAILED(LocalRechercheBordLibre(shellBody, free))) {
      _factory->Remove(shellBody, 0);
      return done(E_FAIL);
    }
    for (QRVGeometry* geometry : free) {
      auto* edge = static_cast<QRVCell*>(geometry);
      const QRVListPtrQRVFace around = FacesAround(edge, shellBody);
      if (around.Size() == 0) continue;
      HRESULT status = S_OK;
      const QRVSmFaceType type = FaceType(around[1], status);
      bool chosen = false;
      // The first typed face settles the type, and later shells must offer the same one. Before
      // that, a face without a type is refused if the first shell has typed faces, and accepted if
      // it has none. A shell with no matching edge contributes nothing.
      if (chosenType != QRVSmNoFaceType) {
        chosen = type == chosenType;
      } else if (type != QRVSmNoFaceType) {
        chosenType = type;
        chosen = true;
      }
      if (!chosen && typed == 0) chosen = true;
      if (!chosen) continue;
      masterEdges.Append(edge);
      masterFaces.Append(around[1]);
      break;
    }
    _factory->Remove(shellBody, 0);
  }
  QRVBaseUnknown* outputScope = nullptr;
  ReadScope(resultOther, outputScope);
  if (masterEdges.Size() == 0) return done(E_FAIL);

  QRVListPtrQRVCell images, masters;
  QRVListValQRVString labels;
  QRVBrpScope* output = outputScope ? QRVMfGNServices::GetScope(outputScope) : nullptr;
  CreateListCellsOfShapePatternMaster(output, images, masters, labels);
  if (images.Size() == 0 || masters.Size() == 0 || labels.Size() == 0) return done(E_FAIL);

  QRVListPtrQRVCell selectedFaces, supports, selectedEdges;
  QRVListValQRVString selectedLabels;
  // Links each chosen master face to its image in the pattern's result and to the face that image
  // rests on. The four selected lists grow together, so an entry stands for one instance in all of
  // them.
  for (int m = 1; m <= masterFaces.Size(); ++m) {
    const int position = masters.Locate(masterFaces[m]);
    if (position == 0 || position > images.Size()) continue;
    QRVCell* image = images[position];
    QRVCell* support = nullptr;
    // Stops at the first neighbour that is not itself an image, which is the support the instance
    // sits on. If all the neighbours are images, the last one remains; with no neighbour the
    // support stays null and finds no counterpart below.
    for (QRVCell* neighbour : image->GetNeighbours(outputBody.Get())) {
      support = neighbour;
      if (!images.Contains(neighbour)) break;
    }
    // A label already in names is skipped, so an instance with several matching faces counts once.
    // Names is also the caller's output, so labels it held on entry are skipped as well.
    if (names.Contains(labels[position])) continue;
    names.Append(labels[position]);
    selectedFaces.Append(masterFaces[m]);
    supports.Append(support);
    selectedEdges.Append(masterEdges[m]);
    selectedLabels.Append(labels[position]);
  }
  QRVListPtrQRVCell supportImagesOther, supportImagesThis;
  // Supports are followed in two steps, from the pattern's result to its input in the other view
  // and from there to this view. The other-view faces carry the maps, the ones in this view give
  // the Z directions.
  for (QRVCell* support : supports)
    supportImagesOther.Append(Counterparts(support, outputScope, _patternInputScopeOther));
  for (QRVCell* image : supportImagesOther)
    supportImagesThis.Append(Counterparts(image, _patternInputScopeOther, _patternInputScopeThis));

  QRVCell* itemFace = nullptr;
  QRVBrpScope* inputOther =
      _patternInputScopeOther ? QRVMfGNServices::GetScope(_patternInputScopeOther) : nullptr;
  if (FAILED(SearchAccurateFaceFeatureToPatternWhenNotInPlace(selectedFaces, inputOther, itemFace)))
    return done(E_FAIL);
  QRVBody_var itemFaces;
  // The status is not needed here: without a body, the first neighbour of the item's face is taken
  // as the face across.
  FindFacesBodyItemToPatternInResultIn(itemFaces);
  QRVCell* across = nullptr;
  for (QRVCell* neighbour : itemFace->GetNeighbours(_patternInputBodyOther.Get()))
    if (!itemFaces || !itemFaces->Contains(neighbour)) {
      across = neighbour;
      break;
    }
  QRVCell* commonEdge = nullptr;
  if (across) {
    // The edge shared with the face across supplies two of the tracked points, so the computation
    // cannot go on without it.
    const QRVList<QRVCell*> common = QRVCell::GetCommonCells(itemFace, across, 1);
    if (common.Size()) commonEdge = common[1];
  }
  if (!commonEdge) return done(E_FAIL);

  QRVBody_var first, second, third;
  if (FAILED(CreateBodiesVertexFromEdge(static_cast<QRVEdge*>(commonEdge), first, second, 0)))
    return done(E_FAIL);
  temporaries.Append(first.Get());
  temporaries.Append(second.Get());
  {
    QRVBody* body = _factory->CreateBody();
    QRVDomain* domain = body->CreateDomain(0);
    // The third point is a new vertex on the support face. Taken away from the edge, it supplies
    // the second direction that the two ends of the edge cannot give.
    domain->AddCell(*body->CreateVertex(across->GetOwnPoint()));
    body->AddDomain(*domain);
    third = body;
    temporaries.Append(body);
  }
  QRVListPtrQRVBody patterned[3];
  const QRVBody_var* points[] = {&first, &second, &third};
  // Each of the three points gets a list of its own, with the instances in the order of the
  // motions. Taking entry i from each list later puts the points of one instance together again.
  for (int k = 0; k < 3; ++k) {
    if (FAILED(PatternPoint(topData, *points[k], motions, patterned[k]))) return done(E_FAIL);
    temporaries.Append(patterned[k]);
  }
  // The master's points in this view: a failed mapping fails the placement.
  QRVBody_var mapped1, mapped2, mapped3;
  if (FAILED(MappingPointWithMathTransfos(nullptr, first, mapped1, second, mapped2, third, mapped3, topData,
                                          across)))
    return done(E_FAIL);
  temporaries.Append(mapped1.Get());
  temporaries.Append(mapped2.Get());
  temporaries.Append(mapped3.Get());
  QRVListPtrQRVBody instancePoints[3];
  for (int k = 0; k < 3; ++k) {
    // The names from the pattern fix the position of each moved point, and the selected labels say
    // which instance each support belongs to. The points therefore come out in the order of the
    // supports and not in that of the pattern.
    if (FAILED(MappingListPoint(nullptr, topData, patterned[k], supportImagesOther, instanceNames,
                                selectedLabels, instancePoints[k])))
      return done(E_FAIL);
    temporaries.Append(instancePoints[k]);
  }
  // The face across is needed in this view as well, where it gives the reference axis its Z
  // direction.
  const QRVListPtrQRVCell inThis = Counterparts(across, _patternInputScopeOther, _patternInputScopeThis);
  if (inThis.Size() == 0) return done(E_FAIL);
  // The reference axis must be computed, never left as it was.
  QRVMathAxis reference;
  if (ComputeMathAxis(mapped1, mapped2, mapped3, inThis[1], _patternInputBodyThis, &reference) != S_OK)
    return done(E_FAIL);
  // The number of motions follows from the pattern's instance names. The sizes are compared before
  // the loop because it indexes all four lists up to this count.
  const int count = instanceNames.Size();
  if (instancePoints[0].Size() != supportImagesThis.Size() ||
      instancePoints[1].Size() != supportImagesThis.Size() ||
      instancePoints[2].Size() != supportImagesThis.Size() || supportImagesThis.Size() < count)
    return done(E_FAIL);
  std::vector<QRVMathAxis> axes(static_cast<size_t>(count));
  for (int i = 1; i <= count; ++i) {
    if (!instancePoints[0][i] || !instancePoints[1][i] || !instancePoints[2][i] || !supportImagesThis[i])
      return done(E_FAIL);
    // Compared with S_OK and not tested with FAILED, because ComputeMathAxis answers S_FALSE when
    // a point or face is unusable, and the axis would then keep its default value. The lists count
    // from 1 and the vector from 0, hence the i - 1.
    if (ComputeMathAxis(instancePoints[0][i], instancePoints[1][i], instancePoints[2][i],
                        supportImagesThis[i], _patternInputBodyThis,
                        &axes[static_cast<size_t>(i - 1)]) != S_OK)
      return done(E_FAIL);
  }
  // The argument is evaluated first, so the motions are complete before done deletes the pattern's
  // motions and removes the points they were built from.
  return done(ComputeMathTransfos(count, reference, axes.data(), transformations));
}
