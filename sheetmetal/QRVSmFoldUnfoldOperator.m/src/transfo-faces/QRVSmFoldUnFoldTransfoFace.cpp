// The transfo face itself: its life, its maps and the small operations on its state.
#include "QRVSmFoldUnFoldTransfoFace.h"

#include <map>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVSmBody.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmTransfoFaceTools.h"
#include "QRVVertex.h"
#include "QRVZLPMathTransformation.h"

namespace {

// The map is a function-local static, built on the first call, so a subclass that registers its
// maker during static initialisation finds it ready whatever the order in which the source files
// are initialised.
std::map<QRVSmFoldUnfoldTransfoFace::Geometry, QRVSmFoldUnfoldTransfoFace::Maker>& Makers() {
  static std::map<QRVSmFoldUnfoldTransfoFace::Geometry, QRVSmFoldUnfoldTransfoFace::Maker> makers;
  return makers;
}

// The pointer is taken by reference so that the field itself becomes null. A second call then does
// nothing, which lets the destructor run after ReleaseMapTransformations without giving back a
// reference twice.
void Release(QRVIMapTransformation*& map) {
  if (map) map->Release();
  map = nullptr;
}

}  // namespace

// Registering a geometry again replaces its maker. A null maker is stored like another, and
// CreateByGeometry treats it as absent.
void QRVSmFoldUnfoldTransfoFace::RegisterMaker(Geometry geometry, Maker maker) { Makers()[geometry] = maker; }

QRVSmFoldUnfoldTransfoFace* QRVSmFoldUnfoldTransfoFace::CreateByGeometry(
    const QRVSmFoldUnfoldParamFace& face) {
  // The tests below run in order and the first that holds decides, so a face that answers yes to
  // both IsCylindrical and IsRuled becomes Cylindrical. Geometrical remains when all four say no.
  Geometry geometry = Geometry::Geometrical;
  if (face.IsCylindrical())
    geometry = Geometry::Cylindrical;
  else if (face.IsConical())
    geometry = Geometry::Conical;
  else if (face.IsPlanar())
    geometry = Geometry::Planar;
  else if (face.IsRuled())
    geometry = Geometry::Ruled;
  // find is used rather than the index operator, which would insert a null maker for a geometry
  // nobody registered.
  const auto found = Makers().find(geometry);
  if (found == Makers().end() || !found->second) return nullptr;
  // The maker may itself return null, which is passed on to the caller, hence the test before the
  // flag is set.
  QRVSmFoldUnfoldTransfoFace* made = found->second(face);
  if (made && geometry == Geometry::Geometrical)
    made->SetFullUnfoldFlangeMode(face.GetFullUnfoldFlangeMode());
  return made;
}

QRVSmFoldUnfoldTransfoFace::QRVSmFoldUnfoldTransfoFace() = default;

// What is not listed starts from its member default. The three owned maps are therefore null and
// the owned lists of motions and additional transformations empty, so that destroying the copy
// cannot release or delete what the other face owns. CopyTransformData later fills in deep copies
// of those lists.
QRVSmFoldUnfoldTransfoFace::QRVSmFoldUnfoldTransfoFace(const QRVSmFoldUnfoldTransfoFace& other)
    : QRVSmFoldUnfoldParamFace(other),
      _removeCells(other._removeCells),
      _removeTopologyCurrentCells(other._removeTopologyCurrentCells),
      _removeTopologyExtraCells(other._removeTopologyExtraCells),
      _removeTopologyCells(other._removeTopologyCells),
      _impactedDeformFaces(other._impactedDeformFaces),
      _preview(other._preview),
      _axisTransformation(other._axisTransformation),
      _globalTransformation(other._globalTransformation) {}

QRVSmFoldUnfoldTransfoFace::~QRVSmFoldUnfoldTransfoFace() {
  _removeTopologyCurrentCells.RemoveAll();
  _removeTopologyExtraCells.RemoveAll();
  _removeTopologyCells.RemoveAll();
  DeleteMathTransformations(_cellTransformations);
  Release(_faceMap);
  Release(_secondMap);
  Release(_moveMap);
  // This map is dropped without a Release because SetRefTransformation took no reference on it.
  _referenceTransformation = nullptr;
  RemoveAdditionalTransformations();
}

