// The relief wires of the slave view, journaled as modifications of the master wires. Its replay record
// is that of the shape operator followed by:
//
//   tag     dual body (the master view's sheet)
//   tag     master shape
//   ...     transformation edges, as a counted list of typed records
#include "QRVSmSlaveShapeCornerReliefOperator.h"

#include <cstdio>
#include <memory>
#include <string>

#include "QRVBendoraInputError.h"
#include "QRVCurve.h"
#include "QRVSmBody.h"
#include "QRVSmLyingCell.h"

namespace {

// Both constructors and the load function use this one constant, so the id an operator carries and
// the id the loader is given cannot drift apart.
constexpr char operatorId[] = "QRVSmSlaveShapeCornerReliefOperator";
constexpr char noMasterWireKey[] = "QRVBendoraInputError_ERR_0762";

// Sixteen characters hold any 32-bit int with its sign and terminator: the longest, -2147483648,
// takes 11 plus one.
std::string Numbered(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", number);
  return text;
}

// A relief wire of this view that matches none of the master view.
HRESULT NoMasterWire() {
  QRVHandle<QRVBendoraInputError> error =
      QRVMake<QRVBendoraInputError>(noMasterWireKey, "QRVBendoraInputError");
  return QRVError::GetReturn(2, error.Get(), nullptr, __FILE__, __LINE__);
}

// How far the point lies from the edge, measured to its foot within the edge's range.
double DistanceToEdge(const QRVEdge& edge, const QRVMathPoint& point) {
  return edge.GetEdgeCurve()->Eval(QRVFootOnEdge(edge, point)).DistanceTo(point);
}

// The master edge that a vertex laid on the master wires stands on: the edge it lies on, or of the edges
// that the master vertex it lies on bounds, the one nearest the carried point. A slave edge shorter than
// twice the lay-down's tolerance has its middle laid on the master vertex at its end; the first edge there
// may be its neighbour, whose label the slave edge would then share.
QRVEdge* MasterEdgeUnder(QRVCell* vertex, QRVBody* masterWires, const QRVMathPoint& carried) {
  // A vertex that is itself a cell of the master wires may have no carriers there; it then stands
  // as its own starting cell, so the loop below can look up the edges it bounds.
  QRVListPtrQRVCell under = vertex->GetCarriers(masterWires);
  if (under.IsEmpty() && vertex->BelongsTo(masterWires)) under.Append(vertex);
  QRVSmBody masters(masterWires, nullptr);
  for (QRVCell* cell : under) {
    // An edge found directly under the vertex settles the answer at once; distances are compared
    // only when the cell is not an edge.
    if (auto* edge = dynamic_cast<QRVEdge*>(cell)) return edge;
    QRVListPtrQRVCell bounded;
    masters.GetBoundingCell(cell, bounded);
    QRVEdge* nearest = nullptr;
    double distance = 0;
    for (QRVCell* bound : bounded)
      if (auto* edge = dynamic_cast<QRVEdge*>(bound)) {
        const double to = DistanceToEdge(*edge, carried);
        // The null test lets the first edge in whatever its distance. With edges at 0.3, 0.1 and
        // 0.1 the second wins, because the strict comparison keeps the earlier of two equals.
        if (!nearest || to < distance) nearest = edge, distance = to;
      }
    if (nearest) return nearest;
  }
  return nullptr;
}

// Keeps the order of first arrival and ignores null, so callers can pass a lookup result
// unchecked. Each call searches the whole list, which suits the short lists used here.
template <class T>
void AppendOnce(QRVList<T*>& list, T* item) {
  if (item && !list.Contains(item)) list.Append(item);
}

}  // namespace

// Takes none of the inputs: the create and load functions use it, and ReadInputValues fills in the
// bodies and transformation edges on replay.
QRVSmSlaveShapeCornerReliefOperator::QRVSmSlaveShapeCornerReliefOperator(QRVGeoFactory* factory,
                                                                         QRVTopData& topData)
    : QRVSmShapeCornerReliefOperator(factory, topData) {
  SetOperatorId(operatorId);
}

