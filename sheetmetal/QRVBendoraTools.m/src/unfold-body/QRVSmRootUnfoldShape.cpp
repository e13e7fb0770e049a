// The shape unfold base: the run that splits the shape, lets the subclass unfold its shells, unfolds its
// wires, and registers the result on the bend's map; its record and dumps.
#include "QRVSmRootUnfoldShape.h"

#include <ostream>
#include <vector>

#include "QRVKBWDebug.h"
#include "QRVMapOperator.h"
#include "QRVMapTopTools.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSmAddWiresOperator.h"
#include "QRVSmBody.h"
#include "QRVSmLyingCell.h"
#include "QRVSmLyingOnOperator.h"
#include "QRVSmTransfoEdge.h"
#include "QRVSmTransfoVerticesEdge.h"
#include "QRVTopDomains.h"
#include "QRVTopMakers.h"

QRVSmRootUnfoldShape::QRVSmRootUnfoldShape(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmInternalTopoOperator(factory, topData) {}

QRVSmRootUnfoldShape::QRVSmRootUnfoldShape(QRVGeoFactory* factory, QRVTopData& topData,
                                           QRVIMapTransformation* transformation, QRVBody* shape,
                                           QRVBody* folded, QRVBody* skin,
                                           const QRVListPtrQRVSmRootTransfoEdge& transfoEdges,
                                           QRVFace* supportFace, QRVIMapTransformation* supportTransformation,
                                           const unsigned char& removeSimilarEdges)
    : QRVSmInternalTopoOperator(factory, topData),
      _shape(shape),
      _folded(folded),
      _skin(skin),
      _supportFace(supportFace),
      _supportTransformation(supportTransformation),
      _transformation(transformation),
      _removeSimilarEdges(removeSimilarEdges) {
  // The list is copied but the transfo edges are shared with the caller. Nothing here sets
  // _ownsTransfoEdges, which is what makes the destructor delete them.
  _transfoEdges.Append(transfoEdges);
}

QRVSmRootUnfoldShape::~QRVSmRootUnfoldShape() {
  // ReadInputValues sets this flag once it has built the transfo edges from a stream. Edges that
  // came through the constructor or SetValues do not set it.
  if (_ownsTransfoEdges)
    for (QRVSmRootTransfoEdge* edge : _transfoEdges) delete edge;
  _shape = _folded = _skin = nullptr;
  _supportFace = nullptr;
  _transfoEdges.RemoveAll();
  _newEdges.RemoveAll();
  _invertedEdges.RemoveAll();
}

void QRVSmRootUnfoldShape::SetValues(QRVIMapTransformation* transformation, QRVBody* shape, QRVBody* folded,
                                     QRVBody* skin, const QRVListPtrQRVSmRootTransfoEdge& transfoEdges,
                                     QRVFace* supportFace, QRVIMapTransformation* supportTransformation) {
  _transformation = transformation;
  _shape = shape;
  _folded = folded;
  _skin = skin;
  // Appends where the other values are replaced, so a second call adds its transfo edges to those
  // already held. The similar-edges option is not touched.
  _transfoEdges.Append(transfoEdges);
  _supportFace = supportFace;
  _supportTransformation = supportTransformation;
}

void QRVSmRootUnfoldShape::GetTransfoEdges(QRVListPtrQRVSmRootTransfoEdge& edges) const {
  edges = _transfoEdges;
}

// Each image of a transfo edge's edge lies on that edge's support, on the side of the transfo edge, or the
// other side where the unfolding reversed it.
HRESULT QRVSmRootUnfoldShape::GetLyingOnEdgesResult(QRVListPtrQRVSmLyingOnEdge& edges) {
  // The entries appended below are created with new and pass to the caller; DumpOutput shows the
  // matching release through DeleteLyingOnEdgesList.
  edges.RemoveAll();
  QRVKBWJournalList* journal = GetJournal();
  if (!journal) return E_FAIL;
  journal->Tass();
  for (QRVSmRootTransfoEdge* transfo : _transfoEdges) {
    if (!transfo || !transfo->GetEdge()) continue;
    QRVListPtrQRVGeometry images;
    journal->FindLasts(transfo->GetEdge(), images, 4);
    // The second search, limited to modifications, is tried when the first one finds nothing for
    // this edge.
    if (images.IsEmpty()) journal->FindLasts(transfo->GetEdge(), images, QRVKBWModificationsOnly);
    for (QRVGeometry* image : images) {
      auto* edge = dynamic_cast<QRVEdge*>(image);
      // The journal can name the edge itself as its last state; that is no image made by the
      // unfolding, so it gives no entry.
      if (!edge || edge == transfo->GetEdge()) continue;
      // A transfo edge of side 1 gives 1 for an image that kept its sense and -1 for one in
      // _invertedEdges. That list must therefore hold the final edges, which is why the run
      // refreshes it after the imprint.
      const int side = _invertedEdges.Contains(edge) ? -transfo->GetSide() : transfo->GetSide();
      edges.Append(new QRVSmLyingOnEdge(edge, transfo->GetSupport(), side, transfo->GetShell()));
    }
  }
  return S_OK;
}

int QRVSmRootUnfoldShape::RunOperator() {
  return RunInFrame(
      [&](QRVBody*& result) -> HRESULT {
        // The steps below append to both lists, so entries of an earlier run would otherwise mix
        // with those of this one.
        _newEdges.RemoveAll();
        _invertedEdges.RemoveAll();
        QRVBody* skinPart = nullptr;
        QRVBody* wirePart = nullptr;
        if (FAILED(DisjointShape(skinPart, wirePart))) return E_FAIL;
        AddGarbageBody(skinPart, "Skiny Body");
        AddGarbageBody(wirePart, "Wire Body");

        QRVBody* unfolded = nullptr;
        // The return value is not tested here. A null body passes by the imprint and is turned
        // into E_FAIL by ReportShapeTransfo, before result is assigned.
        UnFoldedShape(skinPart, unfolded);
        // Only the skin decides the outcome: a wire step that fails leaves the unfolded skin as it was.
        if (wirePart) {
          QRVBody* wires = nullptr;
          if (SUCCEEDED(UnFoldedWire(wirePart, wires, 1)) && wires) {
            QRVListPtrQRVCell meeting;
            // Needs the journal records of both the unfolded shells and the unfolded wires, so it
            // can only come after the two unfolding steps.
            GetUnFoldedShellsWiresInterVertex(meeting);
            if (unfolded) {
              // The imprint gets a duplicate when the skin is already completed. The meeting
              // vertices belong to the original body, so they are exchanged for their images in
              // the duplicate; without that the imprint would look for vertices its body does not
              // hold. If the duplication fails, the original body and its vertices are used.
              if (unfolded->IsCompleted()) {
                QRVBody* copy = nullptr;
                QRVListPtrQRVCell images;
                QRVTopData copyData = *GetTopData();
                if (SUCCEEDED(DuplicateBody(unfolded, meeting, 1, 1, copyData, &copy, images)) && copy) {
                  AddGarbageBody(unfolded, "Skin Resul Body");
                  unfolded = copy;
                  meeting = images;
                }
              }
              QRVBody* imprinted = nullptr;
              // A skin with faces has a highest dimension of 2 and takes its wires in one imprint.
              // A skin made of edges has 1 and is imprinted group by group, according to the shell
              // of the folded body that its domains come from.
              const HRESULT imprint = unfolded->GetHighestDimension() != 1
                                          ? CreateAddWires(unfolded, wires, meeting, imprinted)
                                          : AddWiresPerFoldSupport(unfolded, wires, meeting, imprinted);
              if (SUCCEEDED(imprint)) {
                // The imprint may hand back the body it was given. Without this test the body that
                // becomes the result would be registered as garbage.
                if (imprinted != unfolded) {
                  AddGarbageBody(unfolded, "Skin Resul Body After Add Wires");
                  unfolded = imprinted;
                }
                // The imprint can replace edges already noted as inverted, so the list is moved on
                // to their images before anyone reads it.
                UpdateEdgesInverseList();
              }
            }
          }
          AddGarbageBody(wires, "Wire Resul Body");
        }
        // The information that the steps attached to the orders is theirs alone: the caller reads none.
        if (QRVKBWJournalList* journal = GetJournal()) {
          journal->Tass();
          QRVMfJournalToolsBox::RemoveInfos(journal);
        }
        // Comes after the imprint so that the transformation is attached to the faces of the final
        // body and not to those of a body that was replaced on the way.
        const HRESULT report = ReportShapeTransfo(unfolded);
        if (FAILED(report)) return report;
        result = unfolded;
        return S_OK;
      },
      QRV_HERE);
}

// Sorts the shape's domains by kind and duplicates the shells (dimension 2) and the wires
// (dimension 1) into separate bodies. A shape made of wires alone gives E_FAIL, because the run
// cannot go on without a skin part; a missing wire part is accepted, and the run then skips its
// wire steps.
HRESULT QRVSmRootUnfoldShape::DisjointShape(QRVBody*& skinPart, QRVBody*& wirePart) {
  skinPart = wirePart = nullptr;
  if (!_shape || !GetFactory()) return E_FAIL;
  bool shells = false, wires = false;
  for (QRVDomain* domain : _shape->GetDomains()) {
    shells = shells || dynamic_cast<QRVShell*>(domain);
    wires = wires || dynamic_cast<QRVWire*>(domain);
  }
  QRVTopData topData = *GetTopData();
  if (shells) skinPart = QRVCreateTopToolsDuplicateDomains(GetFactory(), &topData, _shape, 2);
  if (wires) wirePart = QRVCreateTopToolsDuplicateDomains(GetFactory(), &topData, _shape, 1);
  return skinPart ? S_OK : E_FAIL;
}

// Each edge of the wire that is a transfo edge's edge goes where that transfo edge's map takes it; the
// wire's domains are mapped one by one and gathered again, and the edges whose sense the unfolding
// reversed are kept as inverted.
HRESULT QRVSmRootUnfoldShape::UnFoldedWire(QRVBody* wire, QRVBody*& result,
                                           const unsigned char& checkLyingOn) {
  result = nullptr;
  if (!GetFactory() || !wire) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        // These lists run in parallel: position i holds an edge, its support and its map. MapWire
        // refuses lists of different sizes.
        QRVListPtrQRVCell edges, supports;
        QRVListPtrQRVIMapTransformation maps;
        QRVListPtrQRVSmRootTransfoEdge twoVertexEdges;
        const QRVListPtrQRVCell wireEdges = wire->GetAllCells(1);
        for (QRVSmRootTransfoEdge* transfo : _transfoEdges) {
          if (!transfo || !wireEdges.Contains(transfo->GetEdge())) continue;
          // The two kinds part here: an edge with one map for the whole edge is mapped with the
          // wire, while one whose vertices may have separate maps is left to
          // AddEdgesOnNoTransfoFaces.
          if (transfo->IsATypeOf(QRVSmTransfoEdge::GetClassName())) {
            edges.Append(transfo->GetEdge());
            supports.Append(transfo->GetSupport());
            maps.Append(transfo->GetTransformation());
          } else if (transfo->IsATypeOf(QRVSmTransfoVerticesEdge::GetClassName())) {
            twoVertexEdges.Append(transfo);
          }
        }
        // The steps of this call record into a journal of their own, so that CheckModifiedEdgeWire
        // sees nothing but the wire's history. It is merged into the operator's journal at the
        // end.
        auto local = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
        QRVTopData localData(GetSoftwareConfiguration(), local.get());
        if (!edges.IsEmpty()) {
          QRVBody* mapped = nullptr;
          if (wire->GetDomainCount() < 2) {
            if (const HRESULT code = MapWire(wire, localData, edges, supports, maps, mapped); FAILED(code))
              return code;
          } else {
            for (QRVDomain* domain : wire->GetDomains()) {
              QRVBody* single = GetFactory()->CreateBody();
              single->AddDomain(*domain);
              AddGarbageBody(single, "Single Wire Body");
              QRVListPtrQRVCell someEdges, someSupports;
              QRVListPtrQRVIMapTransformation someMaps;
              for (QRVCell* edge : domain->GetCells())
                if (const int at = edges.Locate(edge)) {
                  someEdges.Append(edge);
                  someSupports.Append(supports[at]);
                  someMaps.Append(maps[at]);
                }
              QRVBody* piece = nullptr;
              if (const HRESULT code = MapWire(single, localData, someEdges, someSupports, someMaps, piece);
                  FAILED(code))
                return code;
              // The first mapped piece becomes the body that the later pieces are appended to.
              if (!mapped) {
                mapped = piece;
                continue;
              }
              // A completed body is not appended to directly: its content first goes into a new
              // body, which then takes its place as the gathering body.
              if (mapped->IsCompleted()) {
                QRVSmBody modifiable(GetSoftwareConfiguration());
                modifiable.Append(mapped);
                AddGarbageBody(mapped, "No Modifiable Wire Body");
                mapped = modifiable.GetBody();
              }
              QRVSmBody(mapped, GetSoftwareConfiguration()).Append(piece);
              AddGarbageBody(piece, "Single Wire Result Body");
            }
          }
          result = mapped;
          // The laying is a repair: a wire that does not lie on the flat skin stays where its maps put it.
          if (checkLyingOn) CheckWireLyingOn(result, localData, edges, supports);
        }
        // Runs even if no edge had a map of its own, since a wire of two-vertex edges gets its
        // result here alone. The status is held back until the journal has been merged, so the
        // records already made reach the operator's journal on failure too.
        const HRESULT status = AddEdgesOnNoTransfoFaces(wire, result, localData, twoVertexEdges);
        // Has to read the local journal before the merge below, which gives that journal away.
        CheckModifiedEdgeWire(wire, result, local.get());
        if (QRVKBWJournalList* journal = GetJournal()) {
          local->Tass();
          InsertJournal(journal, std::move(local));
        }
        return status;
      },
      QRV_HERE);
}

