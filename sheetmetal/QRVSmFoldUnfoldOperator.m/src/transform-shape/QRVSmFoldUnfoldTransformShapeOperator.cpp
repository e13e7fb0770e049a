// The transform-shape operator's data: its constructors, setters and results, the checks and dumps of
// its inputs and outputs, and the bend axis they test the result against.
#include "QRVSmFoldUnfoldTransformShapeOperator.h"

#include <cmath>

#include "QRVDomain.h"
#include "QRVGeoFactory.h"
#include "QRVHybIntersect.h"
#include "QRVKBWDebug.h"
#include "QRVSmBody.h"
#include "QRVSmFailure.h"
#include "QRVSmFoldUnfoldFace.h"
#include "QRVSmMessage.h"

namespace {
constexpr char operatorId[] = "QRVSmFoldUnfoldTransformShapeOperator";

}  // namespace

// Stores every body, face and map as a plain pointer, so the caller must keep them alive for the
// operator's lifetime. The map mode, neutral length and fold mode arrive by reference but are kept
// as values.
QRVSmFoldUnfoldTransformShapeOperator::QRVSmFoldUnfoldTransformShapeOperator(
    QRVGeoFactory* factory, QRVTopData& topData, QRVIMapTransformation* transformation,
    QRVIMapTransformation* backTransformation, const int& mapMode, const double& neutralLength,
    QRVBody* masterVolumeBody, QRVFace* bendFace, QRVBody* bodyToTransform, QRVBody* fixSkinBody,
    QRVBody* moveSkinBody, const QRVListPtrQRVEdge& fixPartEdges, const QRVListPtrQRVEdge& movePartEdges,
    QRVBody* fixSplitBody, QRVBody* moveSplitBody, const int& foldMode, QRVBody* disconnectBody)
    : QRVSmCXFoldUnfoldBaseOperator(factory, topData, 0.0, masterVolumeBody),
      _transformation(transformation),
      _backTransformation(backTransformation),
      _mapMode(mapMode),
      _neutralLength(neutralLength),
      _bendFace(bendFace),
      _bodyToTransform(bodyToTransform),
      _fixSkinBody(fixSkinBody),
      _moveSkinBody(moveSkinBody),
      _fixPartEdges(fixPartEdges),
      _movePartEdges(movePartEdges),
      _fixSplitBody(fixSplitBody),
      _moveSplitBody(moveSplitBody),
      _foldMode(foldMode),
      _disconnectBody(disconnectBody) {
  SetOperatorId(operatorId);
}

// Leaves the inputs at the member initialisers of the header: null pointers, zero numbers and
// empty lists. Until they are read, GetAxisLine fails and IsNullBend answers 0, because both test
// _transformation first.
QRVSmFoldUnfoldTransformShapeOperator::QRVSmFoldUnfoldTransformShapeOperator(QRVGeoFactory* factory,
                                                                             QRVTopData& topData)
    : QRVSmCXFoldUnfoldBaseOperator(factory, topData) {
  SetOperatorId(operatorId);
}

