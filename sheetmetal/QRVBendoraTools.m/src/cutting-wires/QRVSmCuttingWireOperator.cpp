// The cutting-wire operator: the public operator that callers resolve, and the replayable operator whose
// run prepares the inputs, treats the vertices one by one and lays the cut skin back on the support.
#include "QRVSmCuttingWireOperator.h"

#include <memory>

#include "QRVBendoraJournalTools.h"
#include "QRVKBWDebug.h"
#include "QRVSmBody.h"
#include "QRVSmCuttingWireOperatorWork.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmVertexRecords.h"

namespace {
// Both constructors of the replayable operator set this id and the loader passes it to Load, so a
// change here reaches all three at once.
constexpr const char* operatorId = "QRVSmCuttingWireOperator";
// What a failure without an error of its own names as not built.
constexpr const char* cutName = "The cut of the sheet along its relief and closing wires";
}  // namespace

// --- the public operator

QRVSmCuttingWireOperator::QRVSmCuttingWireOperator() = default;

QRVSmCuttingWireOperator::QRVSmCuttingWireOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                   const QRVBody_var& body3D, const QRVBody_var& surface,
                                                   const QRVListPtrQRVSmVertexLyingOnInside& vertices,
                                                   const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
                                                   double thickness)
    : QRVSmTopoOperator(factory, topData),
      _body3D(body3D),
      _surface(surface),
      _thickness(thickness),
      _vertices(vertices),
      _lyingOnEdges(lyingOnEdges) {}

QRVSmCuttingWireOperator::~QRVSmCuttingWireOperator() {
  RemoveResultSlot();
  RemoveWarning();
}

// Clears the pointer even when there is no factory to remove the body from, so a second call finds
// nothing to do. SetTopology and the destructor both rely on that.
void QRVSmCuttingWireOperator::RemoveResultSlot() {
  if (_result && GetGeoFactory()) GetGeoFactory()->Remove(_result.Get());
  _result = nullptr;
}

// Swaps the bodies and the two lists but keeps the thickness and the impacted faces, so the next
// Resolve runs with the values set before. Warnings of the last Resolve also stay until the next
// one starts.
void QRVSmCuttingWireOperator::SetTopology(const QRVBody_var& body3D, const QRVBody_var& surface,
                                           const QRVListPtrQRVSmVertexLyingOnInside& vertices,
                                           const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges) {
  _body3D = body3D;
  _surface = surface;
  _vertices = vertices;
  _lyingOnEdges = lyingOnEdges;
  RemoveResultSlot();
}

// The list holds plain pointers that this object owns. They are deleted first and the list emptied
// after, so no dangling pointer is left for GetWarning to duplicate.
void QRVSmCuttingWireOperator::RemoveWarning() {
  for (QRVSmErrorData* warning : _warnings) delete warning;
  _warnings.RemoveAll();
}

// Hands out duplicates, which the caller then owns. The originals stay here and go at the next
// Resolve or with this object.
HRESULT QRVSmCuttingWireOperator::GetWarning(QRVListPtrQRVSmErrorData& warnings) const {
  warnings.RemoveAll();
  for (const QRVSmErrorData* warning : _warnings) warnings.Append(warning->Duplicate());
  return S_OK;
}

