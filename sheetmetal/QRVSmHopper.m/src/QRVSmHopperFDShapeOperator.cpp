// The surface hopper's folded shape. Every cut is a disconnection of the working body by a curve or a
// point, after which each carried cell is replaced by its image; a cut that gives no result leaves the
// working body as it was. The reference wire given by the caller is never removed: when the invariant
// point splits it, the split wire is the operator's own and is removed once the surface is cut.
#include "QRVSmHopperFDShapeOperator.h"

#include <cmath>
#include <cstdint>
#include <new>
#include <ostream>
#include <string>

#include "QRVBendoraInputError.h"
#include "QRVBendoraTools.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVKBWDebug.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWOutput.h"
#include "QRVKBWStream.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSmHopperCanonicServices.h"
#include "QRVSmReplayRecord.h"
#include "QRVSmSaveNKBW.h"
#include "QRVSmStreamFactory.h"
#include "QRVZLPTopDisconnect.h"
#include "sheet/QRVThickenOp.h"

namespace {

constexpr const char* Source = "QRVSmHopper.m/src/QRVSmHopperFDShapeOperator";
// RunOperator throws each failed computation under this one key, so the caller can't tell from the
// key which cut or lookup failed.
constexpr const char* FailureKey = "QRVBendoraInputError_ERR_Hopper_FD_0603";
constexpr const char* Rule = "--------------------------------------------------- ";

// The failure that names no error.
HRESULT PlainFailure() { return QRVError::GetReturn(0, nullptr); }

// The base operator takes its top data by reference, so a null pointer needs an object to bind to.
// The one static object serves each such call and lives as long as the program.
QRVTopData& TopDataOrNone(QRVTopData* topData) {
  static QRVTopData none;
  return topData ? *topData : none;
}

// The target is emptied before the source is read, so the two arguments must be different lists:
// passing the same list twice would lose its content.
template <class Cell>
void Replace(QRVList<Cell*>& list, const QRVList<Cell*>& by) {
  list.RemoveAll();
  list.Append(by);
}

// The cast is unchecked, so the caller must pair the cell type with its dimension: 0 with
// QRVVertex, 1 with QRVEdge. A null body gives an empty list, which lets callers ask before they
// know that a body exists.
template <class Cell>
QRVList<Cell*> CellsOf(const QRVBody* body, int dimension) {
  QRVList<Cell*> cells;
  if (body)
    for (QRVCell* cell : body->GetAllCells(dimension)) cells.Append(static_cast<Cell*>(cell));
  return cells;
}

// The layout is the count, then one persistent tag per cell, with 0 standing for a null entry. Two
// edges of tags 41 and 57 are written as 2, 41, 57. The cell reader in ReadInput relies on this
// order.
template <class Cell>
void WriteCells(QRVKBWStream& stream, const QRVList<Cell*>& cells) {
  stream.WriteLong(cells.Size());
  for (const Cell* cell : cells)
    stream.WriteLong(static_cast<std::int32_t>(cell ? cell->GetPersistentTag() : 0));
}

}  // namespace

// One cut and what it leaves: the operator, whose images stay readable while it lives, and its journal
// until the operator's journal takes it.
struct QRVSmHopperFDShapeOperator::Disconnection {
  std::unique_ptr<QRVZLPTopDisconnect> op;
  std::unique_ptr<QRVKBWJournalList> journal;
  // Null after a successful Disconnect means that the cut ran but gave no body. Callers therefore
  // test this pointer as well as the returned code before they take images or change the working
  // body.
  QRVBody* result = nullptr;

