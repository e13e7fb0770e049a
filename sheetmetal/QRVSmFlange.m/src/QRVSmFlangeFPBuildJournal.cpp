// The shape journal of a flange's flat pattern. The flat wall is swept anew rather than made from the
// folded one, so no operator relates their cells: the journal says, as modifications from folded to flat
// cells, which flat face, edge or vertex stands for which folded one. Before level 27 the followed cells
// of both bodies are paired directly; from it the cells are walked in a view-independent order (the face
// grid, the attachment edges, the border and the cut edges) and paired entry by entry.
#include <memory>

#include "QRVBendoraJournalTools.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVHashTable.h"
#include "QRVSmFlangeFPBuildAdaptor.h"
#include "QRVSm_FlangeShapeFD_Attribute.h"
#include "QRVVertex.h"

namespace {

constexpr short FollowedGeometriesLevel = 27;
// From this level the flat border drops the profile's edges that only its unstopped walk met.
constexpr short StoppedBorderAlignmentLevel = 214;
// From this level the flat border drops the edges split at folded vertices where the flange meets more
// than the sheet.
constexpr short SplitBorderAlignmentLevel = 308;
constexpr int ImageRequest = 2;

using Journal = std::unique_ptr<QRVKBWJournalList>;

QRVWire* FirstWire(const QRVBody_var& body) {
  return body && body->GetDomainCount() > 0 ? dynamic_cast<QRVWire*>(body->GetDomain(1)) : nullptr;
}

QRVListPtrQRVGeometry EdgesIn(QRVGeometry* face, const QRVListPtrQRVGeometry& among) {
  QRVListPtrQRVGeometry edges;
  if (auto* cell = dynamic_cast<QRVCell*>(face))
    for (QRVCell* edge : cell->GetAllCells(1))
      if (among.Contains(edge)) edges.Append(edge);
  return edges;
}

// Reports each pair whose two cells exist; the lists are as long.
void ReportPairs(QRVKBWJournalList& journal, const QRVListPtrQRVGeometry& folded,
                 const QRVListPtrQRVGeometry& flat) {
  for (int i = 1; i <= folded.Size(); ++i)
    if (folded[i] && flat[i]) journal.Report(QRVKBWJournal::Modification, folded[i], flat[i]);
}

// The edges among the last images of a cell, request 2.
QRVListPtrQRVGeometry EdgeImages(const QRVKBWJournalList& journal, QRVGeometry* cell, int dimension) {
  QRVListPtrQRVGeometry images, kept;
  if (!cell) return kept;
  journal.FindLasts(cell, images, ImageRequest);
  for (QRVGeometry* image : images)
    if (auto* asCell = dynamic_cast<QRVCell*>(image); asCell && asCell->GetDimension() == dimension)
      kept.Append(image);
  return kept;
}

}  // namespace

HRESULT QRVSmFlangeFPBuildAdaptor::BuildShapeJournal(QRVKBWJournalList* journal) {
  if (!journal) return E_FAIL;
  if (_SheetMetalLevel < FollowedGeometriesLevel) return PairFollowedCells(*journal);

  if (const QRVWire* guide = FirstWire(_FoldedGuideBody); guide && guide->GetCellCount() >= 2)
    RetrieveDataForReportFDFP();
  QRVListPtrQRVGeometry foldedAll, flatAll;
  if (FAILED(GetShapeFollowedGeometries(_FoldedFlangeBody, _FoldedStartFace1, _FoldedStartFace2,
                                        _FoldedInputBody, _ProfileBody, foldedAll, _FoldedShapeEdges,
                                        _FoldedShapeFaces, _FoldedBorderEdges, _FoldedBorderCells, true)))
    return E_FAIL;
  const int columns = _AttachFaceCount;
  _AttachFaceCount = 1;
  if (FAILED(GetShapeFollowedGeometries(_FlatFlangeShape, _FlatStartFace1, _FlatStartFace2, _FlatInputBody,
                                        _FlatProfileBody, flatAll, _FlatShapeEdges, _FlatShapeFaces,
                                        _FlatBorderEdges, _FlatBorderCells, false)) ||
      _AttachFaceCount != columns)
    return E_FAIL;

  _FaceImageTable = std::make_shared<QRVKBWHashTableWithAssoc>(_FoldedShapeFaces.Size());
  _EdgeImageTable = std::make_shared<QRVKBWHashTableWithAssoc>(_FoldedShapeEdges.Size());
  QRVSoftwareConfiguration* configuration = _TopData.GetSoftwareConfiguration();
  Journal faces = std::make_unique<QRVKBWJournalList>(configuration);
  Journal faceEdges = std::make_unique<QRVKBWJournalList>(configuration);
  Journal borders = std::make_unique<QRVKBWJournalList>(configuration);
  Journal borderCells = std::make_unique<QRVKBWJournalList>(configuration);
  if (FAILED(PairFaces(*faces)) || FAILED(PairFirstRowEdges(*faceEdges)) || FAILED(AlignBorderEdges()))
    return E_FAIL;
  if (_FoldedBorderEdges.Size() != _FlatBorderEdges.Size() ||
      _FoldedBorderCells.Size() != _FlatBorderCells.Size())
    return E_FAIL;
  ReportPairs(*borders, _FoldedBorderEdges, _FlatBorderEdges);
  ReportPairs(*borderCells, _FoldedBorderCells, _FlatBorderCells);

  for (Journal* part : {&faces, &faceEdges, &borders, &borderCells}) journal->InsertJournal(part->release());
  journal->Tass();
  return S_OK;
}