// Lays the mapped edges on their supports with a lying-on operator run on the skin and the wire.
// The wire argument is replaced only when the operator delivers a body, so a failure leaves the
// caller's wire as it was.
HRESULT QRVSmRootUnfoldShape::CheckWireLyingOn(QRVBody*& wire, QRVTopData& topData,
                                               const QRVListPtrQRVCell& edges,
                                               const QRVListPtrQRVCell& supports) {
  if (!GetFactory() || !wire || !topData.GetJournal()) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        QRVListPtrQRVCell toLay;
        for (QRVCell* edge : edges) {
          QRVListPtrQRVGeometry lasts;
          topData.GetJournal()->FindLasts(edge, lasts, QRVKBWAllOrders);
          // Collects the edges that the mapping made. An edge that is its own last state was not
          // mapped and is left out of the laying.
          for (QRVGeometry* last : lasts)
            if (auto* image = dynamic_cast<QRVEdge*>(last); image && image != edge) toLay.Append(image);
        }
        auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
        QRVTopData layData(GetSoftwareConfiguration(), journal.get());
        QRVSmLyingOnOperator layer(GetFactory(), layData, _skin, wire, supports, toLay);
        layer.SetFreezeMode(QRVBodyFreezeOff);
        // Success is 1 for this operator, whereas the map operators used elsewhere in this class
        // report success with 0. The two tests must not be interchanged.
        if (layer.Run() != 1) {
          QRVError* error = layer.GetError();
          return error ? QRVError::GetReturn(2, error, nullptr, __FILE__, __LINE__) : E_FAIL;
        }
        if (QRVBody* laid = layer.GetResult()) {
          QRVListPtrQRVCell lying;
          layer.GetLyingEdges(lying);
          QRVSmBody(_skin, GetSoftwareConfiguration()).DestroyCutting(lying);
          // The wire that was mapped is now a working body; from here on the caller's pointer
          // refers to the laid one.
          AddGarbageBody(wire, "UnFolded Wire Body");
          wire = laid;
        }
        // The skin serves as a reference for the laying. Its faces are removed from the records
        // before the merge, so that the shape's history does not take in faces of another body.
        if (_skin) {
          QRVListPtrQRVGeometry faces;
          for (QRVCell* face : _skin->GetAllCells(2)) faces.Append(face);
          journal->ForgetObjects(faces);
        }
        InsertJournal(topData.GetJournal(), std::move(journal));
        return S_OK;
      },
      QRV_HERE);
}