void QRVSmFoldUnfoldTransfoFace::Dump(QRVKBWOutput& output) const { QRVSmFoldUnfoldParamFace::Dump(output); }

unsigned char QRVSmFoldUnfoldTransfoFace::IsTransfoFaces(const QRVListPtrQRVCell& cells) const {
  QRVListPtrQRVCell faces;
  // The skin faces are gathered once, before the loop, as they do not depend on the cell under
  // test. Null entries are passed over, and an empty list gives 0.
  GetAllFacesOnSkin(faces);
  for (QRVCell* cell : cells)
    if (cell && faces.Contains(cell)) return 1;
  return 0;
}

HRESULT QRVSmFoldUnfoldTransfoFace::GetTransformation(QRVMathTransformation& transformation) const {
  // The output is reset before anything can fail, so a caller that gets E_FAIL holds the identity
  // and not a leftover value.
  transformation = QRVMathTransformation();
  // The exit motion: what takes the part beyond the bend to the flat view.
  QRVMathTransformation first;
  if (!QRVSmTransfoFaceTools::GetExitMotion(_faceMap, first)) return E_FAIL;
  transformation = first;
  QRVMathTransformation second, inverse;
  // The right-hand factor acts first: the part makes the face map's motion, then undoes the second
  // map's. With turns of 90 and 30 degrees about the same axis, the result is a turn of 60. If the
  // second map gives no exit motion, or one that cannot be inverted, the first motion stands alone
  // and the call still succeeds.
  if (QRVSmTransfoFaceTools::GetExitMotion(_secondMap, second) && SUCCEEDED(second.GetInverse(inverse)))
    transformation = inverse * first;
  return S_OK;
}

// The angles are compared with their signs, so 90 and -90 degrees are different.
unsigned char QRVSmFoldUnfoldTransfoFace::IsSameAngle(const QRVSmFoldUnfoldTransfoFace* other) const {
  if (!other) return 0;
  const double difference = GetTransformationAngle() - other->GetTransformationAngle();
  const double resolution = GetResolution(0);
  // The two tests together bound the absolute difference, strictly. With a resolution of 0.001,
  // differences of 0.0005 and -0.0005 both pass, while 0.002 fails the first test and -0.002 the
  // second.
  return difference < resolution && -difference < resolution;
}

// This default succeeds and leaves the lists exactly as passed, without clearing them, so entries
// the caller has already collected survive.
HRESULT QRVSmFoldUnfoldTransfoFace::ComputeExtraFaces(QRVBody*, const QRVListPtrQRVCell&, QRVListPtrQRVCell&,
                                                      QRVListPtrQRVCell&, QRVListPtrQRVCell&,
                                                      QRVListPtrQRVCell&) {
  return S_OK;
}

unsigned char QRVSmFoldUnfoldTransfoFace::IsRemoveFaceTransfo() const {
  return IsFoldUnfoldMode(RemoveFaceBit);
}

void QRVSmFoldUnfoldTransfoFace::SetFaceMapTransformation(QRVIMapTransformation* map) {
  // Passing the held map again brings its count from two, the field's and the caller's, back to
  // one.
  if (map == _faceMap) {
    // The caller's reference is taken over, and the one already held stands for it.
    if (map) map->Release();
    return;
  }
  Release(_faceMap);
  _faceMap = map;
}

// The reference passes from the caller to the face, as in SetFaceMapTransformation, so the caller
// must not release the map afterwards. Passing null drops the second map, and GetTransformation
// then gives the face map's motion alone.
void QRVSmFoldUnfoldTransfoFace::SetSecondTransformation(QRVIMapTransformation* map) {
  if (map == _secondMap) {
    if (map) map->Release();
    return;
  }
  Release(_secondMap);
  _secondMap = map;
}

