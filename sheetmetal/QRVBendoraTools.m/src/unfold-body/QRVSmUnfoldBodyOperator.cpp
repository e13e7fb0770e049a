// The unfold-body operator: its run (the bend's map made and set up, the moving part moved, the shape
// unfolded onto the flat skin), the split of the flat body, and its record and dumps.
#include "QRVSmUnfoldBodyOperator.h"

#include <ostream>

#include "QRVKBWDebug.h"
#include "QRVMapTopTools.h"
#include "QRVSmBody.h"
#include "QRVSmCuttingCellOperator.h"
#include "QRVSmDuplicateFaces.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmHealerWireOperator.h"
#include "QRVSmLyingCell.h"
#include "QRVSmTransfoEdge.h"
#include "QRVSmTransfoVerticesEdge.h"

namespace {

// A null cell or a cell that is not a face gives null, so the helpers built on it take whatever a
// cell list holds without a check of their own.
QRVFace* AsFace(QRVCell* cell) { return dynamic_cast<QRVFace*>(cell); }

// The linked face is the one across the sheet's thickness. The local pointer starts null, so a
// cell that is no face, or a face for which no link is found, comes back as null rather than as
// the cell itself.
QRVCell* LinkedFace(QRVCell* cell) {
  QRVFace* linked = nullptr;
  if (QRVFace* face = AsFace(cell)) QRVSmExtractTools::GetLinkedFace(face, linked);
  return linked;
}

// Null cells and cells that are not faces give QRVSmNoFaceType. Two such cells therefore compare
// as equal in type, which matters to GetFaceOnSkin and IsSkinInverse.
QRVSmFaceType FaceType(QRVCell* cell) {
  QRVSmFaceType type = QRVSmNoFaceType;
  if (QRVFace* face = AsFace(cell)) QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

}  // namespace

QRVSmUnfoldBodyOperator::QRVSmUnfoldBodyOperator(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmInternalTopoOperator(factory, topData) {}

QRVSmUnfoldBodyOperator::QRVSmUnfoldBodyOperator(
    QRVGeoFactory* factory, QRVTopData& topData, const QRVTopData& moveTopData,
    const QRVListPtrQRVSmRootTransfoEdge& transfoEdges, QRVBody* shape, QRVBody* folded, QRVBody* flat,
    const QRVListPtrQRVCell& fixFacesFD, const QRVListPtrQRVCell& moveFacesFD,
    const QRVListPtrQRVCell& fixFacesFP, const QRVListPtrQRVCell& moveFacesFP, const double& thickness,
    const double& kFactor)
    : QRVSmInternalTopoOperator(factory, topData),
      _moveTopData(moveTopData),
      _transfoEdges(transfoEdges),
      _shape(shape),
      _folded(folded),
      _flat(flat),
      _fixFacesFD(fixFacesFD),
      _moveFacesFD(moveFacesFD),
      _fixFacesFP(fixFacesFP),
      _moveFacesFP(moveFacesFP),
      _thickness(thickness),
      _kFactor(kFactor) {}

// The shape operator goes first because SetValues gave it the updated transfo edges and the
// reference, which are destroyed next. The reference has to be removed before the map factory is
// let go, since RemoveTransfo does nothing without that factory.
QRVSmUnfoldBodyOperator::~QRVSmUnfoldBodyOperator() {
  _shapeOperator.reset();
  for (QRVSmRootTransfoEdge* edge : _updatedTransfoEdges) delete edge;
  _updatedTransfoEdges.RemoveAll();
  DeleteCuttingEdgesList(_resultEdges);
  if (_reference) RemoveTransfo(_reference);
  _reference = nullptr;
  _transformation = nullptr;
  RemoveBuiltBodies();
  Forget(_resultFlatBody);
  Forget(_skinResult);
  // The transfo edges normally belong to the caller. They are deleted here only after
  // ReadInputValues has built them from a stream, and the same flag covers the references that
  // reading took on the multi-face maps.
  if (_ownsTransfoEdges) {
    for (QRVSmRootTransfoEdge* edge : _transfoEdges) delete edge;
    ReleaseTransformations(_multiMaps);
  }
  _mapFactory = nullptr;
}

void QRVSmUnfoldBodyOperator::SetBodies(QRVBody* shape, QRVBody* folded, QRVBody* flat) {
  _shape = shape;
  _folded = folded;
  _flat = flat;
}

// The two lists go together by position: the map at position 2 is the one for the face at position
// 2. A face past the end of the map list is later paired with a null map, and the record and the
// dump leave both lists out when their sizes differ.
void QRVSmUnfoldBodyOperator::SetMultiTransfoFaceData(const QRVListPtrQRVCell& faces,
                                                      const QRVListPtrQRVIMapTransformation& maps) {
  _multiFaces = faces;
  _multiMaps = maps;
}

// The flat body is put together afresh at each call, and the one given out by the call before is
// removed. The three bodies still belong to the operator, whose destructor removes them. When the
// moving part stays in place there is no moved body, so the shared part is appended once, as the
// fixed one.
HRESULT QRVSmUnfoldBodyOperator::GetBodiesResult(QRVBody*& flat, QRVBody*& skin, QRVBody*& notModified) {
  Forget(_resultFlatBody);
  QRVSmBody made(GetSoftwareConfiguration());
  if (_fixBodyFP) made.Append(_fixBodyFP);
  if (_movedBodyFP) made.Append(_movedBodyFP);
  _resultFlatBody = made.GetBody();
  flat = _resultFlatBody;
  skin = _skinResult;
  notModified = _notModifiedBody;
  return S_OK;
}

// The caller gets duplicates and has to delete them; the operator keeps its own edges and deletes
// those in its destructor or when a later step replaces them.
HRESULT QRVSmUnfoldBodyOperator::GetResultEdges(QRVListPtrQRVSmCuttingEdge& edges) const {
  for (QRVSmCuttingEdge* edge : _resultEdges)
    if (edge) edges.Append(edge->Duplicate());
  return S_OK;
}

// ---- The run.

int QRVSmUnfoldBodyOperator::RunOperator() {
  const int ran = RunInFrame(
      [&](QRVBody*& result) -> HRESULT {
        // The order is fixed: CreateTransfo splits the flat body and sets up the bend's map,
        // UnfoldMovePart builds from that split the moved skin, and UnfoldShape needs both. The
        // result read at the end is the one UnfoldShape stored with SetResult, so a run that
        // stored none ends as a failure.
        if (const HRESULT code = CreateTransfo(); FAILED(code)) return code;
        if (const HRESULT code = UnfoldMovePart(); FAILED(code)) return code;
        if (const HRESULT code = UnfoldShape(); FAILED(code)) return code;
        result = GetResult();
        return result ? S_OK : E_FAIL;
      },
      QRV_HERE);
  // The move of the flat part is reported to its own journal, apart from the shape's, and only
  // after a run that succeeded. Without a separately moved part there is no local journal to
  // report from.
  if (ran && _localMoveJournal)
    AddOrderInJournal(_localMoveJournal.get(), _moveTopData.GetJournal(), _bodyToMoveFP, _movedBodyFP);
  return ran;
}

// The steps depend on each other: the map factory has to exist before a map can be made, and the
// skins and support lists of CreateBodies are ready before the bend's map is created. The map is
// then placed, joined to the support's graph and given the constraint plane.
HRESULT QRVSmUnfoldBodyOperator::CreateTransfo() {
  if (FAILED(CreateLocalMapFactory())) return E_FAIL;
  if (const HRESULT code = CreateBodies(); FAILED(code)) return code;
  const HRESULT created = CreateLocalTransfo();
  // The test is on the map and not on the code returned: a creation that reports success but
  // leaves no map still ends the run with E_FAIL, as every line below dereferences it.
  if (!_transformation) return FAILED(created) ? created : E_FAIL;

  QRVFace* fixFaceFD = GetFixFaceFD();
  QRVFace* fixSupportFP = GetFixFaceFP();
  // The fixed side has to lie on a face that a transfo edge already carries a map for; the bend is
  // chained to that map, so without one there is no placement to start from.
  QRVIMapTransformation* support = GetTransfoFace(fixSupportFP);
  if (!support) return E_FAIL;

  // The bend's map is placed where the support's map places the fixed side, moved by what that map
  // induces on the bend's line: the product of the support's placement and the induced motion.
  QRVMathTransformation induced;
  if (const HRESULT code = CreateInducedMathTransfo(support, induced); FAILED(code)) return code;
  _transformation->SetPlacement(support->GetPlacement() * induced);
  // The support's map object joins the bend's map to its own graph; a map without a graph has none.
  QRVIMapGraph_var graph;
  graph.Adopt(support->GetAssociatedMapObject());
  if (graph) graph->AddMap(_transformation);

  QRVPlane* plane = nullptr;
  if (FAILED(GetConstraintPlane(fixSupportFP, plane))) return E_FAIL;
  const HRESULT status = InitTransfo(fixFaceFD, plane);
  _transformation->SetOption(1);
  return status;
}

// Whatever an earlier run built is removed first. The fixed skin FP has two lives here: it first
// gathers the fixed support faces to pick out their part of the flat body, and is then replaced by
// the minimal skin of that part around the fixed side's faces.
HRESULT QRVSmUnfoldBodyOperator::CreateBodies() {
  RemoveBuiltBodies();
  QRVSmBody folded(_folded, GetSoftwareConfiguration());
  folded.CreateOrientedBody(_fixFacesFD, _fixSkinFD);
  folded.CreateOrientedBody(_moveFacesFD, _moveSkinFD);

  _fixSupportFacesFP = _fixFacesFP;
  _moveSupportFacesFP = _moveFacesFP;
  // Only faces that support a transfo edge, directly or through their linked face, stay in the
  // support lists. With fixed faces A, B, A and one edge on B, duplicates go first, leaving A, B,
  // and the filter then leaves B. The full lists _fixFacesFP and _moveFacesFP are kept untouched
  // because their positions pair them with the FD lists.
  for (QRVListPtrQRVCell* list : {&_fixSupportFacesFP, &_moveSupportFacesFP}) {
    list->RemoveDuplicates();
    QRVListPtrQRVCell kept;
    for (QRVCell* cell : *list)
      if (IsTransfoSupportFace(cell)) kept.Append(cell);
    *list = kept;
  }
  QRVSmBody flat(_flat, GetSoftwareConfiguration());
  flat.CreateOrientedBody(_fixSupportFacesFP, _fixSkinFP);
  QRVBody* moving = nullptr;
  if (!_moveSupportFacesFP.IsEmpty()) flat.CreateOrientedBody(_moveSupportFacesFP, moving);

  QRVListPtrQRVCell fixSide;
  const HRESULT code = GetSupportsFaces(fixSide, _moveSupportFaces);
  if (SUCCEEDED(code) && _fixSkinFP) {
    // A domain that holds both sides is the part that stays and the part to move at once.
    if (moving)
      flat.DisconnectCellsFromBody(2, _fixSkinFP, moving, _fixBodyFP, _bodyToMoveFP, _notModifiedBody);
    else
      flat.DisconnectCellsFromBody(2, _fixSkinFP, _fixBodyFP, _notModifiedBody);
    Forget(_fixSkinFP);
    if (_fixBodyFP)
      QRVSmBody(_fixBodyFP, GetSoftwareConfiguration()).GetMinimalSkinWithNeighbour(fixSide, _fixSkinFP);
  }
  // The moving faces' body served only to choose the part to move. It is a local, so no cleanup
  // elsewhere would reach it.
  if (moving) GetFactory()->Remove(moving);
  return code;
}

// Sorts the supports of the transfo edges into the fixed and the moving side. Without moving
// support faces, all supports go to the fixed side. Otherwise three tests follow, from the nearest
// to the widest: the support is one of the side's faces, its edge is on a wire that leaves the
// side, or it is in the same domain of the flat body as the side.
HRESULT QRVSmUnfoldBodyOperator::GetSupportsFaces(QRVListPtrQRVCell& fixSide, QRVListPtrQRVCell& moveSide) {
  fixSide.RemoveAll();
  moveSide.RemoveAll();
  if (_moveSupportFacesFP.IsEmpty()) {
    fixSide = _fixFacesFP;
    for (QRVSmRootTransfoEdge* edge : _transfoEdges)
      if (edge && edge->GetSupport()) fixSide.Append(GetFaceOnSkin(edge->GetSupport(), _fixFacesFP));
  } else {
    QRVListPtrQRVSmRootTransfoEdge aside;
    QRVListPtrQRVCell fixVertices, moveVertices;
    GetVerticesSupport(aside, fixVertices, moveVertices);
    fixSide = _fixSupportFacesFP;
    moveSide = _moveSupportFacesFP;
    GetFacesOnSupport(aside, fixVertices, moveVertices, fixSide, moveSide);
    // The others by the domain of the flat body that holds their support, each of the two domains looked
    // up once.
    if (!aside.IsEmpty()) {
      QRVSmBody flat(_flat, GetSoftwareConfiguration());
      QRVDomain* fixDomain = nullptr;
      QRVDomain* moveDomain = nullptr;
      flat.GetDomainCell(GetFixFaceFP(), fixDomain);
      flat.GetDomainCell(GetMoveFaceFP(), moveDomain);
      for (QRVSmRootTransfoEdge* edge : aside) {
        // The wire pass may have just put this support, or its linked face, on a side through
        // another edge; the domain is then not looked at, so a support already placed cannot land
        // on the other side.
        if (GetFacePosition(edge->GetSupport(), fixSide) || GetFacePosition(edge->GetSupport(), moveSide))
          continue;
        QRVDomain* domain = nullptr;
        flat.GetDomainCell(edge->GetSupport(), domain);
        // The null test is needed as well as the comparison: if neither the support nor the fixed
        // face were found in a domain, two null pointers would match and the support would be
        // counted as fixed.
        if (domain && domain == fixDomain)
          fixSide.Append(GetFaceOnSkin(edge->GetSupport(), _fixFacesFP));
        else if (domain && domain == moveDomain)
          moveSide.Append(GetFaceOnSkin(edge->GetSupport(), _moveFacesFP));
      }
    }
    moveSide.RemoveDuplicates();
  }
  fixSide.RemoveDuplicates();
  // GetFaceOnSkin gives null when a support has no face on the wanted skin, and such entries were
  // appended unchecked above. They are dropped here so that the skins and positions made from
  // these lists deal with real faces.
  RemoveNullValues(fixSide);
  RemoveNullValues(moveSide);
  return S_OK;
}

// The ends of the transfo edges whose support is on either side; the others are set aside.
void QRVSmUnfoldBodyOperator::GetVerticesSupport(QRVListPtrQRVSmRootTransfoEdge& aside,
                                                 QRVListPtrQRVCell& fixVertices,
                                                 QRVListPtrQRVCell& moveVertices) const {
  for (QRVSmRootTransfoEdge* edge : _transfoEdges) {
    if (!edge || !edge->GetEdge()) continue;
    // The fixed side is tested first, so a support found in both lists counts as fixed. A null
    // support has position 0 in either list and its edge is set aside.
    QRVListPtrQRVCell* ends = GetFacePosition(edge->GetSupport(), _fixFacesFP)    ? &fixVertices
                              : GetFacePosition(edge->GetSupport(), _moveFacesFP) ? &moveVertices
                                                                                  : nullptr;
    if (!ends) {
      aside.Append(edge);
      continue;
    }
    ends->Append(edge->GetEdge()->GetVertex(QRVEdge::Start));
    ends->Append(edge->GetEdge()->GetVertex(QRVEdge::End));
  }
}

// A set-aside edge on a wire of the shape that leaves a side belongs to that side: a wire that leaves the
// fixed side is the fixed side's, else one that leaves the moving side is the moving side's.
void QRVSmUnfoldBodyOperator::GetFacesOnSupport(QRVListPtrQRVSmRootTransfoEdge& aside,
                                                const QRVListPtrQRVCell& fixVertices,
                                                const QRVListPtrQRVCell& moveVertices,
                                                QRVListPtrQRVCell& fixSide,
                                                QRVListPtrQRVCell& moveSide) const {
  // Only the shape's wire domains are of use here, since the test needs a chain with two ends. An
  // edge taken by one wire has left the list before the next wire is looked at, so it is given to
  // one side at most.
  if (aside.IsEmpty() || !_shape) return;
  for (QRVDomain* domain : _shape->GetDomains()) {
    auto* wire = dynamic_cast<QRVWire*>(domain);
    if (!wire) continue;
    QRVVertex *start = nullptr, *end = nullptr;
    wire->GetExtremities(start, end);
    if (fixVertices.Contains(start) || fixVertices.Contains(end))
      GetFacesOnSideSupport(wire, aside, _fixFacesFP, fixSide);
    else if (moveVertices.Contains(start) || moveVertices.Contains(end))
      GetFacesOnSideSupport(wire, aside, _moveFacesFP, moveSide);
  }
}

// Each set-aside edge of the wire, from the last to the first, gives its support's face on the skin of the
// side's faces to that side and leaves the set-aside list.
void QRVSmUnfoldBodyOperator::GetFacesOnSideSupport(QRVWire* wire, QRVListPtrQRVSmRootTransfoEdge& aside,
                                                    const QRVListPtrQRVCell& sideFaces,
                                                    QRVListPtrQRVCell& side) {
  // Going backwards keeps the positions still to be visited valid while entries are removed. From
  // e1, e2, e3, removing position 3 leaves e2 at 2; going forwards, removing position 1 would
  // shift e2 into it and the next step would look at e3.
  for (int at = aside.Size(); at >= 1; --at) {
    if (!wire->Contains(aside[at]->GetEdge())) continue;
    side.Append(GetFaceOnSkin(aside[at]->GetSupport(), sideFaces));
    aside.RemovePosition(at);
  }
}

// There are three cases: no part to move, which is a success with nothing done; a part that is
// also the fixed one, which is checked and left in place; and a separate part, which is moved with
// a journal that tells which face became which.
HRESULT QRVSmUnfoldBodyOperator::UnfoldMovePart() {
  if (!_bodyToMoveFP) return S_OK;
  if (_fixBodyFP == _bodyToMoveFP) {
    if (const HRESULT code = CheckCycle(); FAILED(code)) return code;
    // Since the part stays, each moving support is its own image. The moved body is left null, and
    // the moved skin is taken from the shared part itself.
    _moveSupportImages = _moveSupportFaces;
    QRVListPtrQRVCell images = _moveSupportImages;
    RemoveNullValues(images);
    Forget(_movedSkin);
    QRVSmBody(_bodyToMoveFP, GetSoftwareConfiguration()).GetMinimalSkinWithNeighbour(images, _movedSkin);
    return S_OK;
  }
  _localMoveJournal.reset();
  QRVBody* moved = nullptr;
  QRVKBWJournalList* journal = nullptr;
  const HRESULT code = UnFoldedBody(_bodyToMoveFP, 1, moved, journal);
  _localMoveJournal.reset(journal);
  if (FAILED(code)) return code;
  if (moved) {
    QRVSmBody copy(GetSoftwareConfiguration());
    // The moved part is rebuilt as a body of this operator and the one handed back by the move is
    // removed. The cells gathered here are those the journal names, which is why the images can be
    // looked up in it afterwards.
    copy.Append(moved);
    _movedBodyFP = copy.GetBody();
    GetFactory()->Remove(moved);
  }
  if (!_localMoveJournal) return code;
  _moveSupportImages.RemoveAll();
  // The images are read by position against _moveSupportFaces in GetTransformMoveFaceFP and
  // CreateUpdateTransfoEdges. For that reason nulls are taken out of a copy below and never out of
  // _moveSupportImages: dropping an entry would shift the later images onto the wrong supports.
  FindNewCells(_localMoveJournal.get(), QRVTypeCode::Face, _moveSupportFaces, _moveSupportImages);
  QRVSmBody movedTool(_movedBodyFP, GetSoftwareConfiguration());
  const HRESULT reported = movedTool.ReportTopBottom(_bodyToMoveFP, _localMoveJournal.get());
  QRVListPtrQRVCell images = _moveSupportImages;
  RemoveNullValues(images);
  if (_movedBodyFP) movedTool.GetMinimalSkinWithNeighbour(images, _movedSkin);
  // The face types must first be carried over from the part before the move, by ReportTopBottom,
  // and the skin found by its images; only then can the types be swapped. After the swap the moved
  // skin has the same face type as the fixed one, which lets UnfoldShape use the fixed faces as
  // the measure for the whole flat skin.
  if (IsSkinInverse()) movedTool.InverseTopBottomFaces();
  return reported;
}

// The two sides lie on different skins when their support faces are of different face types.
bool QRVSmUnfoldBodyOperator::IsSkinInverse() const {
  return !_fixSupportFacesFP.IsEmpty() && !_moveSupportFacesFP.IsEmpty() &&
         FaceType(_fixSupportFacesFP[1]) != FaceType(_moveSupportFacesFP[1]);
}

// The flat skin: the fixed skin FP and the moved skin.
HRESULT QRVSmUnfoldBodyOperator::CreateSkinFP() {
  Forget(_skinResult);
  QRVSmBody skin(GetSoftwareConfiguration());
  if (_fixSkinFP) skin.Append(_fixSkinFP);
  if (_movedSkin) skin.Append(_movedSkin);
  _skinResult = skin.GetBody();
  return _skinResult ? S_OK : E_FAIL;
}

// The moving support face after the move, or its linked face when the support's map is carried by the
// face across the thickness; none without a reference transformation.
QRVFace* QRVSmUnfoldBodyOperator::GetTransformMoveFaceFP() const {
  if (!_reference) return nullptr;
  QRVFace* support = GetMoveFaceFP();
  // Locate counts from 1 and gives 0 for a face not in the list, so the size test alone would not
  // do. A support with no image gives null, and the shape is then unfolded without a moved face.
  const int at = _moveSupportFaces.Locate(support);
  QRVFace* moved = at && at <= _moveSupportImages.Size() ? AsFace(_moveSupportImages[at]) : nullptr;
  if (moved && GetCellTransfo(support, GetTransfoFace(support)) != support) moved = AsFace(LinkedFace(moved));
  return moved;
}

// One of the two shape operator makers must have run before this, or it fails at once. The shape
// is unfolded, its edges are laid on the flat skin, and in the two special cases the skin is
// rebuilt or the wire healed, before the result is stored and reported.
HRESULT QRVSmUnfoldBodyOperator::UnfoldShape() {
  if (!_shapeOperator) return E_FAIL;
  _shapeOperator->SetFreezeMode(IsForceFreezeModeOff() ? QRVBodyFreezeOff : GetFreezeMode());
  CreateSkinFP();
  QRVFace* movedFace = GetTransformMoveFaceFP();
  // The copies can be made only now, as they take the images that UnfoldMovePart found. They stay
  // in a member because the shape operator is given these very edges and goes on after this call.
  if (FAILED(CreateUpdateTransfoEdges())) return E_FAIL;
  _shapeOperator->SetValues(_transformation, _shape, _folded, _skinResult, _updatedTransfoEdges, movedFace,
                            _reference);
  if (_shapeOperator->Run() != 1) {
    QRVError* error = _shapeOperator->GetError();
    return error ? QRVError::GetReturn(2, error, nullptr, __FILE__, __LINE__) : E_FAIL;
  }
  QRVBody* unfolded = _shapeOperator->GetResult();
  QRVListPtrQRVSmLyingOnEdge lying;
  if (const HRESULT code = _shapeOperator->GetLyingOnEdgesResult(lying); FAILED(code)) {
    DeleteLyingOnEdgesList(lying);
    QRVError* error = _shapeOperator->GetError();
    return error ? QRVError::GetReturn(2, error, nullptr, __FILE__, __LINE__) : code;
  }
  // Each lying-on edge lies on its support's face of the flat skin, in that face's shell.
  QRVSmBody skinTool(_skinResult, GetSoftwareConfiguration());
  for (QRVSmLyingOnEdge* edge : lying) {
    // The support may be on the other side of the sheet from the skin, so it is first brought to
    // the skin's side by its linked face. The shell has to come from the flat skin for the same
    // reason. An edge with no such face keeps the support it had.
    QRVFace* face = GetFaceOnSkin(edge->GetSupport(), _fixFacesFP);
    if (!face) continue;
    edge->SetSupport(face);
    QRVShell* shell = nullptr;
    QRVLump* lump = nullptr;
    skinTool.GetFaceShellAndLump(face, shell, lump);
    edge->SetShell(shell);
  }

  auto lyingJournal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData lyingData(GetSoftwareConfiguration(), lyingJournal.get());
  QRVSmCuttingEdgeLyingOnOperator layer(GetFactory(), lyingData, _skinResult, unfolded, lying);
  HRESULT status = E_FAIL;
  QRVBody* result = nullptr;
  if (layer.Run() == 1 && layer.GetResult()) {
    result = layer.GetResult();
    DeleteCuttingEdgesList(_resultEdges);
    layer.GetLyingEdges(_resultEdges);
    // The laying step is added to the journal of the shape operator, so that one journal leads
    // from the input shape through the unfolding to the laid edges. The order reported below from
    // _shape to the result is read from it.
    if (_moveJournal) InsertJournal(_moveJournal.get(), std::move(lyingJournal));
    status = S_OK;
    // When the part stays, the fixed and the moved skin come from the same body and may hold the
    // same faces twice. The skin is then rebuilt from the faces under the cutting edges, and the
    // old one is removed only after the new one exists, since CreateSkin reads it.
    if (_fixBodyFP == _bodyToMoveFP) {
      QRVBody* rebuilt = nullptr;
      status = CreateSkin(_skinResult, _resultEdges, rebuilt);
      if (SUCCEEDED(status)) {
        Forget(_skinResult);
        _skinResult = rebuilt;
      }
    }
    // A highest dimension of 1 means the result has edges but no faces. The healing runs after the
    // skin's rebuild because it works with _skinResult, and it replaces both the result and the
    // cutting edges.
    if (SUCCEEDED(status) && result->GetHighestDimension() == 1) status = HealBodyWire(result);
  } else {
    QRVError* error = layer.GetError();
    status = error ? QRVError::GetReturn(2, error, nullptr, __FILE__, __LINE__) : E_FAIL;
    if (IsReplayMode()) {
      SetBodyName(unfolded, "ShapeToLying");
      QRVKBWDebug::PutColor(unfolded, 0, 15, 0);
    }
    unfolded = nullptr;
  }
  if (SUCCEEDED(status) && result) {
    SetResult(result);
    AddOrderInJournal(_moveJournal.get(), GetJournal(), _shape, result);
    // The faces of the result carry the bend's map, so a later bend can find it by asking the
    // factory for the maps of a face. A wire result has no cell of dimension 2 and gets nothing
    // attached.
    if (_transformation)
      for (QRVCell* face : result->GetAllCells(2)) _transformation->Attach(face);
  }
  if (unfolded && unfolded != result) GetFactory()->Remove(unfolded);
  DeleteLyingOnEdgesList(lying);
  return status;
}

// The flat skin of the faces under the cutting edges' vertices, each cutting edge given the shell of the
// first of its faces in it.
HRESULT QRVSmUnfoldBodyOperator::CreateSkin(QRVBody* skin, const QRVListPtrQRVSmCuttingEdge& edges,
                                            QRVBody*& newSkin) {
  newSkin = nullptr;
  if (!skin) return E_FAIL;
  QRVListPtrQRVCell faces, firsts;
  for (QRVSmCuttingEdge* edge : edges) {
    QRVListPtrQRVCell under;
    if (edge && edge->GetEdge())
      for (QRVVertex* vertex :
           {edge->GetEdge()->GetVertex(QRVEdge::Start), edge->GetEdge()->GetVertex(QRVEdge::End)}) {
        QRVListPtrQRVFace lying;
        if (vertex) QRVSmLyingCell(skin, vertex).GetFacesLyingOn(lying);
        for (QRVFace* face : lying) under.Append(face);
      }
    if (under.IsEmpty() && edge && edge->GetEdge()) {
      QRVListPtrQRVFace lying;
      QRVSmLyingCell(skin, edge->GetEdge()).GetFacesLyingOn(lying);
      for (QRVFace* face : lying) under.Append(face);
    }
    // The list of first faces keeps one entry per cutting edge, null included, because it is read
    // by position below. With e1 over A and B and e2 over B, firsts is A, B, while faces is A, B,
    // B and becomes A, B once duplicates are dropped.
    firsts.Append(under.IsEmpty() ? nullptr : under[1]);
    faces.Append(under);
  }
  faces.RemoveDuplicates();
  RemoveNullValues(faces);
  // The skins of both sides share the faces between them when the part stays where it moves: each face
  // keeps the orientation of its first domain in the skin.
  QRVRawCollint orientations;
  for (QRVCell* face : faces) {
    short sign = 1;
    bool found = false;
    for (QRVDomain* domain : skin->GetDomains())
      for (int at = 1; at <= domain->GetCellCount() && !found; ++at)
        if (domain->GetCell(at, &sign) == face) found = true;
    orientations.Append(sign);
  }
  QRVBody* made = nullptr;
  if (!faces.IsEmpty()) QRVSmBody(skin, GetSoftwareConfiguration()).CreateBody(faces, orientations, made);
  // One edge without a face is enough to give the skin up, as it would have no shell to lie in.
  // The half-made body is removed, and the edges still have their former shells because those are
  // set only after this test.
  if (!made || firsts.Contains(nullptr)) {
    if (made) GetFactory()->Remove(made);
    return E_FAIL;
  }
  QRVSmBody tool(made, GetSoftwareConfiguration());
  // The shells belong to the new skin, so the caller has to adopt that body as its flat skin; the
  // edges would otherwise point into a body that is no longer the one in use.
  for (int at = 1; at <= edges.Size(); ++at) {
    QRVShell* shell = nullptr;
    QRVLump* lump = nullptr;
    tool.GetFaceShellAndLump(firsts[at], shell, lump);
    if (edges[at]) edges[at]->SetShell(shell);
  }
  newSkin = made;
  return S_OK;
}

// A shape of null flat length comes out as a wire: the cutting edges follow it through the healing, which
// joins its pieces and drops those along the flat skin's border.
HRESULT QRVSmUnfoldBodyOperator::HealBodyWire(QRVBody*& wire) {
  auto healJournal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData healData(GetSoftwareConfiguration(), healJournal.get());
  QRVListPtrQRVSmCuttingEdge copies;
  for (QRVSmCuttingEdge* edge : _resultEdges)
    if (edge) copies.Append(edge->Duplicate());
  QRVSmHealerWireFollowingEdgesOperator healer(GetFactory(), healData, wire, _skinResult, copies);
  HRESULT code = E_FAIL;
  if (healer.Run() == 1 && healer.GetResult()) {
    DeleteCuttingEdgesList(_resultEdges);
    healer.GetResultCuttingEdges(_resultEdges);
    GetFactory()->Remove(wire);
    wire = healer.GetResult();
    code = S_OK;
  } else {
    DeleteCuttingEdgesList(_resultEdges);
    QRVError* error = healer.GetError();
    code = error ? QRVError::GetReturn(2, error, nullptr, __FILE__, __LINE__) : E_FAIL;
  }
  DeleteCuttingEdgesList(copies);
  if (_moveJournal) InsertJournal(_moveJournal.get(), std::move(healJournal));
  return code;
}

// The face among the image and its linked face that carries maps, with the first of them.
HRESULT QRVSmUnfoldBodyOperator::GetTransfoAttachToFace(QRVCell* face, QRVCell*& carrier,
                                                        QRVIMapTransformation*& map) const {
  carrier = nullptr;
  map = nullptr;
  if (!face || !_mapFactory) return E_FAIL;
  // The face itself is tried before the one across the thickness, so a map on the face wins over
  // one on its linked face. The caller must use the carrier returned and not the face it passed,
  // as the map belongs to the carrier.
  for (QRVCell* candidate : {face, LinkedFace(face)}) {
    if (!candidate) continue;
    QRVListPtrQRVIMapTransformation maps;
    _mapFactory->GetMapObjects(candidate, maps, 0);
    if (maps.IsEmpty()) continue;
    carrier = candidate;
    map = maps[1];
    return S_OK;
  }
  return E_FAIL;
}

// Each copy whose support moved lies on the support's image after the move, with the map that image
// carries.
HRESULT QRVSmUnfoldBodyOperator::CreateUpdateTransfoEdges() {
  for (QRVSmRootTransfoEdge* edge : _updatedTransfoEdges) delete edge;
  _updatedTransfoEdges.RemoveAll();
  auto imageOf = [&](QRVCell* support, QRVCell*& carrier, QRVIMapTransformation*& map) {
    carrier = nullptr;
    map = nullptr;
    const int at = GetFacePosition(support, _moveSupportFaces);
    // Returning false leaves the duplicate as it is, with the support and map it had. That is the
    // normal outcome for an edge on the fixed side, whose support is not among the moving ones.
    if (!at || at > _moveSupportImages.Size() || !_moveSupportImages[at]) return false;
    return SUCCEEDED(GetTransfoAttachToFace(_moveSupportImages[at], carrier, map));
  };
  for (QRVSmRootTransfoEdge* edge : _transfoEdges) {
    auto* copy = edge ? dynamic_cast<QRVSmRootTransfoEdge*>(edge->Duplicate()) : nullptr;
    if (!copy) continue;
    QRVCell* carrier = nullptr;
    QRVIMapTransformation* map = nullptr;
    if (auto* single = dynamic_cast<QRVSmTransfoEdge*>(copy)) {
      if (imageOf(single->GetSupport(), carrier, map)) {
        single->SetTargetSupport(carrier);
        single->SetTransformation(map, carrier->GetPersistentTag());
      }
    } else if (auto* twoVertices = dynamic_cast<QRVSmTransfoVerticesEdge*>(copy)) {
      // Each end of such an edge may lie on a different face, so the two target supports are
      // looked up apart and each gets its own map. One end can move while the other keeps the
      // support it had.
      if (imageOf(twoVertices->GetTargetSupport1(), carrier, map)) {
        twoVertices->SetTargetSupport1(carrier);
        twoVertices->SetTransformation(map, carrier->GetPersistentTag());
      }
      if (imageOf(twoVertices->GetTargetSupport2(), carrier, map)) {
        twoVertices->SetTargetSupport2(carrier);
        twoVertices->SetTransformation2(map, carrier->GetPersistentTag());
      }
    }
    _updatedTransfoEdges.Append(copy);
  }
  return _updatedTransfoEdges.IsEmpty() ? E_FAIL : S_OK;
}

// ---- Faces and maps.

bool QRVSmUnfoldBodyOperator::IsSameFace(QRVCell* cell, QRVCell* support) {
  return cell && support && (cell == support || LinkedFace(support) == cell);
}

// The position is found in the FP list and then used in the list asked for, so the FD and FP lists
// of one side must run in the same order. With FP faces A, B, C and a transfo edge on B, the
// position is 2 and the FD call returns the second FD face. A single FP face is taken without
// asking for an edge; no match, or a shorter list, gives null.
QRVFace* QRVSmUnfoldBodyOperator::FaceAtSupportPosition(const QRVListPtrQRVCell& list,
                                                        const QRVListPtrQRVCell& supportList) const {
  int at = 0;
  if (supportList.Size() == 1) {
    at = 1;
  } else {
    for (int k = 1; k <= supportList.Size() && !at; ++k)
      if (IsTransfoSupportFace(supportList[k])) at = k;
  }
  return at && at <= list.Size() ? AsFace(list[at]) : nullptr;
}

QRVFace* QRVSmUnfoldBodyOperator::GetFixFaceFD() const {
  return FaceAtSupportPosition(_fixFacesFD, _fixFacesFP);
}
QRVFace* QRVSmUnfoldBodyOperator::GetFixFaceFP() const {
  return FaceAtSupportPosition(_fixFacesFP, _fixFacesFP);
}
QRVFace* QRVSmUnfoldBodyOperator::GetMoveFaceFD() const {
  return FaceAtSupportPosition(_moveFacesFD, _moveFacesFP);
}
QRVFace* QRVSmUnfoldBodyOperator::GetMoveFaceFP() const {
  return FaceAtSupportPosition(_moveFacesFP, _moveFacesFP);
}

void QRVSmUnfoldBodyOperator::RemoveNullValues(QRVListPtrQRVCell& cells) {
  QRVListPtrQRVCell kept;
  for (QRVCell* cell : cells)
    if (cell) kept.Append(cell);
  cells = kept;
}

// The old operator goes before its journal is replaced, because it was made to write into it, and
// the updated edges it was given go with it. Bodies and edges are left empty here: UnfoldShape
// fills them with SetValues once the flat skin exists.
HRESULT QRVSmUnfoldBodyOperator::CreateShapeOperator() {
  _shapeOperator.reset();
  for (QRVSmRootTransfoEdge* edge : _updatedTransfoEdges) delete edge;
  _updatedTransfoEdges.RemoveAll();
  _moveJournal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData topData(GetSoftwareConfiguration(), _moveJournal.get());
  _shapeOperator = std::make_unique<QRVSmUnfoldShape>(GetFactory(), topData, nullptr, nullptr, nullptr,
                                                      nullptr, QRVListPtrQRVSmRootTransfoEdge(), nullptr,
                                                      nullptr, _removeSimilarEdges);
  return S_OK;
}

// Prepares the same journal and edge state as CreateShapeOperator but makes the operator for a
// shape of null flat length. Whichever of the two is called last decides which operator
// UnfoldShape runs.
HRESULT QRVSmUnfoldBodyOperator::CreateShapeNullRadiusOperator() {
  _shapeOperator.reset();
  for (QRVSmRootTransfoEdge* edge : _updatedTransfoEdges) delete edge;
  _updatedTransfoEdges.RemoveAll();
  _moveJournal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData topData(GetSoftwareConfiguration(), _moveJournal.get());
  _shapeOperator = std::make_unique<QRVSmUnfoldNullLengthShape>(GetFactory(), topData);
  return S_OK;
}

void QRVSmUnfoldBodyOperator::SetTransfo(QRVIMapTransformation* transformation) {
  _transformation = transformation;
}

HRESULT QRVSmUnfoldBodyOperator::CreateLocalMapFactory() {
  if (!_mapFactory) _mapFactory = CreateMapFactory();
  return _mapFactory ? S_OK : E_FAIL;
}

QRVIMapTransformation_var QRVSmUnfoldBodyOperator::CreateRigidTransformation(
    const QRVMathTransformation& motion) const {
  if (!_mapFactory) return nullptr;
  QRVIMapTransformation_var rigid = _mapFactory->CreateMapTransformation("QRVMapRigid");
  if (rigid) rigid->SetPlacement(motion);
  return rigid;
}

// The reference carries the exit motion of the given map, the motion handed from one face to the next.
HRESULT QRVSmUnfoldBodyOperator::CreateRefTransformation(QRVIMapTransformation* transformation) {
  if (!transformation ||
      !(transformation->IsKindOf(3) || transformation->IsKindOf(4) || transformation->IsKindOf(2)))
    return E_FAIL;
  // The exit motion is offered by analytic maps only. A map of an accepted kind that is not one
  // leaves no reference, and the call fails.
  auto* analytic = dynamic_cast<QRVIMapAnalytic*>(transformation);
  _reference = analytic ? CreateRigidTransformation(analytic->GetExitMotion()) : nullptr;
  return _reference ? S_OK : E_FAIL;
}

HRESULT QRVSmUnfoldBodyOperator::CreateCloneTransfo(QRVIMapTransformation_var& clone) const {
  clone = nullptr;
  if (!_transformation || !_mapFactory) return E_FAIL;
  clone = _mapFactory->Clone(_transformation);
  return clone ? S_OK : E_FAIL;
}

void QRVSmUnfoldBodyOperator::RemoveTransfo(QRVIMapTransformation* transformation) const {
  if (transformation && _mapFactory) _mapFactory->Remove(transformation);
}

// The first transfo edge whose support matches decides, even if later edges on the same face have
// another map. Since a linked face matches too, the map returned may be attached to the face
// across the thickness; GetCellTransfo finds which of the two carries it.
QRVIMapTransformation* QRVSmUnfoldBodyOperator::GetTransfoFace(QRVCell* cell) const {
  if (!cell) return nullptr;
  for (QRVSmRootTransfoEdge* edge : _transfoEdges)
    if (edge && IsSameFace(cell, edge->GetSupport())) return edge->GetTransformation();
  return nullptr;
}

unsigned char QRVSmUnfoldBodyOperator::IsTransfoSupportFace(QRVCell* cell) const {
  for (QRVSmRootTransfoEdge* edge : _transfoEdges)
    if (edge && IsSameFace(cell, edge->GetSupport())) return 1;
  return 0;
}

QRVCell* QRVSmUnfoldBodyOperator::GetCellTransfo(QRVCell* cell, QRVIMapTransformation* transformation) const {
  if (!cell) return nullptr;
  if (!_mapFactory) return cell;
  QRVListPtrQRVIMapTransformation maps;
  _mapFactory->GetMapObjects(cell, maps, 0);
  // The linked face is returned by elimination, without asking whether it carries the map, and is
  // null if the cell has none.
  return maps.Contains(transformation) ? cell : LinkedFace(cell);
}

// Positions count from 1 and 0 means not found, so the result can be used as a condition. An exact
// match comes first: in a list A', A, where A' is the linked face of A, looking for A gives 2 and
// not 1.
int QRVSmUnfoldBodyOperator::GetFacePosition(QRVCell* cell, const QRVListPtrQRVCell& cells) {
  if (!cell) return 0;
  if (const int at = cells.Locate(cell)) return at;
  QRVCell* linked = LinkedFace(cell);
  return linked ? cells.Locate(linked) : 0;
}

// The first face of the list stands for the type of the whole skin, so the list should hold faces
// of one side of the sheet. A face of that type is returned as it is; one of another type is
// exchanged for its linked face, which may be null.
QRVFace* QRVSmUnfoldBodyOperator::GetFaceOnSkin(QRVCell* face, const QRVListPtrQRVCell& faces) {
  if (faces.IsEmpty() || !face) return nullptr;
  return FaceType(face) == FaceType(faces[1]) ? AsFace(face) : AsFace(LinkedFace(face));
}

// Goes from a folded face to the shape: the position among the FD faces gives the flat face, that
// face gives the transfo edges it supports, and the shape is searched for the first face with one
// of these edges in a loop. Both outputs stay null unless that whole chain holds.
HRESULT QRVSmUnfoldBodyOperator::GetLyingCell(QRVFace* face, QRVCell*& cell, QRVFace*& shapeFace) const {
  cell = nullptr;
  shapeFace = nullptr;
  QRVCell* counterpart = nullptr;
  if (const int at = _fixFacesFD.Locate(face)) {
    if (at > _fixFacesFP.Size()) return E_FAIL;
    counterpart = _fixFacesFP[at];
  } else if (const int moving = _moveFacesFD.Locate(face)) {
    if (moving > _moveFacesFP.Size()) return E_FAIL;
    counterpart = _moveFacesFP[moving];
  }
  if (!counterpart) return E_FAIL;
  QRVListPtrQRVCell edges;
  for (QRVSmRootTransfoEdge* edge : _transfoEdges)
    if (edge && edge->GetEdge() && IsSameFace(counterpart, edge->GetSupport())) edges.Append(edge->GetEdge());
  if (edges.IsEmpty() || !_shape) return E_FAIL;
  for (QRVCell* cell2 : _shape->GetAllCells(2)) {
    auto* shape = static_cast<QRVFace*>(cell2);
    for (QRVLoop* loop : shape->GetLoops())
      for (QRVCell* edge : edges)
        if (loop->Contains(edge)) {
          cell = edge;
          shapeFace = shape;
          return S_OK;
        }
  }
  return E_FAIL;
}

// A face of this host lies on its surface itself, with no second surface under it to try: the face's own
// surface must be the plane.
HRESULT QRVSmUnfoldBodyOperator::GetConstraintPlane(QRVFace* face, QRVPlane*& plane) const {
  plane = nullptr;
  if (!face || !GetFactory()) return E_FAIL;
  auto* found = dynamic_cast<QRVPlane*>(face->GetSurface());
  if (!found) return E_FAIL;
  // A new plane is created from the face's plane equation, so what is done to the constraint plane
  // does not touch the face's own surface.
  plane = GetFactory()->CreatePlane(found->GetMathPlane());
  return plane ? S_OK : E_FAIL;
}

HRESULT QRVSmUnfoldBodyOperator::TransformBody(QRVBody* body, QRVIMapTransformation* transformation,
                                               QRVFace* face, QRVMapTransformationMode mode,
                                               QRVKBWJournalList* journal, QRVBody*& result) {
  result = nullptr;
  if (!body || !transformation || transformation->IsKindOf(7)) return E_FAIL;
  // A face that carries several maps is first copied with the one it is moved by here, so that the image
  // carries that map alone.
  QRVListPtrQRVFace several;
  QRVListPtrQRVIMapTransformation theirMaps;
  QRVBody* duplicated = nullptr;
  if (IsManageMultiTranfoFaces(body, several, theirMaps)) {
    auto own = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
    QRVTopData copyData(GetSoftwareConfiguration(), own.get());
    QRVSmDuplicateFaces copier(GetFactory(), copyData, body, several, theirMaps);
    QRVBody_var copy;
    if (const HRESULT code = copier.Run(copy); FAILED(code) || !copy) return FAILED(code) ? code : E_FAIL;
    duplicated = copy.Get();
    // From here on the copy is what gets transformed. Its journal is added before that of the
    // transformation, so that a cell can be followed from the caller's body through the copy to
    // its image.
    body = duplicated;
    if (journal) InsertJournal(journal, std::move(own));
  }
  QRVTopData topData(GetSoftwareConfiguration(), nullptr);
  QRVMapTopTools tools(GetFactory(), &topData);
  result = tools.SmartTransformation(transformation, body, face, mode);
  if (journal)
    if (std::unique_ptr<QRVKBWJournalList> made = tools.TakeJournal())
      InsertJournal(journal, std::move(made));
  if (duplicated) GetFactory()->Remove(duplicated);
  return result ? S_OK : E_FAIL;
}

// The multi-transformation faces that are faces of the body, in the order of that list, each with the map
// at its position there.
unsigned char QRVSmUnfoldBodyOperator::IsManageMultiTranfoFaces(QRVBody* body, QRVListPtrQRVFace& faces,
                                                                QRVListPtrQRVIMapTransformation& maps) const {
  faces.RemoveAll();
  maps.RemoveAll();
  if (!body) return 0;
  for (int at = 1; at <= _multiFaces.Size(); ++at)
    if (auto* multi = AsFace(_multiFaces[at]); multi && body->Contains(multi)) {
      faces.Append(multi);
      // The map list may be shorter than the face list; a null keeps the two outputs of equal
      // length, so they can still be read by position.
      maps.Append(at <= _multiMaps.Size() ? _multiMaps[at] : nullptr);
    }
  return faces.IsEmpty() ? 0 : 1;
}

// The skin is made at the first request and kept until the built bodies are removed, so a call
// after the moving faces have changed but before that gives the earlier skin.
QRVBody* QRVSmUnfoldBodyOperator::CreateMoveSkinFP() {
  if (!_moveSkinFP && _flat)
    QRVSmBody(_flat, GetSoftwareConfiguration()).CreateOrientedBody(_moveFacesFP, _moveSkinFP);
  return _moveSkinFP;
}

// The moving support face, folded back by its own map and unfolded again by the bend's, must come back where
// it was: a part that stays where it moves is only consistent when both maps agree.
HRESULT QRVSmUnfoldBodyOperator::CheckCycle() {
  QRVBody* single = nullptr;
  QRVIMapTransformation* support = nullptr;
  // Each step runs only if the one before succeeded, with no early return, so that the three
  // bodies and the reference are cleaned up at the end whatever happened.
  HRESULT status = CreateMoveBodyToFold(single, support);
  auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVBody* folded = nullptr;
  QRVBody* unfolded = nullptr;
  if (SUCCEEDED(status)) status = UnFoldToFoldBody(single, support, journal.get(), folded);
  if (SUCCEEDED(status) && folded) {
    QRVKBWJournalList* again = nullptr;
    status = UnFoldedBody(folded, 1, unfolded, again);
    // UnFoldedBody hands its journal over as a bare pointer. Joining it to the journal of the
    // folding step lets one search lead from the flat face to its image after the full cycle.
    if (again) InsertJournal(journal.get(), std::unique_ptr<QRVKBWJournalList>(again));
  }
  if (SUCCEEDED(status) && single) {
    const double resolution = GetResolution();
    for (QRVCell* face : single->GetAllCells(2)) {
      QRVListPtrQRVGeometry images;
      journal->FindLasts(face, images, QRVKBWAllOrders);
      for (QRVGeometry* image : images) {
        auto* cell = dynamic_cast<QRVCell*>(image);
        // The search covers all orders, so it can return things that are not cells as well as the
        // face itself; neither says anything about a displacement. The comparison uses the centres
        // of the bounding boxes, so it detects a shifted face but not one turned about its own
        // centre.
        if (!cell || cell == face) continue;
        const QRVMathVector gap = cell->GetBoundingBox().GetCenter() - face->GetBoundingBox().GetCenter();
        if (gap * gap > resolution) status = QRVSmFailure("QRVBendoraInternalError_ERR_0901", QRV_HERE);
      }
    }
  }
  for (QRVBody* body : {single, folded, unfolded})
    if (body) GetFactory()->Remove(body);
  // The reference belongs to the trial and not to the real unfolding. With it gone,
  // GetTransformMoveFaceFP returns null, and the shape operator receives neither a moved face nor
  // a reference for a part that stays.
  if (_reference) RemoveTransfo(_reference);
  _reference = nullptr;
  return status;
}

HRESULT QRVSmUnfoldBodyOperator::CreateMoveBodyToFold(QRVBody*& body,
                                                      QRVIMapTransformation*& transformation) {
  body = nullptr;
  QRVFace* moving = GetMoveFaceFP();
  transformation = GetTransfoFace(moving);
  if (!moving || !transformation) return E_FAIL;
  QRVSmBody made(GetSoftwareConfiguration());
  // The body holds one face, the one that carries the map. When the map is on the other side of
  // the sheet, that is the linked face and not the moving face itself.
  made.Append(GetCellTransfo(moving, transformation));
  body = made.GetBody();
  return body ? S_OK : E_FAIL;
}

HRESULT QRVSmUnfoldBodyOperator::UnFoldToFoldBody(QRVBody* body, QRVIMapTransformation* transformation,
                                                  QRVKBWJournalList* journal, QRVBody*& result) {
  result = nullptr;
  if (!body || !transformation) return E_FAIL;
  QRVFace* moving = GetMoveFaceFP();
  QRVIMapTransformation* support = GetTransfoFace(moving);
  // A foreign map folds nothing back itself: the rigid motion it gives the moving side, less the support's
  // own, carries the body back.
  if (transformation->IsKindOf(7)) {
    QRVMathTransformation motion;
    const HRESULT code = CreateMathTransfoWithGeoTransfo(transformation, GetMoveSkinFD(), CreateMoveSkinFP(),
                                                         GetMoveFaceFD(), FoldToUnfold, motion);
    if (FAILED(code)) return code;
    QRVMathTransformation undone;
    if (support) support->GetPlacement().GetInverse(undone);
    QRVIMapTransformation_var rigid = CreateRigidTransformation(undone * motion);
    if (!rigid) return code;
    QRVTopData topData(GetSoftwareConfiguration(), journal);
    rigid->SetInputBody(body);
    const HRESULT ran = rigid->Run(&topData, UnfoldToFold, 10);
    if (SUCCEEDED(ran)) result = rigid->GetImage();
    return ran;
  }
  auto* carrier = dynamic_cast<QRVFace*>(GetCellTransfo(moving, support));
  return TransformBody(body, transformation, carrier, UnfoldToFold, journal, result);
}

// ---- Motions between the views.

HRESULT QRVSmUnfoldBodyOperator::GetNewVertex(QRVKBWJournalList* journal, QRVVertex* vertex,
                                              QRVVertex*& image) const {
  image = nullptr;
  if (!journal || !vertex) return E_FAIL;
  QRVListPtrQRVGeometry lasts;
  journal->FindLasts(vertex, lasts, QRVKBWAllOrders);
  for (QRVGeometry* last : lasts)
    if ((image = dynamic_cast<QRVVertex*>(last))) break;
  return S_OK;
}

HRESULT QRVSmUnfoldBodyOperator::ProjectBody(QRVBody* body, QRVBody* support, QRVBody*& projection) const {
  projection = nullptr;
  // The journal is there because the projection writes to one; it is dropped on return, so the
  // projection leaves no trace in the operator's own journals.
  auto scratch = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData topData(GetSoftwareConfiguration(), scratch.get());
  return CreateProjection(body, support, QRVMathInfinite, topData, &projection);
}

// The oriented normal of the support at the vertex's foot: the vertex projected on the support, the first
// face its image lies on, that face's normal at the image's parameter, turned by the face's side in its
// domain. A foot on no face leaves the direction as it was.
HRESULT QRVSmUnfoldBodyOperator::GetVertexNormalOnSupport(QRVBody* support, QRVVertex* vertex,
                                                          QRVMathDirection& normal) const {
  if (!vertex || !GetFactory()) return E_FAIL;
  QRVSmBody single(GetSoftwareConfiguration());
  single.Append(vertex);
  QRVBody* point = single.GetBody();
  QRVBody* projection = nullptr;
  const HRESULT status = ProjectBody(point, support, projection);
  QRVListPtrQRVCell feet = projection ? projection->GetAllCells(0) : QRVListPtrQRVCell();
  if (!feet.IsEmpty()) {
    QRVListPtrQRVCell under, edges;
    QRVListPtrQRVFace faces, others;
    QRVSmLyingCell(support, feet[1]).GetFacesLyingOn(under, edges, faces, others);
    // The two face lists are joined with the first kind in front, so a face of the second kind is
    // used only when the first list is empty.
    faces.Append(others);
    if (!faces.IsEmpty()) {
      QRVFace* face = faces[1];
      QRVSmBody tool(support, GetSoftwareConfiguration());
      QRVSurParam param;
      const QRVMathPoint foot = static_cast<QRVVertex*>(feet[1])->GetMathPoint();
      if (SUCCEEDED(tool.GetParam(GetFactory(), foot, face->GetSurface(), face->GetLimits(), param))) {
        short orientation = 1;
        tool.GetCellOrientation(face, orientation);
        // The sign makes the normal follow the support's orientation and not the surface's: a
        // surface normal of (0, 0, 1) on a face with orientation -1 gives (0, 0, -1).
        const QRVMathVector oriented = orientation * QRVMathVector(face->GetOwnNormal(param));
        normal = oriented.Norm() > 0 ? QRVMathDirection(oriented) : QRVMathDirection(1, 0, 0);
      }
    }
  }
  if (projection) GetFactory()->Remove(projection);
  if (point) GetFactory()->Remove(point, 0);
  return status;
}

// Builds a frame at the first vertex with its first direction towards the second. For vertices at
// (0, 0, 0) and (0, 5, 0) and normal (0, 0, 1), u is (0, 1, 0) and v, the cross product of normal
// and u, is (-1, 0, 0). Coinciding vertices, or a normal along u, would give a zero vector, which
// cannot be a direction, so (1, 0, 0) is used instead.
HRESULT QRVSmUnfoldBodyOperator::CreateAxis(QRVVertex* first, QRVVertex* second,
                                            const QRVMathDirection& normal, QRVMathAxis& axis) {
  if (!first || !second) return E_FAIL;
  const QRVMathPoint origin = first->GetMathPoint();
  const QRVMathVector along = second->GetMathPoint() - origin;
  const QRVMathDirection u = along.Norm() > 0 ? QRVMathDirection(along) : QRVMathDirection(1, 0, 0);
  const QRVMathVector across = QRVMathVector(normal) ^ QRVMathVector(u);
  const QRVMathDirection v = across.Norm() > 0 ? QRVMathDirection(across) : QRVMathDirection(1, 0, 0);
  axis = QRVMathAxis(origin, u, v, normal);
  return S_OK;
}

// The first motion carries the frame at the two vertices, on the folded body, onto the frame at their
// images, on the flat body; the second takes out the map's placement.
HRESULT QRVSmUnfoldBodyOperator::CreateMathTransfo(QRVIMapTransformation* map, QRVKBWJournalList* journal,
                                                   QRVBody* folded, QRVBody* flat, QRVVertex* first,
                                                   QRVVertex* second, QRVMathTransformation& motion,
                                                   QRVMathTransformation& relative) const {
  if (!map) return E_FAIL;
  QRVVertex *firstImage = nullptr, *secondImage = nullptr;
  GetNewVertex(journal, first, firstImage);
  GetNewVertex(journal, second, secondImage);
  // Both normals need a starting value, because GetVertexNormalOnSupport leaves its argument alone
  // when the foot is on no face and its code is not looked at here.
  QRVMathDirection foldedNormal(1, 0, 0), flatNormal(1, 0, 0);
  GetVertexNormalOnSupport(folded, first, foldedNormal);
  GetVertexNormalOnSupport(flat, firstImage, flatNormal);
  QRVMathAxis from, to;
  if (const HRESULT code = CreateAxis(first, second, foldedNormal, from); FAILED(code)) return code;
  if (const HRESULT code = CreateAxis(firstImage, secondImage, flatNormal, to); FAILED(code)) return code;
  motion = QRVMathTransformation(from, to);
  QRVMathTransformation inverse;
  // The relative motion is written only when the placement can be inverted; otherwise the caller's
  // value is left as it came in, and the call still succeeds.
  if (SUCCEEDED(map->GetPlacement().GetInverse(inverse))) relative = inverse * motion;
  return S_OK;
}

HRESULT QRVSmUnfoldBodyOperator::CreateGlobalTransfo(QRVIMapTransformation* map, QRVBody* folded,
                                                     QRVBody* flat, QRVFace* face,
                                                     QRVMapTransformationMode mode,
                                                     QRVMathTransformation& motion,
                                                     QRVMathTransformation& relative) const {
  if (!map || !face || !GetFactory()) return E_FAIL;
  QRVCell* cell = nullptr;
  QRVFace* shapeFace = nullptr;
  GetLyingCell(face, cell, shapeFace);
  auto* edge = dynamic_cast<QRVEdge*>(cell);
  if (!edge) return E_FAIL;
  QRVVertex* start = edge->GetVertex(QRVEdge::Start);
  QRVVertex* end = edge->GetVertex(QRVEdge::End);
  // The map is run on a body made of nothing but the edge's two ends. Their images, with the
  // normal of each support, are enough to set the two frames, so there is no need to transform the
  // whole face.
  QRVSmBody ends(GetSoftwareConfiguration());
  ends.Append(start);
  ends.Append(end);
  QRVBody* vertices = ends.GetBody();
  if (!vertices) return E_FAIL;
  auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData topData(GetSoftwareConfiguration(), journal.get());
  map->SetInputBody(vertices);
  HRESULT code = map->Run(&topData, mode, 10);
  QRVBody* images = SUCCEEDED(code) ? map->GetImage() : nullptr;
  if (SUCCEEDED(code))
    code = CreateMathTransfo(map, journal.get(), folded, flat, start, end, motion, relative);
  GetFactory()->Remove(vertices);
  if (images) GetFactory()->Remove(images);
  return code;
}

// The foreign map runs from what the folded body holds onto the flat body for the time of the motion's
// computation; its own bodies, with their flags, are put back whatever came of it.
HRESULT QRVSmUnfoldBodyOperator::CreateMathTransfoWithGeoTransfo(QRVIMapTransformation* map, QRVBody* folded,
                                                                 QRVBody* flat, QRVFace* face,
                                                                 QRVMapTransformationMode mode,
                                                                 QRVMathTransformation& motion) const {
  auto* foreign = dynamic_cast<QRVIMapForeign*>(map);
  if (!foreign || !face) return E_FAIL;
  int sourceFlag = 0, targetFlag = 0;
  QRVBody* source = foreign->GetContainerOfSuportingCell(&sourceFlag);
  QRVBody* target = foreign->GetTargetOfPoseSur(&targetFlag);
  foreign->SetTargetOfPoseSur(flat, 0);
  foreign->SetContainerOfSuportingCell(folded, 1);
  // Here the absolute motion is thrown away and the relative one, with the map's placement taken
  // out, is what the caller receives as its motion.
  QRVMathTransformation discarded;
  const HRESULT code = CreateGlobalTransfo(map, folded, flat, face, mode, discarded, motion);
  foreign->SetContainerOfSuportingCell(source, sourceFlag);
  foreign->SetTargetOfPoseSur(target, targetFlag);
  return code;
}

// ---- Bodies built by the operator.

void QRVSmUnfoldBodyOperator::Forget(QRVBody*& body) {
  if (body && GetFactory()) GetFactory()->Remove(body);
  body = nullptr;
}

void QRVSmUnfoldBodyOperator::RemoveBuiltBodies() {
  for (QRVBody** body : {&_fixSkinFD, &_moveSkinFD, &_fixSkinFP, &_moveSkinFP, &_notModifiedBody, &_fixBodyFP,
                         &_bodyToMoveFP, &_movedBodyFP, &_movedSkin})
    Forget(*body);
}

// ---- Record and dumps.

void QRVSmUnfoldBodyOperator::Dump(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::Dump(output);
  DumpTransfoEdges(output, _transfoEdges);
  output << "Faces Fixes FD" << std::endl;
  QRVSmInternalTopoOperator::Dump(output, _fixFacesFD);
  output << "Faces Moves FD" << std::endl;
  QRVSmInternalTopoOperator::Dump(output, _moveFacesFD);
  output << "Faces Fixes FP" << std::endl;
  QRVSmInternalTopoOperator::Dump(output, _fixFacesFP);
  output << "Faces Moves FP" << std::endl;
  QRVSmInternalTopoOperator::Dump(output, _moveFacesFP);
  output << "Thickness : " << _thickness << std::endl;
  output << "KFactor : " << _kFactor << std::endl;
  // The table reads both lists by the same position, so it is printed only when they are of equal
  // size. A null face leaves a blank of the column's width and a null map prints 0, which keeps
  // the rows aligned.
  if (_multiFaces.Size() == _multiMaps.Size()) {
    output << "Faces     Transformations " << std::endl;
    for (int k = 1; k <= _multiFaces.Size(); ++k) {
      if (_multiFaces[k])
        DumpGeometry(output, _multiFaces[k], 0);
      else
        output << "            ";
      output << (_multiMaps[k] ? _multiMaps[k]->GetPersistentTag() : 0u) << std::endl;
    }
  }
}

void QRVSmUnfoldBodyOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::DumpOutput(output);
  output << "Edge  Side  Shell" << std::endl;
  QRVSmInternalTopoOperator::Dump(output, _resultEdges);
  output << "Shape Journal " << std::endl;
  SetBodyName(_fixBodyFP, "FPFixBody");
  SetBodyName(_bodyToMoveFP, "BodyToMoveFP");
  SetBodyName(_movedBodyFP, "FPMoveBody");
  if (_movedBodyFP) output << "TransformMoveFP : " << _movedBodyFP->GetDomainCount() << std::endl;
  SetBodyName(_skinResult, "Skin Result");
  SetBodyName(_notModifiedBody, "Not Modified Body");
  if (_notModifiedBody) output << "NotModifedDomFP : " << _notModifiedBody->GetDomainCount() << std::endl;
  SetBodyName(_fixSkinFD, "FixSkinBodyFD");
  SetBodyName(_fixSkinFP, "FixSkinBodyFP");
  SetBodyName(_moveSkinFD, "MoveSkinBodyFD");
  SetBodyName(_moveSkinFP, "MoveSkinBodyFP");
  SetBodyName(_movedSkin, "TransformSkinBodyFP");
}

// Declares what a recorded run depends on: the three bodies, the transfo edges, the maps attached
// to the folded and flat bodies, and the multi-face maps. The last are added one by one since they
// are given apart from the bodies.
void QRVSmUnfoldBodyOperator::RequireDefinitionOfInputAndOutputObjects() {
  AddInputObject(_shape, Referred);
  AddInputObject(_folded, Referred);
  AddInputObject(_flat, Referred);
  AddTransfoEdgesInputObjects(_transfoEdges);
  AddInputTransformations(_folded);
  AddInputTransformations(_flat);
  for (QRVIMapTransformation* map : _multiMaps)
    if (map) QRVMapTopTools::AddToOperator(*this, map);
  QRVSmInternalTopoOperator::RequireDefinitionOfInputAndOutputObjects();
}

// The order of the writes is the record's format and has to match ReadInputValues item by item; a
// value added here needs its read there, behind a version test, so that earlier records can still
// be read.
void QRVSmUnfoldBodyOperator::WriteInputValues(QRVKBWStream& stream) {
  QRVSmInternalTopoOperator::WriteInputValues(stream);
  StreamGeometry(stream, _shape);
  StreamGeometry(stream, _folded);
  StreamGeometry(stream, _flat);
  StreamTransfoEdges(stream, _transfoEdges);
  Stream(stream, _fixFacesFD);
  Stream(stream, _moveFacesFD);
  Stream(stream, _fixFacesFP);
  Stream(stream, _moveFacesFP);
  stream.WriteDouble(_thickness);
  stream.WriteDouble(_kFactor);
  if (_multiFaces.Size() == _multiMaps.Size() && !_multiFaces.IsEmpty()) {
    Stream(stream, _multiFaces);
    for (QRVIMapTransformation* map : _multiMaps) QRVMapTopTools::Stream(stream, map);
  } else {
    // The reader expects one map per face and has no separate count. For 3 faces and 2 maps an
    // empty list is written, so that it reads no map at all and the next value is still found in
    // its place.
    Stream(stream, QRVListPtrQRVCell());
  }
  stream.WriteBoolean(_removeSimilarEdges != 0);
}

void QRVSmUnfoldBodyOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmInternalTopoOperator::ReadInputValues(stream, version);
  // A replayed run has no caller to give the move journal: it keeps one of its own, apart from the shape's
  // working journal, which each shape operator replaces.
  _replayedMoveJournal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  _moveTopData = QRVTopData(GetSoftwareConfiguration(), _replayedMoveJournal.get());
  _shape = UnStreamObject<QRVBody>(stream);
  QRVKBWDebug::PutColor(_shape, 15, 15, 0);
  _folded = UnStreamObject<QRVBody>(stream);
  SetBodyName(_folded, "Body FD");
  _flat = UnStreamObject<QRVBody>(stream);
  SetBodyName(_flat, "Body FP");
  // Edges from an earlier read belong to this operator and are deleted before the list is filled
  // again. Edges given by a caller are left alone, which is why the flag is set only after this
  // test.
  if (_ownsTransfoEdges)
    for (QRVSmRootTransfoEdge* edge : _transfoEdges) delete edge;
  UnStreamTransfoEdges(stream, _transfoEdges);
  _ownsTransfoEdges = true;
  UnStream(stream, _fixFacesFD);
  UnStream(stream, _moveFacesFD);
  UnStream(stream, _fixFacesFP);
  UnStream(stream, _moveFacesFP);
  stream.ReadDouble(_thickness);
  stream.ReadDouble(_kFactor);
  _multiFaces.RemoveAll();
  _multiMaps.RemoveAll();
  // Version 1 holds neither the multi-face data nor the last flag, version 2 holds the first, and
  // version 3 holds both. The lists are emptied before the test so that a version 1 record does
  // not keep those of an earlier use.
  if (version >= 2) {
    UnStream(stream, _multiFaces);
    const QRVIMapFactory_var maps = CreateMapFactory();
    for (int k = 1; k <= _multiFaces.Size(); ++k) {
      QRVIMapTransformation_var map = QRVMapTopTools::Unstream(stream, maps);
      // The list holds plain pointers while the local handle lets go of its reference at the end
      // of each turn. The extra reference keeps the map alive, and the destructor gives it back
      // through ReleaseTransformations.
      if (map) map->AddRef();
      _multiMaps.Append(map);
    }
  }
  if (version > 2) stream.ReadBoolean(_removeSimilarEdges);
}