// Below level 27: the followed cells of both bodies, in their own order.
HRESULT QRVSmFlangeFPBuildAdaptor::PairFollowedCells(QRVKBWJournalList& journal) {
  QRVListPtrQRVGeometry folded, flat;
  QRVBendoraJournalTools::GetFollowedCells(_FoldedFlangeBody.Get(), folded);
  QRVBendoraJournalTools::GetFollowedCells(_FlatFlangeShape.Get(), flat);
  if (folded.Size() != flat.Size() || folded.IsEmpty()) return E_FAIL;
  _FaceImageTable = std::make_shared<QRVKBWHashTableWithAssoc>(folded.Size() / 4);
  for (int i = 1; i <= folded.Size(); ++i) {
    if (auto* face = dynamic_cast<QRVFace*>(folded[i])) {
      _FlangeFaces.Append(face);
      _FaceImageTable->Insert(folded[i], flat[i]);
    }
    journal.Report(QRVKBWJournal::Modification, folded[i], flat[i]);
  }
  return S_OK;
}

// Face by face, the grid of the flat wall against that of the folded one. A flat wall that starts with
// its leg has no row for the bend: its first folded row has no image, but its faces still get a map.
HRESULT QRVSmFlangeFPBuildAdaptor::PairFaces(QRVKBWJournalList& journal) {
  const int offset = _FirstRowSeparate ? _AttachFaceCount : 0;
  for (int k = 1; k <= offset && k <= _FoldedShapeFaces.Size(); ++k)
    if (auto* face = dynamic_cast<QRVCell*>(_FoldedShapeFaces[k])) _FlangeFaces.Append(face);
  for (int i = 1; i <= _FlatShapeFaces.Size(); ++i) {
    const int k = offset + i;
    if (k > _FoldedShapeFaces.Size()) return E_FAIL;
    auto* folded = dynamic_cast<QRVCell*>(_FoldedShapeFaces[k]);
    QRVGeometry* flat = _FlatShapeFaces[i];
    if (!folded || !flat) return E_FAIL;
    _FlangeFaces.Append(folded);
    _FaceImageTable->Insert(folded, flat);
    journal.Report(QRVKBWJournal::Modification, folded, flat);
  }
  return S_OK;
}

// The attachment edges of each face of the first row, one by one when both views have as many, else as
// one group.
HRESULT QRVSmFlangeFPBuildAdaptor::PairFirstRowEdges(QRVKBWJournalList& journal) {
  for (int k = 1; k <= _AttachFaceCount; ++k) {
    if (k > _FoldedShapeFaces.Size() || k > _FlatShapeFaces.Size()) return E_FAIL;
    const QRVListPtrQRVGeometry folded = EdgesIn(_FoldedShapeFaces[k], _FoldedShapeEdges);
    const QRVListPtrQRVGeometry flat = EdgesIn(_FlatShapeFaces[k], _FlatShapeEdges);
    if (folded.Size() == flat.Size()) {
      for (int m = 1; m <= folded.Size(); ++m) {
        _EdgeImageTable->Insert(folded[m], flat[m]);
        journal.Report(QRVKBWJournal::Modification, folded[m], flat[m]);
      }
    } else if (!folded.IsEmpty() && !flat.IsEmpty()) {
      journal.Report(QRVKBWJournal::Modification, folded, flat);
    } else {
      return E_FAIL;
    }
  }
  return S_OK;
}

