// The flat shape of a flat bend defined in the folded view, derived from the folded result: its bend faces
// mapped into the flat view and merged onto the flat skin, or its marked limit lines carried edge by edge.
// The disconnecting edges tell the cut through the thickness how to name the two sides of each flat limit
// line, and a zero-width bend finds its flat face at a limit line.
#include <memory>
#include <vector>

#include "QRVKBWJournalInfo.h"
#include "QRVMapTransformation.h"
#include "QRVMathCurve.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVNaming.h"
#include "QRVSmFlatBendFPBuild.h"
#include "QRVSmFlatBendFixedSideTool.h"
#include "QRVSmFlatBendTools.h"
#include "QRVSmMerge.h"
#include "QRVSmNewTopoTools.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmProject.h"
#include "QRVSmTopoTools.h"
#include "QRVSurface.h"
#include "QRVTopDomains.h"
#include "QRVTopMakers.h"
#include "QRVVertex.h"
#include "QRVZLPMappingOperator.h"
#include "QRVZLPTransformation.h"

namespace {

constexpr const char* Source = "QRVSmFlatBend.m/src/QRVSmFlatBendFPFromFolded";
// From this level each folded limit edge is mapped itself, and not the segment between its end points.
constexpr short EdgeMappingLevel = 219;
// The journal info of the side of a limit line that the bend creates.
constexpr int CreatedSideInfo = 1;

QRVEdge* FirstEdgeOf(const QRVDomain* domain) {
  if (!domain) return nullptr;
  for (QRVCell* cell : domain->GetAllCells(1))
    if (auto* edge = dynamic_cast<QRVEdge*>(cell)) return edge;
  return nullptr;
}

QRVMathVector AlongEdge(const QRVEdge& edge) {
  return edge.GetVertex(QRVEdge::End)->GetMathPoint() - edge.GetVertex(QRVEdge::Start)->GetMathPoint();
}

QRVMathDirection UnitOrX(const QRVMathVector& v) {
  return v.Norm() > 0 ? QRVMathDirection(v) : QRVMathDirection(1, 0, 0);
}

}  // namespace

// The reference direction runs from the start P of the first limit line to the start Q of the first later
// line that passes farther than the distance from P; the normal is the flat skin's at Q.
HRESULT QRVSmFlatBendFPBuild::ComputeReferenceDirection(const QRVListPtrQRVDomain& wires, double distance,
                                                        QRVMathPoint& origin, QRVMathDirection& reference,
                                                        QRVMathDirection& normal) {
  QRVEdge* first = wires.IsEmpty() ? nullptr : FirstEdgeOf(wires[1]);
  if (!first || !_hFPSkin || !_GeoFactory) return E_FAIL;
  origin = first->GetVertex(QRVEdge::Start)->GetMathPoint();
  QRVVertex* next = nullptr;
  for (int w = 2; w <= wires.Size() && !next; ++w)
    if (QRVEdge* edge = FirstEdgeOf(wires[w]);
        edge &&
        QRVMathLine(edge->GetVertex(QRVEdge::Start)->GetMathPoint(), AlongEdge(*edge)).DistanceTo(origin) >
            distance)
      next = edge->GetVertex(QRVEdge::Start);
  if (!next) return E_FAIL;
  reference = UnitOrX(next->GetMathPoint() - origin);
  return QRVSmTopoTools::GetShellMathNormalAtVertex(_GeoFactory, _hFPSkin, QRVVertex_var(next), normal);
}