// Each group of two-vertex transfo edges of one initial support moves at most two vertices; the two images,
// when apart, are joined by a line, which the unfolded wire gathers.
HRESULT QRVSmRootUnfoldShape::AddEdgesOnNoTransfoFaces(QRVBody* wire, QRVBody*& result, QRVTopData& topData,
                                                       const QRVListPtrQRVSmRootTransfoEdge& twoVertexEdges) {
  if (!wire || !topData.GetJournal()) return E_FAIL;
  // Each pass takes the initial support of the first entry, handles the entries that share it and
  // leaves the others for the next pass. With supports A, B, A the first pass takes entries 1 and
  // 3 and the second takes entry 2. The first entry always matches itself, so the list shrinks and
  // the loop ends.
  QRVListPtrQRVSmRootTransfoEdge rest = twoVertexEdges;
  QRVListPtrQRVBody lines;
  while (!rest.IsEmpty()) {
    auto* first = static_cast<QRVSmTransfoVerticesEdge*>(rest[1]);
    QRVListPtrQRVSmRootTransfoEdge others;
    QRVListPtrQRVCell vertices, supports, origins;
    QRVListPtrQRVIMapTransformation maps;
    for (QRVSmRootTransfoEdge* entry : rest) {
      auto* member = static_cast<QRVSmTransfoVerticesEdge*>(entry);
      if (member->GetInitialSupport() != first->GetInitialSupport()) {
        others.Append(member);
        continue;
      }
      QRVEdge* edge = member->GetEdge();
      if (!edge) continue;
      origins.Append(edge);
      // An end of the edge moves only if it has a target support. The start goes with the first
      // map and the end with the second, and the three lists stay parallel because they grow
      // together.
      if (member->GetTargetSupport1()) {
        vertices.Append(edge->GetVertex(QRVEdge::Start));
        supports.Append(member->GetTargetSupport1());
        maps.Append(member->GetTransformation());
      }
      if (member->GetTargetSupport2()) {
        vertices.Append(edge->GetVertex(QRVEdge::End));
        supports.Append(member->GetTargetSupport2());
        maps.Append(member->GetTransformation2());
      }
      // A line has two ends, so a group that moves more vertices is refused. Two edges of one
      // support with both targets set reach 4 and fail, while two edges with one target each give
      // exactly the two ends.
      if (vertices.Size() > 2) return E_FAIL;
    }
    rest = others;
    // One journal per group, merged only once a line exists, so a group that yields none leaves no
    // trace in the wire's history.
    auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
    QRVTopData lineData(GetSoftwareConfiguration(), journal.get());
    QRVBody* line = nullptr;
    if (const HRESULT code = CreateUnfoldedEdge(vertices, supports, maps, lineData, line); FAILED(code))
      return code;
    // No line is a normal outcome: the group may have moved a single vertex, or its two images may
    // coincide.
    if (!line) continue;
    InsertJournal(topData.GetJournal(), std::move(journal));
    const QRVListPtrQRVCell made = line->GetAllCells(1);
    _newEdges.Append(made);
    // The new edges are recorded as created from the group's original edges. Without this record
    // they could not be traced back to the shape, because CreateLine keeps its own journal to
    // itself.
    Report(topData.GetJournal(), QRVKBWJournal::Creation, origins, made);
    lines.Append(line);
  }
  return AddNewUnfoldWires(lines, result, topData);
}

HRESULT QRVSmRootUnfoldShape::CreateUnfoldedEdge(const QRVListPtrQRVCell& vertices,
                                                 const QRVListPtrQRVCell& supports,
                                                 const QRVListPtrQRVIMapTransformation& maps,
                                                 QRVTopData& topData, QRVBody*& line) {
  line = nullptr;
  // The three lists are read by the same index, so unequal sizes are refused, as is a group in
  // which no vertex moves.
  if (vertices.IsEmpty() || supports.Size() != vertices.Size() || maps.Size() != vertices.Size())
    return E_FAIL;
  HRESULT status = E_FAIL;
  QRVListPtrQRVBody points;
  for (int i = 1; i <= vertices.Size(); ++i) {
    QRVBody* point = nullptr;
    status = TransformCell(vertices[i], maps[i], topData, point);
    if (point) points.Append(point);
  }
  // A line is drawn only between two bodies of exactly one vertex each, since the first vertex of
  // each is taken as an end.
  if (points.Size() == 2 && points[1]->GetCellCount(0) == 1 && points[2]->GetCellCount(0) == 1) {
    const QRVMathPoint a = static_cast<QRVVertex*>(points[1]->GetAllCells(0)[1])->GetMathPoint();
    const QRVMathPoint b = static_cast<QRVVertex*>(points[2]->GetAllCells(0)[1])->GetMathPoint();
    const double resolution = GetResolution();
    // Compares squares and so needs no root. With a resolution of 0.001 the limit is 0.000001:
    // points 0.002 apart give 0.000004 and get a line, points 0.0005 apart give 0.00000025 and
    // count as the same point.
    if ((b - a) * (b - a) > resolution * resolution) {
      CreateLine(points[1], points[2], line);
      AddGarbageBodies(points, "Body");
    }
  }
  return status;
}

