// The per-vertex treatments of the cutting-wire pipeline: cut faces at the vertices between two shapes,
// relimit cut faces, then one single wire per vertex by its kind and compute mode, and the bound-support
// wire for the vertices left over.
#include <memory>
#include <utility>

#include "QRVHybSplit.h"
#include "QRVMathBox.h"
#include "QRVMathPlane.h"
#include "QRVSmBody.h"
#include "QRVSmCuttingFaceChangeExtremityTgt.h"
#include "QRVSmCuttingFaceClosedWithWire.h"
#include "QRVSmCuttingFaceFlatJointWithWire.h"
#include "QRVSmCuttingFaceOnShape.h"
#include "QRVSmCuttingWireKinds.h"
#include "QRVSmCuttingWireOperatorWork.h"
#include "QRVSmFailure.h"
#include "QRVSmLyingCell.h"
#include "QRVTopMakers.h"

namespace {

using Vertex = QRVSmVertexLyingOnInside;
constexpr const char* closedWarning = "QRVBendoraInputError_ERR_0425";
constexpr const char* flatJointWarning = "QRVBendoraInputError_ERR_0426";
constexpr const char* borderCutFailure = "QRVBendoraInternalError_ERR_0430";
constexpr const char* closedCornerFailure = "QRVBendoraInputError_ERR_0429";

QRVMathDirection UnitOrX(const QRVMathVector& vector) {
  return vector.Norm() > 0 ? QRVMathDirection(vector) : QRVMathDirection(1, 0, 0);
}

// A closed or flat-joint end that could not be joined, where its vertex lies on a side face of the sheet:
// the wall reaches past the border there, along the sheet's edge, and the support has no boundary edge
// for a wire to follow across it.
bool IsJointOnBorder(QRVBody* sheet, const Vertex& vertex) {
  const Vertex::RelimitMode relimit = vertex.GetRelimitMode();
  if (relimit != Vertex::RelimitClosed && relimit != Vertex::RelimitFlatJoint) return false;
  return QRVSmLyingCell(sheet, vertex.GetVertex()).IsLyingOnSide();
}

}  // namespace

// The wall is cut at the border by the plane through the vertex square to the lying-on edge that ends
// there, keeping the side of that edge: the wall ends where the sheet does, as without its reach.
HRESULT QRVSmInternalCuttingWireOperator::CutAtBorder(Work& work, const QRVSmVertexLyingOnInside& vertex) {
  QRVVertex* at = vertex.GetVertex();
  if (!at || !work.body) return E_FAIL;
  QRVMathVector inward;
  for (const QRVSmLyingOnEdge* lying : work.lyingOnEdges) {
    QRVEdge* edge = lying ? lying->GetEdge() : nullptr;
    if (!edge) continue;
    if (edge->GetVertex(QRVEdge::Start) == at) {
      inward = edge->GetTangent(edge->GetParam(QRVEdge::Start));
      break;
    }
    if (edge->GetVertex(QRVEdge::End) == at) {
      inward = -QRVMathVector(edge->GetTangent(edge->GetParam(QRVEdge::End)));
      break;
    }
  }
  if (inward.Norm() <= 0) return E_FAIL;

  auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData cutData(GetSoftwareConfiguration(), journal.get());
  QRVMathBox box;
  work.body->GetBoundingBox(box);
  box.Inflate(1);
  QRVPlane* plane = GetFactory()->CreatePlane(QRVMathPlane(at->GetMathPoint(), inward));
  std::unique_ptr<QRVFaceOperator> face(QRVCreateTopOldSkin(GetFactory(), &cutData, plane, box));
  if (!face || face->Run() < 0 || !face->GetResult()) return E_FAIL;
  QRVBody* cutter = face->GetResult();
  std::unique_ptr<QRVHybSplit> split(
      QRVCreateTopSplitShell(GetFactory(), &cutData, work.body, cutter, QRVHybSelectionLeft));
  const int ran = split ? split->Run() : -1;
  QRVBody* cut = ran >= 0 && split ? split->GetResult() : nullptr;
  GetFactory()->Remove(cutter);
  if (!cut) return E_FAIL;

  for (QRVSmLyingOnEdge* lying : work.lyingOnEdges) {
    QRVCell* image = nullptr;
    if (lying && SUCCEEDED(FindNewCell(journal.get(), QRVTypeCode::Edge, lying->GetEdge(), image)))
      if (auto* edge = dynamic_cast<QRVEdge*>(image)) lying->SetEdge(edge);
  }
  QRVBody* previous = work.body;
  work.body = cut;
  work.Drop(previous);
  if (GetJournal()) GetJournal()->InsertJournal(journal.release());
  return S_OK;
}