// The side of a flat limit line towards the other limit line of its bend is the one the bend creates.
HRESULT QRVSmFlatBendFPBuild::CreateDisconnectingEdges(const QRVListPtrQRVDomain& wires) {
  if (wires.IsEmpty() || !_GeoFactory) return E_FAIL;
  const auto shellUnder = [&](QRVEdge* edge) -> QRVShell* {
    if (!_hFPSkin) return nullptr;
    for (QRVCell* carrier : edge->GetCarriers(_hFPSkin.Get()))
      if (auto* shell = dynamic_cast<QRVShell*>(carrier->GetDomain(_hFPSkin.Get()))) return shell;
    return _hFPSkin->GetDomainCount() == 1 ? dynamic_cast<QRVShell*>(_hFPSkin->GetDomain(1)) : nullptr;
  };
  const auto append = [&](QRVEdge* edge, QRVKBWJournal::Type left, int leftInfo, QRVKBWJournal::Type right,
                          int rightInfo) {
    QRVKBWJournalInfo leftNumber(leftInfo), rightNumber(rightInfo);
    _DisconnectingEdgeList.Append(new QRVSmDisconnectingEdge(edge, left, leftInfo ? &leftNumber : nullptr,
                                                             right, rightInfo ? &rightNumber : nullptr,
                                                             shellUnder(edge), 0));
  };
  const int before = _DisconnectingEdgeList.Size();

  if (_IsZeroWidth) {
    for (QRVDomain* wire : wires)
      for (QRVCell* cell : wire->GetAllCells(1))
        if (auto* edge = dynamic_cast<QRVEdge*>(cell))
          append(edge, QRVKBWJournal::Modification, 0, QRVKBWJournal::Modification, 0);
    return _DisconnectingEdgeList.Size() > before ? S_OK : E_FAIL;
  }

  QRVEdge* first = FirstEdgeOf(wires[1]);
  QRVMathPoint origin;
  QRVMathDirection reference, normal;
  if (!first || FAILED(ComputeReferenceDirection(wires, _GeoFactory->GetTolerance().GetResolution(), origin,
                                                 reference, normal)))
    return E_FAIL;

  const bool firstLeftKept = ((UnitOrX(AlongEdge(*first)) ^ normal) * reference) > 0;
  short firstSign = 1;
  wires[1]->Locate(first, &firstSign);
  for (QRVDomain* wire : wires)
    for (QRVCell* cell : wire->GetAllCells(1)) {
      auto* edge = dynamic_cast<QRVEdge*>(cell);
      if (!edge) continue;
      bool sameLabel = false;
      for (QRVCell* carrier : edge->GetCarriers(_hFPSkin.Get()))
        sameLabel = sameLabel || _SameLabelFaceList.Contains(carrier);
      if (sameLabel) {
        append(edge, QRVKBWJournal::Modification, 0, QRVKBWJournal::Modification, 0);
        continue;
      }
      short sign = 1;
      wire->Locate(edge, &sign);
      const bool leftKept = sign == firstSign ? firstLeftKept : !firstLeftKept;
      if (leftKept)
        append(edge, QRVKBWJournal::Modification, 0, QRVKBWJournal::Creation, CreatedSideInfo);
      else
        append(edge, QRVKBWJournal::Creation, CreatedSideInfo, QRVKBWJournal::Modification, 0);
    }
  return _DisconnectingEdgeList.Size() > before ? S_OK : E_FAIL;
}

// The flat face beside a limit line of a zero-width bend that does not lie on the fixed side.
HRESULT QRVSmFlatBendFPBuild::FindZeroWidthBendFace(QRVEdge* edge, const QRVListPtrQRVGeometry& faces,
                                                    QRVFace*& found) {
  found = nullptr;
  if (!edge || faces.IsEmpty() || !_GeoFactory) return E_FAIL;
  QRVEdge_var given(edge);
  for (QRVGeometry* geometry : faces) {
    auto* face = dynamic_cast<QRVFace*>(geometry);
    if (!face) continue;
    for (QRVCell* cell : face->GetAllCells(1)) {
      QRVEdge_var candidate(static_cast<QRVEdge*>(cell));
      unsigned char same = 0;
      QRVSmTopoTools::CompareExtremities(_GeoFactory, candidate, given, same);
      if (!same) continue;
      if (!_IsZeroWidth) {
        found = face;
        return S_OK;
      }
      QRVSmFlatBendFixedSideTool tool(_GeoFactory);
      QRVMathDirection direction;
      if (FAILED(tool.ComputeDirectionFromEdge(_hResultBody, QRVFace_var(face), candidate, direction)))
        return E_FAIL;
      if (direction * _FixedSideDirection <= 0) {
        found = face;
        return S_OK;
      }
    }
  }
  return S_OK;
}

