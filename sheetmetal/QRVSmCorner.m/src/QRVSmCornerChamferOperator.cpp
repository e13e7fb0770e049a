// The per-edge machinery of the corner operators: the corner vertex of each thickness edge on the skin
// side, its two boundary edges in a fixed order, the skin around the corner, and the assembly of the
// corner shapes into one result.
#include "QRVSmCornerChamferOperator.h"

#include <memory>

#include "QRVBendoraInternalError.h"
#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVSelections.h"
#include "QRVSmBody.h"
#include "QRVSmCornerChamferDiagnosisData.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmThicknessEdge.h"
#include "QRVSmTopoTools.h"
#include "QRVTopAssemble.h"
#include "QRVTopDomains.h"

namespace {

// From this level a failed edge is recorded for diagnosis instead of ending the run, and the assembly
// runs protected.
constexpr short kLevelDiagnosis = 63;
// From this level the boundary edges follow the identifying faces of the edge's selection.
constexpr short kLevelSelectionOrder = 79;

// The platform operator copies its top data; an operator made without one has neither configuration
// nor journal.
QRVTopData& TopDataOrNone(QRVTopData* topData) {
  static thread_local QRVTopData none;
  none = QRVTopData();
  return topData ? *topData : none;
}

// The side of the edge at which the vertex lies, 0 when it does not bound it.
int SideOf(const QRVEdge& edge, const QRVVertex* vertex) {
  if (edge.GetVertex(QRVEdge::Start) == vertex) return QRVEdge::Start;
  if (edge.GetVertex(QRVEdge::End) == vertex) return QRVEdge::End;
  return 0;
}

// The unit tangent of the edge at the vertex, pointing away from it along the edge.
QRVMathVector TangentAwayFrom(const QRVEdge& edge, const QRVVertex* vertex) {
  const int side = SideOf(edge, vertex);
  QRVMathVector tangent = edge.GetTangent(edge.GetParam(side ? side : QRVEdge::Start));
  return side == QRVEdge::End ? -tangent : tangent;
}

QRVListPtrQRVFace FacesOfShells(const QRVBody* body) {
  QRVListPtrQRVFace faces;
  if (!body) return faces;
  for (QRVCell* cell : body->GetAllCells(2)) faces.Append(static_cast<QRVFace*>(cell));
  return faces;
}

// The sign of the face in the first shell of the body that holds it, 2 when none does.
short SignInFirstShell(const QRVBody& body, const QRVFace* face) {
  for (QRVDomain* domain : body.GetDomains()) {
    if (domain->GetDimension() != 2) continue;
    short sign = QRVDomain::Undetermined;
    if (domain->Locate(face, &sign)) return sign;
  }
  return QRVDomain::Undetermined;
}

// The face of the skin that carries the edge: a carrier face in the skin, or the first skin face that a
// carrier edge (or the edge itself) bounds there.
QRVFace* SkinFaceUnder(QRVEdge* edge, const QRVBody* skin) {
  if (!edge || !skin) return nullptr;
  QRVListPtrQRVCell candidates;
  candidates.Append(edge);
  candidates.Append(edge->GetAllCarriers());
  for (QRVCell* candidate : candidates) {
    if (candidate->GetDimension() == 2 && candidate->BelongsTo(skin)) return static_cast<QRVFace*>(candidate);
    if (candidate->GetDimension() == 1 && candidate->BelongsTo(skin))
      for (const QRVCellAbove& above : candidate->GetCellsAbove(skin))
        if (above.cell->GetDimension() == 2) return static_cast<QRVFace*>(above.cell);
  }
  return nullptr;
}

// The carrier face of a corner shape: the skin face under its first edge.
QRVFace* CarrierFaceOf(const QRVBody* shape, const QRVBody* skin) {
  if (!shape) return nullptr;
  const QRVListPtrQRVCell edges = shape->GetAllCells(1);
  return edges.Size() ? SkinFaceUnder(static_cast<QRVEdge*>(edges[1]), skin) : nullptr;
}

void AddDomainsTo(QRVBody& result, const QRVBody& body) {
  for (QRVDomain* domain : body.GetDomains()) result.AddDomain(*domain);
}

}  // namespace