void QRVSmInternalCuttingWireOperator::TakeResult(Work& work, QRVSmCuttingCellOperator& op,
                                                  std::unique_ptr<QRVKBWJournalList> journal,
                                                  QRVListPtrQRVSmVertexLyingOnInside* returned) {
  QRVBody* previous = work.body;
  work.body = op.GetResult();
  work.Drop(previous);
  if (GetJournal()) GetJournal()->InsertJournal(journal.release());
  DeleteLyingOnEdgesList(work.lyingOnEdges);
  QRVListPtrQRVSmVertexLyingOnInside vertices;
  op.GetCuttingEdges(work.lyingOnEdges, vertices);
  if (returned)
    returned->Append(vertices);
  else
    work.DeleteVertices(vertices);
}

// The vertices between two shapes that start a cut face: one per meeting of shapes. A vertex whose shapes end
// on wires of the body is kept once per wire, at the end of the wire that the cut reaches first; a vertex
// that the cutting path of an earlier one reaches is already treated by it.
void QRVSmInternalCuttingWireOperator::ReduceInterShapeVertices(
    Work& work, QRVListPtrQRVSmVertexLyingOnInside& interShape) {
  QRVListPtrQRVCell freeVertices;
  QRVListPtrQRVDomain wires, shells;
  GetWiresAndVerticesOnFaces(work.body, freeVertices, wires);
  QRVSmBody(work.body, GetSoftwareConfiguration()).GetDomains(2, shells);
  QRVListPtrQRVWire bodyWires;
  for (QRVDomain* domain : wires)
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) bodyWires.Append(wire);
  QRVListPtrQRVCell freeEdges;
  for (QRVSmLyingOnEdge* lying : work.lyingOnEdges) {
    QRVEdge* edge = lying ? lying->GetEdge() : nullptr;
    bool inWire = false;
    for (QRVDomain* wire : wires) inWire = inWire || (edge && wire->Contains(edge));
    if (edge && !inWire) freeEdges.Append(edge);
  }
  auto wireOf = [&](QRVCell* cell) -> QRVDomain* {
    for (QRVDomain* wire : wires)
      if (cell && wire->Contains(cell)) return wire;
    return nullptr;
  };
  auto inter = [](QRVSmVertexLyingOnInside* record) { return static_cast<QRVSmVertexInterShape*>(record); };

  QRVListPtrQRVSmVertexLyingOnInside attached, dropped;
  QRVListPtrQRVDomain reached;
  for (QRVSmVertexLyingOnInside* record : interShape) {
    if (dropped.Contains(record)) continue;
    QRVSmVertexInterShape* vertex = inter(record);
    if (reached.Contains(wireOf(vertex->GetEdge())) || reached.Contains(wireOf(vertex->GetInterEdge()))) {
      dropped.Append(record);
      continue;
    }
    if (wireOf(vertex->GetEdge()) || wireOf(vertex->GetInterEdge())) {
      attached.Append(record);
      continue;
    }
    QRVListPtrQRVCell interCells{vertex->GetInterEdge()};
    QRVMathVector interDirection(vertex->GetDirection());
    vertex->GetInterCuttingDirection(GetSoftwareConfiguration(), work.body, interCells, bodyWires,
                                     interDirection);
    for (const QRVMathVector& search : {interDirection, QRVMathVector(vertex->GetDirection())}) {
      QRVMathVector tangent;
      QRVVertex *behind = nullptr, *ahead = nullptr;
      if (!vertex->GetEdge() || !vertex->GetVertex()) break;
      GetTangentEdge(vertex->GetEdge(), vertex->GetVertex()->GetMathPoint(), search, tangent, behind, ahead);
      for (QRVDomain* shell : shells) {
        QRVVertex* end = nullptr;
        GetCuttingEndVertex(shell, freeEdges, vertex->GetEdge(), ahead, end);
        if (!end) continue;
        QRVDomain* wire = nullptr;
        GetAttachWire(end, wires, wire);
        if (wire) reached.Append(wire);
        break;
      }
    }
  }

  // Along a wire, the place of a vertex: the position of its cell, then the parameter of the vertex's foot
  // on that cell's curve, counted the way the wire runs (a foot not found counts as the cell's entry).
  auto placeOn = [this](QRVEdgeDomain* wire, QRVCell* cell, QRVVertex* vertex) {
    short sign = 1;
    const int position = wire->Locate(cell, &sign);
    auto* edge = static_cast<QRVEdge*>(cell);
    const int runs = edge->GetSign() * (sign < 0 ? -1 : 1);
    QRVCrvParam param = edge->GetParam(sign < 0 ? QRVEdge::End : QRVEdge::Start);
    QRVCurve* curve = edge->GetEdgeCurve() ? edge->GetEdgeCurve()->GetCurve() : nullptr;
    if (vertex && curve) {
      QRVSmBody tool(GetSoftwareConfiguration());
      QRVCrvLimits limits;
      tool.Get1DBoundingBox(edge, nullptr, limits);
      QRVCrvParam foot;
      if (SUCCEEDED(tool.GetParam(GetFactory(), vertex->GetMathPoint(), curve, limits, foot))) param = foot;
    }
    return std::pair<int, double>{position, runs * param.GetParamValue()};
  };
  for (QRVSmVertexLyingOnInside* record : attached) {
    if (dropped.Contains(record)) continue;
    QRVSmVertexInterShape* vertex = inter(record);
    for (QRVCell* own :
         {static_cast<QRVCell*>(vertex->GetEdge()), static_cast<QRVCell*>(vertex->GetInterEdge())}) {
      auto* wire = static_cast<QRVEdgeDomain*>(wireOf(own));
      if (!wire) continue;
      QRVSmVertexLyingOnInside *first = record, *last = record;
      auto firstPlace = placeOn(wire, own, vertex->GetVertex()), lastPlace = firstPlace;
      for (int k = attached.Locate(record) + 1; k <= attached.Size(); ++k) {
        QRVSmVertexLyingOnInside* other = attached[k];
        if (dropped.Contains(other)) continue;
        QRVCell* cell = wire->Contains(other->GetEdge()) ? static_cast<QRVCell*>(other->GetEdge())
                        : wire->Contains(inter(other)->GetInterEdge()) ? inter(other)->GetInterEdge()
                                                                       : nullptr;
        if (!cell) continue;
        const auto place = placeOn(wire, cell, other->GetVertex());
        if (place < firstPlace) {
          dropped.Append(first);
          first = other, firstPlace = place;
        } else if (lastPlace < place) {
          dropped.Append(last);
          last = other, lastPlace = place;
        }
      }
      if (first == last) continue;
      QRVVertex* start = wire->GetVertex(0);
      const bool fromFree = start && freeVertices.Contains(start);
      QRVSmVertexLyingOnInside* kept = fromFree ? first : last;
      dropped.RemoveValue(kept);
      dropped.Append(fromFree ? last : first);
    }
  }
  dropped.RemoveDuplicates();
  for (QRVSmVertexLyingOnInside* record : dropped) interShape.RemoveValue(record);
  work.DeleteVertices(dropped);
}