void QRVSmFoldUnfoldTransfoFace::SetMoveTransformation(QRVIMapTransformation* map) {
  // The new reference comes first because map may be the one already held. If the field has the
  // last reference, the count goes 1, 2, 1; in the reverse order it would reach zero and the map
  // would be gone before it is stored. Unlike the two setters above, this one leaves the caller's
  // own reference with the caller.
  if (map) map->AddRef();
  Release(_moveMap);
  _moveMap = map;
}

// The map handed out is the move map. The caller must release it, whereas the getters of the face
// and second maps add no reference.
QRVIMapTransformation* QRVSmFoldUnfoldTransfoFace::GetMapTransformation() const {
  if (_moveMap) _moveMap->AddRef();
  return _moveMap;
}

QRVIMapFactory* QRVSmFoldUnfoldTransfoFace::GetMapFactory() const {
  return _faceMap ? _faceMap->GetMapFactory() : nullptr;
}

void QRVSmFoldUnfoldTransfoFace::ReleaseMapTransformations() {
  if (!_faceMap) return;
  // The factory is reached through the face map, so it has to be fetched before that map is
  // released. The call gives a reference, which the last line of this method returns.
  QRVIMapFactory* factory = _faceMap->GetMapFactory();
  if (!factory) return;
  // Remove comes before Release so that the field's reference still keeps the map alive while the
  // factory looks it up. The second map follows the same order.
  factory->Remove(_faceMap);
  Release(_faceMap);
  if (_secondMap) factory->Remove(_secondMap);
  Release(_secondMap);
  factory->Release();
}

// Entries are deleted as they stand, without the duplicate check of DeleteMathTransformations, so
// an additional transformation must not be in the list twice. Emptying the list makes a repeated
// call harmless.
void QRVSmFoldUnfoldTransfoFace::RemoveAdditionalTransformations() {
  for (QRVSmFoldUnfoldAdditionalTransformation* additional : _additionalTransformations) delete additional;
  _additionalTransformations.RemoveAll();
}

void QRVSmFoldUnfoldTransfoFace::GetAdditionalTransformations(
    QRVListPtrQRVSmFoldUnfoldAdditionalTransformation& transformations) const {
  // This empties the caller's list without deleting what it pointed to. A caller that owns the old
  // entries must delete them first, as CopyTransformData does.
  transformations.RemoveAll();
  for (const QRVSmFoldUnfoldAdditionalTransformation* additional : _additionalTransformations)
    transformations.Append(additional ? additional->Duplicate() : nullptr);
}

// A null motion is copied as null and not skipped, so that the copies keep the positions of the
// originals and still line up with the result faces.
void QRVSmFoldUnfoldTransfoFace::GetCellTransformations(
    QRVListPtrQRVMathTransformation& transformations) const {
  transformations.RemoveAll();
  for (const QRVMathTransformation* transformation : _cellTransformations)
    transformations.Append(transformation ? new QRVMathTransformation(*transformation) : nullptr);
}

// The two lists are read by the same index. The cells remain borrowed, but the motions are new
// objects that the caller must free, for instance with DeleteMathTransformations.
void QRVSmFoldUnfoldTransfoFace::GetResultCellsAndTransformations(
    QRVListPtrQRVCell& cells, QRVListPtrQRVMathTransformation& transformations) const {
  cells = _resultFaces;
  GetCellTransformations(transformations);
}

void QRVSmFoldUnfoldTransfoFace::DeleteMathTransformations(QRVListPtrQRVMathTransformation& transformations) {
  // Several cells may share one motion object, which must be deleted once. A list of a, a, null, b
  // shrinks to a, null, b, and deleting the null does nothing.
  transformations.RemoveDuplicates();
  for (QRVMathTransformation* transformation : transformations) delete transformation;
  transformations.RemoveAll();
}

void QRVSmFoldUnfoldTransfoFace::GetIntersectKeepAndDisconnectCells(QRVListPtrQRVCell& keep,
                                                                    QRVListPtrQRVCell& disconnect) const {
  keep = _intersectKeepCells;
  disconnect = _disconnectCells;
}