QRVSmCornerChamferOperator::QRVSmCornerChamferOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                       QRVBody* skin, QRVListPtrQRVEdge* edges,
                                                       QRVBody* sheet)
    : QRVZLPVirtualTopOperator(factory, TopDataOrNone(topData)),
      _factory(factory),
      _configuration(topData ? topData->GetSoftwareConfiguration() : nullptr),
      _skin(skin),
      _sheet(sheet),
      _edges(edges) {}

QRVSmCornerChamferOperator::~QRVSmCornerChamferOperator() {
  _skin = _sheet = _cornerSupport = nullptr;
  _edges = nullptr;
  _diagnosisData = nullptr;
  _configuration = nullptr;
  _reportEdges.RemoveAll();
  _selectionObjects.RemoveAll();
  _currentSelection = nullptr;
  _cornerVertex = nullptr;
  _firstEdge = _secondEdge = nullptr;
}

HRESULT QRVSmCornerChamferOperator::SetSelectionObjects(const QRVListValQRVISpecObject_var& selections) {
  _selectionObjects = selections;
  return S_OK;
}

HRESULT QRVSmCornerChamferOperator::SetDiagnosisData(QRVSmCornerChamferDiagnosisData* data) {
  if (data) _diagnosisData = data;
  return S_OK;
}

HRESULT QRVSmCornerChamferOperator::SetReportEdges(const QRVListPtrQRVEdge& edges) {
  _reportEdges = edges;
  return S_OK;
}

void QRVSmCornerChamferOperator::GetCornerVertexAndEdges(QRVVertex_var& vertex, QRVEdge_var& firstEdge,
                                                         QRVEdge_var& secondEdge) const {
  vertex = _cornerVertex;
  firstEdge = _firstEdge;
  secondEdge = _secondEdge;
}

void QRVSmCornerChamferOperator::AppendJournal(QRVKBWJournalList* journal) {
  if (!journal) return;
  if (QRVKBWJournalList* own = GetJournal())
    own->InsertJournal(journal);
  else
    delete journal;
}

int QRVSmCornerChamferOperator::GetLevel() const {
  return _configuration ? QRVBendoraTools::GetLevel(_configuration) : 1;
}

bool QRVSmCornerChamferOperator::IsDiagnosing() const { return _diagnosisData && IsDiagnosisModeOn(); }

void QRVSmCornerChamferOperator::ThrowEdgeFailure(HRESULT code) const {
  if (QRVError_var error = QRVError::QRVGetLastError(code)) error->Throw(nullptr, 0);
  QRVThrow<QRVBendoraInternalError>("QRVBendoraInternalError_ERR_0650", __FILE__, __LINE__);
}

int QRVSmCornerChamferOperator::Run() { return QRVTopOperator::Run(); }

int QRVSmCornerChamferOperator::RunOperator() {
  if (!GetResult()) SetResult(_factory->CreateBody(1, "Unknown"));
  QRVListPtrQRVEdge working = _reportEdges.Size() ? _reportEdges : (_edges ? *_edges : QRVListPtrQRVEdge());
  const short level = GetLevel();

  QRVListPtrQRVBody shapes;
  if (_edges) {
    QRVListPtrQRVEdge failed;
    const int count = _edges->Size();
    for (int i = 1; i <= count; ++i) {
      QRVEdge* edge = (*_edges)[i];
      if (!edge) continue;
      if (level >= kLevelSelectionOrder && _selectionObjects.Size() >= count && _selectionObjects[i])
        _currentSelection = _selectionObjects[i];
      QRVBody* shape = nullptr;
      const HRESULT code = ComputeEdgeShape(edge, shape);
      if (SUCCEEDED(code) && shape) {
        shapes.Append(shape);
        continue;
      }
      if (level < kLevelDiagnosis || !IsDiagnosing()) ThrowEdgeFailure(code);
      QRVError::QRVGetLastError(code);  // recorded instead: the error stops being pending
      QRVEdge* reported = _reportEdges.Size() >= i && _reportEdges[i] ? _reportEdges[i] : edge;
      _diagnosisData->SetEdge(reported);
      failed.Append(reported);
    }
    if (failed.Size() && failed.Size() <= working.Size())
      for (QRVEdge* edge : failed) working.RemoveValue(edge);
  }
  if (!shapes.Size()) return -1;

  AssembleShapes(shapes, working);
  for (QRVBody* shape : shapes) _factory->Remove(shape, static_cast<int>(QRVSmRemoval::Alone));
  return GetResult()->GetDomainCount() ? 0 : -1;
}