// One cut face on a shape per vertex between two shapes; each success moves the cells of the vertices
// still to treat onto their images. A cut face that fails leaves the body as it was.
HRESULT QRVSmInternalCuttingWireOperator::InterShapeCutFaces(Work& work) {
  work.stepStart = work.body;
  QRVListPtrQRVSmVertexLyingOnInside interShape;
  for (int i = work.vertices.Size(); i >= 1; --i)
    if (work.vertices[i] && work.vertices[i]->IsATypeOf(Vertex::InterShape)) {
      interShape.Append(work.vertices[i]);
      work.vertices.RemovePosition(i);
    }
  if (!interShape.IsEmpty()) ReduceInterShapeVertices(work, interShape);
  for (int i = 1; i <= interShape.Size(); ++i) {
    auto* vertex = static_cast<QRVSmVertexInterShape*>(interShape[i]);
    auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
    QRVTopData topData(GetSoftwareConfiguration(), journal.get());
    QRVSmCuttingFaceOnShape face(GetFactory(), topData, _body3D, work.body, work.lyingOnEdges, work.vertices,
                                 vertex, _thickness);
    face.SetFreezeMode(QRVBodyFreezeOff);
    if (!face.Run()) {
      if (QRVError* error = face.GetError()) error->Flush();
      continue;
    }
    QRVListPtrQRVSmVertexLyingOnInside returned;
    TakeResult(work, face, std::move(journal), &returned);
    work.DeleteVertices(work.vertices);
    work.vertices = returned;
    QRVListPtrQRVSmVertexLyingOnInside later;
    for (int k = i + 1; k <= interShape.Size(); ++k) later.Append(interShape[k]);
    face.UpdateVerticesInterShape(later);
  }
  work.DeleteVertices(interShape);
  return S_OK;
}