// The second derivation: the folded bend faces mapped into the flat view and merged onto the flat skin.
HRESULT QRVSmFlatBendFPBuild::MapFoldedBends() {
  if (!_hFDResultBody || !_Tools || !_GeoFactory || !_hFPSkin) return E_FAIL;
  QRVListPtrQRVSmMobileBTL folded;
  QRVList<int> tags;
  const auto release = [&](HRESULT code) {
    for (QRVSmMobileBTL* record : folded) delete record;
    return code;
  };
  _Tools->ReadMobileBTLs(QRVGeometry_var(_hFDResultBody.Get()), _hFDResultBody, folded, tags);
  _AxisTagList.Append(tags);
  const int shells = _hFDResultBody->GetDomainCount();
  if (shells != folded.Size() || shells != tags.Size()) return release(E_FAIL);

  QRVListPtrQRVCell bends;
  QRVList<short> signs;
  for (QRVCell* cell : _hFDResultBody->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    if (face->GetSurface() && face->GetSurface()->GetTypeCode() == QRVTypeCode::Cylinder) {
      bends.Append(face);
      short sign = 1;
      if (QRVDomain* shell = face->GetDomain(_hFDResultBody.Get())) shell->Locate(face, &sign);
      signs.Append(sign);
    }
  }
  _hBendDomainBody = _GeoFactory->CreateBody(QRVBodyFreezeOff);
  QRVListPtrQRVDomain domains;
  if (FAILED(QRVProtect(
          [&] {
            return QRVCreateTopCreateDomains(_GeoFactory.Get(), _hBendDomainBody.Get(), bends, &signs,
                                             &domains, &_ShapeTopData);
          },
          Source, __LINE__))) {
    QRVError::QRVCleanLastError();
    return release(E_FAIL);
  }

  for (QRVDomain* domain : _hBendDomainBody->GetDomains()) {
    // Over one domain of the bend body: it goes alone.
    const QRVSmOwnedBody ownedAlone(*_GeoFactory, _GeoFactory->CreateBody(QRVBodyFreezeOff),
                                    QRVSmRemoval::Alone);
    QRVBody* alone = ownedAlone.Get();
    alone->AddDomain(*domain);
    alone->Completed(0);
    QRVBody_var mapped;
    const HRESULT run = QRVProtect(
        [&] {
          const std::unique_ptr<QRVZLPMappingOperator> mapping(
              QRVCreateZLPMappingOperator(_GeoFactory.Get(), _ShapeTopData, alone));
          if (!mapping) return E_FAIL;
          mapping->SetContextFeature(QRVBaseUnknown_var(_hFlatBend.Get()), 0);
          mapping->SetApplyMode(0);
          mapping->Run();
          mapped = mapping->GetResult();
          return S_OK;
        },
        Source, __LINE__);
    // Its domains go on in the mapped bend body: it goes alone.
    const QRVSmOwnedBody ownedMapped(*_GeoFactory, mapped.Get(), QRVSmRemoval::Alone);
    if (FAILED(run) || !mapped || mapped->GetDomainCount() == 0) {
      QRVError::QRVCleanLastError();
      return release(E_FAIL);
    }
    if (!_hMappedBendBody) _hMappedBendBody = _GeoFactory->CreateBody(QRVBodyFreezeOff);
    for (QRVDomain* image : mapped->GetDomains()) _hMappedBendBody->AddDomain(*image);
  }
  if (!_hMappedBendBody || _hMappedBendBody->GetDomainCount() == 0) return release(E_FAIL);
  _hMappedBendBody->Completed(0);

  const HRESULT merged = QRVProtect(
      [&] {
        const std::unique_ptr<QRVSmMerge> merge(
            QRVSmCreateMerge(_GeoFactory.Get(), &_ShapeTopData, _hMappedBendBody, _hFPSkin, {}, 1));
        if (!merge) return E_FAIL;
        merge->Run();
        _hShapeBody = merge->GetResult();
        unsigned char withWires = 0;
        return merge->GetLyingOnEdges(_TrimCellList, _TrimIntList, withWires);
      },
      Source, __LINE__);
  if (FAILED(merged) || !_hShapeBody || _TrimCellList.IsEmpty()) {
    QRVError::QRVCleanLastError();
    return release(E_FAIL);
  }

  for (QRVSmMobileBTL* record : folded) {
    QRVListPtrQRVCell edges, flat;
    int tag = 0;
    record->GetEdgesAndDiezele(edges, tag);
    for (QRVCell* edge : edges) {
      QRVListPtrQRVGeometry lasts;
      _ShapeJournal->FindLasts(edge, lasts, 2);
      for (QRVGeometry* last : lasts)
        if (auto* image = dynamic_cast<QRVEdge*>(last)) {
          flat.Append(image);
          break;
        }
    }
    _MobileBTLList.Append(new QRVSmMobileBTL(flat, tag));
  }
  return release(S_OK);
}

