// The shape operator's life: construction, the run's outline, the reset of its results, the getters,
// the replay record (the internal base's values, then the other-side param faces) and the dumps.
#include "QRVSmFoldUnfoldShapeOperator.h"

#include <cstdint>

#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVKBWDebug.h"
#include "QRVSmFoldUnfoldConicalTransfoFace.h"
#include "QRVSmFoldUnfoldCylindricalTransfoFace.h"
#include "QRVSmFoldUnfoldGeometricalTransfoFace.h"
#include "QRVSmFoldUnfoldPlanarTransfoFace.h"
#include "QRVSmFoldUnfoldRuledSurfaceTransfoFace.h"
#include "QRVSmMessage.h"

namespace {

// Shared by both constructors and the replay loader, so that the operator and its loader use the
// same id.
constexpr char operatorId[] = "QRVSmFoldUnfoldShapeOperator";

// Fills the outputs with duplicates, so the caller's edges do not depend on those that
// ResetResults deletes. Lists of unequal size give empty outputs. A null edge is skipped together
// with its side: edges a, null, b with sides 0, 1, 2 give copies of a and b with sides 0 and 2.
void DuplicateEdges(const QRVListPtrQRVSmCuttingEdge& from, const QRVRawCollint& fromSides,
                    QRVListPtrQRVSmCuttingEdge& edges, QRVRawCollint& sides) {
  edges.RemoveAll();
  sides.RemoveAll();
  if (from.Size() != fromSides.Size()) return;
  for (int i = 1; i <= from.Size(); ++i) {
    if (!from[i]) continue;
    edges.Append(from[i]->Duplicate());
    sides.Append(fromSides[i]);
  }
}

// A copy of the record of its own class, or null for a class the operator does not make.
template <class T>
QRVSmFoldUnfoldTransfoFace* CopyAs(const QRVSmFoldUnfoldTransfoFace& face) {
  auto* copy = new T();
  copy->CopyTransformData(face);
  return copy;
}

// Tests the classes in turn and copies with the first that matches. A further record class needs
// its own branch here, because GetTransfoFaces leaves out a record for which this returns null.
QRVSmFoldUnfoldTransfoFace* CopyOfItsClass(const QRVSmFoldUnfoldTransfoFace& face) {
  if (face.IsATypeOf(QRVSmFoldUnfoldCylindricalTransfoFace::GetClassName()))
    return CopyAs<QRVSmFoldUnfoldCylindricalTransfoFace>(face);
  if (face.IsATypeOf(QRVSmFoldUnfoldConicalTransfoFace::GetClassName()))
    return CopyAs<QRVSmFoldUnfoldConicalTransfoFace>(face);
  if (face.IsATypeOf(QRVSmFoldUnfoldPlanarTransfoFace::GetClassName()))
    return CopyAs<QRVSmFoldUnfoldPlanarTransfoFace>(face);
  if (face.IsATypeOf(QRVSmFoldUnfoldGeometricalTransfoFace::GetClassName()))
    return CopyAs<QRVSmFoldUnfoldGeometricalTransfoFace>(face);
  if (face.IsATypeOf(QRVSmFoldUnfoldRuledSurfaceTransfoFace::GetClassName()))
    return CopyAs<QRVSmFoldUnfoldRuledSurfaceTransfoFace>(face);
  return nullptr;
}

// The same journal may stand in the list more than once, so duplicates are removed first;
// otherwise it would be deleted twice. The list is emptied afterwards so that no dangling pointers
// remain.
void DeleteJournals(QRVListPtrQRVKBWJournalList& journals) {
  journals.RemoveDuplicates();
  for (QRVKBWJournalList* journal : journals) delete journal;
  journals.RemoveAll();
}

}  // namespace