void QRVSmFoldUnfoldTransfoFace::GetPartFaces(QRVListPtrQRVCell& fixSideFaces,
                                              QRVListPtrQRVCell& moveSideFaces) const {
  fixSideFaces = _fixSideFaces;
  moveSideFaces = _moveSideFaces;
}

// The faces, their orientations and the two pair lists describe the same removal and are emptied
// together, so none is left pointing at a dropped face. HasRemoveFaces answers 0 afterwards;
// _removeCells is left alone.
HRESULT QRVSmFoldUnfoldTransfoFace::ResetRemoveFaces() {
  _removeResultFaces.RemoveAll();
  _removeResultOrientations.RemoveAll();
  _pairedSkinFaces.RemoveAll();
  _pairedOppositeFaces.RemoveAll();
  return S_OK;
}

// This set is what IsTransfoFaces, IsFaceToTransform and GetCurrentFacesToTransform work on, so a
// change here alters all three. Result faces and excluded faces are not part of it.
void QRVSmFoldUnfoldTransfoFace::GetAllFacesOnSkin(QRVListPtrQRVCell& faces) const {
  GetFacesToTransformOnSkin(faces);
  faces.Append(_extraFaces1);
  faces.Append(_extraFaces2);
  faces.Append(_extraFaces3);
}

HRESULT QRVSmFoldUnfoldTransfoFace::GetCurrentFacesToTransform(QRVKBWJournalList* back,
                                                               QRVKBWJournalList* forward,
                                                               QRVListPtrQRVCell& faces) const {
  faces.RemoveAll();
  QRVListPtrQRVCell all;
  GetAllFacesOnSkin(all);
  return FollowCells(all, back, forward, faces);
}

void QRVSmFoldUnfoldTransfoFace::FirstCellsOrCopy(const QRVListPtrQRVCell& cells, QRVKBWJournalList* journal,
                                                  QRVListPtrQRVCell& first) const {
  // The output is cleared before the input is read, so the two arguments must be different lists.
  // The same holds for CurrentCellsOrCopy and FollowCells.
  first.RemoveAll();
  if (!journal) {
    first = cells;
    return;
  }
  for (QRVCell* cell : cells) {
    // The cell itself is the starting value and stands when GetFirstCell sets nothing. Null cells
    // stay null, so the output has one entry per input cell, in the same order.
    QRVCell* origin = cell;
    if (cell) GetFirstCell(cell, journal, origin);
    first.Append(origin);
  }
}

void QRVSmFoldUnfoldTransfoFace::CurrentCellsOrCopy(const QRVListPtrQRVCell& cells,
                                                    QRVKBWJournalList* journal,
                                                    QRVListPtrQRVCell& current) const {
  current.RemoveAll();
  if (!journal) {
    current = cells;
    return;
  }
  // The list is followed as a whole, and nothing here keeps one entry per input cell, so the
  // result should not be matched with the input by position.
  GetCurrentCells(cells, journal, current);
}

// Cells are carried from one journal's outcome to the other's through their common origin. If back
// turned a into b and forward turned a into c, then b goes back to a and comes out as c. With both
// journals null the result is a plain copy.
HRESULT QRVSmFoldUnfoldTransfoFace::FollowCells(const QRVListPtrQRVCell& cells, QRVKBWJournalList* back,
                                                QRVKBWJournalList* forward,
                                                QRVListPtrQRVCell& followed) const {
  followed.RemoveAll();
  QRVListPtrQRVCell first;
  FirstCellsOrCopy(cells, back, first);
  CurrentCellsOrCopy(first, forward, followed);
  return S_OK;
}

HRESULT QRVSmFoldUnfoldTransfoFace::GetFirstExtraFaces(QRVKBWJournalList* journal,
                                                       QRVListPtrQRVCell& faces) const {
  faces.RemoveAll();
  FirstCellsOrCopy(_extraFaces2, journal, faces);
  return S_OK;
}