QRVSmSlaveShapeCornerReliefOperator::QRVSmSlaveShapeCornerReliefOperator(
    QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support, const QRVListPtrQRVSmProfile& profiles,
    QRVBody* dualBody, QRVBody* masterShape, const QRVListPtrQRVSmRootTransfoEdge& transfoEdges,
    double thickness, QRVMapTransformationMode mode)
    : QRVSmShapeCornerReliefOperator(factory, topData, support, profiles, thickness, mode),
      _masterShape(masterShape),
      _dualBody(dualBody) {
  SetOperatorId(operatorId);
  // Goes through the setter rather than the initialiser list so that null entries are dropped.
  SetTransfoEdges(transfoEdges);
}

QRVSmSlaveShapeCornerReliefOperator::~QRVSmSlaveShapeCornerReliefOperator() {
  // Must run before the list is emptied, since it works on the entries the list still holds.
  RemoveReplayTransfoEdges(_transfoEdges);
  _transfoEdges.RemoveAll();
}

void QRVSmSlaveShapeCornerReliefOperator::GetTransfoEdges(QRVListPtrQRVSmRootTransfoEdge& edges) const {
  edges.RemoveAll();
  for (QRVSmRootTransfoEdge* edge : _transfoEdges) edges.Append(edge);
}

// The member is emptied before the argument is read, so the argument must not be the member list
// itself. Dropping nulls here is what lets GetWireTransformation dereference each entry without a
// test.
void QRVSmSlaveShapeCornerReliefOperator::SetTransfoEdges(const QRVListPtrQRVSmRootTransfoEdge& edges) {
  _transfoEdges.RemoveAll();
  for (QRVSmRootTransfoEdge* edge : edges)
    if (edge) _transfoEdges.Append(edge);
}

// The relief operator's own orders stay in a local journal, deleted with it: the run's journal only
// relates the new edges to the master edges.
HRESULT QRVSmSlaveShapeCornerReliefOperator::CreateWireRelief(QRVTopData& topData, QRVSmProfile* profile,
                                                              QRVSmFacesInReach& faces, QRVBody*& wire) {
  // Declared before the top data that keeps its address, so it is destroyed after it.
  QRVKBWJournalList local(GetSoftwareConfiguration());
  QRVTopData quiet(GetSoftwareConfiguration(), &local);
  HRESULT code = QRVSmShapeCornerReliefOperator::CreateWireRelief(quiet, profile, faces, wire);
  // The run's journal is touched only once the wire exists. If journaling fails the whole call
  // fails, even though the wire argument may already be set.
  if (SUCCEEDED(code)) code = CreateModifJournal(topData.GetJournal(), wire);
  return code;
}