// Brings the flat border list to the folded one's length where the two walks are known to differ.
HRESULT QRVSmFlangeFPBuildAdaptor::AlignBorderEdges() {
  // A flat wall without a bend row: the folded walk's last and then its first entry have no flat match,
  // also when the walk met a single edge.
  if (_FirstRowSeparate && !_FoldedFollowStopped)
    for (const bool last : {true, false})
      if (!_FoldedBorderEdges.IsEmpty())
        _FoldedBorderEdges.RemovePosition(last ? _FoldedBorderEdges.Size() : 1);
  if (_SheetMetalLevel >= StoppedBorderAlignmentLevel && _FoldedFollowStopped && !_FlatFollowStopped) {
    // The walk that did not stop went up the profile's edges on both sides of the wall.
    const int profileEdges = _ProfileBody ? _ProfileBody->GetCellCount(1) : 0;
    if (profileEdges == 0) return E_FAIL;
    const int n = _FlatBorderEdges.Size();
    QRVListPtrQRVGeometry taken;
    for (int q = 1; q <= profileEdges; ++q) {
      if (_FirstRowSeparate && q == 2) break;
      for (const int position : {q, n - q + 1})
        if (position >= 1 && position <= n) taken.Append(_FlatBorderEdges[position]);
    }
    _FlatBorderEdges.RemoveList(taken);
  }
  if (_SheetMetalLevel >= SplitBorderAlignmentLevel && _FoldedBorderEdges.Size() < _FlatBorderEdges.Size())
    DropSplitBorderEdges();
  return S_OK;
}

// A folded vertex around which the flange body has more than three face-bounding cells is one where the
// flat walk meets an extra edge: the flat edge after the folded edge of that vertex goes.
void QRVSmFlangeFPBuildAdaptor::DropSplitBorderEdges() {
  QRVListPtrQRVGeometry seen, extra;
  for (int k = 1; k <= _FoldedBorderEdges.Size(); ++k) {
    auto* edge = dynamic_cast<QRVEdge*>(_FoldedBorderEdges[k]);
    if (!edge) continue;
    for (const int side : {QRVEdge::Start, QRVEdge::End}) {
      QRVVertex* vertex = edge->GetVertex(side);
      if (!vertex || seen.Contains(vertex)) continue;
      seen.Append(vertex);
      int bounding = 0;
      for (const QRVCellAbove& above : vertex->GetCellsAbove(_FoldedFlangeBody.Get()))
        if (!above.cell->GetCellsAbove(_FoldedFlangeBody.Get()).IsEmpty()) ++bounding;
      if (bounding > 3) {
        const int position = k + 1 + extra.Size();
        extra.Append(position <= _FlatBorderEdges.Size() ? _FlatBorderEdges[position] : nullptr);
      }
    }
  }
  for (QRVGeometry* edge : extra)
    if (edge) _FlatBorderEdges.RemoveValue(edge);
}

HRESULT QRVSmFlangeFPBuildAdaptor::RetrieveDataForReportFDFP() {
  if (!_SweepJournal || !_MappingJournal || !_FoldedFlangeBody) return E_FAIL;
  auto* mark = dynamic_cast<QRVSm_FlangeShapeFD_Attribute*>(
      _FoldedFlangeBody->GetAttribute(QRVSm_FlangeShapeFD_Attribute::GetId()));
  if (!mark) return E_FAIL;
  _FoldedStartFace1 = mark->GetFirstFace();
  _FoldedStartFace2 = mark->GetSecondFace();

  const QRVWire* guide = FirstWire(_FoldedGuideBody);
  if (!guide || _FlatStartFace1) return S_OK;
  const int n = guide->GetCellCount();
  for (int i = 1; i <= n && !_FlatStartFace1; ++i) {
    _FlatStartFace2 = QRVFace_var();
    const QRVListPtrQRVGeometry images = EdgeImages(*_MappingJournal, guide->GetCell(i), 1);
    const QRVListPtrQRVGeometry nextImages =
        i < n ? EdgeImages(*_MappingJournal, guide->GetCell(i + 1), 1) : QRVListPtrQRVGeometry();
    QRVGeometry* flatEdge = images.Size() == 1 ? images[1] : nullptr;
    QRVGeometry* nextFlatEdge = nextImages.Size() == 1 ? nextImages[1] : nullptr;

    _SweepJournal->Tass();
    const QRVWire* flatProfile = FirstWire(_FlatProfileBody);
    if (!flatProfile || flatProfile->GetCellCount() == 0) continue;
    QRVCell* profileStart =
        flatProfile->GetCell(_ProfileStartsAtFirstExtremity ? 1 : flatProfile->GetCellCount());
    for (const QRVKBWJournal* entry = _SweepJournal->Next(); entry; entry = _SweepJournal->Next(entry)) {
      const auto* item = dynamic_cast<const QRVKBWJournalItem*>(entry);
      if (!item || item->GetLastObjs().Size() != 1) continue;
      auto* face = dynamic_cast<QRVFace*>(item->GetLastObjs()[1]);
      if (!face) continue;
      const QRVListPtrQRVGeometry& firsts = item->GetFirstObjs();
      if (!firsts.Contains(profileStart)) continue;
      if (flatEdge && firsts.Contains(flatEdge))
        _FlatStartFace1 = QRVFace_var(face);
      else if (nextFlatEdge && firsts.Contains(nextFlatEdge))
        _FlatStartFace2 = QRVFace_var(face);
    }
  }
  return S_OK;
}