  bool Made() const { return op != nullptr; }
  // An image of another cell type counts as no image, because the dynamic cast gives null for it.
  // The same null comes back when no cut was made.
  template <class Cell>
  Cell* Image(const Cell* cell) const {
    return op ? dynamic_cast<Cell*>(op->GetImage(cell)) : nullptr;
  }
  // Each cell replaced by its image; cells without one are dropped.
  template <class Cell>
  void ReplaceByImages(QRVList<Cell*>& cells) const {
    // The order of the surviving cells is kept, but the list may get shorter: three edges of which
    // one has no image leave two. When no cut was made no cell has an image and the list would end
    // up empty, so callers check Made() or the result first.
    QRVList<Cell*> images;
    for (Cell* cell : cells)
      if (Cell* image = Image(cell)) images.Append(image);
    Replace(cells, images);
  }
  // The images of the cutter's cells of that dimension; E_FAIL when the cutter has none.
  template <class Cell>
  HRESULT ImagesOfCutter(const QRVBody* cutter, int dimension, QRVList<Cell*>& images) const {
    // Failure depends only on the cutter having cells of that dimension. A cutter cell without an
    // image is passed over, so S_OK can come with fewer images than cells, or none. Images are
    // appended, which is why callers empty their list beforehand.
    const QRVList<Cell*> cells = CellsOf<Cell>(cutter, dimension);
    if (cells.IsEmpty()) return E_FAIL;
    for (Cell* cell : cells)
      if (Cell* image = Image(cell)) images.Append(image);
    return S_OK;
  }
};

QRVSmHopperFDShapeOperator::QRVSmHopperFDShapeOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                       QRVBody* surface, QRVBody* refWire, QRVBody* tearWire)
    : QRVZLPVirtualTopOperator(factory, TopDataOrNone(topData)),
      _factory(factory),
      _configuration(topData ? topData->GetSoftwareConfiguration() : nullptr),
      _surfaceBody(surface),
      _refWireBody(refWire),
      _tearWireBody(tearWire) {
  // Only the surface is declared here; the wires and the invariant point's body are declared in
  // RequireDefinitionOfInputAndOutputObjects, when they have been set.
  AddInputObject(surface, Consumed);
  SetOperatorId("QRVSmHopperFDShapeOperator");
}

QRVSmHopperFDShapeOperator::~QRVSmHopperFDShapeOperator() { _invariantVertices.RemoveAll(); }

// These vertices are used as given only when the invariant point is already on the reference wire.
// With _isDisconnectByInvPoint set, the classic computation empties the list and fills it from the
// cut.
void QRVSmHopperFDShapeOperator::SetInvariantVertex(const QRVListPtrQRVVertex& vertices) {
  Replace(_invariantVertices, vertices);
}
void QRVSmHopperFDShapeOperator::SetRefWireEdges(const QRVListPtrQRVEdge& edges) {
  Replace(_refWireEdges, edges);
}
void QRVSmHopperFDShapeOperator::SetTearWireEdges(const QRVListPtrQRVEdge& edges) {
  Replace(_tearWireEdges, edges);
}
void QRVSmHopperFDShapeOperator::SetFixedEdges(const QRVListPtrQRVEdge& edges) {
  Replace(_fixedEdges, edges);
}

// After a successful run the lists hold cells of the cut body, not the ones first given, because
// each cut replaces them by their images. Read before the run, they are just what the setters
// stored. Whatever the caller's lists held is discarded.
void QRVSmHopperFDShapeOperator::GetInputDataForUnfolding(QRVListPtrQRVEdge& refWireEdges,
                                                          QRVListPtrQRVEdge& tearWireEdges,
                                                          QRVListPtrQRVVertex& invariantVertices,
                                                          QRVListPtrQRVEdge& fixedEdges) const {
  Replace(refWireEdges, _refWireEdges);
  Replace(tearWireEdges, _tearWireEdges);
  Replace(invariantVertices, _invariantVertices);
  Replace(fixedEdges, _fixedEdges);
}