// Pairs each new edge with its master edge in three steps: GetWireTransformation finds the map and
// master wires for a new wire, GetInitialEdges turns these into master edges, and the pairs are
// then journaled together for all the new wires.
HRESULT QRVSmSlaveShapeCornerReliefOperator::CreateModifJournal(QRVKBWJournalList* journal, QRVBody* wire) {
  // Numbering of the intermediate bodies restarts at 1 for each call. Within a call the transform
  // counter runs on across wires: if the first wire has 4 edges, the first edge of the second gets
  // 5.
  _transformCounter = 0;
  _wireCounter = 0;
  if (!journal) return E_FAIL;
  QRVListPtrQRVWire newWires, masterWires;
  HRESULT code = GetBodyWires(wire, newWires);
  if (FAILED(code)) return code;
  code = GetBodyWires(_masterShape, masterWires);
  if (FAILED(code)) return code;

  // These two lists run in parallel: the entry at a position in created is the modification of the
  // entry at the same position in initial. Always append to both or to neither.
  QRVListPtrQRVCell initial, created;
  QRVListPtrQRVWire concerned;
  for (QRVWire* newWire : newWires) {
    QRVListPtrQRVEdge edges;
    QRVListPtrQRVIMapTransformation transformations;
    QRVListPtrQRVWire wires;
    code = GetWireTransformation(newWire, masterWires, edges, transformations, wires);
    if (FAILED(code)) return code;
    QRVListPtrQRVEdge masterEdges;
    code = GetInitialEdges(edges, transformations, wires, masterEdges);
    if (FAILED(code)) return code;
    // An edge whose point lands on no master edge has no origin to be the modification of.
    for (int position = 1; position <= edges.Size(); ++position) {
      if (!masterEdges[position]) continue;
      initial.Append(masterEdges[position]);
      created.Append(edges[position]);
    }
    for (QRVWire* master : wires) concerned.Append(master);
  }
  // Two new wires can come from the same master wire, which would otherwise be listed twice.
  concerned.RemoveDuplicates();
  // Narrows the concerned wires to those that really hold a matched edge. A master wire that was
  // concerned but matched nothing is left out, so none of its edges are reported deleted below.
  QRVListPtrQRVWire holding;
  for (QRVCell* masterEdge : initial) {
    QRVWire* master = nullptr;
    int position = 0;
    if (SUCCEEDED(GetWireEdge(masterEdge, concerned, master, position))) AppendOnce(holding, master);
  }
  code = AddOrderForWireJournal(initial, created, holding, newWires, journal);
  // In a wire that was matched, the edges without a counterpart are gone from the result. With
  // edges A, B, C, D and only A and C in initial, B and D are reported deleted.
  for (QRVWire* master : holding)
    for (int position = 1; position <= master->GetCellCount(); ++position)
      if (QRVEdge* edge = master->GetEdge(position); edge && !initial.Contains(edge))
        journal->ReportDeletion(edge);
  return code;
}

// Finds, for each edge of the wire, the map of the face it lies on, and from the transformation
// edges on those faces the master wires concerned. A wire that leads to no master wire is an
// error.
HRESULT QRVSmSlaveShapeCornerReliefOperator::GetWireTransformation(
    QRVWire* wire, const QRVListPtrQRVWire& masterWires, QRVListPtrQRVEdge& edges,
    QRVListPtrQRVIMapTransformation& transformations, QRVListPtrQRVWire& concernedWires) {
  edges.RemoveAll();
  transformations.RemoveAll();
  concernedWires.RemoveAll();
  if (!wire) return E_FAIL;
  QRVSmLyingCell lying(GetBody(), nullptr);
  lying.SetConfig(GetSoftwareConfiguration());
  QRVListPtrQRVCell shared;
  for (int position = 1; position <= wire->GetCellCount(); ++position) {
    QRVEdge* edge = wire->GetEdge(position);
    lying.SetCell(edge);
    QRVListPtrQRVFace faces;
    lying.GetFacesLyingOn(faces);
    QRVIMapTransformation* transformation = nullptr;
    for (QRVFace* face : faces)
      for (QRVSmRootTransfoEdge* transfo : _transfoEdges) {
        if (transfo->GetSupport() != face) continue;
        // The type is spelled out because the list holds cells while the item is an edge;
        // deduction would see two different types.
        AppendOnce<QRVCell>(shared, transfo->GetEdge());
        // The first map found is kept, but the loops go on so that the edges of all matching
        // records are still gathered.
        if (!transformation) transformation = transfo->GetTransformation();
      }
    edges.Append(edge);
    // Appended even when null, so that edges and transformations keep the same positions.
    transformations.Append(transformation);
  }
  for (QRVWire* master : masterWires) {
    if (shared.IsEmpty()) break;
    // Runs backwards because entries are removed on the way: taking out position 3 leaves 2 and 1
    // where they were. Removal also credits each shared edge to the first master wire that
    // contains it.
    for (int position = shared.Size(); position >= 1; --position) {
      if (!master->Contains(shared[position])) continue;
      shared.RemovePosition(position);
      AppendOnce(concernedWires, master);
    }
  }
  return concernedWires.IsEmpty() ? NoMasterWire() : S_OK;
}