// Shapes on one skin face are assembled together, so that their wires meet where they touch; a shape
// on no skin face is a group of its own.
void QRVSmCornerChamferOperator::AssembleShapes(const QRVListPtrQRVBody& shapes,
                                                const QRVListPtrQRVEdge& workingEdges) {
  if (shapes.Size() == 1) {
    AddDomainsTo(*GetResult(), *shapes[1]);
    return;
  }
  const short level = GetLevel();
  QRVListPtrQRVBody remaining = shapes;
  while (remaining.Size()) {
    const int ungrouped = remaining.Size();
    QRVListPtrQRVBody group;
    group.Append(remaining[ungrouped]);
    remaining.RemovePosition(ungrouped);
    if (QRVFace* carrier = CarrierFaceOf(group[1], _skin))
      for (int j = remaining.Size(); j >= 1; --j)
        if (CarrierFaceOf(remaining[j], _skin) == carrier) {
          group.Append(remaining[j]);
          remaining.RemovePosition(j);
        }

    if (level < kLevelDiagnosis) {
      AssembleGroup(group);
      continue;
    }
    const HRESULT code = QRVProtect(
        [&] {
          AssembleGroup(group);
          return S_OK;
        },
        __FILE__, __LINE__);
    if (SUCCEEDED(code)) continue;
    // A group that cannot be assembled is a failure of its edges: recorded in diagnosis mode, else the
    // run fails rather than answering a shape with corners missing.
    if (!IsDiagnosing()) ThrowEdgeFailure(code);
    QRVError::QRVGetLastError(code);
    if (!CarrierFaceOf(group[1], _skin) && ungrouped <= workingEdges.Size())
      _diagnosisData->SetEdge(workingEdges[ungrouped]);
  }
}

void QRVSmCornerChamferOperator::AssembleGroup(const QRVListPtrQRVBody& group) {
  std::unique_ptr<QRVKBWJournalList> journal;
  if (_configuration) journal = GetLocalJournal();
  QRVTopData topData(_configuration, journal.get());
  std::unique_ptr<QRVHybAssemble> assemble(QRVCreateTopAssemble(_factory, &topData, group));
  if (!assemble || assemble->Run() != 0 || !assemble->GetResult())
    QRVThrow<QRVBendoraInternalError>("QRVBendoraInternalError_ERR_0650", __FILE__, __LINE__);
  QRVBody* assembled = assemble->GetResult();
  AddDomainsTo(*GetResult(), *assembled);
  _factory->Remove(assembled, static_cast<int>(QRVSmRemoval::Alone));
  AppendJournal(journal.release());
}