// A body holding the domain alone, completed.
QRVBody* QRVSmFlatBendFPBuild::BodyOfDomain(QRVDomain& domain) const {
  QRVBody* body = _GeoFactory->CreateBody(QRVBodyFreezeOff);
  body->AddDomain(domain);
  body->Completed(0);
  return body;
}

// The body laid down on the flat skin, or null.
QRVBody* QRVSmFlatBendFPBuild::LayOnFlatSkin(QRVBody* body) {
  QRVBody* projected = nullptr;
  QRVProtect(
      [&] {
        QRVBody_var input(body), support(_hFPSkin);
        QRVSmProject project(_GeoFactory.Get(), &_ShapeTopData, input, support, nullptr);
        project.SetPosageMode(1, 0);
        project.Run();
        projected = project.GetResult();
        return S_OK;
      },
      Source, __LINE__);
  QRVError::QRVCleanLastError();
  return projected;
}

// The image of a body by the map, run directly from the folded view to the flat one; null on failure.
QRVBody* QRVSmFlatBendFPBuild::RunMap(QRVIMapTransformation* map, QRVBody* body) {
  map->SetInputBody(body);
  QRVBody* mapped = nullptr;
  QRVProtect(
      [&] {
        if (SUCCEEDED(map->Run(&_ShapeTopData, FoldToUnfold, 10))) mapped = map->GetImage();
        return S_OK;
      },
      Source, __LINE__);
  QRVError::QRVCleanLastError();
  map->Clean();
  return mapped;
}

// Each end vertex of the flat wire comes from the edge of the folded shell that meets the corresponding
// folded end and does not belong to the folded wire.
void QRVSmFlatBendFPBuild::ReportWireEnds(QRVDomain& folded, QRVBody& shell, const QRVBody& flat) {
  const auto endsOf = [](const QRVList<QRVCell*>& edges) {
    QRVList<QRVVertex*> ends;
    for (QRVCell* cell : edges)
      for (QRVVertex* vertex : {static_cast<QRVEdge*>(cell)->GetVertex(QRVEdge::Start),
                                static_cast<QRVEdge*>(cell)->GetVertex(QRVEdge::End)}) {
        int uses = 0;
        for (QRVCell* other : edges)
          uses += static_cast<QRVEdge*>(other)->GetVertex(QRVEdge::Start) == vertex ||
                  static_cast<QRVEdge*>(other)->GetVertex(QRVEdge::End) == vertex;
        if (uses == 1 && !ends.Contains(vertex)) ends.Append(vertex);
      }
    return ends;
  };
  const QRVListPtrQRVCell foldedEdges = folded.GetAllCells(1);
  const QRVList<QRVVertex*> foldedEnds = endsOf(foldedEdges);
  const QRVList<QRVVertex*> flatEnds = endsOf(flat.GetAllCells(1));
  for (QRVVertex* flatEnd : flatEnds) {
    // The folded end whose image is nearest comes first in both lists.
    const int at = flatEnds.Locate(flatEnd);
    if (at > foldedEnds.Size()) break;
    QRVVertex* foldedEnd = foldedEnds[at];
    for (const QRVCellAbove& above : foldedEnd->GetCellsAbove(&shell))
      if (!foldedEdges.Contains(above.cell)) {
        _ShapeJournal->Report(QRVKBWJournal::Modification, above.cell, flatEnd);
        break;
      }
  }
}