HRESULT QRVSmRootUnfoldShape::TransformCell(QRVCell* cell, QRVIMapTransformation* map, QRVTopData& topData,
                                            QRVBody*& result) {
  result = nullptr;
  if (!cell || !GetFactory()) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        // The map operator works on a body, so the single cell is first wrapped in one of its own.
        QRVSmBody holder(GetSoftwareConfiguration());
        holder.Append(cell);
        QRVBody* body = holder.GetBody();
        if (!body) return E_FAIL;
        AddGarbageBody(body, "Body To Transform");
        auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
        QRVTopData mapData(GetSoftwareConfiguration(), journal.get());
        std::unique_ptr<QRVMapOperator> mapper = QRVCreateMapOperator(GetFactory(), &mapData, body);
        if (!mapper) return E_FAIL;
        // Without a map the operator still runs, with no transformation set for the cell.
        if (map) mapper->SetObjectTransformation(cell, map);
        // Here 0 means success; otherwise the operator's diagnostic becomes the return code, and
        // the journal is dropped without being merged.
        if (mapper->Run() != 0) return mapper->GetDiagnostic();
        if (topData.GetJournal()) InsertJournal(topData.GetJournal(), std::move(journal));
        result = mapper->GetResult();
        return result ? S_OK : E_FAIL;
      },
      QRV_HERE);
}

HRESULT QRVSmRootUnfoldShape::CreateLine(QRVBody* start, QRVBody* end, QRVBody*& line) {
  line = nullptr;
  return QRVProtect(
      [&]() -> HRESULT {
        // This journal ends with the call and is not passed on. The caller itself records where
        // the line's edge comes from.
        auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
        QRVTopData lineData(GetSoftwareConfiguration(), journal.get());
        line = QRVCreateTopLineFromPoints(GetFactory(), &lineData, start, end);
        return line ? S_OK : E_FAIL;
      },
      QRV_HERE);
}

HRESULT QRVSmRootUnfoldShape::AddNewUnfoldWires(QRVListPtrQRVBody& lines, QRVBody*& result,
                                                QRVTopData& topData) {
  // The result goes in as well as out: it may already hold the mapped wire. Without lines it is
  // left alone.
  if (lines.IsEmpty()) return S_OK;
  if (result) lines.Append(result);
  // The size counts the wire too. One line beside a mapped wire makes 2 and is assembled with it;
  // one line without a wire makes 1 and becomes the result as it is.
  if (lines.Size() >= 2) {
    auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
    QRVTopData assembleData(GetSoftwareConfiguration(), journal.get());
    QRVBody* assembled = nullptr;
    AssembleBodies(lines, assembleData, &assembled);
    if (assembled) {
      result = assembled;
      if (topData.GetJournal()) InsertJournal(topData.GetJournal(), std::move(journal));
    }
    AddGarbageBodies(lines, "BodyToAssemble");
  } else {
    result = lines[1];
  }
  lines.RemoveAll();
  return S_OK;
}

namespace {

// The edges of the body's domains of that dimension that have the vertex at an end.
QRVListPtrQRVCell EdgesAt(QRVBody* body, QRVVertex* vertex, int dimension) {
  QRVListPtrQRVCell edges;
  for (QRVDomain* domain : body->GetDomains()) {
    if (domain->GetDimension() != dimension) continue;
    for (QRVCell* cell : domain->GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      // Neighbouring faces of a shell can list the same edge, so it is taken once. A closed edge,
      // whose two ends are the vertex, also counts once.
      if ((edge->GetVertex(QRVEdge::Start) == vertex || edge->GetVertex(QRVEdge::End) == vertex) &&
          !edges.Contains(edge))
        edges.Append(edge);
    }
  }
  return edges;
}

// The vertices along the wire, in its own sense: each edge's start as the wire runs it, then the last end.
QRVListPtrQRVCell VerticesAlong(QRVDomain* wire) {
  QRVListPtrQRVCell vertices;
  QRVVertex* last = nullptr;
  // With a first edge A to B used forward and a second edge C to B used backward, the loop adds A,
  // then B (the second edge's end), and keeps C as the last end: A, B, C. On a closed wire the
  // first vertex comes again at the end.
  for (int at = 1; at <= wire->GetCellCount(); ++at) {
    short sign = 1;
    auto* edge = dynamic_cast<QRVEdge*>(wire->GetCell(at, &sign));
    if (!edge) continue;
    vertices.Append(edge->GetVertex(sign > 0 ? QRVEdge::Start : QRVEdge::End));
    last = edge->GetVertex(sign > 0 ? QRVEdge::End : QRVEdge::Start);
  }
  if (last) vertices.Append(last);
  return vertices;
}

}  // namespace

// Gives the last modified images of an edge, each once and without the edge itself. An empty list
// thus means that the journal is missing or knows of no other edge in its place;
// UpdateEdgesInverseList relies on this to keep such edges.
QRVListPtrQRVCell QRVSmRootUnfoldShape::FindLastsModifyEdges(QRVKBWJournalList* journal, QRVCell* edge) {
  QRVListPtrQRVCell images;
  if (!journal || !edge) return images;
  QRVListPtrQRVGeometry lasts;
  journal->FindLasts(edge, lasts, QRVKBWModificationsOnly);
  for (QRVGeometry* last : lasts)
    if (auto* image = dynamic_cast<QRVEdge*>(last); image && image != edge && !images.Contains(image))
      images.Append(image);
  return images;
}

// Goes the other way, from a vertex of the new wire back to one it was modified from. The first
// vertex found is taken, and null means that the vertex has no recorded origin.
QRVVertex* QRVSmRootUnfoldShape::FindFirstModifyVertex(QRVKBWJournalList* journal, QRVVertex* vertex) {
  if (!journal || !vertex) return nullptr;
  QRVListPtrQRVGeometry firsts;
  journal->FindFirsts(vertex, firsts, QRVKBWModificationsOnly);
  for (QRVGeometry* first : firsts)
    if (auto* found = dynamic_cast<QRVVertex*>(first)) return found;
  return nullptr;
}

