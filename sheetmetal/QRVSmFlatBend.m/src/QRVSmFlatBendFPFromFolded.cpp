// The flat shape of a flat bend defined in the folded view, derived from the folded result: its bend faces
// mapped into the flat view and merged onto the flat skin, or its marked limit lines carried edge by edge.
// The disconnecting edges tell the cut through the thickness how to name the two sides of each flat limit
// line, and a zero-width bend finds its flat face at a limit line.
#include <memory>

#include "QRVKBWJournalInfo.h"
#include "QRVMapTransformation.h"
#include "QRVMathCurve.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSmFlatBendFPBuild.h"
#include "QRVSmFlatBendFixedSideTool.h"
#include "QRVSmFlatBendTools.h"
#include "QRVSmMerge.h"
#include "QRVSmNewTopoTools.h"
#include "QRVSmProject.h"
#include "QRVSmTopoTools.h"
#include "QRVSurface.h"
#include "QRVTopDomains.h"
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

  // The reference direction runs from the first limit line to the next one off its line.
  QRVEdge* first = FirstEdgeOf(wires[1]);
  if (!first) return E_FAIL;
  const QRVMathPoint p = first->GetVertex(QRVEdge::Start)->GetMathPoint();
  const double resolution = _GeoFactory->GetTolerance().GetResolution();
  QRVVertex* q = nullptr;
  for (int w = 2; w <= wires.Size() && !q; ++w)
    if (QRVEdge* edge = FirstEdgeOf(wires[w]);
        edge && QRVMathLine(edge->GetVertex(QRVEdge::Start)->GetMathPoint(), AlongEdge(*edge)).DistanceTo(p) >
                    resolution)
      q = edge->GetVertex(QRVEdge::Start);
  if (!q || !_hFPSkin) return E_FAIL;
  const QRVMathDirection reference = UnitOrX(q->GetMathPoint() - p);
  QRVMathDirection normal;
  if (FAILED(QRVSmTopoTools::GetShellMathNormalAtVertex(_GeoFactory, _hFPSkin, QRVVertex_var(q), normal)))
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
    QRVBody* alone = _GeoFactory->CreateBody(QRVBodyFreezeOff);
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
    _GeoFactory->Remove(alone);
    if (FAILED(run) || !mapped || mapped->GetDomainCount() == 0) {
      QRVError::QRVCleanLastError();
      return release(E_FAIL);
    }
    if (!_hMappedBendBody) _hMappedBendBody = _GeoFactory->CreateBody(QRVBodyFreezeOff);
    for (QRVDomain* image : mapped->GetDomains()) _hMappedBendBody->AddDomain(*image);
    _GeoFactory->Remove(mapped.Get());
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