// Runs a fresh replayable operator on a journal of its own. The outputs and old warnings are
// cleared first, so after a failure the caller holds a null body, no cutting edges and no
// warnings.
HRESULT QRVSmCuttingWireOperator::Resolve(QRVBody_var& body, QRVListPtrQRVSmCuttingEdge& cuttingEdges) {
  body = nullptr;
  cuttingEdges.RemoveAll();
  RemoveWarning();
  QRVTopData own;
  GetTopData(own);
  // Declared before the top data and the operator that use its raw pointer, so it outlives both
  // when the scope ends.
  auto journal = std::make_unique<QRVKBWJournalList>(own.GetSoftwareConfiguration());
  QRVTopData local(own.GetSoftwareConfiguration(), journal.get());
  QRVSmInternalCuttingWireOperator op(GetGeoFactory(), local, _body3D.Get(), _surface.Get(), _vertices,
                                      _lyingOnEdges, _thickness);
  op.SetImpactedFaces(_impactedFaces);
  if (op.Run() != 1) {
    // A run that failed without an error of its own (no skin to cut, a cut skin that could not be laid
    // back on the support) still says why.
    if (!op.GetError()) return QRVSmFailure(QRVSmMissingInputKey, QRV_HERE, {cutName});
    return QRVError::GetReturn(2, op.GetError(), nullptr, QRV_HERE);
  }
  body = op.GetResult();
  op.GetCuttingEdges(cuttingEdges);
  QRVListPtrQRVSmErrorData warnings;
  op.GetWarnings(warnings);
  // GetWarnings returned duplicates, so they outlive the operator and now belong to this object.
  // The plain assignment loses nothing because RemoveWarning emptied the list at the start.
  _warnings = warnings;
  // Only a successful run gets this far, so the caller's journal never receives entries of a
  // failed cut. With a target journal, release hands the list over; without one, the unique
  // pointer deletes it on return.
  if (QRVKBWJournalList* target = own.GetJournal()) target->InsertJournal(journal.release());
  return S_OK;
}

// --- the replayable operator

QRVSmInternalCuttingWireOperator::QRVSmInternalCuttingWireOperator(QRVGeoFactory* factory,
                                                                   QRVTopData& topData)
    : QRVSmInternalTopoOperator(factory, topData) {
  SetOperatorId(operatorId);
}

QRVSmInternalCuttingWireOperator::QRVSmInternalCuttingWireOperator(
    QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body3D, QRVBody* surface,
    const QRVListPtrQRVSmVertexLyingOnInside& vertices, const QRVListPtrQRVSmLyingOnEdge& lyingOnEdges,
    double thickness)
    : QRVSmInternalTopoOperator(factory, topData),
      _body3D(body3D),
      _surface(surface),
      _thickness(thickness),
      _vertices(vertices),
      _lyingOnEdges(lyingOnEdges) {
  SetOperatorId(operatorId);
}

// The results, the expected edges and the support skin are always this operator's to clear. The
// input vertices and lying-on edges are deleted only in replay mode, where ReadInputValues created
// them; otherwise they are the caller's.
QRVSmInternalCuttingWireOperator::~QRVSmInternalCuttingWireOperator() {
  DeleteResults();
  DeleteCuttingEdgesList(_expectedCuttingEdges);
  if (_supportSkin) Remove(_supportSkin, 0);
  if (IsReplayMode()) {
    for (QRVSmVertexLyingOnInside* vertex : _vertices) delete vertex;
    DeleteLyingOnEdgesList(_lyingOnEdges);
  }
}

// Called at the start of each run and from the destructor. The expected cutting edges are left
// alone, since CheckOutput still has to compare them with what the run produces.
void QRVSmInternalCuttingWireOperator::DeleteResults() {
  DeleteCuttingEdgesList(_cuttingEdges);
  for (QRVSmErrorData* warning : _warnings) delete warning;
  _warnings.RemoveAll();
}

HRESULT QRVSmInternalCuttingWireOperator::GetCuttingEdges(QRVListPtrQRVSmCuttingEdge& edges) const {
  edges.RemoveAll();
  for (const QRVSmCuttingEdge* edge : _cuttingEdges) edges.Append(edge->Duplicate());
  return S_OK;
}

HRESULT QRVSmInternalCuttingWireOperator::GetWarnings(QRVListPtrQRVSmErrorData& warnings) const {
  warnings.RemoveAll();
  for (const QRVSmErrorData* warning : _warnings) warnings.Append(warning->Duplicate());
  return S_OK;
}

// The new record belongs to the warning list, and DeleteResults deletes it.
void QRVSmInternalCuttingWireOperator::AddWarning(const char* key, QRVCell* cell) {
  _warnings.Append(new QRVSmErrorDataCell(key, "QRVBendoraInputError", cell));
}