void QRVSmRootUnfoldShape::GetCellsSides(QRVBody* wire, QRVListPtrQRVCell& cells,
                                         QRVListPtrQRVDomain& domains, std::vector<short>& sides,
                                         QRVListPtrQRVDomain& wires) {
  // Cells, domains and sides are filled in step, one entry per use of a cell in a domain. The
  // lists count from 1 and the vector from 0, so the side of cells[3] is sides[2];
  // CheckModifiedEdgeWire subtracts 1 for that reason.
  cells.RemoveAll();
  domains.RemoveAll();
  sides.clear();
  wires.RemoveAll();
  if (!wire) return;
  for (QRVDomain* domain : wire->GetDomains()) {
    if (domain->GetDimension() != 1) continue;
    wires.Append(domain);
    for (int at = 1; at <= domain->GetCellCount(); ++at) {
      short sign = 1;
      if (QRVCell* cell = domain->GetCell(at, &sign)) {
        cells.Append(cell);
        domains.Append(domain);
        sides.push_back(sign);
      }
    }
  }
}

// A new wire domain runs against the old wire when its ends come from one old wire in the other order; an
// edge of it whose sense, so corrected, differs from the sense of the old edge it comes from is inverted.
HRESULT QRVSmRootUnfoldShape::CheckModifiedEdgeWire(QRVBody* oldWire, QRVBody* newWire,
                                                    QRVKBWJournalList* journal) {
  if (!journal) return E_FAIL;
  QRVListPtrQRVCell oldCells, newCells;
  QRVListPtrQRVDomain oldDomains, newDomains, oldWires, newWires;
  std::vector<short> oldSides, newSides;
  GetCellsSides(oldWire, oldCells, oldDomains, oldSides, oldWires);
  GetCellsSides(newWire, newCells, newDomains, newSides, newWires);
  // Comparing senses edge by edge is not enough, because a whole new wire may be described from
  // its other end. The first loop finds the wires turned round in this way; the second compares
  // the edges with that turn taken out.
  QRVListPtrQRVDomain reversed;
  for (QRVDomain* domain : newWires) {
    auto* wire = dynamic_cast<QRVWire*>(domain);
    if (!wire) continue;
    QRVVertex *start = nullptr, *end = nullptr;
    wire->GetExtremities(start, end);
    QRVVertex* from = FindFirstModifyVertex(journal, start);
    QRVVertex* to = FindFirstModifyVertex(journal, end);
    // A wire with an end that has no recorded origin, such as the end of a newly drawn line,
    // cannot be compared and counts as not reversed.
    if (!from || !to) continue;
    for (QRVDomain* old : oldWires) {
      const QRVListPtrQRVCell along = VerticesAlong(old);
      const int first = along.Locate(from), second = along.Locate(to);
      if (!first || !second) continue;
      // If the old wire runs through A, B, C and the new one starts at the image of C and ends at
      // the image of A, the positions are 3 and 1, so the new wire is reversed. Only the first old
      // wire holding both vertices is consulted.
      if (second < first) reversed.Append(domain);
      break;
    }
  }
  for (int at = 1; at <= newCells.Size(); ++at) {
    QRVListPtrQRVGeometry firsts;
    journal->FindFirsts(newCells[at], firsts, QRVKBWModificationsOnly);
    // For an old side of 1, a new side of 1 in a reversed wire is corrected to -1 and marks the
    // edge as inverted. A new side of -1 there is corrected to 1, which agrees with the old edge.
    const short side = reversed.Contains(newDomains[at]) ? -newSides[at - 1] : newSides[at - 1];
    for (QRVGeometry* first : firsts) {
      const int old = oldCells.Locate(dynamic_cast<QRVCell*>(first));
      // Passes over origins that are not cells of the old wire, the edge itself, and origins with
      // the same sense. One origin of the opposite sense is enough to mark the edge.
      if (!old || first == newCells[at] || oldSides[old - 1] == side) continue;
      if (!_invertedEdges.Contains(newCells[at])) _invertedEdges.Append(newCells[at]);
      break;
    }
  }
  return S_OK;
}

HRESULT QRVSmRootUnfoldShape::GetUnFoldedShellsWiresInterVertex(QRVListPtrQRVCell& vertices) {
  // Looks for the places where a wire of the original shape ends on one of its shells, then for
  // the image of each in the unfolded skin. The contact is recognised by a shared vertex and not
  // by distance, and a vertex inside a wire is not considered.
  vertices.RemoveAll();
  if (!_shape) return E_FAIL;
  QRVListPtrQRVCell ends, shellVertices;
  for (QRVDomain* domain : _shape->GetDomains()) {
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) {
      QRVVertex *start = nullptr, *end = nullptr;
      wire->GetExtremities(start, end);
      for (QRVVertex* vertex : {start, end})
        if (vertex && !ends.Contains(vertex)) ends.Append(vertex);
    } else if (domain->GetDimension() == 2) {
      for (QRVCell* vertex : domain->GetAllCells(0))
        if (!shellVertices.Contains(vertex)) shellVertices.Append(vertex);
    }
  }
  for (QRVCell* cell : shellVertices) {
    if (!ends.Contains(cell)) continue;
    auto* vertex = static_cast<QRVVertex*>(cell);
    QRVVertex* image = nullptr;
    // The shell's edges and the wire's edges at the vertex are handed over separately, because the
    // new vertex is found by comparing their images. A vertex without an image is left out and
    // does not fail the search.
    if (SUCCEEDED(GetNewVertex(vertex, EdgesAt(_shape, vertex, 2), EdgesAt(_shape, vertex, 1), image)) &&
        image && !vertices.Contains(image))
      vertices.Append(image);
  }
  return S_OK;
}

// The vertex of the unfolded skin at which the unfolded wire meets it: an end of the one image of the shell's
// edges that an image of a wire edge reaches, or the end that the images of the shell's edges share.
HRESULT QRVSmRootUnfoldShape::GetNewVertex(QRVVertex* vertex, const QRVListPtrQRVCell& shellEdges,
                                           const QRVListPtrQRVCell& wireEdges, QRVVertex*& image) {
  image = nullptr;
  QRVKBWJournalList* journal = GetJournal();
  if (!journal || !vertex) return E_FAIL;
  QRVListPtrQRVCell images;
  for (QRVCell* edge : shellEdges)
    for (QRVCell* found : FindLastsModifyEdges(journal, edge))
      if (!images.Contains(found)) images.Append(found);
  // With no image of the shell's edges there is no candidate vertex, and the caller leaves this
  // meeting point out.
  if (images.IsEmpty()) return E_FAIL;
  auto* first = static_cast<QRVEdge*>(images[1]);
  QRVVertex* a1 = first->GetVertex(QRVEdge::Start);
  QRVVertex* a2 = first->GetVertex(QRVEdge::End);
  // One image alone does not tell which of its two ends is meant. The shells and the wires were
  // unfolded separately, so the deciding end is found by position, as the one that an end of an
  // unfolded wire edge touches.
  if (images.Size() == 1) {
    const QRVMathPoint p1 = a1->GetMathPoint(), p2 = a2->GetMathPoint();
    const double resolution = GetResolution();
    const auto near = [&](const QRVMathPoint& a, const QRVMathPoint& b) {
      return (b - a) * (b - a) < resolution * resolution;
    };
    for (QRVCell* wireEdge : wireEdges) {
      for (QRVCell* found : FindLastsModifyEdges(journal, wireEdge)) {
        auto* edge = static_cast<QRVEdge*>(found);
        const QRVMathPoint q1 = edge->GetVertex(QRVEdge::Start)->GetMathPoint();
        const QRVMathPoint q2 = edge->GetVertex(QRVEdge::End)->GetMathPoint();
        // Whichever end of the wire edge does the touching, the vertex returned is the skin's own,
        // a1 or a2, since the imprint needs vertices of the skin.
        if (near(q1, p1))
          image = a1;
        else if (near(q1, p2))
          image = a2;
        else if (near(q2, p1))
          image = a1;
        else if (near(q2, p2))
          image = a2;
      }
      // The images of one wire edge are gone through to the end; the search stops at the first
      // wire edge that gave a vertex.
      if (image) break;
    }
  } else {
    // With several images the vertex is the end of the first image that a later one shares. For
    // images A to B and B to C, A is not held by the second but B is, so B is returned. Vertices
    // are compared by identity here, as the images belong to the same skin.
    for (int at = 2; at <= images.Size() && !image; ++at) {
      auto* later = static_cast<QRVEdge*>(images[at]);
      const auto holds = [&](QRVVertex* v) {
        return later->GetVertex(QRVEdge::Start) == v || later->GetVertex(QRVEdge::End) == v;
      };
      if (holds(a1))
        image = a1;
      else if (holds(a2))
        image = a2;
    }
  }
  return image ? S_OK : E_FAIL;
}

