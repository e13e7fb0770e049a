// The chamfer's strip in the view where it is not defined: mapped from the master's strip, or computed on
// the corresponding edges, checked against the faces the master's strip lies on, trimmed at the corners
// where it runs further, and its journal rewritten from the master's.
#include <algorithm>
#include <vector>

#include "QRVBendoraInputError.h"
#include "QRVBendoraJournalTools.h"
#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVIBuildTransaction.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVMathPlane.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSmBody.h"
#include "QRVSmChamfer.h"
#include "QRVSmChamferJournalData.h"
#include "QRVSmCornerChamferOperator.h"
#include "QRVSmCornerSlaveTransfoTools.h"
#include "QRVSmExtractTools.h"
#include "QRVSmLyingCell.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmRetrieveSameLabelCells.h"
#include "QRVSmSameLabelCellsManager.h"
#include "QRVSmShapeSurfacicMapping.h"
#include "QRVSmTopoTools.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTolerance.h"
#include "QRVTopBooleanOperator.h"
#include "QRVTopMakers.h"
#include "QRVZLPMappingOperator.h"

namespace {

constexpr const char* SlaveShapeWithMappingVariable = "QRVSmChamferSlaveShapeWithMapping";
constexpr int NotRead = -99;

constexpr short EdgeSetsLevel = 332;
constexpr short SlaveJournalLevel = 368;
constexpr short EdgeSetsChamferLevel = 1;
// From this release level the trim's reference point is the middle of the reference edge.
constexpr short MiddleReferenceLevel = 188;

constexpr int ThicknessEdges = 2;
constexpr int MappedPropagation = 1;
constexpr int ValidatedPropagation = 2;

constexpr int MasterCandidates = 0;
constexpr int SlaveCandidates = 1;

template <class List, class Item>
void AppendOnce(List& list, Item* item) {
  if (item && !list.Locate(item)) list.Append(item);
}

QRVListPtrQRVCell SameLabelCells(const QRVISpecObject_var& from, const QRVISpecObject_var& to,
                                 QRVCell* cell) {
  QRVSmRetrieveSameLabelCells search(from, to, cell);
  QRVListPtrQRVCell cells;
  if (FAILED(search.GetSameLabelCells(cells))) cells.RemoveAll();
  return cells;
}

// The faces of the body under the cell, top or bottom ones apart.
void FacesUnder(QRVBody* body, QRVCell* cell, QRVListPtrQRVFace& topBottom, QRVListPtrQRVFace& others) {
  QRVListPtrQRVCell supports, edges;
  QRVSmLyingCell(body, cell).GetFacesLyingOn(supports, edges, topBottom, others);
}

// The creation orders of a compacted journal, all at its top level.
std::vector<QRVKBWJournalItem*> CreationItems(const QRVKBWJournalList& journal) {
  std::vector<QRVKBWJournalItem*> items;
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry))
    if (QRVKBWJournalItem* item = entry->CastToReportItem();
        item && item->GetType() == QRVKBWJournal::Creation)
      items.push_back(item);
  return items;
}

// The vertex of a body of one vertex.
QRVVertex* OnlyVertex(QRVBody* body) {
  if (!body) return nullptr;
  const QRVListPtrQRVCell vertices = body->GetAllCells(0);
  return vertices.Size() >= 1 ? dynamic_cast<QRVVertex*>(vertices[1]) : nullptr;
}

}  // namespace

bool QRVSmChamfer::SlaveShapeWithMappingSwitch() {
  static int cache = NotRead;
  if (cache == NotRead) cache = QRVGetEnv(SlaveShapeWithMappingVariable) ? 1 : 0;
  return cache == 1;
}

unsigned char QRVSmChamfer::IsSlaveShapeWithMapping() const {
  return SlaveShapeWithMappingSwitch() && _propagation == MappedPropagation ? 1 : 0;
}

unsigned char QRVSmChamfer::IsFormatSlaveShapeJournal() const { return _level >= SlaveJournalLevel ? 1 : 0; }

// The transaction holds the master's journal for one slave build: the slave drops it (which deletes it)
// and closes the transaction when it goes.
HRESULT QRVSmChamfer::EndBuildTransaction() {
  if (!_slave) return S_OK;
  if (const QRVIBuildTransaction_var transaction = BuildTransaction()) {
    transaction->RemoveData(QRVSmChamferJournalData::Name);
    transaction->EndTransaction();
  }
  return S_OK;
}