// Below the level that maps the folded limit edges themselves: the flat limit line is the segment between
// the images of the folded wire's two ends, laid on the flat skin.
HRESULT QRVSmFlatBendFPBuild::MapBTLByEndPoints(QRVDomain& wire, QRVBody& shell, QRVIMapTransformation* map,
                                                QRVBody*& flat) {
  flat = nullptr;
  QRVEdge* first = FirstEdgeOf(&wire);
  if (!first) return E_FAIL;
  QRVVertex* ends[2] = {first->GetVertex(QRVEdge::Start), first->GetVertex(QRVEdge::End)};
  for (QRVCell* cell : wire.GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    if (edge == first) continue;
    if (edge->GetVertex(QRVEdge::Start) == ends[1]) ends[1] = edge->GetVertex(QRVEdge::End);
    if (edge->GetVertex(QRVEdge::End) == ends[0]) ends[0] = edge->GetVertex(QRVEdge::Start);
  }
  if (!ends[0] || !ends[1]) return E_FAIL;
  if (shell.GetCellCount(2) > 1)
    for (QRVCell* cell : wire.GetAllCells(1))
      for (QRVCell* carrier : cell->GetAllCarriers())
        if (auto* face = dynamic_cast<QRVFace*>(carrier);
            face && face->GetSurface() && face->GetSurface()->GetTypeCode() != QRVTypeCode::Plane) {
          QRVListPtrQRVCell sameLabel;
          QRVMfBRepServices::GetCellsOfSameLabel(face, _hPrevFPFeature.Get(), _hPrevFDFeature.Get(),
                                                 sameLabel);
          if (!sameLabel.IsEmpty() && !_SameLabelFaceList.Contains(face)) _SameLabelFaceList.Append(face);
        }

  // The wire's own ends, each in a domain of its own: it goes alone once mapped.
  QRVSmOwnedBody points(*_GeoFactory, _GeoFactory->CreateBody(QRVBodyFreezeOff), QRVSmRemoval::Alone);
  for (QRVVertex* end : ends) {
    QRVDomain* alone = points->CreateDomain(0);
    alone->AddCell(*end);
    points->AddDomain(*alone);
  }
  const QRVSmOwnedBody mapped(*_GeoFactory, RunMap(map, points.Get()));
  points = QRVSmOwnedBody();
  const QRVListPtrQRVCell images = mapped ? mapped->GetAllCells(0) : QRVListPtrQRVCell();
  if (images.Size() != 2) return E_FAIL;
  // Each over one domain of the mapped ends: they go alone.
  const QRVSmOwnedBody ownedStart(*_GeoFactory, BodyOfDomain(*mapped->GetDomain(1)), QRVSmRemoval::Alone);
  const QRVSmOwnedBody ownedEnd(*_GeoFactory, BodyOfDomain(*mapped->GetDomain(2)), QRVSmRemoval::Alone);
  QRVBody* start = ownedStart.Get();
  QRVBody* end = ownedEnd.Get();
  QRVBody* segment = nullptr;
  QRVProtect(
      [&] {
        segment = QRVCreateTopLineFromPoints(_GeoFactory.Get(), &_ShapeTopData, start, end);
        return S_OK;
      },
      Source, __LINE__);
  QRVError::QRVCleanLastError();
  const QRVSmOwnedBody ownedSegment(*_GeoFactory, segment);
  if (!segment) return E_FAIL;
  flat = LayOnFlatSkin(segment);
  if (!flat || flat->GetCellCount(1) == 0) return E_FAIL;

  QRVListPtrQRVGeometry flatEdges;
  for (QRVCell* edge : flat->GetAllCells(1)) flatEdges.Append(edge);
  if (_IsZeroWidth) {
    QRVListPtrQRVGeometry lying, faces;
    for (QRVCell* edge : shell.GetAllCells(1))
      if (edge->HasCarriers()) lying.Append(edge);
    for (QRVCell* face : shell.GetAllCells(2)) faces.Append(face);
    _ShapeJournal->Report(QRVKBWJournal::Merge, lying, flatEdges);
    _ShapeJournal->Report(QRVKBWJournal::Deletion, faces, QRVListPtrQRVGeometry());
  } else {
    QRVListPtrQRVGeometry folded;
    for (QRVCell* edge : wire.GetAllCells(1)) folded.Append(edge);
    _ShapeJournal->Report(QRVKBWJournal::Modification, folded, flatEdges);
  }
  QRVDomain* foldedWire = &wire;
  ReportWireEnds(*foldedWire, shell, *flat);
  return S_OK;
}