HRESULT QRVSmCornerChamferOperator::ComputeEdgeShape(QRVEdge* edge, QRVBody*& body) {
  body = nullptr;
  QRVBody* first = nullptr;
  QRVBody* second = nullptr;
  QRVListPtrQRVFace faces;
  PrepareEdge(edge, first, second, faces);
  QRVSmOwnedBody firstOwner(*_factory, first), secondOwner(*_factory, second);
  if (!first || !second || !faces.Size())
    return QRVBendoraInternalFailure("QRVBendoraInternalError_ERR_0650", __FILE__, __LINE__);

  QRVBody* support = nullptr;
  MakeSupportOfFaces(faces, true, support);
  _cornerSupport = support;
  struct ForgetSupport {
    QRVSmCornerChamferOperator& op;
    ~ForgetSupport() {
      if (op._cornerSupport) op._factory->Remove(op._cornerSupport, static_cast<int>(QRVSmRemoval::Alone));
      op._cornerSupport = nullptr;
    }
  } forget{*this};

  QRVBody* shape = nullptr;
  HRESULT code = ComputeCornerShape(edge, first, second, shape);
  if (SUCCEEDED(code) && shape) {
    body = shape;
    return code;
  }
  if (shape) _factory->Remove(shape, static_cast<int>(QRVSmRemoval::WithDependencies));
  // A failure that says why keeps its error; the code still names it for the caller.
  if (FAILED(code) && QRVError::QRVGetLastError(code)) return code;
  return QRVBendoraInternalFailure("QRVBendoraInternalError_ERR_0650", __FILE__, __LINE__);
}

HRESULT QRVSmCornerChamferOperator::IsJournalNeeded(unsigned char& needed) {
  needed = 1;
  return S_OK;
}

// The boundary edges come in the order that makes first x second point along the thickness edge away
// from the skin, whichever way the edge runs; the selection's identifying faces, when it has them,
// decide instead.
HRESULT QRVSmCornerChamferOperator::PrepareEdge(QRVEdge* edge, QRVBody*& firstWire, QRVBody*& secondWire,
                                                QRVListPtrQRVFace& faces) {
  firstWire = secondWire = nullptr;
  faces.RemoveAll();
  QRVVertex* vertex = nullptr;
  if (FAILED(FindCornerVertex(edge, vertex, faces)) || !vertex) return E_FAIL;

  QRVSmThicknessEdge thickness(_sheet, edge);
  QRVEdge* first = nullptr;
  QRVEdge* second = nullptr;
  thickness.FindTangentEdges(vertex, first, second);
  if (!first || !second) return E_FAIL;

  const QRVMathVector along = TangentAwayFrom(*edge, vertex);
  if (((TangentAwayFrom(*first, vertex) ^ TangentAwayFrom(*second, vertex)) * along) < 0)
    std::swap(first, second);

  if (GetLevel() >= kLevelSelectionOrder) FollowSelectionOrder(first, second);

  QRVListPtrQRVCell cells;
  cells.Append(first);
  CreateBodyFromCells(cells, firstWire);
  cells.RemoveAll();
  cells.Append(second);
  CreateBodyFromCells(cells, secondWire);
  _cornerVertex = vertex;
  _firstEdge = first;
  _secondEdge = second;
  return firstWire && secondWire ? S_OK : E_FAIL;
}