// The bodies are declared before the base class does its part, and those that are not set are
// skipped, since the tear wire, for one, is optional.
void QRVSmHopperFDShapeOperator::RequireDefinitionOfInputAndOutputObjects() {
  for (QRVBody* body :
       {_surfaceBody.Get(), _invariantVertexBody.Get(), _refWireBody.Get(), _tearWireBody.Get()})
    if (body) AddInputObject(body, Referred);
  QRVZLPVirtualTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

// The hopper type picks the computation: 1 is connected, 2 is fixed edges, and any other value
// takes the classic way with a reference wire and an invariant point. The function returns 0 or
// throws; a failure code never reaches the caller as a return value.
int QRVSmHopperFDShapeOperator::RunOperator() {
  // The empty body that a computation replaces with its own is removed then.
  QRVBody* placeholder = nullptr;
  if (!GetResult() && _factory) SetResult(placeholder = _factory->CreateBody(1, "Unknown"));
  _saver = std::make_unique<QRVSmSaveNKBW>("QRVSmHopperFDShapeOperatorNKBW", 1, 0);
  HRESULT code = E_FAIL;
  switch (_surfacicHopperType) {
    case 1:
      code = ComputeFDShapeBody_Connected();
      break;
    case 2:
      code = ComputeFDShapeBody_FixedEdges();
      break;
    default:
      code = ComputeFDShapeBody_Classic();
  }
  // The placeholder goes only when a computation has set another result. If the computation failed
  // before that, the placeholder is still the operator's result and must not be removed.
  if (placeholder && GetResult() != placeholder) Remove(placeholder);
  if (SUCCEEDED(code)) return 0;
  // The detailed error is flushed here and the general input error is thrown in its place.
  if (QRVError_var error = QRVError::QRVGetLastError(code)) error->Flush();
  QRVThrow<QRVBendoraInputError>(FailureKey, Source, __LINE__);
}

// Cuts a body by a wire or a point and keeps the operator in the cut so that images can be asked
// for afterwards. Success does not promise a body: cut.result may still be null, and each caller
// handles that case itself.
HRESULT QRVSmHopperFDShapeOperator::Disconnect(QRVBody* body, QRVBody* cutter, Disconnection& cut) const {
  cut.journal = std::make_unique<QRVKBWJournalList>(_configuration);
  // The cut records into a journal of its own instead of the operator's. The callers insert it
  // only after the cuts have succeeded, so a failing later cut leaves no trace of the earlier ones
  // in the operator's journal.
  QRVTopData local(_configuration, cut.journal.get());
  cut.op.reset(QRVCreateZLPTopDisconnect(_factory, &local, body, cutter));
  if (!cut.op) return PlainFailure();
  cut.op->SetMode(1);
  // The run can fail in two ways: QRVProtect gives back a failed code, or Run returns an error
  // object. Both are checked, and the second is turned into a code that carries the error.
  QRVError_var reported;
  const HRESULT run = QRVProtect(
      [&] {
        reported = cut.op->Run();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(run)) return run;
  if (reported) return QRVError::GetReturn(2, reported.Get(), nullptr, Source, __LINE__);
  cut.result = cut.op->GetResult();
  return S_OK;
}

// Builds a new body from the surface's domains, so that the computation has a working body
// distinct from the input one. Without a surface the copy is an empty body, which HasShape refuses
// later; without a factory it is null.
QRVBody* QRVSmHopperFDShapeOperator::CopyOfSurface() const {
  if (!_factory) return nullptr;
  QRVBody* copy = _factory->CreateBody(1, "Unknown");
  if (_surfaceBody)
    for (QRVDomain* domain : _surfaceBody->GetDomains()) copy->AddDomain(*domain);
  return copy;
}

// The cuts depend on each other: the point splits the reference wire, the split wire cuts the
// surface, and the tear wire cuts what that gives. After each step the vertices and edges already
// found are moved to the newest body, so that at the end all the lists speak of the same one.
HRESULT QRVSmHopperFDShapeOperator::ComputeFDShapeBody_Classic() {
  if (!_refWireBody) return PlainFailure();
  // The three cuts are declared together because later steps look back at them: whether the point
  // gave a split wire decides how the surface is cut, and the journals are collected only at the
  // end.
  Disconnection atPoint, alongRefWire, alongTearWire;
  // The reference wire cut at the invariant point, which the surface is then cut along.
  QRVBody_var refWire = _refWireBody;
  QRVBody_var splitWire;

  // The invariant point.
  if (_isDisconnectByInvPoint) {
    _invariantVertices.RemoveAll();
    if (const HRESULT cut = Disconnect(_refWireBody.Get(), _invariantVertexBody.Get(), atPoint); FAILED(cut))
      return cut;
    if (atPoint.result) {
      // From here on the split wire belongs to this function and replaces the given wire as the
      // cutter. The given wire stays untouched for its owner.
      splitWire = atPoint.result;
      refWire = splitWire;
      if (FAILED(atPoint.ImagesOfCutter(_invariantVertexBody.Get(), 0, _invariantVertices))) {
        Remove(splitWire.Get());
        return PlainFailure();
      }
    }
  }
  // Removes the split wire and hands the code back unchanged. It is also the normal way out: the
  // last return passes S_OK through it, so the split wire is removed on success as well. Any new
  // return placed after this point has to go through it too.
  const auto failure = [&](HRESULT code) {
    if (splitWire) Remove(splitWire.Get());
    return code;
  };
  // An invariant vertex is required whether it comes from the cut above or from
  // SetInvariantVertex.
  if (_invariantVertices.IsEmpty()) return failure(PlainFailure());

  // The reference wire.
  QRVBody_var working;
  // A split wire forces this cut even when _isDisconnectByRefWire is off: its edges and the
  // invariant vertex lie on the new wire, and only cutting the surface with it gives them
  // counterparts there.
  if (_isDisconnectByRefWire || atPoint.result) {
    _refWireEdges.RemoveAll();
    if (const HRESULT cut = Disconnect(_surfaceBody.Get(), refWire.Get(), alongRefWire); FAILED(cut))
      return failure(cut);
    if (alongRefWire.result) {
      working = alongRefWire.result;
      if (FAILED(alongRefWire.ImagesOfCutter(refWire.Get(), 1, _refWireEdges)))
        return failure(PlainFailure());
      // Until now the vertices belong to the wire. Their images are the vertices of the cut
      // surface.
      alongRefWire.ReplaceByImages(_invariantVertices);
    }
  } else {
    // Without a cut the reference edges must already be edges of the surface, given through
    // SetRefWireEdges, as there is no cutter to derive them from.
    if (_refWireEdges.IsEmpty() || _invariantVertices.IsEmpty()) return failure(PlainFailure());
    working = CopyOfSurface();
  }

  // The tear wires.
  if (_isDisconnectByTearWire) {
    // A tear wire identical to the reference wire is not cut again, since the surface is already
    // open along it; the branch below takes over the reference edges instead.
    if (_tearWireBody && !_isTWIdenticalToRW) {
      _tearWireEdges.RemoveAll();
      if (const HRESULT cut = Disconnect(working.Get(), _tearWireBody.Get(), alongTearWire); FAILED(cut))
        return failure(cut);
      if (alongTearWire.result) {
        working = alongTearWire.result;
        if (FAILED(alongTearWire.ImagesOfCutter(_tearWireBody.Get(), 1, _tearWireEdges)))
          return failure(PlainFailure());
        if (atPoint.result) alongTearWire.ReplaceByImages(_invariantVertices);
        // This second cut gives another body, so the reference edges found on the first one must
        // be followed into it, or they would point at cells of a body that is no longer the
        // working one.
        alongTearWire.ReplaceByImages(_refWireEdges);
      }
    } else if (_tearWireBody) {
      // The reference edges are already those of the cut surface at this point, so they serve as
      // tear edges without further mapping.
      Replace(_tearWireEdges, _refWireEdges);
    }
  } else if (alongRefWire.Made()) {
    // Tear edges given as edges of the surface have to follow the reference cut. When that cut was
    // not made, they are left alone: mapping them through an unmade cut would empty the list.
    alongRefWire.ReplaceByImages(_tearWireEdges);
  }

  // The journals, in the order of the cuts.
  for (Disconnection* cut : {&atPoint, &alongRefWire, &alongTearWire})
    if (cut->journal) InsertJournal(GetJournal(), std::move(cut->journal));
  if (GetJournal()) GetJournal()->Tass();

  // A surface that the reference wire does not cut, or no surface at all, leaves no folded shape.
  if (!HasShape(working)) return failure(PlainFailure());

  HRESULT code = S_OK;
  // The absolute value lets a negative offset through: with a resolution of 0.001, an offset of -2
  // is made, while 0.0005 leaves the body as it is.
  if (_factory && std::abs(_offset) > GetResolution() && GetJournal() && working)
    code = ModifyShapeToOffsetShapeBody(working, GetJournal());
  // On a successful offset, working already refers to the offset body, because
  // ModifyShapeToOffsetShapeBody changes its argument in place.
  if (working) SetResult(working.Get());
  return failure(code);
}

// Does more than test: a body without domains is removed and the caller's handle set to null, so
// the handle must not be used after a false answer.
bool QRVSmHopperFDShapeOperator::HasShape(QRVBody_var& working) {
  if (working && working->GetDomainCount() > 0) return true;
  if (working) Remove(working.Get());
  working = nullptr;
  return false;
}

HRESULT QRVSmHopperFDShapeOperator::ComputeFDShapeBody_Connected() {
  return ComputeWithoutReferenceWire(false);
}

HRESULT QRVSmHopperFDShapeOperator::ComputeFDShapeBody_FixedEdges() {
  return ComputeWithoutReferenceWire(true);
}

// Serves both hoppers that have neither reference wire nor invariant point. The surface copy is
// cut by the tear wire if there is one; otherwise, or when the cut gives no body, the copy itself
// becomes the result.
HRESULT QRVSmHopperFDShapeOperator::ComputeWithoutReferenceWire(bool fixedEdges) {
  // The body is only tested for presence. The edges followed through the cut are those of
  // _fixedEdges.
  if (fixedEdges && !_fixedEdgesBody) return PlainFailure();
  QRVBody_var working = CopyOfSurface();
  Disconnection alongTearWire;
  if (_isDisconnectByTearWire && _tearWireBody) {
    _tearWireEdges.RemoveAll();
    if (const HRESULT cut = Disconnect(working.Get(), _tearWireBody.Get(), alongTearWire); FAILED(cut))
      return cut;
    if (alongTearWire.result) {
      working = alongTearWire.result;
      if (FAILED(alongTearWire.ImagesOfCutter(_tearWireBody.Get(), 1, _tearWireEdges))) return PlainFailure();
      // The fixed edges were given on the uncut surface and must name edges of the cut one to be
      // of use to the unfolding.
      if (fixedEdges) alongTearWire.ReplaceByImages(_fixedEdges);
    }
  }
  if (!HasShape(working)) return PlainFailure();
  SetResult(working.Get());
  if (alongTearWire.journal) {
    InsertJournal(GetJournal(), std::move(alongTearWire.journal));
    if (GetJournal()) GetJournal()->Tass();
  }
  return S_OK;
}

// Replaces the body by its offset shell and moves the stored vertices and edges onto it. On
// failure the caller's body is left in place; on success the old body is removed and the handle
// refers to the new one.
HRESULT QRVSmHopperFDShapeOperator::ModifyShapeToOffsetShapeBody(QRVBody_var& body,
                                                                 QRVKBWJournalList* journal) {
  if (!body || !journal) return E_FAIL;
  auto local = std::make_unique<QRVKBWJournalList>(_configuration);
  QRVTopData data(_configuration, local.get());
  QRVBody* offsetBody = nullptr;
  const HRESULT run = QRVProtect(
      [&] {
        QRVThick thick(&data, body.Get(), 0);
        thick.SetDefaultOffsetValue(_offset);
        thick.Run();
        // The pointer is taken out because the thickness operator ends with this lambda, while the
        // body it made is used further down.
        offsetBody = thick.GetResult();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(run)) return run;
  // A hopper whose offset cannot be made, or whose faces all collapse, is not the hopper asked for.
  if (!offsetBody || offsetBody->GetCellCount(2) == 0) return PlainFailure();
  // This must come before the local journal is moved away and before the old body is removed: the
  // edges are looked up through that journal, from the old body to the new one.
  ModifyInputsForOffsetShape(body.Get(), offsetBody, local.get());
  QRVMfJournalToolsBox::RemoveInfos(local.get());
  InsertJournal(journal, std::move(local));
  journal->Tass();
  Remove(body.Get());
  body = offsetBody;
  return S_OK;
}

// Vertices are matched by distance and edges through the journal. The verdict compares counts
// only: four reference edges that become five give E_FAIL, although the list has by then been
// replaced by the five.
HRESULT QRVSmHopperFDShapeOperator::ModifyInputsForOffsetShape(QRVBody* body, QRVBody* offsetBody,
                                                               QRVKBWJournalList* journal) {
  if (!body || !offsetBody || !journal) return E_FAIL;
  journal->Tass();
  const int vertices = _invariantVertices.Size(), refEdges = _refWireEdges.Size(),
            tearEdges = _tearWireEdges.Size();
  // Each vertex is replaced at its own position, so the list keeps its length and order. A vertex
  // for which no image is found stays as it was.
  for (int position = _invariantVertices.Size(); position >= 1; --position) {
    QRVVertex* image = nullptr;
    if (SUCCEEDED(FindVertexImageOfVertex(_invariantVertices[position], offsetBody, image)) && image)
      _invariantVertices.Replace(position, image);
  }
  QRVGeoFactory_var factory(_factory);
  const QRVBody_var source(body), offset(offsetBody);
  for (QRVListPtrQRVEdge* edges : {&_refWireEdges, &_tearWireEdges}) {
    if (edges->IsEmpty()) continue;
    // The images go into a separate list first, so that a failed or empty lookup leaves the old
    // edges in place.
    QRVListPtrQRVEdge images;
    if (SUCCEEDED(QRVBendoraTools::FindOffsetImageEdges(factory, journal, source, offset, *edges, images)) &&
        !images.IsEmpty())
      Replace(*edges, images);
  }
  return vertices == _invariantVertices.Size() && refEdges == _refWireEdges.Size() &&
                 tearEdges == _tearWireEdges.Size()
             ? S_OK
             : E_FAIL;
}

// Takes the vertex of the body that lies nearest in space, without consulting the journal. There
// is no upper limit on the distance, so any body with a measurable vertex gives an answer. On
// failure the image argument is not touched.
HRESULT QRVSmHopperFDShapeOperator::FindVertexImageOfVertex(QRVVertex* vertex, QRVBody* body,
                                                            QRVVertex*& image) {
  if (!vertex || !body) return E_FAIL;
  QRVVertex* nearest = nullptr;
  double least = 0;
  for (QRVVertex* candidate : CellsOf<QRVVertex>(body, 0)) {
    double distance = 0;
    if (FAILED(QRVSmHopperCanonicServices::DistanceTo(candidate, vertex, distance))) continue;
    // The strict comparison keeps the first of equally near vertices: distances 3, 2, 2 select the
    // second candidate. Testing nearest for null lets the first measured distance in, whatever the
    // starting value of least.
    if (!nearest || distance < least) nearest = candidate, least = distance;
  }
  if (!nearest) return E_FAIL;
  image = nearest;
  return S_OK;
}

QRVExtKBWReplay* QRVSmHopperFDShapeOperator::IsRecordable(short& level, short& version) {
  level = 1;
  version = StreamVersion;
  return new QRVSmStreamFactory(1);
}

// The order of the writes is the format: ReadInput takes the values back in the same sequence, so
// a field added or moved here needs the same change there and a new version.
void QRVSmHopperFDShapeOperator::WriteInput(QRVKBWStream& stream) {
  QRVTopOperator::WriteInput(stream);
  QRVStreamPosition position = 0;
  short version = RecordVersion;
  stream.OpenWriteStreamHeader(position, version, RecordVersion);
  stream.WriteShort(RecordVersion, "iVersion");
  stream.WriteULong(GetGeometryTag(_surfaceBody.Get()), "");
  stream.WriteULong(GetGeometryTag(_invariantVertexBody.Get()), "");
  stream.WriteULong(GetGeometryTag(_refWireBody.Get()), "");
  // The tear wire is optional, so a flag precedes it and its tag is written only when the flag is
  // true. The reader must test the flag before it reads a tag.
  stream.WriteBoolean(static_cast<bool>(_tearWireBody), "isTWPresent");
  if (_tearWireBody) stream.WriteULong(GetGeometryTag(_tearWireBody.Get()), "");
  stream.WriteBoolean(_isTWIdenticalToRW, "_isTWIdenticalToRW");
  stream.WriteBoolean(_isDisconnectByInvPoint, "_isDisconnectByInvPoint");
  stream.WriteBoolean(_isDisconnectByRefWire, "_isDisconnectByRefWire");
  stream.WriteBoolean(_isDisconnectByTearWire, "_isDisconnectByTearWire");
  WriteCells(stream, _invariantVertices);
  WriteCells(stream, _refWireEdges);
  WriteCells(stream, _tearWireEdges);
  stream.WriteDouble(_offset, "_offset");
  stream.CloseWriteStreamHeader(position, version);
}

// Restores the operator from a record by looking up each tag in the factory. The two geometry
// lists are not used.
void QRVSmHopperFDShapeOperator::ReadInput(QRVKBWStream& stream, const QRVListPtrQRVGeometry&,
                                           const QRVListPtrQRVGeometry&, short streamVersion) {
  const auto body = [&](const char* what) -> QRVBody* {
    std::uint32_t tag = 0;
    stream.ReadULong(tag);
    // Tag 0 stands for no body and is not looked up. A tag that finds nothing gives null without
    // complaint, while one that finds another kind of object is refused.
    QRVGeometry* object = tag && _factory ? _factory->FindObjectFromTag(tag) : nullptr;
    auto* found = dynamic_cast<QRVBody*>(object);
    if (object && !found) stream.Refuse(std::string(what) + " of tag " + std::to_string(tag));
    return found;
  };
  const auto cells = [&]<class Cell>(QRVList<Cell*>& list, const char* what) {
    std::uint32_t count = 0;
    // The count is read together with the size of one entry, four bytes, the width of the tags
    // that WriteCells puts out.
    stream.ReadCount(count, sizeof(std::int32_t));
    for (std::uint32_t entry = 0; entry < count; ++entry) {
      std::uint32_t tag = 0;
      stream.ReadULong(tag);
      QRVGeometry* object = tag && _factory ? _factory->FindObjectFromTag(tag, 1) : nullptr;
      auto* cell = dynamic_cast<Cell*>(object);
      if (object && !cell) stream.Refuse(std::string(what) + " of tag " + std::to_string(tag));
      // Cells that can't be found are dropped, so the list may be shorter than the recorded count:
      // tags 41, 0, 57 leave at most two cells.
      if (cell) list.Append(cell);
    }
  };
  _surfaceBody = body("a surface body");
  QRVBodyPutName(_surfaceBody.Get(), "_hSurfaceBody");
  QRVKBWDebug::PutColor(_surfaceBody.Get(), 15, 0, 0);
  _invariantVertexBody = body("an invariant-vertex body");
  QRVBodyPutName(_invariantVertexBody.Get(), "_hInvariantVertexBody");
  QRVKBWDebug::PutColor(_invariantVertexBody.Get(), 0, 15, 15);
  _refWireBody = body("a reference-wire body");
  QRVBodyPutName(_refWireBody.Get(), "_hRefWireBody");
  QRVKBWDebug::PutColor(_refWireBody.Get(), 15, 15, 0);
  bool tearWirePresent = false;
  stream.ReadBoolean(tearWirePresent, "isTWPresent");
  if (tearWirePresent) {
    _tearWireBody = body("a tear-wire body");
    if (_tearWireBody) {
      QRVBodyPutName(_tearWireBody.Get(), "_hTearWireBody");
      QRVKBWDebug::PutColor(_tearWireBody.Get(), 15, 0, 15);
    }
  }
  stream.ReadBoolean(_isTWIdenticalToRW, "_isTWIdenticalToRW");
  stream.ReadBoolean(_isDisconnectByInvPoint, "_isDisconnectByInvPoint");
  stream.ReadBoolean(_isDisconnectByRefWire, "_isDisconnectByRefWire");
  stream.ReadBoolean(_isDisconnectByTearWire, "_isDisconnectByTearWire");
  cells(_invariantVertices, "an invariant vertex");
  cells(_refWireEdges, "a reference-wire edge");
  cells(_tearWireEdges, "a tear-wire edge");
  // Records of version 1 end before the offset; for them _offset keeps the value it already has.
  if (streamVersion > 1) {
    double offset = 0;
    stream.ReadDouble(offset, "_offset");
    // Rejects infinities as well as NaN, before the value reaches the member.
    if (!std::isfinite(offset)) stream.Refuse("an offset that is no number");
    _offset = offset;
  }
}

void QRVSmHopperFDShapeOperator::Dump(QRVKBWOutput& output) {
  QRVTopOperator::Dump(output);
  output << Rule << std::endl << "                BODIES" << std::endl << Rule << std::endl;
  const auto tag = [&](const char* label, const QRVBody_var& body) {
    output << label;
    if (body) output << body->GetPersistentTag() << std::endl;
  };
  tag(" Surface Body  : ", _surfaceBody);
  tag(" Invariant vertex body  : ", _invariantVertexBody);
  tag(" Reference Wire Body  : ", _refWireBody);
  tag(" Tear Wire Body  : ", _tearWireBody);
  output << " " << std::endl
         << Rule << std::endl
         << "                PARAMETERS" << std::endl
         << Rule << std::endl;
  if (_isTWIdenticalToRW)
    output << "Tear Wire is identical to Reference Wire" << std::endl;
  else if (!_tearWireBody)
    output << "Tear wire is not selected" << std::endl;
  else
    output << "Tear Wire and Ref Wire are not identical " << std::endl;
  output << (_isDisconnectByInvPoint ? "Disconnection By Inv Point i.e inv point is a PWY point"
                                     : "Inv Point is a point from surface")
         << std::endl;
  output << (_isDisconnectByRefWire ? "Disconnection By Ref Wire i.e ref wire is a curve"
                                    : "Ref wire is an edge from surface")
         << std::endl;
  // The line is left out when there is neither a tear cut nor a tear wire, as there would be
  // nothing to describe.
  if (_isDisconnectByTearWire || _tearWireBody)
    output << (_isDisconnectByTearWire ? "Disconnection By Tear Wire i.e tear wire is a curve"
                                       : "Tear wire/wires is/are edge/edges from surface")
           << std::endl;
  output << "Hopper with Offset : " << _offset << std::endl;
}

// Shows the lists as the run left them, so after a success the tags are those of the cut or offset
// body.
void QRVSmHopperFDShapeOperator::DumpOutput(QRVKBWOutput& output) {
  QRVTopOperator::DumpOutput(output);
  output << Rule << std::endl
         << "             Invariant Point, Reference and Tear Wire Edges " << std::endl
         << Rule << std::endl;
  const auto tags = [&]<class Cell>(const char* label, const QRVList<Cell*>& cells) {
    if (cells.IsEmpty()) return;
    output << label;
    // Positions in these lists start at 1, and a comma goes before each entry but the first, as in
    // 41, 57. A null entry shows as 0.
    for (int position = 1; position <= cells.Size(); ++position)
      output << (position > 1 ? ", " : "") << (cells[position] ? cells[position]->GetPersistentTag() : 0);
    output << std::endl;
  };
  tags("Invariant Point : ", _invariantVertices);
  tags("Reference Wire Edges : ", _refWireEdges);
  tags("Tear Wire Edges : ", _tearWireEdges);
}

// Returns null when memory runs out instead of throwing, so the caller has to test the pointer.
QRVSmHopperFDShapeOperator* CreateHopperFDShapeOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                        QRVBody* surface, QRVBody* refWire,
                                                        QRVBody* tearWire) {
  return new (std::nothrow) QRVSmHopperFDShapeOperator(factory, topData, surface, refWire, tearWire);
}

QRVSmHopperFDShapeOperator* QRVCreateQRVSmHopperFDShapeOperator(QRVGeoFactory* factory, QRVTopData* topData) {
  QRVTopData copy;
  if (topData) copy = *topData;
  // The operator starts without any body, and a run needs them set first: the classic computation,
  // for one, fails at once without a reference wire.
  return new QRVSmHopperFDShapeOperator(factory, &copy, nullptr, nullptr, nullptr);
}

QRVSmHopperFDShapeOperator* QRVLoadQRVSmHopperFDShapeOperator(QRVKBWStream& stream, void*, short version) {
  using Replayed = QRVSmReplay::Replayed<QRVSmHopperFDShapeOperator>;
  // The operator is made empty from the record's top data, and ReadInput then fills in its bodies,
  // cells and flags. The version passed on decides whether an offset is read.
  return QRVSmReplay::Load(
      stream, QRVSmHopperFDShapeOperator::RecordVersion, QRVSmReplay::WithoutFactory::Made,
      [](QRVTopOperatorRecord& record) {
        return std::make_unique<Replayed>(record, &record.topData, nullptr, nullptr, nullptr);
      },
      [&](QRVSmHopperFDShapeOperator& op, const QRVTopOperatorRecord& record) {
        op.ReadInput(stream, record.consumed, record.referred, version);
        return true;
      });
}