QRVSmFoldUnfoldTransformShapeOperator::~QRVSmFoldUnfoldTransformShapeOperator() {
  // Bodies are only forgotten here; nothing is removed from the geometry factory. The result
  // journal is the exception, since the operator owns it and resets it.
  ClearResults();
  _transformation = _backTransformation = nullptr;
  _bendFace = _currentBendFace = nullptr;
  _bodyToTransform = _fixSkinBody = _moveSkinBody = nullptr;
  _fixSplitBody = _moveSplitBody = _disconnectBody = nullptr;
  _fixPartEdges.RemoveAll();
  _movePartEdges.RemoveAll();
  _impactedDeformFaces.RemoveAll();
  _valuesCells.RemoveAll();
  _removeCells.RemoveAll();
  // Only the items of _ownedValuesCells are deleted. Those that came through SetValuesCellsList
  // belong to the caller, so _valuesCells is merely emptied; deleting from that list as well would
  // free foreign objects.
  for (QRVSmValuesCells* item : _ownedValuesCells) delete item;
  _ownedValuesCells.RemoveAll();
  _reverseSkin = 0;
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::SetFoldUnfoldMode(const short& mode) {
  // The mode is a set of bits, not an enumeration: 34, for instance, is 2 + 32 and sets both
  // RemoveFaceBit and RemoveFaceWithoutPropagationBit.
  _foldUnfoldMode = mode;
  return 0;
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::SetImpactedDeformFaces(const QRVListPtrQRVCell& cells) {
  // Emptying before appending makes a second call replace the earlier cells instead of adding to
  // them.
  _impactedDeformFaces.RemoveAll();
  _impactedDeformFaces.Append(cells);
  return 0;
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::SetValuesCellsList(const QRVListPtrQRVSmValuesCells& items) {
  _valuesCells.RemoveAll();
  _valuesCells.Append(items);
  return 0;
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::SetReverseSkin(const unsigned char& reverse) {
  _reverseSkin = reverse;
  return 0;
}

void QRVSmFoldUnfoldTransformShapeOperator::GetFixCuttingEdges(QRVListPtrQRVEdge& edges,
                                                               QRVRawCollint& sides) const {
  // Edges and sides are emptied and filled together, and DumpOutput passes the same two members on
  // as a pair, so a change to the order or length of one must be made to the other.
  edges.RemoveAll();
  sides.RemoveAll();
  edges.Append(_fixCuttingEdges);
  sides.Append(_fixSides);
}

void QRVSmFoldUnfoldTransformShapeOperator::GetMoveCuttingEdges(QRVListPtrQRVEdge& edges,
                                                                QRVRawCollint& sides) const {
  edges.RemoveAll();
  sides.RemoveAll();
  edges.Append(_moveCuttingEdges);
  sides.Append(_moveSides);
}

void QRVSmFoldUnfoldTransformShapeOperator::GetIntersectKeepAndDisconnectCells(
    QRVListPtrQRVCell& keepCells, QRVListPtrQRVCell& disconnectCells) const {
  keepCells.RemoveAll();
  disconnectCells.RemoveAll();
  keepCells.Append(_intersectKeepCells);
  disconnectCells.Append(_disconnectCells);
}

void QRVSmFoldUnfoldTransformShapeOperator::GetRemoveCells(QRVListPtrQRVCell& cells) const {
  cells.RemoveAll();
  cells.Append(_removeCells);
}

QRVKBWJournalList* QRVSmFoldUnfoldTransformShapeOperator::GetResultJournal() const {
  // Each call makes a new copy, so two calls leave the caller with two journals to release. The
  // copy is separate from the operator's own, which ClearResults and the destructor free.
  return _resultJournal ? DuplicateJournal(_resultJournal.get()) : nullptr;
}

// Resets the cutting edges, the intermediate bodies, the keep and disconnect cells and the
// journal. It does not touch _removeCells, _currentBendFace or _axisIntersection; the destructor
// clears the first two itself.
void QRVSmFoldUnfoldTransformShapeOperator::ClearResults() {
  _fixCuttingEdges.RemoveAll();
  _fixSides.RemoveAll();
  _moveCuttingEdges.RemoveAll();
  _moveSides.RemoveAll();
  _transformBody = _fixedLyingResult = _movedLyingResult = nullptr;
  _fixWireToTransform = _moveWireToTransform = _movedLyingReferenceResult = nullptr;
  _splitBody = _platformSplitBody = _firstCleanSplitResult = _splitResultBody = _secondCleanSplitResult =
      nullptr;
  _intersectKeepCells.RemoveAll();
  _disconnectCells.RemoveAll();
  _resultJournal.reset();
}

double QRVSmFoldUnfoldTransformShapeOperator::GetResolution() const {
  QRVGeoFactory* factory = GetFactory();
  // Without a factory the length tolerance falls back to 0.001. IsNullBend compares a length with
  // this value directly, while the two-edge face tests allow twice as much.
  return factory ? factory->GetTolerance().GetResolution(0) : 0.001;
}

// ---- The bend axis

QRVCurve* QRVSmFoldUnfoldTransformShapeOperator::CreateAxisLine(const QRVMathPoint& point,
                                                                const QRVMathVector& direction) const {
  QRVGeoFactory* factory = GetFactory();
  if (!factory) return nullptr;
  QRVCurve* line = nullptr;
  QRVProtect(
      [&] {
        const double norm = direction.Norm();
        // Normalises the direction: (0, 3, 4) has norm 5 and gives (0, 0.6, 0.8). A zero vector
        // would divide by zero, so it is replaced by the X direction.
        const QRVMathVector unit = norm > 0 ? direction / norm : QRVMathVector(1, 0, 0);
        line = factory->CreateLine(point, unit);
        return S_OK;
      },
      QRV_HERE);
  // The status of the protected call is not passed on. The pointer tells the outcome: it stays
  // null unless CreateLine returned a line, which is what GetAxisLine tests.
  return line;
}

// The line runs through the origin of the map's frame along its third direction, which is the bend
// axis of both the cylindrical and the conical frames.
HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetAxisLine(QRVCurve*& line) const {
  // Cleared first, so that every failure leaves the caller with null. A map must both be of the
  // cylindrical or conical type and give the matching interface; any other map ends in E_FAIL.
  line = nullptr;
  if (!_transformation) return E_FAIL;
  QRVMathAxis axis;
  if (const QRVIMapCylindric_var cylinder(_transformation);
      _transformation->IsKindOf(QRVMapCylindricType) && cylinder)
    axis = cylinder->GetFrame();
  else if (const QRVIMapConic_var cone(_transformation); _transformation->IsKindOf(QRVMapConicType) && cone)
    axis = cone->GetFrame();
  else
    return E_FAIL;
  // The line is a new object in the factory and passes to the caller, who has to remove it, as
  // CheckAxisIntersection does.
  line = CreateAxisLine(axis.GetOrigin(), axis.GetThirdDirection());
  return line ? S_OK : E_FAIL;
}

// A null bend has no flat length: its far side stays on the fixed line, whatever its angle.
unsigned char QRVSmFoldUnfoldTransformShapeOperator::IsNullBend() const {
  // Only a cylindrical map can be a null bend; a missing map or one of any other type, conical
  // included, answers 0.
  if (!_transformation || !_transformation->IsKindOf(QRVMapCylindricType)) return 0;
  const QRVIMapCylindric_var cylinder(_transformation);
  // The absolute value lets a negative flat length count by its size. With a resolution of 0.001,
  // a length of -0.0004 is a null bend, while exactly 0.001 is not.
  return cylinder && std::fabs(cylinder->GetFlatLength()) < GetResolution();
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::CheckAxisIntersection(QRVBody* body,
                                                                     QRVListPtrQRVFace& faces) const {
  faces.RemoveAll();
  QRVCurve* line = nullptr;
  const HRESULT status = GetAxisLine(line);
  // Without an axis the check stops here with a failed status and an empty list. Callers tell this
  // from a real crossing by looking at the list.
  if (FAILED(status)) return status;
  if (body)
    for (QRVCell* cell : body->GetAllCells(2)) {
      // GetAllCells(2) asks for the cells of dimension 2, which are faces; the static cast relies
      // on that.
      auto* face = static_cast<QRVFace*>(cell);
      QRVSurface* surface = face->GetSurface();
      if (!surface) continue;
      bool meets = false;
      QRVProtect(
          [&] {
            // The test takes the face's surface, not its trimmed area, so a face can be listed
            // although the axis passes outside its edges. The flag stays false unless the
            // intersection returns, and the loop then goes on with the next face.
            meets = !QRVIntersectCurveSurface(*line, *surface).empty();
            return S_OK;
          },
          QRV_HERE);
      if (meets) faces.Append(face);
    }
  // The line was only needed for the test and is removed before either return, so repeated checks
  // leave none behind in the factory. The factory cannot be null here, because CreateAxisLine
  // would have given no line.
  GetFactory()->Remove(line);
  if (faces.IsEmpty()) return S_OK;
  return QRVSmFailure("QRVBendoraInputError_ERR_0709", QRV_HERE);
}

// ---- Checks

HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetEdgeSamplePoints(QRVCell* cell, int sense,
                                                                   QRVList<QRVMathPoint>& points) const {
  points.RemoveAll();
  auto* edge = dynamic_cast<QRVEdge*>(cell);
  // A null cell, a cell that is no edge and an edge without a curve all fail here, with the point
  // list already empty.
  if (!edge || !edge->GetEdgeCurve()) return E_FAIL;
  const double start = edge->GetParam(QRVEdge::Start).GetParamValue();
  const double end = edge->GetParam(QRVEdge::End).GetParamValue();
  QRVEdgeCurve* curve = edge->GetEdgeCurve();
  for (int k = 0; k <= 5; ++k) {
    // Six points at equal parameter steps, both ends included. For parameters 2 to 12, sense 1
    // gives 2, 4, 6, 8, 10, 12 and a sense below 1 gives the same points from 12 down to 2. The
    // steps are equal in parameter, not necessarily in length along the curve.
    const int step = sense >= 1 ? k : 5 - k;
    points.Append(curve->Eval(QRVCrvParam(start + step * 0.2 * (end - start))));
  }
  return S_OK;
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::CompareEdges(QRVCell* edgeA, QRVCell* edgeB,
                                                            QRVList<QRVMathPoint>& pointsA,
                                                            QRVList<QRVMathPoint>& pointsB, double& minimum,
                                                            double& maximum) const {
  pointsA.RemoveAll();
  pointsB.RemoveAll();
  // A value of -1 means that nothing was compared. It can remain even with S_OK, so callers must
  // look at the distances and not only at the status.
  minimum = maximum = -1.0;
  auto* a = dynamic_cast<QRVEdge*>(edgeA);
  auto* b = dynamic_cast<QRVEdge*>(edgeB);
  if (!a || !b) return E_FAIL;
  GetEdgeSamplePoints(a, 1, pointsA);
  // The second edge is sampled from the vertex where the first one starts, so that points of equal
  // rank face each other. The vertices are compared by identity: edges that merely start at the
  // same place, on different vertices, get no second list and keep -1.
  if (a->GetVertex(QRVEdge::Start) == b->GetVertex(QRVEdge::Start))
    GetEdgeSamplePoints(b, 1, pointsB);
  else if (a->GetVertex(QRVEdge::Start) == b->GetVertex(QRVEdge::End))
    GetEdgeSamplePoints(b, -1, pointsB);
  if (!pointsA.IsEmpty() && pointsA.Size() == pointsB.Size())
    for (int i = 1; i <= pointsA.Size(); ++i) {
      // Distances are taken between points of the same rank, not as the shortest way from one
      // curve to the other. Two overlapping edges with different parametrisations can therefore
      // show a distance above zero.
      const double distance = (pointsA[i] - pointsB[i]).Norm();
      if (minimum < 0 || distance < minimum) minimum = distance;
      if (distance > maximum) maximum = distance;
    }
  return S_OK;
}

namespace {
// The first loop of the face that lies outside, or its first loop.
QRVLoop* FirstOuterLoop(QRVFace* face) {
  for (QRVLoop* loop : face->GetLoops())
    if (loop && loop->GetLocation() == QRVLoop::Outer) return loop;
  // Loop ranks start at 1. The fallback covers a face on which no loop is marked as outer; a face
  // without loops gives null, which GetInvalidFaces counts as zero edges.
  return face->GetLoopCount() ? face->GetLoop(1) : nullptr;
}
}  // namespace

HRESULT QRVSmFoldUnfoldTransformShapeOperator::GetInvalidFaces(QRVBody* body,
                                                               QRVListPtrQRVFace& faces) const {
  faces.RemoveAll();
  if (!body) return E_FAIL;
  const double resolution = GetResolution();
  for (QRVCell* cell : body->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    QRVLoop* loop = FirstOuterLoop(face);
    const int count = loop ? loop->GetCellCount() : 0;
    // Three edges or more pass without any geometric test. Zero or one edge goes straight to the
    // list, so a face bounded by a single closed edge is reported too.
    if (count >= 3) continue;
    if (count == 2) {
      QRVList<QRVMathPoint> first, second;
      double minimum = -1, maximum = -1;
      CompareEdges(loop->GetCell(1), loop->GetCell(2), first, second, minimum, maximum);
      // Two edges are accepted only when they part by more than twice the resolution somewhere. At
      // 0.001, a maximum of 0.0025 passes and 0.0015 is invalid. A pair that could not be compared
      // has -1 and is therefore listed as invalid.
      if (maximum > 2 * resolution) continue;
    }
    faces.Append(face);
  }
  // S_OK says that the body was examined, not that it passed; CheckBody decides by whether the
  // list is empty.
  return S_OK;
}

void QRVSmFoldUnfoldTransformShapeOperator::DumpFace(QRVKBWOutput& output, QRVFace* face) const {
  output << "-> Dump Face" << "\n";
  if (!face) {
    output << " Face is NULL" << "\n";
    output << "<- Dump Face" << "\n";
    return;
  }
  output << "  Face  : " << face->GetPersistentTag() << "\n";
  output << "  Number of face domains  : " << face->GetLoopCount() << "\n";
  QRVLoop* outer = FirstOuterLoop(face);
  int rank = 0;
  for (QRVLoop* loop : face->GetLoops()) {
    output << "-> Loop  : " << ++rank << "\n";
    output << "   NB Cells  : " << loop->GetCellCount() << "\n";
    if (loop == outer) {
      output << "  Outer Loop " << "\n";
      const bool pair = loop->GetCellCount() == 2;
      QRVList<QRVMathPoint> first, second;
      double minimum = -1, maximum = -1;
      if (pair) CompareEdges(loop->GetCell(1), loop->GetCell(2), first, second, minimum, maximum);
      // Unlike GetInvalidFaces, this also asks for a maximum of at least 0. A face listed for
      // having one edge, or two edges that could not be compared, is thus dumped with 0 invalid
      // edges.
      const bool confused = pair && maximum >= 0 && maximum <= 2 * GetResolution();
      output << "-> Invalid Edges   : " << "\n";
      output << "   NB Invalid Edges  : " << (confused ? 1 : 0) << "\n";
      if (confused) {
        output << "-> Edge1  : " << loop->GetCell(1)->GetPersistentTag() << "\n";
        output << "-> Edge2  : " << loop->GetCell(2)->GetPersistentTag() << "\n";
        output << "-> Compare Points : " << "\n";
        output << "   Nb Compare Points  : " << first.Size() << "\n";
        // Both sizes bound the index because the two lists are read side by side, from rank 1.
        for (int i = 1; i <= first.Size() && i <= second.Size(); ++i) {
          output << "-> Dump Point" << "\n";
          output << first[i].GetX() << " " << first[i].GetY() << " " << first[i].GetZ() << "\n";
          output << second[i].GetX() << " " << second[i].GetY() << " " << second[i].GetZ() << "\n";
          output << "Distance Between Points : " << (first[i] - second[i]).Norm() << "\n";
          output << "<- Dump Point" << "\n";
        }
        output << "Min Distance Between Points : " << minimum << "\n";
        output << "Max Distance Between Points : " << maximum << "\n";
        output << "<- Compare Points : " << "\n";
      }
    }
    output << "<- Loop  : " << rank << "\n";
  }
  output << "<- Dump Face" << "\n";
}

HRESULT QRVSmFoldUnfoldTransformShapeOperator::CheckBody(QRVKBWOutput& output, QRVBody* body) const {
  // A body that was not given or not made counts as passed and writes nothing, so callers need no
  // null test.
  if (!body) return S_OK;
  output << "-> Check Body  : " << body->GetPersistentTag() << "\n";
  QRVListPtrQRVFace invalid;
  GetInvalidFaces(body, invalid);
  output << "   Nb InvalidFaces  : " << invalid.Size() << "\n";
  for (QRVFace* face : invalid) {
    DumpFace(output, face);
    // Invalid faces get another colour than the faces crossed by the axis in CheckOutput, which
    // keeps the two findings apart.
    QRVKBWDebug::PutColor(face, 5, 0, 10);
  }
  output << (invalid.IsEmpty() ? "Check : OK" : "Check : KO") << "\n";
  output << "<- Check Body  : " << body->GetPersistentTag() << "\n";
  return invalid.IsEmpty() ? S_OK : E_FAIL;
}

int QRVSmFoldUnfoldTransformShapeOperator::CheckInput(QRVKBWOutput& output) {
  const int base = QRVSmCXFoldUnfoldBaseOperator::CheckInput(output);
  output << "Check shape Input Body" << "\n";
  // The body is checked before the base result is looked at, so its report is written even when
  // the base check has failed. The base code then takes precedence; otherwise an invalid body
  // gives 2.
  const HRESULT body = CheckBody(output, _bodyToTransform);
  if (base != 0) return base;
  return FAILED(body) ? 2 : 0;
}

int QRVSmFoldUnfoldTransformShapeOperator::CheckOutput(QRVKBWOutput& output) {
  int diagnostic = QRVSmCXFoldUnfoldBaseOperator::CheckOutput(output);
  QRVListPtrQRVFace crossing;
  HRESULT axisCheck = S_OK;
  if (_splitResultBody) axisCheck = CheckAxisIntersection(_splitResultBody, crossing);
  if (_moveWireToTransform) {
    QRVListPtrQRVFace wireFaces;
    const HRESULT wireCheck = CheckAxisIntersection(_moveWireToTransform, wireFaces);
    // The wire's faces join those of the split body in one list. If both checks fail, the status
    // of the split body is kept, and the message below is read from that one.
    if (FAILED(wireCheck)) {
      crossing.Append(wireFaces);
      if (SUCCEEDED(axisCheck)) axisCheck = wireCheck;
    }
  }
  // The list decides, not the status: a map without an axis makes the check fail with no faces,
  // and that must not turn into a diagnostic.
  if (!crossing.IsEmpty()) {
    const QRVError_var error = QRVError::QRVGetLastError(axisCheck);
    output << "Error : " << (error ? error->GetNLSMessage().Std() : std::string()) << "\n";
    output << "Intersect Faces : " << crossing.Size() << "\n";
    for (QRVFace* face : crossing) {
      output << face->GetPersistentTag() << "\n";
      QRVKBWDebug::PutColor(face, 10, 0, 5);
    }
    diagnostic = 2;
  }
  output << "Check KBW Split Body" << "\n";
  // The outcome for this body is only written to the output; it does not enter the returned
  // diagnostic, unlike the three checks below.
  CheckBody(output, _platformSplitBody);
  output << "Check Split Body" << "\n";
  const HRESULT split = CheckBody(output, _splitResultBody);
  output << "Check Transform Body" << "\n";
  const HRESULT transform = CheckBody(output, _transformBody);
  output << "Check Result Body" << "\n";
  const HRESULT result = CheckBody(output, GetResult());
  // Returned only now, so that all the body reports are written first. A diagnostic from the base
  // class or the value 2 from an axis crossing goes before the body checks.
  if (diagnostic != 0) return diagnostic;
  return FAILED(result) || FAILED(transform) || FAILED(split) ? 2 : 0;
}

// ---- Dumps

void QRVSmFoldUnfoldTransformShapeOperator::DumpBodyLine(QRVKBWOutput& output, const char* label,
                                                         QRVBody* body, bool nullText) const {
  // A missing body prints as 0 or as "NULL ", as the flag asks. Dump uses 0 for the body to
  // transform and the two skins, and the text for the split and disconnect bodies.
  output << label;
  if (body)
    output << body->GetPersistentTag();
  else if (nullText)
    output << "NULL ";
  else
    output << 0;
  output << "\n";
}

void QRVSmFoldUnfoldTransformShapeOperator::Dump(QRVKBWOutput& output) {
  QRVSmCXFoldUnfoldBaseOperator::Dump(output);
  DumpBodyLine(output, "Body  To Transform : ", _bodyToTransform, false);
  DumpBodyLine(output, "Fix Skin Body : ", _fixSkinBody, false);
  DumpBodyLine(output, "Move Skin Body : ", _moveSkinBody, false);
  DumpBodyLine(output, "Fix Split Body : ", _fixSplitBody, true);
  DumpBodyLine(output, "Move Split Body : ", _moveSplitBody, true);
  DumpBodyLine(output, "Disconnect Body : ", _disconnectBody, true);
  output << QRVSmFoldUnfoldFace::GetFoldModeMessage(_foldMode) << "\n";
  // The cast to 16 unsigned bits keeps a mode with its top bit set from being sign-extended when
  // it is widened: -1 is passed as 65535.
  output << QRVSmFoldUnfoldFace::GetFoldModeTypeMessage(static_cast<std::uint16_t>(_foldUnfoldMode)) << "\n";
  output << "Transfo : " << (_transformation ? _transformation->GetMapId() : 0) << "\n";
  if (_backTransformation)
    output << "Back Transfo : " << _backTransformation->GetMapId() << "\n";
  else
    output << "Back Transfo is NULL " << "\n";
  // Values other than 0 and 1 are reported as undefined and not rejected, so the dump also works
  // on an operator whose inputs are wrong.
  if (_mapMode == FoldToUnfoldMode)
    output << "Map Mode : FoldToUnfold" << "\n";
  else if (_mapMode == UnfoldToFoldMode)
    output << "Map Mode : UnfoldToFold " << "\n";
  else
    output << "Map Mode undefined " << "\n";
  output << "Neutral Length : " << _neutralLength << "\n";
  output << "Bend Face : " << (_bendFace ? _bendFace->GetPersistentTag() : 0u) << "\n";
  output << "Fix Part Edges " << "\n";
  DumpEdges(output, _fixPartEdges);
  output << "Move Part Edges " << "\n";
  DumpEdges(output, _movePartEdges);
  QRVSmMessage message(0, 1);
  message.AddString(QRVSmMessage::DumpCellsList(_impactedDeformFaces, "_Impacted Deform Faces", 0));
  message.AddValuesCellsList(_valuesCells, "Values Cells List");
  message.AddBoolean(_reverseSkin != 0, "Reverse Skin On Back");
  output << message.GetMessage().Std() << "\n";
}

void QRVSmFoldUnfoldTransformShapeOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmCXFoldUnfoldBaseOperator::DumpOutput(output);
  output << "Fix Cutting Edges Result " << "\n";
  DumpEdges(output, _fixCuttingEdges, _fixSides);
  output << "Move Cutting Edges Result " << "\n";
  DumpEdges(output, _moveCuttingEdges, _moveSides);
  QRVSmMessage cells(0, 1);
  cells.AddString(QRVSmMessage::DumpCellsList(_intersectKeepCells, "Intersect Keep cells ", 0));
  cells.AddString(QRVSmMessage::DumpCellsList(_disconnectCells, "Disconnect cells ", 0));
  output << cells.GetMessage().Std() << "\n";
  // The table keeps the three bodies in the order of the run: split, transformed, final result.
  const struct {
    const char* label;
    QRVBody* body;
  } checked[] = {{"Check Split Result ", _splitResultBody},
                 {"Check Transform Result ", _transformBody},
                 {"Check Result ", GetResult()}};
  for (const auto& entry : checked) {
    output << entry.label << "\n";
    // The label is written even for a null body, so a label with nothing below it can mean that
    // the run did not get as far as that body.
    if (entry.body) DumpMicroEdges(output, entry.body);
  }
  QRVSmMessage removed(0, 1);
  removed.AddString(QRVSmMessage::DumpCellsList(_removeCells, "Input Remove Cells", 0));
  output << removed.GetMessage().Std() << "\n";
}