HRESULT QRVSmRootUnfoldShape::CreateAddWires(QRVBody* skin, QRVBody* wires, const QRVListPtrQRVCell& vertices,
                                             QRVBody*& result) {
  result = nullptr;
  auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData addData(GetSoftwareConfiguration(), journal.get());
  QRVSmAddWiresToVertex add(GetFactory(), addData, skin, vertices, wires, _removeSimilarEdges);
  add.SetFreezeMode(GetFreezeMode());
  const HRESULT status = add.Run();
  // The outcome, the reversed edges and the journal are taken over only from a successful run. The
  // reversed edges are appended, because AddWiresPerFoldSupport comes here once per group and the
  // list gathers those of all groups.
  if (SUCCEEDED(status)) {
    QRVBody_var added;
    add.GetResult(added);
    result = added.Get();
    QRVListPtrQRVCell inverted;
    add.GetInverseEdges(inverted);
    _invertedEdges.Append(inverted);
    if (QRVKBWJournalList* own = GetJournal()) InsertJournal(own, std::move(journal));
  }
  return status;
}

QRVDomain* QRVSmRootUnfoldShape::GetFoldDomainForTransfoEdge(QRVCell* edge) const {
  if (!edge || !_folded) return nullptr;
  for (QRVSmRootTransfoEdge* transfo : _transfoEdges) {
    // The first transfo edge with this edge decides: the method returns at the end of this pass,
    // even if no domain was found.
    if (!transfo || transfo->GetEdge() != edge) continue;
    QRVListPtrQRVCell under, around;
    QRVListPtrQRVFace faces, others;
    QRVSmLyingCell(_folded, edge).GetFacesLyingOn(under, around, faces, others);
    // The faces of the second list go behind those of the first, so the first list has priority
    // when faces[1] is taken below.
    faces.Append(others);
    // An edge of the folded body itself lies on the faces it bounds there.
    if (faces.IsEmpty() && _folded->Contains(edge))
      for (const QRVCellAbove& above : edge->GetCellsAbove(_folded))
        if (auto* face = dynamic_cast<QRVFace*>(above.cell)) faces.Append(face);
    QRVDomain* domain = nullptr;
    if (!faces.IsEmpty()) QRVSmBody(_folded, GetSoftwareConfiguration()).GetDomainCell(faces[1], domain);
    return domain;
  }
  return nullptr;
}

HRESULT QRVSmRootUnfoldShape::GetFoldSupportDomains(QRVBody* body, QRVListPtrQRVDomain& domains,
                                                    QRVListPtrQRVDomain& folds) {
  // The two lists run in parallel, each domain with the domain of the folded body it comes from. A
  // domain that cannot be traced to one appears in neither list.
  domains.RemoveAll();
  folds.RemoveAll();
  QRVKBWJournalList* journal = GetJournal();
  if (!body || !journal) return E_FAIL;
  for (QRVDomain* domain : body->GetDomains()) {
    const QRVListPtrQRVCell cells = domain->GetCells();
    if (cells.IsEmpty()) continue;
    QRVListPtrQRVCell origins;
    // The first cell stands for the whole domain. It is traced back to its original edges, and the
    // first of these that leads to a domain of the folded body settles the matter.
    FindFirstCell(journal, QRVTypeCode::Edge, cells[1], origins);
    QRVDomain* fold = nullptr;
    for (QRVCell* origin : origins)
      if (origin != cells[1] && (fold = GetFoldDomainForTransfoEdge(origin))) break;
    if (!fold) continue;
    domains.Append(domain);
    folds.Append(fold);
  }
  return S_OK;
}

// The skin's domains and the wires that come from one shell of the folded body are imprinted together, so
// that a wire joins only the part of the skin it lay on; the parts make one body.
HRESULT QRVSmRootUnfoldShape::AddWiresPerFoldSupport(QRVBody* skin, QRVBody* wires,
                                                     const QRVListPtrQRVCell& vertices, QRVBody*& result) {
  result = nullptr;
  QRVListPtrQRVDomain skinDomains, skinFolds, wireDomains, wireFolds;
  GetFoldSupportDomains(skin, skinDomains, skinFolds);
  GetFoldSupportDomains(wires, wireDomains, wireFolds);
  HRESULT status = S_OK;
  QRVListPtrQRVBody parts;
  while (!skinDomains.IsEmpty()) {
    // The group is chosen by the last entry, which itself matches, so at least one domain leaves
    // the list in each round and the loop ends.
    QRVDomain* fold = skinFolds[skinFolds.Size()];
    QRVListPtrQRVDomain group, groupWires;
    // Runs downwards because removing a position shifts the entries behind it, which have been
    // visited already. Inserting at the front restores the original order: with folds F, G, F the
    // group of F receives domain 3, then domain 1 in front of it, and G stays for the next round.
    for (int at = skinDomains.Size(); at >= 1; --at)
      if (skinFolds[at] == fold) {
        group.InsertAt(1, skinDomains[at]);
        skinDomains.RemovePosition(at);
        skinFolds.RemovePosition(at);
      }
    for (int at = wireDomains.Size(); at >= 1; --at)
      if (wireFolds[at] == fold) {
        groupWires.InsertAt(1, wireDomains[at]);
        wireDomains.RemovePosition(at);
        wireFolds.RemovePosition(at);
      }
    QRVBody* shapes = GetFactory()->CreateBody();
    for (QRVDomain* domain : group) shapes->AddDomain(*domain);
    AddGarbageBody(shapes, "ShapesBodyToAdd");
    // A group without wires goes into the result unchanged.
    QRVBody* part = shapes;
    if (!groupWires.IsEmpty()) {
      QRVBody* bodyWires = GetFactory()->CreateBody();
      for (QRVDomain* domain : groupWires) bodyWires->AddDomain(*domain);
      AddGarbageBody(bodyWires, "WiresBodyToAdd");
      // The imprint is given only those meeting vertices that this group's body holds; the others
      // belong to other groups.
      QRVListPtrQRVCell own;
      for (QRVCell* vertex : vertices)
        if (shapes->Contains(vertex)) own.Append(vertex);
      part = nullptr;
      status = CreateAddWires(shapes, bodyWires, own, part);
      // The parts are gathered into a new body at the end, so each imprinted part is itself a
      // working body. The shapes body was registered above and must not be registered twice.
      if (part && part != shapes) AddGarbageBody(part, "ResultAddWiresBody");
    }
    if (part) parts.Append(part);
  }
  result = CreateBodyWithBodies(parts);
  return status;
}