// A vertex asking for a relimit gets the cut face of its mode. A failed closed face against an end that
// is not closed, a failed flat-joint face, or a flat joint that the bound side refuses, leaves the vertex
// to the bound-support wire (compute mode 0) with the warning that says so on its bounding face. A failed
// closed face where both ends are closed fails the run: the cut along the border would leave the corner
// open where both walls ask for it closed, and the warning's reason, an end that is not closed, is false;
// a failed tangent face leaves the cut as the wires made it. The records the face hands back replace the
// working ones only when they are as many, so that positions in the list keep their meaning.
HRESULT QRVSmInternalCuttingWireOperator::RelimitCutFaces(Work& work) {
  work.stepStart = work.body;
  for (int i = 1; i <= work.vertices.Size(); ++i) {
    QRVSmVertexLyingOnInside* vertex = work.vertices[i];
    // The face answers for the list it is given, which an earlier face may have shortened.
    const int givenCount = work.vertices.Size();
    const Vertex::RelimitMode relimit = vertex->GetRelimitMode();
    if (relimit != Vertex::RelimitTangent && relimit != Vertex::RelimitClosed &&
        relimit != Vertex::RelimitFlatJoint)
      continue;
    // Read before the face runs: a face that fails may have set its records to no mode already.
    const bool closedOnBothSides = relimit == Vertex::RelimitClosed && vertex->GetMode() == Vertex::Closed;
    QRVCell *supportEdge = nullptr, *supportFace = nullptr, *boundingFace = nullptr;
    GetSupportCells(*vertex, supportEdge, supportFace, boundingFace);
    auto* edge = dynamic_cast<QRVEdge*>(supportEdge);
    auto* bounding = dynamic_cast<QRVFace*>(boundingFace);
    const double supportKFactor = vertex->GetKFactorSuppport(), interKFactor = vertex->GetKFactorInter();

    auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
    QRVTopData faceData(GetSoftwareConfiguration(), journal.get());
    std::unique_ptr<QRVSmCuttingFace> face;
    const QRVBody_var solid(_body3D), surface(work.body);
    switch (relimit) {
      case Vertex::RelimitTangent:
        face = std::make_unique<QRVSmCuttingFaceChangeExtremityTgt>(GetFactory(), faceData, _body3D,
                                                                    work.body, work.lyingOnEdges,
                                                                    work.vertices, vertex->GetVertex());
        break;
      case Vertex::RelimitClosed:
        if (closedOnBothSides)
          face = std::make_unique<QRVSmCuttingFaceClosedWithWire>(
              GetFactory(), faceData, solid, surface, work.lyingOnEdges, work.vertices, vertex->GetVertex(),
              edge, bounding, _thickness);
        else
          face = std::make_unique<QRVSmCuttingFaceClosed>(GetFactory(), faceData, _body3D, work.body,
                                                          work.lyingOnEdges, work.vertices,
                                                          vertex->GetVertex(), edge, bounding, _thickness);
        break;
      default:
        // A flat joint on both sides (compute mode 7) cuts both walls; against the end of the bound side
        // (its own compute mode) it relimits this side. A joint the bound side refuses leaves no mode
        // (compute mode 0): no face, and the refusal below.
        if (vertex->GetMode() == Vertex::FlatJoint)
          face = std::make_unique<QRVSmCuttingFaceFlatJointWithWire>(
              GetFactory(), faceData, solid, surface, work.lyingOnEdges, work.vertices, vertex->GetVertex(),
              edge, bounding, _thickness, supportKFactor, interKFactor);
        else if (vertex->GetMode() != Vertex::Default)
          face = std::make_unique<QRVSmCuttingFaceFlatJoint>(
              GetFactory(), faceData, _body3D, work.body, work.lyingOnEdges, work.vertices,
              vertex->GetVertex(), edge, bounding, _thickness, supportKFactor, interKFactor);
        break;
    }
    if (face) face->SetFreezeMode(QRVBodyFreezeOff);
    if (face && face->Run() == 1 && face->GetResult()) {
      QRVListPtrQRVSmVertexLyingOnInside returned;
      TakeResult(work, *face, std::move(journal), &returned);
      if (returned.Size() == givenCount) {
        // A record the face dropped (its vertex now on a side of the sheet) is no longer cut; the walk goes
        // on after the current vertex's position among those kept.
        const int done = i;
        i = 0;
        work.DeleteVertices(work.vertices);
        for (int k = 1; k <= returned.Size(); ++k) {
          if (!returned[k]) continue;
          work.vertices.Append(returned[k]);
          if (k <= done) ++i;
        }
      } else {
        work.DeleteVertices(returned);
      }
      continue;
    }
    if (QRVError* error = face ? face->GetError() : nullptr) error->Flush();
    if (relimit == Vertex::RelimitTangent) continue;
    if (closedOnBothSides) return QRVSmFailure(closedCornerFailure, QRV_HERE);
    vertex->SetMode(Vertex::Default);
    AddWarning(relimit == Vertex::RelimitClosed ? closedWarning : flatJointWarning, boundingFace);
    // The warning promises the cut along the border: a wall left uncut there would keep its whole
    // prolongation across the corner.
    if (IsJointOnBorder(_body3D, *vertex))
      if (const HRESULT cut = CutAtBorder(work, *vertex); FAILED(cut))
        return QRVSmNamed(cut, borderCutFailure, QRV_HERE);
  }
  return S_OK;
}