// The edges made into wires in a new body, each edge with its sense when senses are given; E_FAIL when no
// wire comes out.
HRESULT QRVSmFlatBendFPBuild::CreateWires(const QRVListPtrQRVCell& edges, const QRVList<short>* senses,
                                          QRVBody*& body, QRVListPtrQRVDomain& wires) {
  body = nullptr;
  QRVSmOwnedBody owned(*_GeoFactory, _GeoFactory->CreateBody(QRVBodyFreezeOff));
  const int before = wires.Size();
  const HRESULT made = QRVProtect(
      [&] {
        return QRVCreateTopCreateDomains(_GeoFactory.Get(), owned.Get(), edges, senses, &wires, nullptr);
      },
      Source, __LINE__);
  if (FAILED(made)) QRVError::QRVCleanLastError();
  if (FAILED(made) || wires.Size() == before) return E_FAIL;
  owned->Completed(0);
  body = owned.Release();
  return S_OK;
}

// The flat edge comes from the folded wire's edges and from the faces of the folded shell; its ends from the
// shell's edges at the folded ends.
void QRVSmFlatBendFPBuild::ReportMappedEdge(QRVDomain& wire, QRVBody& shell, QRVBody& flat) {
  QRVListPtrQRVGeometry from;
  for (QRVCell* edge : wire.GetAllCells(1)) from.Append(edge);
  for (QRVCell* face : shell.GetAllCells(2)) from.Append(face);
  QRVListPtrQRVGeometry to;
  for (QRVCell* edge : flat.GetAllCells(1)) to.Append(edge);
  _ShapeJournal->Report(QRVKBWJournal::Modification, from, to);
  ReportWireEnds(wire, shell, flat);
}

// From the level that maps them: a folded limit edge, as the body of a one-edge wire, mapped onto the flat
// skin.
HRESULT QRVSmFlatBendFPBuild::MapBTLByEdge(QRVBody& wire, QRVBody& shell, QRVIMapTransformation* map,
                                           QRVBody*& flat) {
  flat = nullptr;
  if (wire.GetDomainCount() != 1) return E_FAIL;
  const QRVSmOwnedBody mapped(*_GeoFactory, RunMap(map, &wire));
  if (!mapped || mapped->GetDomainCount() != 1) return E_FAIL;
  flat = LayOnFlatSkin(mapped.Get());
  if (!flat || flat->GetCellCount(1) != 1 ||
      static_cast<QRVEdge*>(flat->GetAllCells(1)[1])->GetCarriers(_hFPSkin.Get()).IsEmpty())
    return E_FAIL;
  ReportMappedEdge(*wire.GetDomain(1), shell, *flat);
  return S_OK;
}

