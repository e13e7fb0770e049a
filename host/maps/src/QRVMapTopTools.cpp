#include "QRVMapTopTools.h"

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVMapForeignData.h"
#include "QRVMapManager.h"
#include "QRVMapTransformationImpl.h"
#include "QRVTopOperator.h"
#include "QRVVertex.h"

QRVMapTopTools::QRVMapTopTools(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration)
    : _factory(factory),
      _configuration(configuration),
      _target(nullptr),
      _journal(std::make_unique<QRVKBWJournalList>(configuration)) {}

QRVMapTopTools::QRVMapTopTools(QRVGeoFactory* factory, QRVTopData* topData)
    : QRVMapTopTools(factory, topData ? topData->GetSoftwareConfiguration() : nullptr) {
  _target = topData ? topData->GetJournal() : nullptr;
}

QRVMapTopTools::~QRVMapTopTools() = default;

QRVKBWJournalList* QRVMapTopTools::GetJournal() const { return _journal.get(); }

std::unique_ptr<QRVKBWJournalList> QRVMapTopTools::TakeJournal() {
  auto taken = std::move(_journal);
  _journal = std::make_unique<QRVKBWJournalList>(_configuration);
  return taken;
}

void QRVMapTopTools::InsertJournal() {
  if (_target) _target->InsertJournal(TakeJournal().release());
}

// A moved face lands where the map put it: E for the far side, and the map of the copy compensates.
QRVBody* QRVMapTopTools::SmartTransformation(QRVIMapTransformation* map, QRVBody* body, QRVFace*,
                                             QRVMapTransformationMode mode) {
  if (!map || !body) return nullptr;
  const auto* analytic = dynamic_cast<const QRVIMapAnalytic*>(map);
  const QRVMathTransformation exit = analytic ? analytic->GetExitMotion() : map->GetPlacement();
  QRVTopData topData(_configuration, _journal.get());
  QRVMapManager manager(_factory, &topData);
  manager.SetOptions(mode == FoldToUnfold ? QRVMapManager::FlatSideOnly : QRVMapManager::FoldedSideOnly);
  return dynamic_cast<QRVBody*>(manager.CloneAndMove3D(body, mode == FoldToUnfold ? exit : QRVInverse(exit)));
}

void QRVMapTopTools::SetWorkingBody(QRVBody* body) { _workingBody = body; }

HRESULT QRVMapTopTools::GetInducedMathTransformation(QRVIMapTransformation* map, QRVCell* cell, QRVFace* face,
                                                     QRVMapTransformationMode mode,
                                                     QRVMathTransformation& motion) const {
  if (!map || !cell) return E_INVALIDARG;
  const auto* analytic = dynamic_cast<const QRVMapAnalyticImpl*>(map);
  if (!analytic) {
    motion = map->GetPlacement();
    return S_OK;
  }
  const QRVCell* edge = cell;
  if (cell->GetDimension() == 2) {
    const QRVList<QRVCell*> common = face ? QRVCell::GetCommonCells(cell, face, 1) : QRVList<QRVCell*>();
    if (common.IsEmpty()) return E_FAIL;
    edge = common[1];
  }
  if (edge->GetDimension() != 1) return E_INVALIDARG;
  motion = analytic->InducedMotion(edge->GetOwnPoint(), mode);
  return S_OK;
}

void QRVMapTopTools::GetFollowedCells(const QRVBody* body, QRVList<QRVCell*>& cells) {
  if (!body) return;
  const auto followShell = [&](const QRVDomain& shell) {
    for (QRVCell* face : shell.GetCells()) cells.Append(face);
    for (QRVCell* edge : shell.GetAllCells(1))
      if (edge->IsBorder(body)) cells.Append(edge);
  };
  for (QRVDomain* domain : body->GetDomains()) {
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) {
      for (QRVCell* edge : wire->GetCells()) cells.Append(edge);
      QRVVertex *start, *end;
      wire->GetExtremities(start, end);
      if (start) cells.Append(start);
      if (end) cells.Append(end);
    } else if (domain->GetDimension() == 2) {
      followShell(*domain);
    } else if (domain->GetDimension() == 3) {
      for (QRVCell* volume : domain->GetCells())
        for (QRVDomain* shell : volume->GetBoundingDomains()) followShell(*shell);
    } else {
      for (QRVCell* vertex : domain->GetCells()) cells.Append(vertex);
    }
  }
}

QRVDomain* QRVMapTopTools::CreateDomain(QRVBody& owner, const QRVList<QRVCell*>& cells,
                                        const QRVList<short>& signs) const {
  if (cells.IsEmpty()) return nullptr;
  QRVDomain* domain = owner.CreateDomain(cells[1]->GetDimension());
  for (int i = 1; i <= cells.Size(); ++i) domain->AddCell(*cells[i], i <= signs.Size() ? signs[i] : short(1));
  return domain;
}

// Cells of one dimension make one domain, but each vertex a domain of its own.
QRVBody* QRVMapTopTools::CreateBody(const QRVList<QRVCell*>& cells, const QRVList<short>& signs, int) const {
  QRVBody* body = _factory->CreateBody();
  for (int dimension = 3; dimension >= 0; --dimension) {
    QRVList<QRVCell*> group;
    QRVList<short> groupSigns;
    for (int i = 1; i <= cells.Size(); ++i)
      if (cells[i] && cells[i]->GetDimension() == dimension) {
        group.Append(cells[i]);
        groupSigns.Append(i <= signs.Size() ? signs[i] : short(1));
      }
    if (dimension > 0) {
      if (QRVDomain* domain = CreateDomain(*body, group, groupSigns)) body->AddDomain(*domain);
      continue;
    }
    for (QRVCell* vertex : group) body->AddDomain(*CreateDomain(*body, {vertex}, {}));
  }
  return body;
}

QRVBody* QRVMapTopTools::RemoveSharedPCircles(QRVBody* body) const {
  QRVBody* copy = _factory->CreateBody();
  if (body)
    for (QRVDomain* domain : body->GetDomains()) copy->AddDomain(*domain);
  return copy;
}

void QRVMapTopTools::AddToOperator(QRVTopOperator& op, QRVIMapTransformation* map) {
  if (!map) return;
  op.AddInputObject(map->GetGeometricObject(), QRVTopOperator::Referred);
  if (const auto* foreign = dynamic_cast<const QRVIMapForeign*>(map))
    if (QRVMapForeignData* data = foreign->GetForeignData()) data->AddInputObject(op);
}