HRESULT QRVSmInternalCuttingWireOperator::SingleWires(Work& work) {
  work.stepStart = work.body;
  QRVListPtrQRVSmVertexLyingOnInside taken, leftOver;
  for (int i = 1; i <= work.vertices.Size(); ++i) {
    QRVSmVertexLyingOnInside* vertex = work.vertices[i];
    if (taken.Contains(vertex)) continue;
    const Vertex::ComputeMode mode = vertex->GetMode();
    QRVCell* common = nullptr;
    QRVSmVertexLyingOnInsideSupport* partner = FindPartner(work, i, common);
    QRVCell* partnerEdge = nullptr;
    if (partner) {
      taken.Append(partner);
      // The partner's support edge is the one its support cells give: its own on an edge, the one that
      // leaves its support vertex along its cutting direction on a vertex.
      QRVCell *partnerFace = nullptr, *partnerBounding = nullptr;
      GetSupportCells(*partner, partnerEdge, partnerFace, partnerBounding);
      // The compute mode was read before the search: this vertex keeps the wire of its own mode.
      switch (mode) {
        case Vertex::MiniSquareRelief:
        case Vertex::MiniRoundRelief:
          vertex->SetMode(Vertex::Mini), partner->SetMode(Vertex::Mini);
          break;
        case Vertex::Closed:
        case Vertex::FlatJoint:
          vertex->SetMode(Vertex::Default), partner->SetMode(Vertex::Default);
          AddWarning(mode == Vertex::Closed ? closedWarning : flatJointWarning, common);
          break;
        default:
          break;
      }
    }
    const Vertex::ComputeMode current = vertex->GetMode();
    vertex->SetMode(mode);
    const int before = work.pendingReturned.Size();
    if (RunSingleWire(work, *vertex, partner, partnerEdge)) leftOver.Append(vertex);
    // The vertices a wire leaves inside the support join the left-over ones in the order they come.
    for (int k = before + 1; k <= work.pendingReturned.Size(); ++k)
      if (work.pendingReturned[k]) leftOver.Append(work.pendingReturned[k]);
    vertex->SetMode(current);
  }

  auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData boundData(GetSoftwareConfiguration(), journal.get());
  QRVBody* bound = nullptr;
  const HRESULT status = BoundSupport(work, leftOver, boundData, bound);
  if (bound) {
    QRVBody* previous = work.body;
    work.body = bound;
    work.Drop(previous);
    if (GetJournal()) GetJournal()->InsertJournal(journal.release());
  }
  work.DeleteVertices(work.pendingReturned);
  return status;
}