HRESULT QRVSmSlaveShapeCornerReliefOperator::GetInitialEdges(
    const QRVListPtrQRVEdge& edges, const QRVListPtrQRVIMapTransformation& transformations,
    const QRVListPtrQRVWire& masterWires, QRVListPtrQRVEdge& masterEdges) {
  masterEdges.RemoveAll();
  // Gathers the concerned wires into one body, so that a point is laid on all of them in a single
  // operation.
  QRVSmBody gathered(GetSoftwareConfiguration());
  for (QRVWire* master : masterWires) gathered.Append(master);
  QRVBody* masterWireBody = gathered.GetBody();

  QRVSmLyingCell lying(_dualBody, nullptr);
  lying.SetConfig(GetSoftwareConfiguration());
  // The dual body's faces under the master wires, each listed once, are the cells from which the
  // target body of the transformation is made.
  QRVListPtrQRVCell dualFaces;
  for (QRVWire* master : masterWires)
    for (int position = 1; position <= master->GetCellCount(); ++position) {
      lying.SetCell(master->GetEdge(position));
      QRVListPtrQRVFace faces;
      lying.GetFacesLyingOn(faces);
      for (QRVFace* face : faces) AppendOnce<QRVCell>(dualFaces, face);
    }
  QRVBody* target = nullptr;
  HRESULT code = CreateTargetBody(dualFaces, _dualBody, target);

  for (int position = 1; position <= edges.Size() && SUCCEEDED(code); ++position) {
    QRVEdge* masterEdge = nullptr;
    code = GetInitialEdge(edges[position], transformations[position], masterWireBody, target, masterEdge);
    // A null result is appended too, because CreateModifJournal reads this list by the positions
    // of the edges.
    masterEdges.Append(masterEdge);
  }
  // The intermediate bodies are recorded before the failure test, so they are kept for a failed
  // run as well.
  const std::string suffix = Numbered(++_wireCounter);
  AppendBody("WireBody", suffix.c_str(), masterWireBody);
  AppendBody("TargetBody", suffix.c_str(), target);
  if (FAILED(code)) masterEdges.RemoveAll();
  return code;
}

// A point of the edge goes into the master view by the map of its face; the master edge it lands on, once
// laid on the master wires, is the edge's counterpart.
HRESULT QRVSmSlaveShapeCornerReliefOperator::GetInitialEdge(QRVEdge* edge,
                                                            QRVIMapTransformation* transformation,
                                                            QRVBody* masterWireBody, QRVBody* targetBody,
                                                            QRVEdge*& masterEdge) {
  masterEdge = nullptr;
  if (!edge) return E_FAIL;
  // The transformation and the lay-down journal into this scratch list, which keeps their orders
  // out of the run's journal.
  QRVKBWJournalList local(GetSoftwareConfiguration());
  QRVTopData topData(GetSoftwareConfiguration(), &local);

  QRVSmBody point(GetSoftwareConfiguration());
  point.CreateByPoint(GetFactory(), edge->GetOwnPoint(), QRVBodyFreezeOff);
  QRVBody* pointBody = point.GetBody();
  const QRVListPtrQRVCell vertices = pointBody ? pointBody->GetAllCells(0) : QRVListPtrQRVCell();
  // This failure code stands unless the point body has exactly one vertex to carry across.
  HRESULT code = E_FAIL;
  QRVBody* transformed = nullptr;
  QRVBody* lyingBody = nullptr;
  if (vertices.Size() == 1) {
    code = TransformBody(topData, pointBody, GetBody(), targetBody, {vertices[1]}, {transformation},
                         GetTransformationMode(), 0, transformed);
    if (transformed) {
      code = CreateLyingOn(transformed, masterWireBody, topData, lyingBody);
      const QRVMathPoint carried = transformed->GetAllCells(0).IsEmpty()
                                       ? QRVMathPoint()
                                       : transformed->GetAllCells(0)[1]->GetOwnPoint();
      QRVCell* nearest = nullptr;
      double distance = 0;
      // The lay-down may yield several vertices; the one closest to the carried point is taken. If
      // there is none, masterEdge stays null and the return code is left as it was, so the caller
      // simply skips the edge.
      if (lyingBody)
        for (QRVCell* vertex : lyingBody->GetAllCells(0)) {
          const double to = vertex->GetOwnPoint().DistanceTo(carried);
          if (!nearest || to < distance) nearest = vertex, distance = to;
        }
      if (nearest) masterEdge = MasterEdgeUnder(nearest, masterWireBody, carried);
    }
  }
  const std::string suffix = Numbered(++_transformCounter);
  AppendBody("BodyToTransform", suffix.c_str(), pointBody);
  AppendBody("Body Transformed", suffix.c_str(), transformed);
  AppendBody("LyingBody", suffix.c_str(), lyingBody);
  return code;
}