// The first derivation: each shell's marked limit edges carried one by one through the map of its first
// face onto the flat skin.
HRESULT QRVSmFlatBendFPBuild::MapFoldedBTLs() {
  if (!_hFDResultBody || !_Tools || !_GeoFactory || !_hFPSkin) return E_FAIL;
  if (_Level < EdgeMappingLevel)
    return QRV_NOT_YET("the flat limit lines of flat bends stored before limit edges were mapped themselves");
  const QRVIZLPTransformation_var transformations(_hFlatBend.Get());
  if (!transformations) return E_FAIL;
  QRVListPtrQRVSmMobileBTL kept;
  const auto release = [&](HRESULT code) {
    for (QRVSmMobileBTL* record : kept) delete record;
    return code;
  };
  QRVListPtrQRVDomain wires;

  for (QRVDomain* lump : _hFDResultBody->GetDomains()) {
    const QRVListPtrQRVCell faces = lump->GetAllCells(2);
    if (faces.IsEmpty()) return release(E_FAIL);
    QRVIMapTransformation* map = nullptr;
    transformations->FindTransformation(static_cast<QRVFace*>(faces[1]), map, 1);
    QRVIMapTransformation_var held;
    held.Adopt(map);
    if (!map) return release(E_FAIL);

    QRVBody* shellBody = _GeoFactory->CreateBody(QRVBodyFreezeOff);
    shellBody->AddDomain(*lump);
    QRVListPtrQRVSmMobileBTL records;
    QRVList<int> tags;
    _Tools->ReadMobileBTLs(QRVGeometry_var(lump), _hFDResultBody, records, tags);
    _AxisTagList.Append(tags);
    kept.Append(records);

    QRVListPtrQRVCell edges;
    if (_IsZeroWidth) {
      if (records.IsEmpty()) {
        _GeoFactory->Remove(shellBody);
        continue;
      }
      int tag = 0;
      records[1]->GetEdgesAndDiezele(edges, tag);
    } else {
      edges = lump->GetAllCells(1);
    }
    for (QRVCell* cell : edges) {
      auto* edge = dynamic_cast<QRVEdge*>(cell);
      if (!edge) continue;
      const QRVList<QRVCell*> carriers = edge->GetCarriers(_hFDResultBody.Get());
      const bool lyingOn = !carriers.IsEmpty();
      if (_IsZeroWidth && lyingOn && carriers[1]->GetDimension() == 1) continue;
      if (lyingOn) continue;

      QRVBody* wire = _GeoFactory->CreateBody(QRVBodyFreezeOff);
      QRVDomain* line = wire->CreateDomain(1);
      short sense = 1;
      if (QRVDomain* around = static_cast<QRVFace*>(faces[1])->GetLoops().IsEmpty()
                                  ? nullptr
                                  : static_cast<QRVFace*>(faces[1])->GetLoops()[1])
        around->Locate(edge, &sense);
      line->AddCell(*edge, sense == QRVDomain::Undetermined ? 1 : sense);
      wire->AddDomain(*line);
      wire->Completed(0);
      map->SetInputBody(wire);
      QRVBody* mapped = nullptr;
      QRVProtect(
          [&] {
            if (SUCCEEDED(map->Run(&_ShapeTopData, FoldToUnfold, 10))) mapped = map->GetImage();
            return S_OK;
          },
          Source, __LINE__);
      QRVError::QRVCleanLastError();
      map->Clean();
      _GeoFactory->Remove(wire);
      if (!mapped || mapped->GetDomainCount() != 1) {
        _GeoFactory->Remove(shellBody);
        return release(E_FAIL);
      }
      QRVBody* projected = nullptr;
      QRVProtect(
          [&] {
            QRVBody_var input(mapped), support(_hFPSkin);
            QRVSmProject project(_GeoFactory.Get(), &_ShapeTopData, input, support, nullptr);
            project.SetPosageMode(1, 0);
            project.Run();
            projected = project.GetResult();
            return S_OK;
          },
          Source, __LINE__);
      QRVError::QRVCleanLastError();
      _GeoFactory->Remove(mapped);
      if (!projected || projected->GetCellCount(1) != 1) {
        _GeoFactory->Remove(shellBody);
        return release(E_FAIL);
      }
      auto* flatEdge = static_cast<QRVEdge*>(projected->GetAllCells(1)[1]);
      if (flatEdge->GetCarriers(_hFPSkin.Get()).IsEmpty()) {
        _GeoFactory->Remove(shellBody);
        return release(E_FAIL);
      }
      QRVListPtrQRVGeometry from{edge};
      for (QRVCell* face : faces) from.Append(face);
      _ShapeJournal->Report(QRVKBWJournal::Modification, from, QRVListPtrQRVGeometry{flatEdge});
      if (!_hShapeBody) _hShapeBody = _GeoFactory->CreateBody(QRVBodyFreezeOff);
      for (QRVDomain* domain : projected->GetDomains()) {
        _hShapeBody->AddDomain(*domain);
        wires.Append(domain);
      }
    }
    _GeoFactory->Remove(shellBody);
  }
  if (wires.IsEmpty() || FAILED(CreateDisconnectingEdges(wires))) return release(E_FAIL);

  if (_hShapeBody) QRVMfJournalToolsBox::CleanUselessOrders(_ShapeJournal.get(), _hShapeBody.Get());
  QRVMfJournalToolsBox::ChangeCreationIntoModification(_ShapeJournal.get());
  _ShapeJournal->Tass();
  for (QRVSmMobileBTL* record : kept) {
    QRVListPtrQRVCell edges, flat;
    int tag = 0;
    record->GetEdgesAndDiezele(edges, tag);
    for (QRVCell* edge : edges) {
      QRVListPtrQRVGeometry lasts;
      _ShapeJournal->FindLasts(edge, lasts);
      for (QRVGeometry* last : lasts)
        if (auto* image = dynamic_cast<QRVEdge*>(last); image && !flat.Contains(image)) flat.Append(image);
    }
    _MobileBTLList.Append(new QRVSmMobileBTL(flat, tag));
  }
  if (_IsZeroWidth &&
      FAILED(_Tools->ComputeFixedSideDirection(QRVListPtrQRVBody{_hShapeBody.Get()}, _FixedSideDirection)))
    return release(E_FAIL);
  return release(S_OK);
}