// Threads one body through the steps: each reads work.body and may replace it. Returns 1 with the
// result set, or 0 with a null result and the error set.
int QRVSmInternalCuttingWireOperator::RunOperator() {
  DeleteResults();
  Work work(*this);
  HRESULT status = QRVProtect(
      [&]() -> HRESULT {
        Prepare(work);
        // Without a body to cut nothing after it can run, and nothing may pass for a cut.
        if (!work.prepared) return E_FAIL;
        work.body = work.prepared;
        if (const HRESULT inter = InterShapeCutFaces(work); FAILED(inter)) return inter;
        // Keeps the body as it stood after this step, since the next steps may put another one in
        // work.body.
        work.afterInterShape = work.body;
        if (const HRESULT relimit = RelimitCutFaces(work); FAILED(relimit)) return relimit;
        work.afterRelimit = work.body;
        // The status is held back instead of returned at once, because a body already cut still
        // has to go through FinalCuttingEdges, which also removes it.
        const HRESULT wires = SingleWires(work);
        // FinalCuttingEdges removes the body it is given, and the prepared body can be the input
        // surface itself. Without this test, a run that cut nothing would remove its own input.
        if (work.body != work.prepared) {
          const HRESULT laid = FinalCuttingEdges(work, work.body);
          // The earlier failure wins: if the wires fail and the laying succeeds, the wires' status
          // is returned, and the laid body is then removed below.
          return FAILED(wires) ? wires : laid;
        }
        return wires;
      },
      QRV_HERE);
  work.Release();
  if (FAILED(status)) {
    // A body laid back before a later step failed is no result: nobody takes it, so it goes.
    if (work.result && work.result != _surface) Remove(work.result, 0);
    SetResult(nullptr);
    SetError(QRVError::QRVGetLastError(status).Get());
    return 0;
  }
  SetResult(work.result);
  return 1;
}

// --- preparation