// The partner of a vertex on a support edge or vertex: the first later one that must be cut with it by
// one wire, on a skin of two shells or more.
QRVSmVertexLyingOnInsideSupport* QRVSmInternalCuttingWireOperator::FindPartner(const Work& work, int position,
                                                                               QRVCell*& common) const {
  common = nullptr;
  auto connectable = [](QRVSmVertexLyingOnInside* vertex) {
    return vertex && (vertex->IsATypeOf(Vertex::LyingOnEdge) || vertex->IsATypeOf(Vertex::LyingOnVertex));
  };
  QRVSmVertexLyingOnInside* vertex = work.vertices[position];
  if (!connectable(vertex) || _shellCount < 2) return nullptr;
  auto* self = static_cast<QRVSmVertexLyingOnInsideSupport*>(vertex);
  for (int i = position + 1; i <= work.vertices.Size(); ++i) {
    if (!connectable(work.vertices[i])) continue;
    auto* other = static_cast<QRVSmVertexLyingOnInsideSupport*>(work.vertices[i]);
    if (self->IsNeedToConnnect(GetSoftwareConfiguration(), other, common)) return other;
  }
  common = nullptr;
  return nullptr;
}

HRESULT QRVSmInternalCuttingWireOperator::GetSupportCells(QRVSmVertexLyingOnInside& vertex,
                                                          QRVCell*& supportEdge, QRVCell*& supportFace,
                                                          QRVCell*& boundingFace) const {
  supportEdge = supportFace = boundingFace = nullptr;
  if (auto* onEdge = dynamic_cast<QRVSmVertexLyingOnInsideEdge*>(&vertex)) {
    supportEdge = onEdge->GetSupportEdge(), supportFace = onEdge->GetSupport();
    boundingFace = onEdge->GetBoundingFace();
    return S_OK;
  }
  auto* onVertex = dynamic_cast<QRVSmVertexLyingOnInsideVertex*>(&vertex);
  if (!onVertex) return E_FAIL;
  supportFace = onVertex->GetSupport();
  QRVListPtrQRVCell edges, faces;
  onVertex->GetSupportEdges(edges);
  onVertex->GetBoundingFaces(faces);
  if (edges.Size() == 1) {
    supportEdge = edges[1];
  } else {
    // The edge that leaves the support vertex nearest to the cutting direction; square or backwards
    // edges are never chosen, and the first of equals wins.
    double best = 1.0;
    const QRVMathVector direction = vertex.GetDirection();
    for (QRVCell* cell : edges) {
      auto* edge = dynamic_cast<QRVEdge*>(cell);
      if (!edge) continue;
      const bool atEnd = edge->GetVertex(QRVEdge::End) == onVertex->GetSupportVertex();
      QRVMathVector tangent = edge->GetTangent(edge->GetParam(atEnd ? QRVEdge::End : QRVEdge::Start));
      if (atEnd) tangent = -tangent;
      if (const double gap = 1 - UnitOrX(tangent) * direction; gap < best) best = gap, supportEdge = edge;
    }
  }
  if (faces.Size() == 1) {
    boundingFace = faces[1];
  } else {
    for (QRVCell* face : faces)
      if (supportEdge && face->GetAllCells(1).Contains(supportEdge)) {
        boundingFace = face;
        break;
      }
  }
  return S_OK;
}