// Makes an operator without its inputs, for the replay loader; ReadInputValues brings the
// other-side param faces later.
QRVSmFoldUnfoldShapeOperator::QRVSmFoldUnfoldShapeOperator(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmFoldUnfoldInternalOperator(factory, topData) {
  SetOperatorId(operatorId);
}

QRVSmFoldUnfoldShapeOperator::QRVSmFoldUnfoldShapeOperator(
    QRVGeoFactory* factory, QRVTopData& topData, const double& thickness, QRVBody* masterVolumeBody,
    const QRVListPtrQRVSmFoldUnfoldParamFace& paramFaces, const QRVListPtrQRVCell& cells,
    const QRVListPtrQRVIMapTransformation& transformations)
    : QRVSmFoldUnfoldInternalOperator(factory, topData, thickness, masterVolumeBody, paramFaces, cells,
                                      transformations) {
  SetOperatorId(operatorId);
}

// Frees the results first, then lets go of the inputs. Body pointers are set to null without
// removing the bodies from the factory. The other-side param faces are deleted only if they were
// read from a stream; otherwise they belong to the caller.
QRVSmFoldUnfoldShapeOperator::~QRVSmFoldUnfoldShapeOperator() {
  ResetResults();
  _mapFactory = QRVIMapFactory_var();
  _3DResultBody = _skinResultBody = _referencePlaneBody = _doubleShapeBody = nullptr;
  _removeResultBody = _removeResultSkinBody = nullptr;
  _topFaces.RemoveAll();
  _bottomFaces.RemoveAll();
  if (_ownsOtherSideParamFaces) QRVSmFoldUnfoldParamFace::RemoveList(_otherSideParamFaces);
  _otherSideParamFaces.RemoveAll();
}

// Borrows the given param faces, so they must outlive their use by this operator. Faces it owned
// from an earlier read are deleted before the list is replaced. The cycle list is emptied because
// it points to entries of the old list.
HRESULT QRVSmFoldUnfoldShapeOperator::SetOtherSideParamFaces(
    const QRVListPtrQRVSmFoldUnfoldParamFace& faces) {
  if (_ownsOtherSideParamFaces) QRVSmFoldUnfoldParamFace::RemoveList(_otherSideParamFaces);
  _ownsOtherSideParamFaces = false;
  _otherSideParamFaces = faces;
  _otherSideCycleParamFaces.RemoveAll();
  return 0;
}

// Made at first use. ResetPropagation deletes the journal and clears the pointer, so the next call
// after a reset starts an empty one.
QRVKBWJournalList* QRVSmFoldUnfoldShapeOperator::ShapeJournal() {
  if (!_shapeJournal) _shapeJournal = CreateJournal();
  return _shapeJournal;
}

// Returns 1 on success and 0 otherwise. The early exits for unusable input return 0 without
// setting an error; a failure in ProcessFace or AssembleResults sets the last error for its code.
// A missing master body exits before ResetResults, so the results of an earlier run are kept in
// that case.
int QRVSmFoldUnfoldShapeOperator::Compute() {
  HRESULT code = E_FAIL;
  QRVBody* master = GetMasterVolumeBody();
  if (!master) return 0;
  ResetResults();
  if (!_mapFactory) _mapFactory = CreateMapFactory();

  // One lump only: the volume operator gives each lump its own operator.
  const QRVList<QRVDomain*> domains = master->GetDomains();
  if (domains.Size() != 1 || !domains[1]) return 0;
  QRVDomain* lump = domains[1];

  QRVListPtrQRVSmFoldUnfoldParamFace remaining = GetParamFaces();
  if (remaining.IsEmpty() || !remaining[1]) return 0;
  // The first param face decides where the run starts: its reference face on the skin goes to
  // ProcessFace, and its flat body gives the reference plane.
  const QRVSmFoldUnfoldParamFace* first = remaining[1];

  // The result body, the shells, the reference plane and the support faces are set up before
  // ProcessFace, which starts the propagation from the reference face.
  Init3DResultBody(master);
  AddShells(lump, nullptr);
  QRVFace* reference = first->GetRefFaceOnSkin();
  CreateReferencePlane(first->GetRefFlatBody());
  ComputeOtherSideSupportFaces();

  code = ProcessFace(reference, 0, QRVMathTransformation(), nullptr, {}, {}, master, nullptr, remaining);
  if (SUCCEEDED(code)) code = AssembleResults();
  if (SUCCEEDED(code)) return 1;
  QRVError_var error = QRVError::QRVGetLastError(code);
  SetError(error.Get());
  return 0;
}

// Creates the body only when there is none yet; later calls append to the same one. Gives E_FAIL
// if there is no body and none can be created.
HRESULT QRVSmFoldUnfoldShapeOperator::Init3DResultBody(QRVBody* body) {
  if (!_3DResultBody && GetFactory()) _3DResultBody = GetFactory()->CreateBody();
  if (!_3DResultBody) return E_FAIL;
  return AppendDomains(_3DResultBody, body);
}

// Called at the start of a run and from the destructor. Records, journals, cutting edges, foreign
// maps and disconnect faces are deleted, while the param face lists are merely emptied because
// their objects are owned elsewhere. Side lists are emptied along with their edges, since the two
// are read by the same index.
void QRVSmFoldUnfoldShapeOperator::ResetResults() {
  DeleteTransfoFaces(_transfoFaces);
  DeleteJournals(_transfoJournals);
  DeleteTransfoFaces(_setAsideTransfoFaces);
  _leftParamFaces.RemoveAll();
  DeleteCuttingEdgesList(_resultCuttingEdges);
  _resultSides.RemoveAll();
  for (QRVSmFoldUnfoldMapForeign* foreign : _mapForeigns) delete foreign;
  _mapForeigns.RemoveAll();
  for (QRVSmFoldUnfoldDisconnectFace* face : _disconnectFaces) delete face;
  _disconnectFaces.RemoveAll();
  ResetPropagation();
  _referencePlaneBody = _removeResultSkinBody = _removeResultBody = nullptr;
  DeleteCuttingEdgesList(_removeResultCuttingEdges);
  _removeResultSides.RemoveAll();
  _otherSkinCycleResultBody = nullptr;
  DeleteCuttingEdgesList(_otherSkinCycleCuttingEdges);
  _otherSkinCycleSides.RemoveAll();
  _otherSideCycleParamFaces.RemoveAll();
  _otherSideSupportFaces.RemoveAll();
}

// Clears the state that one propagation builds up. _shells and _shellJournals are matched by
// index, so both have to be emptied here together.
void QRVSmFoldUnfoldShapeOperator::ResetPropagation() {
  _visitedFaces.RemoveAll();
  delete _shapeJournal;
  // Set to null so that ShapeJournal makes a new journal and a second reset does not delete the
  // old one again.
  _shapeJournal = nullptr;
  DeleteJournals(_shellJournals);
  _compactedMoves.clear();
  _shells.RemoveAll();
  _movedLumps.RemoveAll();
  _replacedLumps.RemoveAll();
}

// ---- results ----

void QRVSmFoldUnfoldShapeOperator::GetTopBottomFaces(QRVListPtrQRVFace& top,
                                                     QRVListPtrQRVFace& bottom) const {
  top = _topFaces;
  bottom = _bottomFaces;
}

// The caller receives duplicates and is responsible for deleting them, as with the other two
// cutting edge getters below.
void QRVSmFoldUnfoldShapeOperator::GetResultCuttingEdges(QRVListPtrQRVSmCuttingEdge& edges,
                                                         QRVRawCollint& sides) const {
  DuplicateEdges(_resultCuttingEdges, _resultSides, edges, sides);
}

HRESULT QRVSmFoldUnfoldShapeOperator::GetRemoveResultCuttingEdges(QRVListPtrQRVSmCuttingEdge& edges,
                                                                  QRVRawCollint& sides) const {
  DuplicateEdges(_removeResultCuttingEdges, _removeResultSides, edges, sides);
  return 0;
}

HRESULT QRVSmFoldUnfoldShapeOperator::GetOtherSkinCycleCuttingEdges(QRVListPtrQRVSmCuttingEdge& edges,
                                                                    QRVRawCollint& sides) const {
  DuplicateEdges(_otherSkinCycleCuttingEdges, _otherSkinCycleSides, edges, sides);
  return 0;
}

// These are the param faces held in _otherSideParamFaces, not copies, so the caller must not
// delete them.
HRESULT QRVSmFoldUnfoldShapeOperator::GetOtherSideCycleParamFaces(
    QRVListPtrQRVSmFoldUnfoldParamFace& faces) const {
  faces = _otherSideCycleParamFaces;
  return 0;
}

HRESULT QRVSmFoldUnfoldShapeOperator::GetLeftParamFaces(QRVListPtrQRVSmFoldUnfoldParamFace& faces) const {
  faces = _leftParamFaces;
  return 0;
}

// The two outputs differ in ownership. The foreign maps are new objects that the caller has to
// delete, whereas the transformations are the pointers the records return, with no copy made here.
// Records without a transformation are skipped, so positions do not match those of _transfoFaces.
HRESULT QRVSmFoldUnfoldShapeOperator::GetForeignTransformations(
    QRVRawCollPV& transformations, QRVListPtrQRVSmFoldUnfoldMapForeign& foreigns) const {
  transformations.RemoveAll();
  foreigns.RemoveAll();
  for (const QRVSmFoldUnfoldTransfoFace* face : _transfoFaces)
    if (face)
      if (QRVIMapTransformation* map = face->GetMapTransformation()) transformations.Append(map);
  for (const QRVSmFoldUnfoldMapForeign* foreign : _mapForeigns)
    if (foreign) foreigns.Append(new QRVSmFoldUnfoldMapForeign(*foreign));
  return 0;
}

// Hands out new copies, which stay valid after ResetResults and have to be deleted by the caller.
HRESULT QRVSmFoldUnfoldShapeOperator::GetDisconnectFaces(
    QRVListPtrQRVSmFoldUnfoldDisconnectFace& faces) const {
  faces.RemoveAll();
  for (const QRVSmFoldUnfoldDisconnectFace* face : _disconnectFaces)
    if (face) faces.Append(new QRVSmFoldUnfoldDisconnectFace(*face));
  return 0;
}

// Hands out copies made by CopyOfItsClass, for the caller to delete. A record of a class it does
// not know is left out, so the list can be shorter than _transfoFaces.
HRESULT QRVSmFoldUnfoldShapeOperator::GetTransfoFaces(QRVListPtrQRVSmFoldUnfoldTransfoFace& faces) const {
  faces.RemoveAll();
  for (const QRVSmFoldUnfoldTransfoFace* face : _transfoFaces)
    if (face)
      if (QRVSmFoldUnfoldTransfoFace* copy = CopyOfItsClass(*face)) faces.Append(copy);
  return 0;
}

// ---- replay ----

void QRVSmFoldUnfoldShapeOperator::WriteInputValues(QRVKBWStream& stream) {
  // The base values, the count and the faces must be written in the order in which ReadInputValues
  // takes them back.
  QRVSmFoldUnfoldInternalOperator::WriteInputValues(stream);
  QRVListPtrQRVSmFoldUnfoldParamFace faces;
  // Null entries are dropped before the count is written, so that it equals the number of records
  // that follow. Five entries with one null write a count of 4 and four records.
  for (QRVSmFoldUnfoldParamFace* face : _otherSideParamFaces)
    if (face) faces.Append(face);
  stream.WriteULong(static_cast<std::uint32_t>(faces.Size()), "");
  for (const QRVSmFoldUnfoldParamFace* face : faces) face->Stream(stream);
}

// Reads what WriteInputValues wrote, base values first. Without a factory the param faces cannot
// be rebuilt, so the method returns with their count still unread and the current list unchanged.
void QRVSmFoldUnfoldShapeOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmFoldUnfoldInternalOperator::ReadInputValues(stream, version);
  if (!GetFactory()) return;
  // The old faces have to be deleted under the old ownership flag. Setting it to true first would
  // also delete faces that belong to a caller.
  if (_ownsOtherSideParamFaces) QRVSmFoldUnfoldParamFace::RemoveList(_otherSideParamFaces);
  _otherSideParamFaces.RemoveAll();
  _ownsOtherSideParamFaces = true;
  // Each record holds at least its face's tag.
  std::uint32_t count = 0;
  stream.ReadCount(count, sizeof(std::uint32_t), "");
  for (std::uint32_t k = 0; k < count; ++k) {
    auto* face = new QRVSmFoldUnfoldParamFace();
    // Put in the list before it is read, so that the operator already owns the face while UnStream
    // fills it.
    _otherSideParamFaces.Append(face);
    face->UnStream(stream, GetFactory(), GetSoftwareConfiguration(), version);
  }
}