HRESULT QRVSmInternalCuttingWireOperator::Prepare(Work& work) {
  // Fills the work with its own copies of the vertices and lying-on edges and chooses the body to
  // cut: the surface itself, or a duplicate when a vertex cannot be used in place.
  work.vertices.RemoveAll();
  work.lyingOnEdges.RemoveAll();
  if (!_surface) return E_FAIL;

  QRVSmBody skin(_surface, GetSoftwareConfiguration());
  QRVListPtrQRVDomain shells;
  skin.GetDomains(2, shells);
  _shellCount = shells.Size();
  // Edges of the skin that carry a lying-on edge, each listed once: when two lying-on edges name
  // the same edge, the second is stopped by the Contains test.
  QRVListPtrQRVCell edgeCells;
  QRVListPtrQRVWire wires;
  for (QRVDomain* shell : shells)
    for (QRVCell* edge : shell->GetAllCells(1))
      for (const QRVSmLyingOnEdge* lying : _lyingOnEdges)
        if (lying && lying->GetEdge() == edge && !edgeCells.Contains(edge)) edgeCells.Append(edge);
  for (QRVDomain* domain : _surface->GetDomains())
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) wires.Append(wire);

  QRVListPtrQRVCell vertexCells, vertexEdges;
  bool inPlace = true;
  for (const QRVSmVertexLyingOnInside* input : _vertices) {
    if (!input) continue;
    // Directions, vertices, edges and faces are changed on this copy, so the caller's input
    // records stay as they were.
    QRVSmVertexLyingOnInside* copy = input->Duplicate();
    copy->SetCuttingDirection(GetSoftwareConfiguration(), _surface, edgeCells, wires);
    work.vertices.Append(copy);
    const bool usable = work.IsUsableInPlace(copy->GetVertex());
    // An InterShape vertex gets its own duplicate when it is not usable, and never forces the
    // whole body to be duplicated. It also stays out of the two lists below.
    if (copy->IsATypeOf(QRVSmVertexLyingOnInside::InterShape)) {
      if (!usable) {
        QRVVertex* duplicate = nullptr;
        DuplicateVertex(copy->GetVertex(), duplicate);
        copy->SetVertex(duplicate);
      }
      continue;
    }
    // Both lists grow together, so the same position in each belongs to the same vertex. The
    // renaming loop further down depends on this order.
    vertexCells.Append(copy->GetVertex());
    vertexEdges.Append(copy->GetEdge());
    // One unusable vertex is enough: with usable, unusable, usable, the flag goes true, false,
    // false, and the body is duplicated for all three vertices. With no vertices it stays true.
    inPlace = inPlace && usable;
  }
  if (inPlace) {
    work.prepared = _surface;
    work.CopyLyingOnEdges(_lyingOnEdges, nullptr);
    return S_OK;
  }

  auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData duplicateData(GetSoftwareConfiguration(), journal.get());
  QRVBody* duplicate = nullptr;
  QRVListPtrQRVCell duplicatedVertices;
  const HRESULT made =
      DuplicateBody(_surface, vertexCells, 1, 1, duplicateData, &duplicate, duplicatedVertices);
  // A call that reports success but gives no body still counts as a failure here.
  if (!duplicate) return FAILED(made) ? made : E_FAIL;
  work.prepared = duplicate;
  QRVBendoraJournalTools::DumpKBWJournal("Dupl Journal", journal.get());
  journal->Tass();
  QRVListPtrQRVCell edgeImages;
  FindNewCells(journal.get(), QRVTypeCode::Edge, vertexEdges, edgeImages);
  HRESULT status = S_OK;
  // Images are matched by position alone, so both lists must be as long as the vertex list; a
  // missing entry would shift every later pair.
  if (duplicatedVertices.Size() == vertexCells.Size() && edgeImages.Size() == vertexCells.Size()) {
    // Positions count from 1 and skip InterShape copies. For the vertices A, an InterShape one, B,
    // A takes 1 and B takes 2, as they stand in vertexCells.
    int k = 0;
    for (QRVSmVertexLyingOnInside* copy : work.vertices) {
      if (auto* inter = dynamic_cast<QRVSmVertexInterShape*>(copy)) {
        QRVCell* image = nullptr;
        // An InterShape copy has no position of its own, so its edge is looked up among the listed
        // edges. Locate gives 0 when the edge is absent, and the edge and face are then left
        // unchanged.
        if (const int at = vertexEdges.Locate(inter->GetEdge())) {
          inter->SetEdge(dynamic_cast<QRVEdge*>(edgeImages[at]));
          FindNewCell(journal.get(), QRVTypeCode::Face, inter->GetFace(), image);
          inter->SetFace(image);
        }
        if (const int at = vertexEdges.Locate(inter->GetInterEdge())) {
          inter->SetInterEdge(dynamic_cast<QRVEdge*>(edgeImages[at]));
          FindNewCell(journal.get(), QRVTypeCode::Face, inter->GetInterFace(), image);
          inter->SetInterFace(image);
        }
        continue;
      }
      ++k;
      copy->SetVertex(dynamic_cast<QRVVertex*>(duplicatedVertices[k]));
      copy->SetEdge(dynamic_cast<QRVEdge*>(edgeImages[k]));
    }
    work.CopyLyingOnEdges(_lyingOnEdges, journal.get());
  } else {
    status = E_FAIL;
  }
  AddOrderInJournal(journal.get(), GetJournal(), _surface, duplicate);
  return status;
}

// --- the final step

namespace {

// Whether every point of the edge lies within the distance of its start, sampled along its range.
bool ShrinksToAPoint(const QRVEdge* edge, double distance) {
  // Sixteen equal steps, the last on the end itself: for a range from 0 to 8 the samples are 0.5,
  // 1 and so on up to 8. Testing the ends alone would take a closed edge for a point.
  constexpr int Samples = 16;
  // Answers no when there is no curve to measure, so the caller keeps that edge rather than
  // dropping it.
  if (!edge || !edge->GetEdgeCurve()) return false;
  const QRVMathPoint start = edge->GetPointAt(QRVEdge::Start);
  const double low = edge->GetParam(QRVEdge::Start), high = edge->GetParam(QRVEdge::End);
  for (int i = 1; i <= Samples; ++i)
    if (edge->GetEdgeCurve()->Eval(QRVCrvParam(low + (high - low) * i / Samples)).DistanceTo(start) >=
        distance)
      return false;
  return true;
}

}  // namespace