void QRVSmSlaveShapeCornerReliefOperator::RequireDefinitionOfInputAndOutputObjects() {
  AddInputObject(_dualBody, Referred);
  AddInputObject(_masterShape, Consumed);
  // The transformation edges are records, not geometry, so the objects they rely on are collected
  // and declared in their place.
  QRVListPtrQRVGeometry persistent;
  GetPersistentObjects(_transfoEdges, persistent);
  for (QRVGeometry* object : persistent) AddInputObject(object, Referred);
  QRVSmShapeCornerReliefOperator::RequireDefinitionOfInputAndOutputObjects();
}

void QRVSmSlaveShapeCornerReliefOperator::Dump(QRVKBWOutput& output) {
  QRVSmShapeCornerReliefOperator::Dump(output);
  DumpTransfoEdges(output, _transfoEdges);
}

void QRVSmSlaveShapeCornerReliefOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmShapeCornerReliefOperator::DumpOutput(output);
}

// The order here is the replay format: base values, dual body, master shape, transformation edges.
// ReadInputValues must take them in the same order, so change both together.
void QRVSmSlaveShapeCornerReliefOperator::WriteInputValues(QRVKBWStream& stream) {
  QRVSmShapeCornerReliefOperator::WriteInputValues(stream);
  StreamGeometry(stream, _dualBody);
  StreamGeometry(stream, _masterShape);
  StreamTransfoEdge(stream, _transfoEdges);
}

void QRVSmSlaveShapeCornerReliefOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmShapeCornerReliefOperator::ReadInputValues(stream, version);
  _dualBody = UnStreamObject<QRVBody>(stream);
  // The body read back may be null; naming and colouring are then skipped and reading goes on with
  // the next value.
  if (_dualBody) {
    SetBodyName(_dualBody, "DualBody");
    ColorCells(_dualBody->GetAllCells(2), 10, 10, 0);
  }
  _masterShape = UnStreamObject<QRVBody>(stream);
  if (_masterShape) {
    SetBodyName(_masterShape, "MasterShape");
    ColorCells(_masterShape->GetAllCells(1), 0, 0, 10);
  }
  // Clears what an earlier read left in the list, and so has to come before the new records are
  // read into it.
  RemoveReplayTransfoEdges(_transfoEdges);
  UnStreamTransfoEdges(stream, _transfoEdges);
}

QRVSmSlaveShapeCornerReliefOperator* QRVCreateQRVSmSlaveShapeCornerReliefOperator(QRVGeoFactory* factory,
                                                                                  QRVTopData* topData) {
  QRVTopData none;
  return new QRVSmSlaveShapeCornerReliefOperator(factory, topData ? *topData : none);
}

QRVSmSlaveShapeCornerReliefOperator* QRVLoadQRVSmSlaveShapeCornerReliefOperator(QRVKBWStream& stream, void*,
                                                                                short version) {
  // The loader is handed a function that builds an operator without inputs, since their values
  // come from the stream.
  return QRVSmInternalTopoOperator::Load<QRVSmSlaveShapeCornerReliefOperator>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmSlaveShapeCornerReliefOperator(factory, topData);
      });
}