// For each master edge set, the corresponding edges of this view and the faces of this view with the
// labels of its reference faces.
HRESULT QRVSmChamfer::RetrieveSlaveEdges() {
  if (!_slave) return S_OK;
  QRVTopData topData(_configuration, nullptr);
  QRVSmCornerSlaveTransfoTools tools;
  tools.SetTopData(&topData);
  tools.SetView(static_cast<int>(_view));
  tools.SetFeature(_featureSpec);
  tools.SetSourceInput(_otherViewInput);
  tools.SetTargetInput(_builtViewInput);
  if (_edgeMode == ThicknessEdges) return S_OK;

  if ((_chamferLevel >= EdgeSetsChamferLevel || _level >= EdgeSetsLevel) && !_masterEdgeSets.empty()) {
    for (int set = 0; set < _edgeSetCount; ++set) {
      _slaveEdgeSets.push_back(std::make_unique<QRVListPtrQRVEdge>());
      _slaveReferenceFaces.push_back(std::make_unique<QRVListPtrQRVFace>());
    }
    for (int set = 0; set < _edgeSetCount; ++set) {
      if (const QRVListPtrQRVEdge* masterEdges = _masterEdgeSets[set].get()) {
        tools.SetEdges(*masterEdges);
        if (const HRESULT found = tools.ComputeSlaveEdges(*_slaveEdgeSets[set]); FAILED(found)) return found;
      }
      if (const QRVListPtrQRVFace* masterFaces = _masterReferenceFaces[set].get()) {
        for (QRVFace* face : *masterFaces) {
          QRVSmRetrieveSameLabelCells search(_otherViewInput, _builtViewInput, face);
          QRVListPtrQRVCell counterparts;
          if (const HRESULT found = search.GetSameLabelCells(counterparts); FAILED(found)) return found;
          for (QRVCell* cell : counterparts)
            AppendOnce(*_slaveReferenceFaces[set], dynamic_cast<QRVFace*>(cell));
        }
      }
    }
    return S_OK;
  }
  if (_chamferLevel < EdgeSetsChamferLevel) {
    tools.SetEdges(_edges);
    return tools.ComputeSlaveEdges(_edges);
  }
  return S_OK;
}

HRESULT QRVSmChamfer::BuildSlaveEdgeShape() {
  if (_preview) return S_OK;
  delete _shapeJournal;
  _shapeJournal = new QRVKBWJournalList(_configuration);

  const HRESULT mapping = IsSlaveShapeWithMapping() ? MapMasterShape() : E_FAIL;
  // A mapping that failed for its own reason leaves no shape; one that could not be tried gives way to
  // the slave's own strip.
  if (mapping != E_FAIL) return S_OK;

  QRVTopData topData{_configuration, _shapeJournal};
  const std::unique_ptr<QRVSmCornerChamferOperator> chamferOperator(CreateOperator(&topData, _edges));
  if (!chamferOperator) return S_OK;
  int run = 1;
  HRESULT code = QRVProtect(
      [&] {
        run = chamferOperator->Run();
        return S_OK;
      },
      __FILE__, __LINE__);
  if (run != 0) return code;

  _shapeBody = chamferOperator->GetResult();
  unsigned char valid = 0;
  code = ValidShape(valid);
  if (!valid) return code;
  if (_level >= SlaveJournalLevel) {
    FormatSlaveShapeJournal();
    return code;
  }
  // Older parts: each new cell of the strip is a modification of the cells it was made from.
  _shapeJournal->Tass();
  for (QRVKBWJournalItem* item : CreationItems(*_shapeJournal)) {
    if (item->GetLastObjs().IsEmpty()) continue;
    auto* cell = dynamic_cast<QRVCell*>(item->GetLastObjs()[1]);
    if (!dynamic_cast<QRVFace*>(cell) && !dynamic_cast<QRVEdge*>(cell)) continue;
    _shapeJournal->Report(QRVKBWJournal::Modification, item->GetFirstObjs(), QRVListPtrQRVGeometry{cell});
  }
  return code;
}