// Takes over the cut body and removes it whether the laying succeeds or fails, so the caller must
// not use it afterwards.
HRESULT QRVSmInternalCuttingWireOperator::FinalCuttingEdges(Work& work, QRVBody* cut) {
  auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData layData(GetSoftwareConfiguration(), journal.get());
  // Built on first use and kept for the life of the operator; the destructor removes it.
  if (!_supportSkin) CreateSupportSkin();
  // An edge of the cut that lies within the resolution of one point, left where a cut meets a border a
  // hair from its end, cuts nothing: the laying merges it into that point.
  const double resolution = GetFactory()->GetTolerance().GetResolution();
  QRVListPtrQRVSmLyingOnEdge lyingOnEdges;
  for (QRVSmLyingOnEdge* lying : work.lyingOnEdges)
    if (lying && !ShrinksToAPoint(lying->GetEdge(), resolution)) lyingOnEdges.Append(lying);
  QRVSmCuttingEdgeLyingOnOperator lay(GetFactory(), layData, _supportSkin, cut, lyingOnEdges);
  lay.SetFreezeMode(QRVBodyFreezeOff);
  HRESULT status = S_OK;
  if (lay.Run() == 1 && lay.GetResult()) {
    // Stored before the edges are fetched, so that if the fetch fails RunOperator finds the laid
    // body and removes it.
    work.result = lay.GetResult();
    // A laid body whose edges do not pair with the lying-on edges gives no cutting edges: a cut skin
    // without them would leave its callers trimming along edges of the skin it replaced.
    if (FAILED(lay.GetLyingEdges(_cuttingEdges))) status = E_FAIL;
    AddOrderInJournal(journal.get(), GetJournal(), cut, work.result);
  } else {
    status = lay.GetError() ? QRVError::GetReturn(2, lay.GetError(), nullptr, QRV_HERE) : E_FAIL;
  }
  QRVBendoraJournalTools::DumpKBWJournal("Final Journal : ", GetJournal());
  // The work drops the body before it is removed, and both come after the journal order above,
  // which still names it.
  work.Forget(cut);
  Remove(cut, 0);
  return status;
}

// The faces of the support's type under the lying-on edges, domain by domain.
HRESULT QRVSmInternalCuttingWireOperator::CreateSupportSkin() {
  if (!_body3D) return E_FAIL;
  QRVListPtrQRVCell faces;
  for (QRVDomain* domain : _body3D->GetDomains()) {
    const QRVListPtrQRVCell domainFaces = domain->GetAllCells(2);
    // Chosen afresh for each domain by the first lying-on edge whose support is one of its faces.
    // If that support has type A and the domain's faces are A, A, B, the two A faces are taken. A
    // domain without such an edge adds none.
    QRVSmFaceType type{};
    bool found = false;
    for (const QRVSmLyingOnEdge* lying : _lyingOnEdges)
      if (lying && domainFaces.Contains(lying->GetSupport())) {
        // The cast holds because the support was just found among the domain's cells of dimension
        // 2.
        QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(lying->GetSupport()), type);
        found = true;
        break;
      }
    if (!found) continue;
    for (QRVCell* face : domainFaces) {
      QRVSmFaceType faceType{};
      QRVSmExtractTools::GetFaceType(static_cast<QRVFace*>(face), faceType);
      if (faceType == type) faces.Append(face);
    }
  }
  QRVSmBody sheet(_body3D, GetSoftwareConfiguration());
  return sheet.CreateOrientedBody(faces, _supportSkin);
}

// --- replay and dumps