unsigned char QRVSmFoldUnfoldTransfoFace::IsFaceToTransform(QRVCell* cell, QRVKBWJournalList* journal) const {
  if (!cell || cell->GetTypeCode() != QRVTypeCode::Face) return 0;
  QRVCell* onSkin = GetFaceOnSkin(static_cast<QRVFace*>(cell));
  if (!onSkin) return 0;
  // The journal moves the tested face forward to its current cell, while the stored lists are used
  // as they are. IsFixOrMoveFace goes the other way.
  if (journal) GetCurrentCell(onSkin, journal, onSkin);
  QRVListPtrQRVCell faces;
  GetAllFacesOnSkin(faces);
  return faces.Contains(onSkin);
}

unsigned char QRVSmFoldUnfoldTransfoFace::IsFixOrMoveFace(QRVCell* cell, QRVKBWJournalList* journal) const {
  if (!cell || cell->GetTypeCode() != QRVTypeCode::Face) return 0;
  QRVCell* onSkin = GetFaceOnSkin(static_cast<QRVFace*>(cell));
  QRVListPtrQRVCell first;
  // Here the stored cells are taken back to their first cells and the tested face is left as
  // given, so with a journal the caller must pass a face from before the journal's changes.
  FirstCellsOrCopy(_fixCells, journal, first);
  if (first.Contains(onSkin)) return 1;
  first.RemoveAll();
  FirstCellsOrCopy(_moveCells, journal, first);
  return first.Contains(onSkin);
}

unsigned char QRVSmFoldUnfoldTransfoFace::ContainsResultFace(const QRVSmFoldUnfoldFace* other,
                                                             QRVKBWJournalList* journal) const {
  if (!other) return 0;
  QRVCell* onSkin = other->GetFoldUnfoldFaceOnSkin();
  if (!onSkin) return 0;
  GetCurrentCell(onSkin, journal, onSkin);
  // A face this record's run took in (a piece of the same bend among what follows a removed face) went
  // into its result faces with the rest: the other record would build them again.
  return _resultFaces.Contains(onSkin) || _excludedFaces.Contains(onSkin);
}

unsigned char QRVSmFoldUnfoldTransfoFace::IsIdentity(const QRVMathTransformation& transformation) {
  return QRVZLPMathTransformation(transformation).IsIdentity();
}

// Cells that are not faces, and faces without a linked face, drop out. The list can become
// shorter, and an orientation list kept beside it would no longer match; GetLinkedFaces with
// keepNulls keeps the positions.
HRESULT QRVSmFoldUnfoldTransfoFace::ReplaceByLinkedFaces(QRVListPtrQRVCell& cells) const {
  // The replacements go into a separate list because cells is still being read in the loop.
  QRVListPtrQRVCell linked;
  for (QRVCell* cell : cells) {
    if (!cell || cell->GetTypeCode() != QRVTypeCode::Face) continue;
    if (QRVFace* face = GetFavoriteLinkedFace(static_cast<QRVFace*>(cell))) linked.Append(face);
  }
  cells = linked;
  return S_OK;
}

// For a face linked to L, then an edge, then a null, the result is L, null, null with keepNulls
// and just L without it. The two lists must be distinct, since linked is cleared first.
void QRVSmFoldUnfoldTransfoFace::GetLinkedFaces(const QRVListPtrQRVCell& cells, unsigned char keepNulls,
                                                QRVListPtrQRVCell& linked) const {
  linked.RemoveAll();
  for (QRVCell* cell : cells) {
    QRVFace* face = cell && cell->GetTypeCode() == QRVTypeCode::Face
                        ? GetFavoriteLinkedFace(static_cast<QRVFace*>(cell))
                        : nullptr;
    if (face || keepNulls) linked.Append(face);
  }
}