HRESULT QRVSmChamfer::MapMasterShape() {
  HRESULT mapping = E_FAIL;
  const HRESULT protectedCode = QRVProtect(
      [&] {
        QRVTopData topData{_configuration, _shapeJournal};
        const std::unique_ptr<QRVSmShapeSurfacicMapping> mapper(
            QRVSmCreateShapeSurfacicMapping(_factory.Get(), &topData, _otherViewShapeBody.Get()));
        if (!mapper) return E_FAIL;
        mapper->SetContext(_featureSpec);
        mapper->SetSpecContainerBody(_otherViewInput);
        mapper->SetSpecTargetBody(_builtViewInput, 1);
        if (_view == QRVZLPVueFolded) mapper->SetApplyMode(1);
        if (mapper->Run() != 0)
          mapping = static_cast<HRESULT>(mapper->GetLastError());
        else
          _shapeBody = mapper->GetResult();
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(protectedCode)) {
    _shapeBody = nullptr;
    return E_FAIL;
  }
  if (_shapeBody) return S_OK;
  delete _shapeJournal;
  _shapeJournal = new QRVKBWJournalList(_configuration);
  return mapping;
}

// With propagation 2 the slave's strip must lie on the faces of the master's, face for face by label.
HRESULT QRVSmChamfer::ValidShape(unsigned char& valid) {
  valid = 1;
  if (_propagation != ValidatedPropagation || !_shapeBody) return S_OK;
  QRVListPtrQRVFace slaveFaces, masterFaces;
  GetSupportFaces(_builtViewInputBody.Get(), _shapeBody.Get(), slaveFaces);
  GetSupportFaces(_otherViewInputBody.Get(), _otherViewShapeBody.Get(), masterFaces);

  if (masterFaces.Size() != slaveFaces.Size()) {
    const auto covered = [&](const QRVListPtrQRVFace& faces, const QRVISpecObject_var& from,
                             const QRVISpecObject_var& to, const QRVListPtrQRVFace& in) {
      for (QRVFace* face : faces)
        for (QRVCell* cell : SameLabelCells(from, to, face))
          if (!in.Locate(dynamic_cast<QRVFace*>(cell))) return false;
      return true;
    };
    valid = covered(masterFaces, _otherViewInput, _builtViewInput, slaveFaces) &&
                    covered(slaveFaces, _builtViewInput, _otherViewInput, masterFaces)
                ? 1
                : 0;
  }
  if (!valid && masterFaces.Size() < slaveFaces.Size() && SUCCEEDED(RelimitSlaveShape())) valid = 1;
  if (!valid) return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0303", __FILE__, __LINE__);
  return S_OK;
}

HRESULT QRVSmChamfer::GetSupportFaces(QRVBody* body, QRVBody* shape, QRVListPtrQRVFace& faces) const {
  if (!shape || !body) return S_OK;
  for (QRVCell* edge : shape->GetAllCells(1)) {
    QRVListPtrQRVFace topBottom, others;
    FacesUnder(body, edge, topBottom, others);
    for (QRVFace* face : topBottom) AppendOnce(faces, face);
    for (QRVFace* face : others) AppendOnce(faces, face);
  }
  return S_OK;
}

HRESULT QRVSmChamfer::GetCandiatesVertexForMapping(int mode, QRVListPtrQRVCell& vertices) const {
  vertices.RemoveAll();
  QRVBody* shape = nullptr;
  QRVBody* input = nullptr;
  if (mode == MasterCandidates) {
    shape = _otherViewShapeBody.Get();
    input = _otherViewInputBody.Get();
  } else if (mode == SlaveCandidates) {
    shape = _shapeBody.Get();
    input = _builtViewInputBody.Get();
  } else {
    return E_FAIL;
  }
  if (!shape || !input) return E_FAIL;
  for (QRVCell* vertex : shape->GetAllCells(0)) {
    QRVListPtrQRVFace topBottom, others;
    FacesUnder(input, vertex, topBottom, others);
    if (topBottom.Size() + others.Size() == 1) vertices.Append(vertex);
  }
  return vertices.Size() == 2 ? S_OK : E_FAIL;
}

// The master's strip ends at vertices on one face of its sheet; where the slave's strip does not end
// on the same two faces, it is trimmed there.
HRESULT QRVSmChamfer::RelimitSlaveShape() {
  QRVListPtrQRVCell master, slave;
  GetCandiatesVertexForMapping(MasterCandidates, master);
  HRESULT code = GetCandiatesVertexForMapping(SlaveCandidates, slave);

  QRVListPtrQRVCell unmatched;
  for (QRVCell* a : master) {
    QRVListPtrQRVFace topBottom, others;
    FacesUnder(_otherViewInputBody.Get(), a, topBottom, others);
    bool matched = false;
    if (topBottom.Size() == 1 && others.Size() == 1) {
      const QRVListPtrQRVCell top = SameLabelCells(_otherViewInput, _builtViewInput, topBottom[1]);
      const QRVListPtrQRVCell side = SameLabelCells(_otherViewInput, _builtViewInput, others[1]);
      if (top.Size() == 1 && side.Size() == 1) {
        for (QRVCell* b : slave) {
          QRVListPtrQRVFace slaveTopBottom, slaveOthers;
          FacesUnder(_builtViewInputBody.Get(), b, slaveTopBottom, slaveOthers);
          if (slaveTopBottom.Size() == 1 && slaveOthers.Size() == 1 && slaveTopBottom[1] == top[1] &&
              slaveOthers[1] == side[1])
            matched = true;
        }
      }
    }
    if (!matched) AppendOnce(unmatched, a);
  }

  if (unmatched.Size() == 1 || unmatched.Size() == 2) {
    code = RelimitShapeAtVtx(QRVVertex_var(dynamic_cast<QRVVertex*>(unmatched[1])));
    if (SUCCEEDED(code) && unmatched.Size() == 2)
      code = RelimitShapeAtVtx(QRVVertex_var(dynamic_cast<QRVVertex*>(unmatched[2])));
  }
  return code;
}

QRVBody_var QRVSmChamfer::MapVertex(QRVVertex* vertex) {
  if (!vertex || !_factory) return nullptr;
  QRVBody* made = nullptr;
  QRVSmBody tool(nullptr, _configuration);
  if (FAILED(tool.CreateBody(_factory.Get(), QRVListPtrQRVCell{vertex}, QRVRawCollint{1}, made)) || !made)
    return nullptr;
  // The point body shares the vertex of the other view's shape: it goes alone.
  const QRVSmOwnedBody point(*_factory, made, QRVSmRemoval::Alone);
  QRVKBWJournalList journal(_configuration);
  QRVTopData topData{_configuration, &journal};
  QRVBody_var mapped;
  QRVProtect(
      [&] {
        const std::unique_ptr<QRVZLPMappingOperator> mapping(
            QRVCreateZLPMappingOperator(_factory.Get(), topData, made));
        if (!mapping) return E_FAIL;
        mapping->SetContextFeature(_featureSpec, 0);
        mapping->SetSupport(_otherViewInputBody.Get(), 0);
        mapping->SetTarget(_builtViewInputBody.Get(), 1);
        if (_view == QRVZLPVueFolded) mapping->SetApplyMode(1);
        if (mapping->Run() >= 0) mapped = mapping->GetResult();
        return S_OK;
      },
      __FILE__, __LINE__);
  return mapped;
}

QRVBody_var QRVSmChamfer::TrimShellShell(QRVTopData* topData, QRVBody* shell, QRVBody* tool,
                                         QRVHybSelectionMode mode) {
  if (!shell || !tool) return nullptr;
  QRVBody_var trimmed;
  QRVProtect(
      [&] {
        const std::unique_ptr<QRVHybTrim> trim(
            QRVCreateTopTrimShell(_factory.Get(), topData, shell, tool, mode, 1));
        if (trim->Run() == 0) trimmed = trim->GetResult();
        return S_OK;
      },
      __FILE__, __LINE__);
  return trimmed;
}

// The edge of the sheet at a vertex that lies on it: the edge it lies on, an edge at the sheet's vertex it
// lies on, or the edge nearest the point of the face it lies in.
QRVEdge* QRVSmChamfer::SheetEdgeAt(QRVVertex& vertex) const {
  const QRVMathPoint point = vertex.GetOwnPoint();
  for (QRVCell* carrier : vertex.GetCarriers(_builtViewInputBody.Get())) {
    if (auto* edge = dynamic_cast<QRVEdge*>(carrier)) return edge;
    if (dynamic_cast<QRVVertex*>(carrier)) {
      const QRVList<QRVCellAbove> edges = carrier->GetCellsAbove(_builtViewInputBody.Get());
      if (!edges.IsEmpty()) return dynamic_cast<QRVEdge*>(edges[1].cell);
      continue;
    }
    QRVEdge* nearest = nullptr;
    double best = 0;
    for (QRVCell* edge : carrier->GetAllCells(1))
      if (const double distance = edge->GetOwnPoint().SquareDistanceTo(point); !nearest || distance < best) {
        nearest = dynamic_cast<QRVEdge*>(edge);
        best = distance;
      }
    if (nearest) return nearest;
  }
  return nullptr;
}

// The face's normal at the point as the sheet orients it, of unit length ((1, 0, 0) when there is none).
QRVMathVector QRVSmChamfer::OrientedNormal(QRVSmBody& sheet, QRVFace* face, const QRVMathPoint& point) const {
  QRVMathDirection normal;
  sheet.GetNormalFace(point, face, normal);
  short orientation = 1;
  QRVSmTopoTools::GetOrientation(QRVCell_var(face), _builtViewInputBody.Get(), orientation);
  QRVMathVector oriented = orientation * QRVMathVector(normal);
  if (oriented.SquareNorm() == 0) return QRVMathVector(1, 0, 0);
  if (oriented.SquareNorm() != 1) oriented.Normalize();
  return oriented;
}

// The square of the plane through the point spanned by the two normals, of half side d, and the section
// of the sheet by it.
void QRVSmChamfer::SectionAcross(const QRVMathPoint& point, const QRVMathVector& first,
                                 const QRVMathVector& second, double d, QRVBody_var& skin,
                                 QRVBody_var& section) {
  QRVTopData local{_configuration, nullptr};
  QRVProtect(
      [&] {
        QRVPlane* plane = _factory->CreatePlane(QRVMathPlane(point, first, second));
        const QRVSurLimits limits(-d, d, -d, d);
        const std::unique_ptr<QRVFaceOperator> maker(
            QRVCreateTopSkin(_factory.Get(), &local, plane, &limits));
        maker->Run();
        skin = maker->GetResult();
        if (skin)
          section = QRVTopBooleanOperator(_factory.Get(), &local)
                        .RelimitBody(_builtViewInputBody.Get(), skin.Get(), 1);
        return S_OK;
      },
      __FILE__, __LINE__);
}

// A point of the side to keep: the start of the first slave edge, or from the release that says so the
// middle of that edge.
HRESULT QRVSmChamfer::ReferencePoint(QRVMathPoint& point) {
  QRVEdge* reference = nullptr;
  for (const auto& set : _slaveEdgeSets)
    if (set && !set->IsEmpty()) {
      reference = (*set)[1];
      break;
    }
  QRVVertex* start = reference ? reference->GetVertex(QRVEdge::Start) : nullptr;
  if (!start) return E_FAIL;
  point = start->GetOwnPoint();
  if (QRVZLPSoftwareModificationR19().GetLevel(_configuration) < MiddleReferenceLevel) return S_OK;

  QRVTopData local{_configuration, nullptr};
  QRVBody* wire = nullptr;
  QRVSmBody(_builtViewInputBody.Get(), _configuration)
      .CreateBody(_factory.Get(), QRVListPtrQRVCell{reference}, QRVRawCollint{1}, wire);
  // The wire's edge is the sheet's: the wire goes alone.
  const QRVSmOwnedBody wireOwner(*_factory, wire, QRVSmRemoval::Alone);
  QRVBody_var wireBody(wire), middle;
  QRVSmTopoTools::MiddlePointOnWire(_factory, &local, wireBody, middle);
  const QRVSmOwnedBody middleOwner(*_factory, middle.Get());
  QRVVertex* m = OnlyVertex(middle.Get());
  if (!m || middle->GetAllCells(0).Size() != 1) return E_FAIL;
  point = m->GetOwnPoint();
  return S_OK;
}

// Whether an edge of the trimmed strip lies in one of the slave's reference faces. An edge that lies along
// a border of the sheet lies in no face: the cut across the sheet may run along the reference face's
// border on either side.
bool QRVSmChamfer::KeepsReferenceFaces(QRVBody* trimmed) const {
  for (QRVCell* edge : trimmed->GetAllCells(1)) {
    QRVListPtrQRVCell supports, edges;
    QRVListPtrQRVFace topBottom, others;
    QRVSmLyingCell(_builtViewInputBody.Get(), edge).GetFacesLyingOn(supports, edges, topBottom, others);
    QRVFace* first = nullptr;
    for (QRVCell* support : supports)
      if ((first = dynamic_cast<QRVFace*>(support))) break;
    for (const auto& faces : _slaveReferenceFaces)
      if (first && faces && faces->Locate(first)) return true;
  }
  return false;
}

// Cuts the slave's strip by the section of the sheet in the plane across the corner at the vertex
// mapped from the master's strip, keeping the side of the slave's reference edge.
HRESULT QRVSmChamfer::RelimitShapeAtVtx(const QRVVertex_var& vertex) {
  if (!_builtViewInputBody || !_otherViewInputBody || !_shapeBody || !_otherViewShapeBody || !_factory ||
      !vertex || !_configuration)
    return E_FAIL;
  const QRVBody_var mapped = MapVertex(vertex.Get());
  const QRVSmOwnedBody mappedOwner(*_factory, mapped.Get());
  QRVVertex* v = OnlyVertex(mapped.Get());
  if (!v) return E_FAIL;
  const QRVMathPoint p = v->GetOwnPoint();

  QRVEdge* e0 = SheetEdgeAt(*v);
  if (!e0) return E_FAIL;
  QRVSmBody sheet(_builtViewInputBody.Get(), _configuration);
  QRVListPtrQRVFace topBottom, others;
  sheet.GetBoundingFaces(e0, topBottom, others);
  if (topBottom.IsEmpty() || others.IsEmpty()) return E_FAIL;
  const QRVMathVector n1 = OrientedNormal(sheet, topBottom[1], p);
  const QRVMathVector n2 = OrientedNormal(sheet, others[1], p);

  const double d = 2 * (_firstLength + _thickness);
  if (d == 0) return E_FAIL;
  QRVBody_var skin, section;
  SectionAcross(p, n1, n2, d, skin, section);
  // What the journal of the trim says of the cells of these two bodies goes with them.
  QRVListPtrQRVGeometry removed;
  for (QRVBody* body : {skin.Get(), section.Get()})
    if (body)
      for (QRVCell* cell : body->GetAllCells())
        if (!removed.Locate(cell)) removed.Append(cell);
  const QRVSmOwnedBody skinOwner(*_factory, skin.Get()), sectionOwner(*_factory, section.Get());
  QRVMathPoint r;
  if (!section || FAILED(ReferencePoint(r))) return E_FAIL;

  const QRVMathVector q = r - p;
  const double resolution = _factory->GetTolerance().GetResolution(QRVTolerance::Length);
  const bool beyond = q * n1 > resolution || q * n2 > resolution || q * (n1 ^ n2) > resolution;
  const QRVHybSelectionMode mode = beyond ? QRVHybSelectionLeftTrim : QRVHybSelectionRightTrim;

  auto journal = std::make_unique<QRVKBWJournalList>(_configuration);
  QRVTopData trimData{_configuration, journal.get()};
  QRVBody_var trimmed = TrimShellShell(&trimData, _shapeBody.Get(), section.Get(), mode);
  // A trim that keeps nothing on the slave's reference faces kept the wrong side: the other mode keeps
  // the right one.
  if (trimmed && !KeepsReferenceFaces(trimmed.Get())) {
    RemoveBody(trimmed);
    journal = std::make_unique<QRVKBWJournalList>(_configuration);
    trimData.SetJournal(journal.get());
    const QRVHybSelectionMode other =
        mode == QRVHybSelectionLeftTrim ? QRVHybSelectionRightTrim : QRVHybSelectionLeftTrim;
    trimmed = TrimShellShell(&trimData, _shapeBody.Get(), section.Get(), other);
  }
  if (!trimmed) return E_FAIL;

  QRVBendoraJournalTools::ChangeItemCreation(journal.get());
  if (_shapeJournal) {
    journal->ForgetObjects(removed);
    journal->Tass();
    _shapeJournal->InsertJournal(journal.release());
    _shapeJournal->Tass();
  }
  RemoveBody(_shapeBody);
  _shapeBody = trimmed;
  return S_OK;
}

// The slave's new cells descend from the cells the master made of the same cells.
void QRVSmChamfer::FormatSlaveShapeJournal() {
  if (!_shapeJournal || _propagation != MappedPropagation) return;
  const QRVIBuildTransaction_var transaction = BuildTransaction();
  auto* data =
      transaction
          ? dynamic_cast<QRVSmChamferJournalData*>(transaction->GetData(QRVSmChamferJournalData::Name))
          : nullptr;
  QRVKBWJournalList* master = nullptr;
  if (data) data->GetJournal(master);
  if (!master) return;

  _shapeJournal->Tass();
  auto rewritten = std::make_unique<QRVKBWJournalList>(_configuration);
  for (QRVKBWJournalItem* item : CreationItems(*_shapeJournal)) {
    QRVListPtrQRVCell first, last;
    QRVKBWJournal::Type type;
    int hasInfo = 0, number = 0;
    if (FAILED(QRVMfJournalToolsBox::ReadOrder(item, first, last, type, hasInfo, number))) continue;
    QRVListPtrQRVCell fathers;
    if (SUCCEEDED(FindNewFatherElements(master, _shapeJournal, first, fathers)))
      QRVMfJournalToolsBox::CreateOrder(rewritten.get(), fathers, last, QRVKBWJournal::Modification);
    else
      QRVMfJournalToolsBox::CreateOrder(rewritten.get(), first, last, type, hasInfo, number);
  }
  delete _shapeJournal;
  _shapeJournal = new QRVKBWJournalList(_configuration);
  _shapeJournal->InsertJournal(rewritten.release());
  _shapeJournal->Tass();
}

HRESULT QRVSmChamfer::FindNewFatherElements(QRVKBWJournalList* masterJournal, QRVKBWJournalList* ownJournal,
                                            const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& fathers) {
  if (!masterJournal || !ownJournal || cells.IsEmpty()) return E_FAIL;
  QRVSmRetrieveSameLabelCells search(_builtViewInput, _otherViewInput);
  search.SetTransformationMode(_view == QRVZLPVueFlat ? UnfoldToFold : FoldToUnfold);
  const std::unique_ptr<QRVSmSameLabelCellsManager> manager(search.CreateSameLabelManager(cells));

  QRVListPtrQRVCell dual;
  for (QRVCell* cell : cells) {
    search.SetInitialCell(cell);
    QRVCell* unique = nullptr;
    QRVListPtrQRVCell candidates;
    if (SUCCEEDED(search.GetSameLabelCell(unique, candidates)) && unique) {
      AppendOnce(dual, unique);
      continue;
    }
    if (!manager) continue;
    const QRVListPtrQRVCell duals = manager->GetDualCells(cell);
    QRVSmFaceType type = QRVSmNoFaceType;
    auto* face = dynamic_cast<QRVFace*>(cell);
    if (duals.Size() > 1 && face && SUCCEEDED(QRVSmExtractTools::GetFaceType(face, type)) &&
        type != QRVSmNoFaceType) {
      QRVCell* chosen = nullptr;
      if (SUCCEEDED(search.GetSameLabelCellWithTransfo(chosen))) AppendOnce(dual, chosen);
    } else {
      for (QRVCell* found : duals) AppendOnce(dual, found);
    }
  }
  if (dual.Size() != cells.Size()) return E_FAIL;

  for (QRVCell* cell : dual) {
    QRVListPtrQRVKBWJournal reports;
    masterJournal->SearchReportsAbout(cell, reports);
    for (QRVKBWJournal* report : reports) {
      QRVKBWJournalItem* item = report->CastToReportItem();
      if (!item) continue;
      const QRVListPtrQRVGeometry& first = item->GetFirstObjs();
      if (first.Size() != dual.Size()) continue;
      if (!std::all_of(first.begin(), first.end(),
                       [&](QRVGeometry* object) { return dual.Locate(dynamic_cast<QRVCell*>(object)); }))
        continue;
      for (QRVGeometry* object : item->GetLastObjs())
        if (auto* made = dynamic_cast<QRVCell*>(object)) fathers.Append(made);
      if (!fathers.IsEmpty()) return S_OK;
    }
  }
  return E_FAIL;
}