// Gives the base loader the id to use and a function that builds an empty operator on a factory
// and top data. The unnamed pointer argument is ignored.
QRVSmFoldUnfoldShapeOperator* QRVLoadQRVSmFoldUnfoldShapeOperator(QRVKBWStream& stream, void*,
                                                                  short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmFoldUnfoldShapeOperator>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmFoldUnfoldShapeOperator(factory, topData);
      });
}

// ---- dumps ----

namespace {

void DumpCuttingEdges(QRVKBWOutput& output, const char* label, const QRVListPtrQRVSmCuttingEdge& edges,
                      const QRVRawCollint& sides) {
  output << label << std::endl;
  output << "Edge  Side " << std::endl;
  for (int i = 1; i <= edges.Size(); ++i) {
    if (edges[i]) edges[i]->Dump(output);
    // Sides are printed only when they match the edges in number, since otherwise sides[i] could
    // belong to another edge or lie past the end.
    if (sides.Size() == edges.Size()) output << "Sharp Edges " << sides[i] << std::endl;
  }
}

void DumpParamFaces(QRVKBWOutput& output, const char* label,
                    const QRVListPtrQRVSmFoldUnfoldParamFace& faces) {
  output << label << " : " << faces.Size() << std::endl;
  // The count printed above includes null entries, so it can be higher than the number of faces
  // dumped.
  for (const QRVSmFoldUnfoldParamFace* face : faces)
    if (face) face->KBWDump(output);
}

}  // namespace