QRVEdge* QRVSmFoldUnfoldTransfoFace::GetEdgeOfCell(QRVCell* cell, QRVBody* body) {
  if (!cell) return nullptr;
  if (cell->GetTypeCode() == QRVTypeCode::Edge) return static_cast<QRVEdge*>(cell);
  // An edge has been answered above without needing the body. A vertex gets the first edge it
  // bounds in this body, and null when it bounds none.
  QRVSmBody tool(body, nullptr);
  QRVListPtrQRVCell bounded;
  tool.GetBoundingCell(cell, bounded);
  for (QRVCell* candidate : bounded)
    if (candidate && candidate->GetTypeCode() == QRVTypeCode::Edge) return static_cast<QRVEdge*>(candidate);
  // A face bounds no edge in a body; its own first edge, in the order of its loops, gives it a line.
  if (cell->GetTypeCode() == QRVTypeCode::Face)
    for (QRVCell* edge : static_cast<QRVFace*>(cell)->GetAllCells(1))
      if (edge) return static_cast<QRVEdge*>(edge);
  return nullptr;
}

// Both outputs are set together, from the first face to transform that shares an edge with the
// reference face, or both stay null, so testing one of them is enough.
void QRVSmFoldUnfoldTransfoFace::GetBendEdge(QRVEdge*& edge, QRVFace*& face) const {
  edge = nullptr;
  face = nullptr;
  QRVFace* reference = GetRefFaceOnSkin();
  QRVListPtrQRVCell faces;
  GetFacesToTransformOnSkin(faces);
  for (QRVCell* candidate : faces) {
    QRVListPtrQRVCell common;
    GetCommonEdges(reference, static_cast<QRVFace*>(candidate), common);
    if (common.IsEmpty()) continue;
    // The list counts from 1, so this is the first common edge, and the emptiness test above
    // guarantees that it exists.
    edge = static_cast<QRVEdge*>(common[1]);
    face = static_cast<QRVFace*>(candidate);
    return;
  }
}

QRVFace* QRVSmFoldUnfoldTransfoFace::GetFaceOfCommonEdge(QRVFace* face, QRVEdge* edge) const {
  QRVListPtrQRVCell faces;
  GetFacesToTransformOnSkin(faces);
  for (QRVCell* candidate : faces) {
    QRVListPtrQRVCell common;
    GetCommonEdges(face, static_cast<QRVFace*>(candidate), common);
    // Sharing some edge with the face is not enough, as several faces to transform may touch it;
    // the given edge itself must be among the common ones.
    if (common.Contains(edge)) return static_cast<QRVFace*>(candidate);
  }
  return nullptr;
}

void QRVSmFoldUnfoldTransfoFace::GetFixEdgesLine(QRVMathPoint& point, QRVMathDirection& direction) const {
  // The X direction is a starting value, so that a direction can still be built if GetEdgesLine
  // leaves the vector untouched. The caller gets no sign of that case.
  QRVMathVector vector(1, 0, 0);
  GetEdgesLine(QRVSmTransfoFaceTools::AsCells(_fixEdges), GetFoldUnfoldFaceOnSkin(), point, vector);
  direction = QRVMathDirection(vector);
}

void QRVSmFoldUnfoldTransfoFace::GetMoveEdgesLine(QRVMathPoint& point, QRVMathDirection& direction) const {
  QRVMathVector vector(1, 0, 0);
  GetEdgesLine(QRVSmTransfoFaceTools::AsCells(_moveEdges), GetFoldUnfoldFaceOnSkin(), point, vector);
  direction = QRVMathDirection(vector);
}

void QRVSmFoldUnfoldTransfoFace::GetTangentToFixEdges(QRVMathDirection& direction) const {
  QRVMathVector tangent(1, 0, 0);
  GetTangentToEdges(GetFoldUnfoldFaceOnSkin(), QRVSmTransfoFaceTools::AsCells(_fixEdges), tangent);
  direction = QRVMathDirection(tangent);
}

HRESULT QRVSmFoldUnfoldTransfoFace::GetSkinFlatLength(double& length, QRVMathVector& vector,
                                                      QRVMathPoint& fixPoint, QRVMathDirection& fixDirection,
                                                      QRVMathPoint& movePoint,
                                                      QRVMathDirection& moveDirection) const {
  QRVMathVector d1(1, 0, 0), d2(1, 0, 0);
  const HRESULT result = GetSkinPlaneFaceFlatLength(QRVSmTransfoFaceTools::AsCells(_fixEdges),
                                                    QRVSmTransfoFaceTools::AsCells(_moveEdges), length,
                                                    vector, fixPoint, d1, movePoint, d2);
  // The directions are written whatever the result, so after a failure they may hold the X
  // starting values. The caller has to check the returned code before using them.
  fixDirection = QRVMathDirection(d1);
  moveDirection = QRVMathDirection(d2);
  return result;
}