bool QRVSmInternalCuttingWireOperator::RunSingleWire(Work& work, QRVSmVertexLyingOnInside& vertex,
                                                     QRVSmVertexLyingOnInside* partner,
                                                     QRVCell* partnerEdge) {
  auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData wireData(GetSoftwareConfiguration(), journal.get());
  const QRVMathDirection direction = vertex.GetDirection();
  std::unique_ptr<QRVSmCuttingWireSingle> wire;
  bool usesPartner = false, leftOnFailure = false;
  if (vertex.IsATypeOf(Vertex::LyingOnFace)) {
    auto* face = dynamic_cast<QRVFace*>(static_cast<QRVSmVertexLyingOnInsideSupport&>(vertex).GetSupport());
    wire =
        std::make_unique<QRVSmCuttingWireLine>(GetFactory(), wireData, _body3D, work.body, work.lyingOnEdges,
                                               direction, vertex.GetVertex(), vertex.GetEdge(), face);
  } else {
    QRVCell *supportEdge = nullptr, *supportFace = nullptr, *boundingFace = nullptr;
    GetSupportCells(vertex, supportEdge, supportFace, boundingFace);
    auto* edge = dynamic_cast<QRVEdge*>(supportEdge);
    auto* face = dynamic_cast<QRVFace*>(supportFace);
    auto* bounding = dynamic_cast<QRVFace*>(boundingFace);
    auto make = [&]<class Kind>(auto... extra) {
      wire = std::make_unique<Kind>(GetFactory(), wireData, _body3D, work.body, work.lyingOnEdges, direction,
                                    vertex.GetVertex(), vertex.GetEdge(), face, edge, bounding, extra...);
    };
    switch (static_cast<int>(vertex.GetMode())) {
      case Vertex::Mini:
        make.template operator()<QRVSmCuttingWireMin>(), usesPartner = true;
        break;
      case Vertex::MiniSquareRelief:
        make.template operator()<QRVSmCuttingWireMinSquareRelief>(vertex.GetAxialLength(),
                                                                  vertex.GetRadialLength());
        break;
      case Vertex::MiniRoundRelief:
        make.template operator()<QRVSmCuttingWireMinRoundRelief>(vertex.GetAxialLength(),
                                                                 vertex.GetRadialLength());
        break;
      case Vertex::Linear:
        make.template operator()<QRVSmCuttingWireLinear>(), usesPartner = leftOnFailure = true;
        break;
      case Vertex::Tangent:
        make.template operator()<QRVSmCuttingWireTangent>(), usesPartner = leftOnFailure = true;
        break;
      case Vertex::Closed:
        make.template operator()<QRVSmCuttingWireClosed>(_thickness), leftOnFailure = true;
        break;
      case Vertex::FlatJoint:
        make.template operator()<QRVSmCuttingWireFlatJoint>(_thickness, vertex.GetKFactorSuppport(),
                                                            vertex.GetKFactorInter());
        leftOnFailure = true;
        break;
      case Vertex::FlatJoint2:
        make.template operator()<QRVSmCuttingWireMinSupport>();
        break;
      case Vertex::Default:
        return true;
      default:
        return false;
    }
    if (usesPartner && partner)
      if (auto* neighbour = dynamic_cast<QRVSmCuttingWireNeighbor*>(wire.get())) {
        neighbour->SetConnectCuttingDirection(partner->GetDirection());
        neighbour->SetConnectVertex(partner->GetVertex(), partner->GetEdge());
        neighbour->SetConnectNeighborEdge(dynamic_cast<QRVEdge*>(partnerEdge));
      }
  }
  wire->SetImpactedFaces(_impactedFaces);
  wire->SetFreezeMode(QRVBodyFreezeOff);
  if (wire->Run() == 1 && wire->GetResult()) {
    TakeResult(work, *wire, std::move(journal), &work.pendingReturned);
    return false;
  }
  if (QRVError* error = wire->GetError()) error->Flush();
  return leftOnFailure;
}

HRESULT QRVSmInternalCuttingWireOperator::BoundSupport(Work& work,
                                                       QRVListPtrQRVSmVertexLyingOnInside& vertices,
                                                       QRVTopData& topData, QRVBody*& body) {
  body = nullptr;
  for (int i = vertices.Size(); i >= 1; --i) {
    QRVSmLyingCell lying(_body3D, vertices[i]->GetVertex());
    if (lying.IsLyingOnSide()) vertices.RemovePosition(i);
  }
  if (vertices.IsEmpty()) return S_OK;
  QRVSmCuttingWireBoundSupport bound(GetFactory(), topData, _body3D, work.body, work.lyingOnEdges, vertices,
                                     _impactedFaces);
  bound.SetFreezeMode(QRVBodyFreezeOff);
  if (bound.Run() == 1 && bound.GetResult()) {
    body = bound.GetResult();
    DeleteLyingOnEdgesList(work.lyingOnEdges);
    QRVListPtrQRVSmVertexLyingOnInside returned;
    bound.GetCuttingEdges(work.lyingOnEdges, returned);
    work.DeleteVertices(returned);
    return S_OK;
  }
  DeleteLyingOnEdgesList(work.lyingOnEdges);
  return bound.GetError() ? QRVError::GetReturn(2, bound.GetError(), nullptr, QRV_HERE) : E_FAIL;
}