void QRVSmFoldUnfoldShapeOperator::Dump(QRVKBWOutput& output) {
  QRVSmFoldUnfoldInternalOperator::Dump(output);
  DumpParamFaces(output, "Other Side Param Face", _otherSideParamFaces);
}

// Prints the results, but also names the bodies and colours some of their cells, so a dump leaves
// marks on the result geometry.
void QRVSmFoldUnfoldShapeOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmFoldUnfoldInternalOperator::DumpOutput(output);
  DumpCuttingEdges(output, "Result Cutting Edges", _resultCuttingEdges, _resultSides);

  QRVBody* result = GetResult();
  SetBodyName(result, "Shape Result");
  QRVSmMessage shape(0, 1);
  shape.AddKBWObject(result, "Shape Body");
  shape.AddKBWObject(_doubleShapeBody, "Double Shape Body ");
  output << shape.GetMessage() << std::endl;
  output << "Check shape Result " << std::endl;
  DumpMicroEdges(output, result);

  if (_doubleShapeBody) {
    SetBodyName(_doubleShapeBody, "Check Double Shape Result");
    DumpBody(output, _doubleShapeBody);
    if (_3DResultBody)
      for (QRVCell* edge : _doubleShapeBody->GetAllCells(1))
        if (edge->GetCellsAboveCount(_3DResultBody) > 0) QRVKBWDebug::PutColor(edge, 10, 0, 0);
    output << "Nb Top Bottom Faces " << _topFaces.Size() << std::endl;
    // Top and bottom faces are printed as pairs by index, so the table is left out when the counts
    // differ.
    if (_topFaces.Size() == _bottomFaces.Size()) {
      output << "Top     Bottom" << std::endl;
      for (int i = 1; i <= _topFaces.Size(); ++i) {
        // The qualified name is needed because the Dump declared in this class hides the base
        // version that takes a list of cells.
        QRVSmInternalTopoOperator::Dump(output, QRVListPtrQRVCell{_topFaces[i]});
        output << "  ";
        QRVSmInternalTopoOperator::Dump(output, QRVListPtrQRVCell{_bottomFaces[i]});
      }
    }
    output << std::endl << "Check Double Shape " << std::endl;
    DumpMicroEdges(output, _doubleShapeBody);
  }

  if (_skinResultBody) {
    const QRVList<QRVDomain*> domains = _skinResultBody->GetDomains();
    for (int i = 1; i <= domains.Size(); ++i) {
      // Integer division gives the domains different shades: 15 for the first, 10 for the second,
      // 7 for the third. From the thirtieth domain on, the value is 0.
      const int c = 30 / (i + 1);
      QRVKBWDebug::PutColor(domains[i], c, 0, c);
    }
  }
  SetBodyName(_skinResultBody, "Skin Result");
  SetBodyName(_3DResultBody, "3D Result");
  SetBodyName(_removeResultSkinBody, "Remove Result Skin Body");
  SetBodyName(_removeResultBody, "Remove Result Body");
  SetBodyName(_otherSkinCycleResultBody, "OtherSkin Cycle Result Body");
  QRVSmMessage bodies(0, 1);
  bodies.AddKBWObject(_skinResultBody, "Skin Body");
  bodies.AddKBWObject(_3DResultBody, "3D Result Body ");
  bodies.AddKBWObject(_removeResultSkinBody, "Remove Result Skin Body");
  bodies.AddKBWObject(_removeResultBody, "Remove Result Body");
  bodies.AddKBWObject(_otherSkinCycleResultBody, "OtherSkin Cycle Result Body");
  output << bodies.GetMessage() << std::endl;
  DumpBody(output, _otherSkinCycleResultBody);

  DumpCuttingEdges(output, "Remove Cutting Edges", _removeResultCuttingEdges, _removeResultSides);
  DumpCuttingEdges(output, "Other Skin Cycle Cutting Edges", _otherSkinCycleCuttingEdges,
                   _otherSkinCycleSides);
  DumpParamFaces(output, "Other Side CycleParam Face", _otherSideCycleParamFaces);
}