void QRVSmInternalCuttingWireOperator::RequireDefinitionOfInputAndOutputObjects() {
  AddInputObject(_body3D, Referred);
  AddInputObject(_surface, Consumed);
  for (const QRVSmVertexLyingOnInside* vertex : _vertices)
    if (vertex && vertex->IsATypeOf(QRVSmVertexLyingOnInside::InterShape))
      AddInputObject(vertex->GetVertex(), Referred);
  QRVSmInternalTopoOperator::RequireDefinitionOfInputAndOutputObjects();
}

// ReadInputValues takes the values back in exactly this order, so a change to one method needs the
// same change in the other.
void QRVSmInternalCuttingWireOperator::WriteInputValues(QRVKBWStream& stream) {
  StreamGeometry(stream, _body3D);
  StreamGeometry(stream, _surface);
  stream.WriteDouble(_thickness);
  StreamLyingOnEdges(stream, _lyingOnEdges);
  QRVSmVertexRecords::Write(stream, _vertices);
  Stream(stream, _impactedFaces);
}

void QRVSmInternalCuttingWireOperator::ReadInputValues(QRVKBWStream& stream, short) {
  if (!GetFactory()) return;
  _body3D = UnStreamObject<QRVBody>(stream);
  _surface = UnStreamObject<QRVBody>(stream);
  SetBodyName(_body3D, "3DBody");
  SetBodyName(_surface, "SurfBody");
  QRVKBWDebug::PutColor(_surface, 15, 15, 0);
  stream.ReadDouble(_thickness);
  UnStreamLyingOnEdges(stream, _lyingOnEdges);
  _vertices.RemoveAll();
  QRVSmVertexRecords::Read(stream, GetFactory(), QRVSmVertexLyingOnInside::InterShape, _vertices);
  UnStream(stream, _impactedFaces);
}

void QRVSmInternalCuttingWireOperator::WriteTopOutput(QRVKBWStream& stream) {
  QRVSmInternalTopoOperator::WriteTopOutput(stream);
  Stream(stream, _cuttingEdges);
}

// The edges read go to a list apart from those of the run, so that CheckOutput can compare the
// two. Edges from an earlier read are deleted first.
void QRVSmInternalCuttingWireOperator::ReadTopOutput(QRVKBWStream& stream) {
  QRVSmInternalTopoOperator::ReadTopOutput(stream);
  DeleteCuttingEdgesList(_expectedCuttingEdges);
  UnStream(stream, _expectedCuttingEdges);
}

void QRVSmInternalCuttingWireOperator::Dump(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::Dump(output);
  output << "Thickness " << _thickness << "\n";
  output << "Edge   Side  Shell" << "\n";
  for (const QRVSmLyingOnEdge* lying : _lyingOnEdges)
    if (lying) lying->Dump(output);
  for (const QRVSmVertexLyingOnInside* vertex : _vertices)
    if (vertex) vertex->Dump(output);
  output << "Impacted Faces" << "\n";
  QRVSmInternalTopoOperator::Dump(output, _impactedFaces);
}

void QRVSmInternalCuttingWireOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::DumpOutput(output);
  QRVSmInternalTopoOperator::Dump(output, _cuttingEdges);
}

// A 2 from the base check is returned at once, without comparing the cutting edges. For any other
// value, the comparison of the edges decides the return.
int QRVSmInternalCuttingWireOperator::CheckOutput(QRVKBWOutput& output) {
  const int base = QRVSmInternalTopoOperator::CheckOutput(output);
  if (base == 2) return base;
  return Check(output, _cuttingEdges, _expectedCuttingEdges);
}

QRVSmInternalCuttingWireOperator* QRVCreateQRVSmCuttingWireOperator(QRVGeoFactory* factory,
                                                                    QRVTopData& topData) {
  return new QRVSmInternalCuttingWireOperator(factory, topData);
}

QRVSmInternalCuttingWireOperator* QRVLoadQRVSmCuttingWireOperator(QRVKBWStream& stream, void*,
                                                                  short version) {
  // The lambda builds an operator without inputs; ReadInputValues is what fills them from a
  // stream.
  return QRVSmInternalTopoOperator::Load<QRVSmInternalCuttingWireOperator>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmInternalCuttingWireOperator(factory, topData);
      });
}