QRVBody* QRVSmRootUnfoldShape::CreateBodyWithBodies(const QRVListPtrQRVBody& bodies) const {
  QRVSmBody made(GetSoftwareConfiguration());
  // Null entries are passed over, so callers may hand in lists with gaps.
  for (QRVBody* body : bodies)
    if (body) made.Append(body);
  return made.GetBody();
}

QRVBody* QRVSmRootUnfoldShape::CreateBodyWithDomains(const QRVListPtrQRVDomain& domains) const {
  QRVSmBody made(GetSoftwareConfiguration());
  for (QRVDomain* domain : domains)
    if (domain) made.Append(domain);
  return made.GetBody();
}

HRESULT QRVSmRootUnfoldShape::UpdateEdgesInverseList() {
  QRVKBWJournalList* journal = GetJournal();
  if (!journal) return E_FAIL;
  for (int at = 1; at <= _invertedEdges.Size(); ++at) {
    // The edge is replaced in place by its first image. An edge without a recorded image is still
    // current and stays, which keeps the length and order of the list.
    const QRVListPtrQRVCell images = FindLastsModifyEdges(journal, _invertedEdges[at]);
    if (!images.IsEmpty()) _invertedEdges[at] = images[1];
  }
  return S_OK;
}

HRESULT QRVSmRootUnfoldShape::MapWire(QRVBody* wire, QRVTopData& topData, const QRVListPtrQRVCell& edges,
                                      const QRVListPtrQRVCell& supports,
                                      const QRVListPtrQRVIMapTransformation& maps, QRVBody*& result) {
  result = nullptr;
  if (supports.Size() != edges.Size() || maps.Size() != edges.Size()) return E_FAIL;
  // Cleaning and mapping write to two separate journals. Neither goes to the caller as it is: the
  // loop at the end joins them, so that the caller's journal leads from the original cell straight
  // to the mapped one.
  auto cleanJournal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData cleanData(GetSoftwareConfiguration(), cleanJournal.get());
  QRVBody* cleaned = nullptr;
  if (const HRESULT code = Cleaner(wire, cleanData, &cleaned); FAILED(code) || !cleaned)
    return FAILED(code) ? code : E_FAIL;
  AddGarbageBody(cleaned, "Clean Body");
  auto mapJournal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData mapData(GetSoftwareConfiguration(), mapJournal.get());
  std::unique_ptr<QRVMapOperator> mapper = QRVCreateMapOperator(GetFactory(), &mapData, cleaned);
  if (!mapper) return E_FAIL;
  QRVListPtrQRVIMapTransformation foreigns;
  for (int i = 1; i <= edges.Size(); ++i) {
    // The maps were given for edges of the original wire, but the operator runs on the cleaned
    // one. The edge's image after cleaning is used, or the edge itself if the cleaned body still
    // holds it. An edge found in neither way gets no map.
    QRVCell* image = nullptr;
    FindNewCell(cleanJournal.get(), QRVTypeCode::Edge, edges[i], image);
    if (!image) image = cleaned->Contains(edges[i]) ? edges[i] : nullptr;
    // An edge on the support face takes the transformation of that face in place of its own map.
    QRVIMapTransformation* map = supports[i] == _supportFace ? _supportTransformation.Get() : maps[i];
    // Such a map may serve several edges but is listed once. Were it listed twice, the second
    // visit below would save the temporary target as its former one, and the restoring loop would
    // put that back.
    if (map && map->IsKindOf(7) && supports[i] != _supportFace && !foreigns.Contains(map))
      foreigns.Append(map);
    if (image && map) mapper->SetObjectTransformation(image, map);
  }
  // A foreign map lays the wire from the folded body onto the supports of its edges; each gets back the
  // target it had, whatever came of the run.
  QRVBody* target = nullptr;
  // Runs in parallel with foreigns, but counts from 0 where the list counts from 1; hence the k +
  // 1 when the targets are put back.
  std::vector<std::pair<QRVBody*, int>> targets;
  if (!foreigns.IsEmpty()) {
    // The temporary target is a body made of the supports, each face once and null entries left
    // out.
    QRVListPtrQRVCell faces = supports;
    faces.RemoveDuplicates();
    QRVListPtrQRVCell kept;
    for (QRVCell* face : faces)
      if (face) kept.Append(face);
    QRVSmBody(GetSoftwareConfiguration()).CreateBody(GetFactory(), kept, {}, target);
    AddGarbageBody(target, "Targe Body");
    for (QRVIMapTransformation* map : foreigns) {
      auto* foreign = dynamic_cast<QRVIMapForeign*>(map);
      int flag = 0;
      // The former target and its flag are saved before they are overwritten, since the map
      // belongs to the caller's transfo edge and outlives this run.
      QRVBody* previous = foreign->GetTargetOfPoseSur(&flag);
      targets.emplace_back(previous, flag);
      foreign->SetTargetOfPoseSur(target, 0);
      foreign->SetContainerOfSuportingCell(_folded, 0);
    }
  }
  // The code is kept and not tested at once, so that the maps get their targets back before the
  // method returns with a diagnostic.
  const int ran = mapper->Run();
  for (std::size_t k = 0; k < targets.size(); ++k)
    dynamic_cast<QRVIMapForeign*>(foreigns[static_cast<int>(k) + 1])
        ->SetTargetOfPoseSur(targets[k].first, targets[k].second);
  if (ran != 0) return mapper->GetDiagnostic();
  result = mapper->GetResult();
  if (result && topData.GetJournal()) {
    QRVListPtrQRVCell cells;
    QRVListPtrQRVDomain domains;
    QRVSmBody(wire, GetSoftwareConfiguration()).GetCellsForReport(cells, domains);
    for (QRVCell* cell : cells) {
      QRVCell* cleanedCell = nullptr;
      QRVListPtrQRVGeometry lasts;
      // Follows the cell through both journals. If cleaning turned e into f and mapping turned f
      // into g, the caller's journal gets g as a modification of e. A cell that cleaning left
      // alone is looked up in the second journal under its own identity.
      cleanJournal->FindLasts(cell, lasts, QRVKBWAllOrders);
      cleanedCell = lasts.IsEmpty() ? cell : dynamic_cast<QRVCell*>(lasts[1]);
      QRVListPtrQRVGeometry images;
      if (cleanedCell) mapJournal->FindLasts(cleanedCell, images, QRVKBWAllOrders);
      QRVListPtrQRVCell made;
      for (QRVGeometry* image : images)
        if (auto* imageCell = dynamic_cast<QRVCell*>(image); imageCell && imageCell != cleanedCell)
          made.Append(imageCell);
      // A cell with no new image after the mapping gets no record.
      if (made.IsEmpty()) continue;
      QRVListPtrQRVCell old;
      old.Append(cell);
      Report(topData.GetJournal(), QRVKBWJournal::Modification, old, made);
    }
  }
  return result ? S_OK : E_FAIL;
}