// The first derivation: each shell's limit edges carried through the map of its first face onto the flat
// skin, by their end points or one by one.
HRESULT QRVSmFlatBendFPBuild::MapFoldedBTLs() {
  if (!_hFDResultBody || !_Tools || !_GeoFactory || !_hFPSkin) return E_FAIL;
  const QRVIZLPTransformation_var transformations(_hFlatBend.Get());
  if (!transformations) return E_FAIL;
  const bool byEdge = _Level >= EdgeMappingLevel;
  QRVListPtrQRVSmMobileBTL kept;
  QRVListPtrQRVCell mappedWhole;
  QRVListPtrQRVDomain wires;
  const auto release = [&](HRESULT code) {
    for (QRVSmMobileBTL* record : kept) delete record;
    return code;
  };
  const auto keep = [&](QRVBody* flat) {
    if (!_hShapeBody) _hShapeBody = _GeoFactory->CreateBody(QRVBodyFreezeOff);
    for (QRVDomain* domain : flat->GetDomains()) {
      _hShapeBody->AddDomain(*domain);
      wires.Append(domain);
    }
  };

  for (QRVDomain* domain : _hFDResultBody->GetDomains()) {
    const QRVListPtrQRVCell faces = domain->GetAllCells(2);
    if (faces.IsEmpty()) return release(E_FAIL);
    auto* firstFace = static_cast<QRVFace*>(faces[1]);
    QRVIMapTransformation* found = nullptr;
    transformations->FindTransformation(firstFace, found, 1);
    QRVIMapTransformation_var map;
    map.Adopt(found);
    if (!map) return release(E_FAIL);
    // Over the result's own shell: it goes alone, on every road out of the turn.
    const QRVSmOwnedBody ownedShell(*_GeoFactory, BodyOfDomain(*domain), QRVSmRemoval::Alone);
    QRVBody* shell = ownedShell.Get();

    QRVListPtrQRVSmMobileBTL records;
    QRVList<int> tags;
    _Tools->ReadMobileBTLs(QRVGeometry_var(domain), _hFDResultBody, records, tags);
    _AxisTagList.Append(tags);
    kept.Append(records);

    QRVListPtrQRVCell edges;
    if (_IsZeroWidth) {
      if (records.IsEmpty()) continue;
      int tag = 0;
      records[1]->GetEdgesAndDiezele(edges, tag);
    } else {
      edges = domain->GetAllCells(1);
    }
    // The limit lines of a bend are the edges of its folded face laid on the sheet; the ends of the face
    // between them lie on nothing and are no limit lines. A bend without width has only its marked
    // lines: those laid along an edge of the sheet are left apart, the others, laid on the sheet or
    // free, are carried edge by edge.
    QRVListPtrQRVCell lyingOn, others;
    for (QRVCell* edge : edges) {
      if (!edge->HasCarriers()) {
        if (_IsZeroWidth) others.Append(edge);
        continue;
      }
      if (_IsZeroWidth && edge->GetAllCarriers()[1]->GetDimension() == 1) continue;
      (byEdge ? others : lyingOn).Append(edge);
    }
    const auto senseIn = [&](QRVCell* edge) {
      short sense = 1;
      if (!firstFace->GetLoops().IsEmpty()) firstFace->GetLoops()[1]->Locate(edge, &sense);
      return sense == 1 || sense == -1 ? sense : short(1);
    };

    HRESULT status = S_OK;
    if (!byEdge) {
      QRVBody* lines = nullptr;
      QRVListPtrQRVDomain made;
      if (!lyingOn.IsEmpty()) status = CreateWires(lyingOn, nullptr, lines, made);
      const QRVSmOwnedBody ownedLines(*_GeoFactory, lines);
      for (QRVDomain* wire : made) {
        QRVBody* flat = nullptr;
        status = MapBTLByEndPoints(*wire, *shell, map.Get(), flat);
        // Its domains go on in the shape: it goes alone.
        const QRVSmOwnedBody ownedFlat(*_GeoFactory, flat, QRVSmRemoval::Alone);
        if (FAILED(status)) break;
        keep(flat);
      }
      mappedWhole.Append(lyingOn);
    } else {
      for (QRVCell* edge : others) {
        QRVBody* line = nullptr;
        QRVListPtrQRVDomain made;
        const QRVList<short> sense{senseIn(edge)};
        if (FAILED(status = CreateWires(QRVListPtrQRVCell{edge}, &sense, line, made))) break;
        const QRVSmOwnedBody ownedLine(*_GeoFactory, line);
        QRVBody* flat = nullptr;
        status = MapBTLByEdge(*line, *shell, map.Get(), flat);
        // Its domains go on in the shape: it goes alone.
        const QRVSmOwnedBody ownedFlat(*_GeoFactory, flat, QRVSmRemoval::Alone);
        if (FAILED(status)) break;
        keep(flat);
      }
    }
    if (FAILED(status)) return release(E_FAIL);
  }
  if (wires.IsEmpty()) return release(E_FAIL);
  if (FAILED(byEdge ? CreateDisconnectingEdges(wires) : CreateDisconnectingEdgesOld(wires)))
    return release(E_FAIL);

  if (_hShapeBody) QRVMfJournalToolsBox::CleanUselessOrders(_ShapeJournal.get(), _hShapeBody.Get());
  QRVMfJournalToolsBox::ChangeCreationIntoModification(_ShapeJournal.get());
  _ShapeJournal->Tass();
  for (QRVSmMobileBTL* record : kept) {
    QRVListPtrQRVCell edges, flat;
    int tag = 0;
    record->GetEdgesAndDiezele(edges, tag);
    QRVMfJournalToolsBox::FindLastCells(_ShapeJournal.get(), edges, flat);
    std::erase_if(flat.Std(), [](QRVCell* cell) { return !dynamic_cast<QRVEdge*>(cell); });
    _MobileBTLList.Append(new QRVSmMobileBTL(flat, tag));
  }
  if (!byEdge) {
    QRVListPtrQRVGeometry forgotten;
    for (QRVCell* edge : mappedWhole) forgotten.Append(edge);
    _ShapeJournal->ForgetObjects(forgotten);
  }
  if (_IsZeroWidth &&
      FAILED(_Tools->ComputeFixedSideDirection(QRVListPtrQRVBody{_hShapeBody.Get()}, _FixedSideDirection)))
    return release(E_FAIL);
  return release(S_OK);
}