// Without a current selection that is a selection of cells there is nothing to follow, and the order
// of the tangents stays.
void QRVSmCornerChamferOperator::FollowSelectionOrder(QRVEdge*& first, QRVEdge*& second) {
  QRVIMfBRep_var selection(_currentSelection);
  if (!selection) return;
  QRVListPtrQRVCell firstFaces, secondFaces;
  const HRESULT asked = QRVProtect(
      [&] {
        firstFaces = selection->GetFaces(1);
        secondFaces = selection->GetFaces(2);
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(asked)) {
    if (QRVError_var error = QRVError::QRVGetLastError(asked)) error->Flush();
    return;
  }
  if (firstFaces.Size() != 1 || secondFaces.Size() != 1) return;

  QRVSmBody sheet(_sheet, _configuration);
  QRVListPtrQRVFace topBottom, firstSides, secondSides;
  sheet.GetBoundingFaces(first, topBottom, firstSides);
  sheet.GetBoundingFaces(second, topBottom, secondSides);
  if (firstSides.Size() != 1 || secondSides.Size() != 1) return;
  if (firstSides[1] == secondFaces[1] && secondSides[1] == firstFaces[1]) std::swap(first, second);
}

HRESULT QRVSmCornerChamferOperator::FindCornerVertex(QRVEdge* edge, QRVVertex*& vertex,
                                                     QRVListPtrQRVFace& faces) {
  vertex = nullptr;
  faces.RemoveAll();
  if (!edge || !_sheet) return E_FAIL;
  const QRVListPtrQRVFace skinFaces = FacesOfShells(_skin);

  QRVVertex* ends[2] = {edge->GetVertex(QRVEdge::Start), edge->GetVertex(QRVEdge::End)};
  QRVSmThicknessEdge thickness(_sheet, edge);
  QRVVertex* corner = nullptr;
  if (thickness.IsThicknessEdgeAtTheCorner(corner) && SideOf(*edge, corner)) {
    // Along a chain of thickness edges (a side face cut across the thickness) up to its far corner.
    QRVVertex* far = SideOf(*edge, corner) == QRVEdge::Start ? ends[1] : ends[0];
    QRVEdge* current = edge;
    bool reached = false;
    QRVSmThicknessEdge walker(_sheet, current);
    for (int steps = _sheet->GetCellCount(1); steps > 0; --steps) {
      walker.SetThicknessEdge(current);
      QRVVertex* probe = far;
      if (walker.IsThicknessEdgeAtTheCorner(probe)) {
        reached = true;
        break;
      }
      if (FAILED(GetNextEdgeAndVertex(current, far, _sheet))) break;
    }
    if (reached) ends[0] = corner, ends[1] = far;
  }

  QRVSmBody sheet(_sheet, _configuration);
  for (QRVVertex* candidate : ends) {
    QRVListPtrQRVFace around;
    sheet.GetBoundingFaces(candidate, around);
    for (QRVFace* face : around)
      if (skinFaces.Contains(face)) faces.Append(face);
    if (faces.Size()) {
      vertex = candidate;
      return S_OK;
    }
  }
  return E_FAIL;
}

HRESULT QRVSmCornerChamferOperator::MakeSupportOfFaces(const QRVListPtrQRVFace& faces, bool oriented,
                                                       QRVBody*& support) {
  support = nullptr;
  QRVListPtrQRVCell cells;
  QRVList<short> signs;
  for (QRVFace* face : faces) {
    cells.Append(face);
    signs.Append(_skin ? SignInFirstShell(*_skin, face) : QRVDomain::Undetermined);
  }
  return CreateBodyFromCells(cells, support, oriented ? &signs : nullptr);
}

HRESULT QRVSmCornerChamferOperator::CreateBodyFromCells(const QRVListPtrQRVCell& cells, QRVBody*& body,
                                                        const QRVList<short>* orientations) {
  body = nullptr;
  if (!cells.Size() || !cells[1]) return E_FAIL;
  unsigned char needed = 0;
  IsJournalNeeded(needed);
  std::unique_ptr<QRVKBWJournalList> journal;
  if (needed) journal = GetLocalJournal();
  QRVTopData topData(_configuration, journal.get());
  QRVGeoFactory* factory = cells[1]->GetFactory();
  QRVSmOwnedBody made(*factory, factory->CreateBody(1, "Unknown"));
  const HRESULT code = QRVProtect(
      [&] { return QRVCreateTopCreateDomains(factory, made.Get(), cells, orientations, nullptr, &topData); },
      __FILE__, __LINE__);
  if (FAILED(code)) return code;
  if (needed) {
    made->Completed();
    AppendJournal(journal.release());
  }
  body = made.Release();
  return S_OK;
}

HRESULT QRVSmCornerChamferOperator::CreateLocalTopData(QRVKBWJournalList*& journal, QRVTopData*& topData) {
  journal = new QRVKBWJournalList(_configuration);
  topData = new QRVTopData(_configuration, journal);
  return S_OK;
}