HRESULT QRVSmRootUnfoldShape::ReportShapeTransfo(QRVBody* result) {
  // This is where a run without an unfolded body, or without a transformation to report on, ends
  // in failure. A body without faces passes, with nothing to attach.
  if (!_transformation || !result) return E_FAIL;
  for (QRVCell* face : result->GetAllCells(2)) _transformation->Attach(face);
  return S_OK;
}

void QRVSmRootUnfoldShape::Dump(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::Dump(output);
  output << "Shape Body : " << std::endl;
  DumpGeometry(output, _shape, 1);
  output << "Body FD : " << std::endl;
  DumpGeometry(output, _folded, 1);
  output << "Skin  Body : " << std::endl;
  DumpGeometry(output, _skin, 1);
  DumpTransfoEdges(output, _transfoEdges);
  output << "Support Face : " << std::endl;
  DumpGeometry(output, _supportFace, 1);
  if (_supportTransformation)
    output << "Transfo Support : " << _supportTransformation->GetPersistentTag() << std::endl;
  if (_transformation) output << "Transfo  : " << _transformation->GetPersistentTag() << std::endl;
  output << (_removeSimilarEdges ? "RemoveSimilarEdges is TRUE : " : "RemoveSimilarEdges is FALSE : ")
         << std::endl;
}

void QRVSmRootUnfoldShape::DumpOutput(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::DumpOutput(output);
  QRVListPtrQRVSmLyingOnEdge edges;
  if (SUCCEEDED(GetLyingOnEdgesResult(edges))) DumpLyingOnEdges(output, edges);
  // GetLyingOnEdgesResult created the entries, so they are released here, after the dump. On
  // failure the list is empty, because the method clears it before its first test.
  DeleteLyingOnEdgesList(edges);
}

void QRVSmRootUnfoldShape::RequireDefinitionOfInputAndOutputObjects() {
  AddInputBody(_shape);
  // The folded body and the skin are declared as referred objects, unlike the shape, which is the
  // input body. The base class is called last, once the inputs of this class have been added.
  AddInputObject(_folded, Referred);
  AddInputObject(_skin, Referred);
  AddInputTransformations(_folded);
  if (_supportTransformation) QRVMapTopTools::AddToOperator(*this, _supportTransformation);
  if (_transformation) QRVMapTopTools::AddToOperator(*this, _transformation);
  AddTransfoEdgesInputObjects(_transfoEdges);
  AddNoBodyInputCells();
  QRVSmInternalTopoOperator::RequireDefinitionOfInputAndOutputObjects();
}

// The supports that neither body holds are inputs of their own, each once.
void QRVSmRootUnfoldShape::AddNoBodyInputCells() {
  QRVListPtrQRVCell declared;
  for (QRVSmRootTransfoEdge* edge : _transfoEdges) {
    QRVCell* support = edge ? edge->GetSupport() : nullptr;
    if (!support || declared.Contains(support)) continue;
    const bool single = edge->IsATypeOf(QRVSmTransfoEdge::GetClassName());
    // A support in the folded body needs no declaration if the transfo edge has a map per vertex.
    // For an edge with one map the skin must hold the support as well, so a support found in the
    // folded body alone is still declared.
    if ((_folded && _folded->Contains(support)) && (!single || (_skin && _skin->Contains(support)))) continue;
    declared.Append(support);
    AddInputObject(support, Referred);
  }
}

void QRVSmRootUnfoldShape::WriteInputValues(QRVKBWStream& stream) {
  QRVSmInternalTopoOperator::WriteInputValues(stream);
  // The order of the writes is the format: ReadInputValues reads the same values in the same
  // order, so a change here needs the same change there.
  StreamGeometry(stream, _shape);
  StreamGeometry(stream, _folded);
  StreamGeometry(stream, _skin);
  StreamTransfoEdges(stream, _transfoEdges);
  StreamGeometry(stream, _supportFace);
  // The support transformation is optional. The boolean tells the reader whether one follows, and
  // the reader skips straight to the main transformation if not.
  stream.WriteBoolean(_supportTransformation != nullptr);
  if (_supportTransformation) QRVMapTopTools::Stream(stream, _supportTransformation);
  QRVMapTopTools::Stream(stream, _transformation);
  stream.WriteBoolean(_removeSimilarEdges != 0);
}

void QRVSmRootUnfoldShape::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmInternalTopoOperator::ReadInputValues(stream, version);
  _shape = UnStreamObject<QRVBody>(stream);
  _folded = UnStreamObject<QRVBody>(stream);
  _skin = UnStreamObject<QRVBody>(stream);
  // Names and colours are given only in replay mode, to tell the three bodies apart; the values
  // read are the same either way.
  if (IsReplayMode()) {
    SetBodyName(_shape, "ShapeBody");
    QRVKBWDebug::PutColor(_shape, 15, 15, 0);
    SetBodyName(_folded, "BodyFD");
    QRVKBWDebug::PutColor(_folded, 0, 10, 10);
    SetBodyName(_skin, "SkinBody");
    QRVKBWDebug::PutColor(_skin, 0, 0, 10);
  }
  // Transfo edges from an earlier read belong to this object and are deleted before the list is
  // read again; otherwise the pointers to them would be lost.
  if (_ownsTransfoEdges)
    for (QRVSmRootTransfoEdge* edge : _transfoEdges) delete edge;
  UnStreamTransfoEdges(stream, _transfoEdges);
  // From here on the destructor deletes the transfo edges, because they were built from the stream
  // and have no other owner.
  _ownsTransfoEdges = true;
  _supportFace = UnStreamObject<QRVFace>(stream);
  // One factory serves both reads, the optional support transformation and the main one.
  const QRVIMapFactory_var maps = CreateMapFactory();
  unsigned char withSupport = 0;
  stream.ReadBoolean(withSupport);
  _supportTransformation = withSupport ? QRVMapTopTools::Unstream(stream, maps) : nullptr;
  _transformation = QRVMapTopTools::Unstream(stream, maps);
  stream.ReadBoolean(_removeSimilarEdges);
}