// The older sides of the flat limit lines: each edge decides by its own direction in its wire, and a wire
// off the first line takes the other side.
HRESULT QRVSmFlatBendFPBuild::CreateDisconnectingEdgesOld(const QRVListPtrQRVDomain& wires) {
  constexpr double OffLine = 1e-5;
  if (wires.Size() < 2 || !_hFPSkin || !_GeoFactory) return E_FAIL;
  QRVMathPoint p;
  QRVMathDirection reference, normal;
  if (FAILED(ComputeReferenceDirection(wires, OffLine, p, reference, normal))) return E_FAIL;
  const double resolution = _GeoFactory->GetTolerance().GetResolution();
  const int before = _DisconnectingEdgeList.Size();
  for (QRVDomain* wire : wires) {
    QRVEdge* lead = FirstEdgeOf(wire);
    if (!lead) continue;
    const QRVMathDirection along = UnitOrX(AlongEdge(*lead));
    const bool onFirstLine =
        QRVMathLine(lead->GetVertex(QRVEdge::Start)->GetMathPoint(), AlongEdge(*lead)).DistanceTo(p) <
        resolution;
    for (QRVCell* cell : wire->GetAllCells(1)) {
      auto* edge = static_cast<QRVEdge*>(cell);
      QRVShell* shell = nullptr;
      for (QRVCell* carrier : edge->GetCarriers(_hFPSkin.Get()))
        if ((shell = dynamic_cast<QRVShell*>(carrier->GetDomain(_hFPSkin.Get())))) break;
      bool sameLabel = false;
      for (QRVCell* carrier : edge->GetCarriers(_hFPSkin.Get()))
        sameLabel = sameLabel || _SameLabelFaceList.Contains(carrier);
      short sign = 1;
      wire->Locate(edge, &sign);
      const double t = ((sign * along) ^ normal) * reference;
      const bool leftKept = (onFirstLine && t > 0) || (!onFirstLine && t < 0);
      QRVKBWJournalInfo created(CreatedSideInfo);
      if (sameLabel)
        _DisconnectingEdgeList.Append(new QRVSmDisconnectingEdge(
            edge, QRVKBWJournal::Modification, nullptr, QRVKBWJournal::Modification, nullptr, shell, 0));
      else if (leftKept)
        _DisconnectingEdgeList.Append(new QRVSmDisconnectingEdge(
            edge, QRVKBWJournal::Modification, nullptr, QRVKBWJournal::Creation, &created, shell, 0));
      else
        _DisconnectingEdgeList.Append(new QRVSmDisconnectingEdge(
            edge, QRVKBWJournal::Creation, &created, QRVKBWJournal::Modification, nullptr, shell, 0));
    }
  }
  return _DisconnectingEdgeList.Size() > before ? S_OK : E_FAIL;
}