HRESULT QRVSmFlangeFPBuildAdaptor::InsertJounralForCuttingWires(QRVKBWJournalList* wires) {
  if (!wires || !_ShapeJournal || !_ClosingWireResult) return E_FAIL;
  _ShapeJournal->InsertJournal(wires);
  _ShapeJournal->Tass();
  for (QRVKBWJournal* entry = _ShapeJournal->Next(); entry; entry = _ShapeJournal->Next(entry))
    if (entry->GetType() == QRVKBWJournal::Creation) entry->SetActiveMode(0);
  _ShapeJournal->Tass();

  QRVListPtrQRVGeometry foldedEdges, flatEdges, foldedVertices, flatVertices;
  QRVList<QRVWire*> flatWires;
  if (_ClosingWireResult)
    for (QRVDomain* domain : _ClosingWireResult->GetDomains())
      if (auto* wire = dynamic_cast<QRVWire*>(domain)) flatWires.Append(wire);
  if (_FoldedShapeWires)
    for (QRVDomain* domain : _FoldedShapeWires->GetDomains()) {
      auto* wire = dynamic_cast<QRVWire*>(domain);
      if (!wire) continue;
      for (QRVCell* edge : wire->GetCells()) foldedEdges.Append(edge);
      QRVVertex *first = nullptr, *second = nullptr;
      wire->GetExtremities(first, second);
      if (!first || !second) return E_FAIL;
      const bool firstOnFlange = first->BelongsTo(_FoldedFlangeBody.Get());
      foldedVertices.Append(firstOnFlange ? first : second);
      QRVVertex* free = firstOnFlange ? second : first;

      // The flat image of the first cell at the free end that is not where the flange meets the sheet.
      QRVCell* beside = nullptr;
      if (_FoldedShapeShells)
        for (const QRVCellAbove& above : free->GetCellsAbove(_FoldedShapeShells.Get()))
          if (!_ConnectionEdges.Contains(above.cell)) {
            beside = above.cell;
            break;
          }
      if (!beside) return E_FAIL;
      QRVListPtrQRVGeometry images;
      _ShapeJournal->FindLasts(beside, images, QRVKBWAllOrders);
      auto* image = images.Size() == 1 ? dynamic_cast<QRVEdge*>(images[1]) : nullptr;
      if (!image) return E_FAIL;
      const QRVVertex* ends[] = {image->GetVertex(QRVEdge::Start), image->GetVertex(QRVEdge::End)};

      for (QRVWire* flat : flatWires) {
        QRVVertex *start = nullptr, *end = nullptr;
        flat->GetExtremities(start, end);
        if (!start || !end) return E_FAIL;
        const bool meets = start == ends[0] || start == ends[1] || end == ends[0] || end == ends[1];
        if (!meets) continue;
        for (QRVCell* edge : flat->GetCells()) flatEdges.Append(edge);
        flatVertices.Append(start->BelongsTo(_ClosingWireResult.Get()) ? start : end);
        break;
      }
    }
  if (foldedEdges.Size() != flatEdges.Size() || foldedVertices.Size() != flatVertices.Size()) return E_FAIL;
  auto pairs = std::make_unique<QRVKBWJournalList>(_TopData.GetSoftwareConfiguration());
  ReportPairs(*pairs, foldedEdges, flatEdges);
  ReportPairs(*pairs, foldedVertices, flatVertices);
  _ShapeJournal->InsertJournal(pairs.release());
  _ShapeJournal->Tass();
  return S_OK;
}