void QRVSmFoldUnfoldTransfoFace::GetSkinRadius(const double& value, double& radius) const {
  // Zero is what the caller reads if the computation below sets no radius.
  radius = 0;
  GetSkinPlaneFaceRadius(value, GetNaturalAngle(), QRVSmTransfoFaceTools::AsCells(_fixEdges),
                         QRVSmTransfoFaceTools::AsCells(_moveEdges), radius);
}

void QRVSmFoldUnfoldTransfoFace::ComputeRefDirection(QRVMathPoint& point, QRVMathDirection& direction) const {
  QRVVertex* first = nullptr;
  QRVVertex* second = nullptr;
  GetEdgesVertices(QRVSmTransfoFaceTools::AsCells(_fixEdges), first, second);
  QRVFace* onSkin = GetFoldUnfoldFaceOnSkin();
  QRVGeoFactory* factory = GetGeoFactory();
  // Both outputs stay as the caller passed them on this path, and further down the point can be
  // set while the direction is not, so the caller should initialise both.
  if (!first || !factory || !onSkin) return;
  point = first->GetOwnPoint();
  // GetRefDirection needs the face inside a body, so a temporary one is made of this single face
  // with the bend's shell orientation. It is not handed out.
  QRVSmOwnedBody body(*factory, QRVSmTransfoFaceTools::CreateBody(factory, {onSkin}, {_shellOrientation}));
  QRVMathVector vector;
  if (body && SUCCEEDED(GetRefDirection(body.Get(), onSkin, point, vector)))
    direction = QRVMathDirection(vector);
}

// Cells are not owned, so their lists are copied as pointers, while the motions and additional
// transformations are duplicated. The other face must not be this one, because the owned lists are
// emptied before they are read. No map is copied: the clone needs a face map of its own before
// GetTransformation can succeed.
void QRVSmFoldUnfoldTransfoFace::CopyTransformData(const QRVSmFoldUnfoldTransfoFace& other) {
  _fixCuttingEdges = other._fixCuttingEdges;
  _moveCuttingEdges = other._moveCuttingEdges;
  _moveCells = other._moveCells;
  _fixCells = other._fixCells;
  _moveSideOrientations = other._moveSideOrientations;
  _resultFaces = other._resultFaces;
  // The old motions are deleted first because GetCellTransformations just empties the list it
  // fills, and they would be leaked. The additional transformations below follow the same order
  // for the same reason.
  DeleteMathTransformations(_cellTransformations);
  other.GetCellTransformations(_cellTransformations);
  _resultOrientations = other._resultOrientations;
  _excludedFaces = other._excludedFaces;
  _facesToTransformOrientations = other._facesToTransformOrientations;
  _extraFaces1 = other._extraFaces1;
  _extraFaces1Orientations = other._extraFaces1Orientations;
  _extraFaces2 = other._extraFaces2;
  _extraFaces2Orientations = other._extraFaces2Orientations;
  _extraFaces3 = other._extraFaces3;
  _extraFaces3Orientations = other._extraFaces3Orientations;
  _removeResultFaces = other._removeResultFaces;
  _removeResultOrientations = other._removeResultOrientations;
  _pairedSkinFaces = other._pairedSkinFaces;
  _pairedOppositeFaces = other._pairedOppositeFaces;
  _intersectKeepCells = other._intersectKeepCells;
  _disconnectCells = other._disconnectCells;
  _removeCells = other._removeCells;
  RemoveAdditionalTransformations();
  other.GetAdditionalTransformations(_additionalTransformations);
  _axisTransformation = other._axisTransformation;
  _globalTransformation = other._globalTransformation;
}
