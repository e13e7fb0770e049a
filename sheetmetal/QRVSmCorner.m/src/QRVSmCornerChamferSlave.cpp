// The shape of a corner or chamfer in the view where it is not defined. The master's shape is split into
// its wires and its shells. A wire (the cut of a convex corner) lies on the master's skin and is carried
// across the bend maps onto this view's skin. A shell (the face that fills a concave corner) cannot be
// carried that way, since its surface is made for the master's skin: the feature's own operator builds
// it again here, on the edges of this view that stand for the master's concave edges, and its journal is
// rewritten so that its cells come from the master's.
#include <memory>

#include "QRVBehaviours.h"
#include "QRVBendoraTools.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVKBWJournalList.h"
#include "QRVSmBody.h"
#include "QRVSmCornerChamfer.h"
#include "QRVSmCornerChamferDiagnosisData.h"
#include "QRVSmCornerChamferOperator.h"
#include "QRVSmCornerSlaveTransfoTools.h"
#include "QRVSmFailure.h"
#include "QRVSmLyingCell.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmRetrieveSameLabelCells.h"
#include "QRVTopDomains.h"
#include "QRVZLPBody.h"
#include "QRVZLPMappingOperator.h"

namespace {

constexpr const char* Source = "QRVSmCorner.m/src/QRVSmCornerChamferSlave";

// From this level a slave wire that cannot be mapped stops the others and names the mapping.
constexpr short StopAtFirstWireLevel = 191;
// From this level the slave view's operator reports into the build diagnosis.
constexpr short DiagnosisLevel = 63;
constexpr const char* WireMappingKey = "QRVBendoraInternalError_ERR_0656";

constexpr int ShellDimension = 2, WireDimension = 1;
constexpr short FlatToFolded = 1;
// The mapping reads the maps of the feature's inputs in both views.
constexpr int InputResultsAccess = 0;

void Remove(QRVBody_var& body, QRVSmRemoval removal) {
  if (body) body->GetFactory()->Remove(body.Get(), static_cast<int>(removal));
  body = nullptr;
}

// Joins the body to the shape: it becomes the shape when there is none yet.
void AddToShape(QRVBody_var& shape, QRVBody* body) {
  if (!shape) {
    shape = body;
    return;
  }
  for (QRVDomain* domain : body->GetDomains()) shape->AddDomain(*domain);
}

unsigned char HasFaultyEdge(QRVSmCornerChamferDiagnosisData* data) {
  QRVListPtrQRVEdge faulty;
  if (data) data->GetFaultyEdgeList(faulty);
  return !faulty.IsEmpty();
}

}  // namespace

HRESULT QRVSmCornerChamfer::BuildSlaveShape() {
  _shapeBody = nullptr;
  QRVBody* wires = nullptr;
  QRVBody* shells = nullptr;
  HRESULT code = DisconnectBody(_otherViewShapeBody.Get(), &wires, &shells);
  QRVBody_var wireBody(wires), shellBody(shells);
  if (SUCCEEDED(code) && wireBody) code = BuildSlaveShapeWire(wireBody);
  if (SUCCEEDED(code) && shellBody) code = BuildSlaveShapeFace(shellBody);
  if (SUCCEEDED(code) && !_preview && _slave && _shapeJournal) ChangeCreationToModification(_shapeJournal);

  // The two parts only share the master's domains: they go alone.
  Remove(wireBody, QRVSmRemoval::Alone);
  Remove(shellBody, QRVSmRemoval::Alone);
  if (FAILED(code)) {
    Remove(_shapeBody, QRVSmRemoval::WithDependencies);
    delete _shapeJournal;
    _shapeJournal = nullptr;
  }
  return code;
}

HRESULT QRVSmCornerChamfer::DisconnectBody(QRVBody* body, QRVBody** wires, QRVBody** shells) {
  if (wires) *wires = nullptr;
  if (shells) *shells = nullptr;
  if (!_factory || !body || !wires || !shells) return S_OK;
  QRVTopData topData(_configuration, nullptr);
  return QRVProtect(
      [&]() -> HRESULT {
        HRESULT code = S_OK;
        for (QRVDomain* domain : body->GetDomains()) {
          const int dimension = domain->GetDimension();
          QRVBody** part = dimension == ShellDimension  ? shells
                           : dimension == WireDimension ? wires
                                                        : nullptr;
          if (!part || *part) continue;
          *part = QRVCreateTopToolsDuplicateDomains(_factory.Get(), &topData, body, dimension);
          if (!*part) code = E_FAIL;
        }
        return code;
      },
      Source, __LINE__);
}

HRESULT QRVSmCornerChamfer::BuildSlaveShapeWire(const QRVBody_var& wires) {
  if (!wires) return S_OK;
  unsigned char byDomain = 0;
  IsMapDomainByDomain(byDomain);
  if (!byDomain) return MapBodyWire(wires, _skinBody);

  HRESULT code = S_OK;
  for (QRVDomain* domain : wires->GetDomains()) {
    auto* wire = dynamic_cast<QRVWire*>(domain);
    if (!wire) continue;
    QRVBody_var mapBody, supportBody;
    code = ComputeBodyForMapping(QRVWire_var(wire), mapBody, supportBody);
    if (SUCCEEDED(code)) code = MapBodyWire(mapBody, supportBody);
    Remove(mapBody, QRVSmRemoval::Alone);
    Remove(supportBody, QRVSmRemoval::Alone);
    if (FAILED(code) && _level >= StopAtFirstWireLevel) {
      QRVError::QRVGetLastError(code);
      return QRVSmFailure(WireMappingKey, Source, __LINE__);
    }
  }
  return code;
}

// The wire goes onto the faces of this view that carry the labels of the master faces under it, so that
// it cannot land on a far part of the skin that the same map also covers.
HRESULT QRVSmCornerChamfer::ComputeBodyForMapping(QRVWire_var wire, QRVBody_var& mapBody,
                                                  QRVBody_var& supportBody) {
  mapBody = nullptr;
  supportBody = nullptr;
  if (!wire || !_factory) return S_OK;

  QRVListPtrQRVFace masterFaces;
  for (QRVCell* edge : wire->GetAllCells(1)) {
    QRVListPtrQRVFace under;
    QRVSmLyingCell(_otherViewInputBody.Get(), edge).GetFacesLyingOn(under);
    for (QRVFace* face : under)
      if (!masterFaces.Contains(face)) masterFaces.Append(face);
  }
  QRVListPtrQRVCell cells;
  QRVSmRetrieveSameLabelCells sameLabel(_otherViewInput, _builtViewInput);
  for (QRVFace* face : masterFaces) {
    QRVListPtrQRVCell same;
    sameLabel.SetInitialCell(face);
    sameLabel.GetSameLabelCells(same);
    for (QRVCell* cell : same)
      if (!cells.Contains(cell)) cells.Append(cell);
  }
  QRVError::QRVCleanLastError();
  // Without counterparts the support is empty, and the wire's mapping fails rather than losing it.
  supportBody = QRVZLPBody(_configuration, *_factory, cells, _builtViewInputBody.Get()).GetBody();

  QRVBody* body = _factory->CreateBody();
  body->AddDomain(*wire);
  body->Completed(0);
  mapBody = body;
  return S_OK;
}

HRESULT QRVSmCornerChamfer::MapBodyWire(const QRVBody_var& body, const QRVBody_var& target) {
  if (!body || !target) return S_OK;
  auto journal = std::make_unique<QRVKBWJournalList>(_configuration);
  QRVTopData topData(_configuration, journal.get());
  QRVBody* mapped = nullptr;
  HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        const std::unique_ptr<QRVZLPMappingOperator> mapping(
            QRVCreateZLPMappingOperator(_factory.Get(), topData, body.Get()));
        if (!mapping) return E_FAIL;
        mapping->SetContextFeature(QRVBaseUnknown_var(_featureSpec.Get()), InputResultsAccess);
        mapping->SetSupport(_otherViewInputBody.Get(), 0);
        mapping->SetTarget(target.Get(), 1);
        if (_view == 2) mapping->SetApplyMode(FlatToFolded);
        mapping->Run();
        mapped = mapping->GetResult();
        return mapped ? S_OK : E_FAIL;
      },
      Source, __LINE__);
  if (FAILED(code)) {
    QRVBody_var failed(mapped);
    Remove(failed, QRVSmRemoval::WithDependencies);
    return code;
  }
  const bool joined = _shapeBody;
  AddToShape(_shapeBody, mapped);
  if (joined) {
    QRVBody_var emptied(mapped);
    Remove(emptied, QRVSmRemoval::Alone);
  }
  if (_shapeJournal) _shapeJournal->InsertJournal(journal.release());
  return S_OK;
}

HRESULT QRVSmCornerChamfer::BuildSlaveShapeFace(const QRVBody_var& shells) {
  if (!shells) return S_OK;
  auto journal = std::make_unique<QRVKBWJournalList>(_configuration);
  QRVTopData topData(_configuration, journal.get());
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        QRVListPtrQRVEdge masterEdges, slaveEdges;
        if (const HRESULT found = RetrieveConcaveSupportEdgesInCurrentView(masterEdges, slaveEdges);
            FAILED(found))
          return found;
        const std::unique_ptr<QRVSmCornerChamferOperator> corner(CreateOperator(&topData, slaveEdges));

        QRVSmCornerChamferDiagnosisData* diagnosis = nullptr;
        const QRVIJWDBuildDiagnosis_var buildDiagnosis(_feature.Get());
        if (_level >= DiagnosisLevel && IsDiagnosisModeOn() && buildDiagnosis) {
          QRVGmoBuildDiagnosisData* held = nullptr;
          buildDiagnosis->GetDiagnosisData(held);
          diagnosis = dynamic_cast<QRVSmCornerChamferDiagnosisData*>(held);
          if (!diagnosis) {
            diagnosis = new QRVSmCornerChamferDiagnosisData;
            diagnosis->SetAllEdges(_edges);
            buildDiagnosis->SetDiagnosisData(diagnosis);
          }
          if (corner) {
            corner->SetReportEdges(masterEdges);
            corner->SetDiagnosisData(diagnosis);
          }
        }
        if (!corner) return E_FAIL;

        int run = corner->Run();
        if (_level >= DiagnosisLevel && HasFaultyEdge(diagnosis)) run = -1;
        if (run != 0) return E_FAIL;
        QRVBody_var result(corner->GetResult());
        if (!result) return E_FAIL;

        QRVKBWJournalList* rewritten = journal.release();
        const HRESULT rewrite = ManageSlaveShapeFaceJournal(rewritten, masterEdges, slaveEdges, result);
        journal.reset(rewritten);
        const bool joined = _shapeBody;
        AddToShape(_shapeBody, result.Get());
        if (joined) Remove(result, QRVSmRemoval::Alone);
        return rewrite;
      },
      Source, __LINE__);
  if (SUCCEEDED(code) && _shapeJournal) _shapeJournal->InsertJournal(journal.release());
  return code;
}

HRESULT QRVSmCornerChamfer::RetrieveConcaveSupportEdgesInCurrentView(QRVListPtrQRVEdge& masterEdges,
                                                                     QRVListPtrQRVEdge& slaveEdges) {
  masterEdges.RemoveAll();
  slaveEdges.RemoveAll();
  QRVSmBody master(_otherViewInputBody.Get(), _configuration);
  QRVListPtrQRVEdge concave;
  for (QRVEdge* edge : _edges) {
    short convexity = 0;
    if (SUCCEEDED(master.GetConvexity(edge, convexity)) && convexity == -1) concave.Append(edge);
  }
  return RetrieveSupportEdgesInCurrentView(concave, masterEdges, slaveEdges);
}

HRESULT QRVSmCornerChamfer::RetrieveSupportEdgesInCurrentView(const QRVListPtrQRVEdge& edges,
                                                              QRVListPtrQRVEdge& masterEdges,
                                                              QRVListPtrQRVEdge& slaveEdges) {
  masterEdges.RemoveAll();
  slaveEdges.RemoveAll();
  QRVTopData topData(_configuration, nullptr);
  QRVSmCornerSlaveTransfoTools tools;
  tools.SetTopData(&topData);
  tools.SetView(static_cast<int>(_view));
  tools.SetFeature(_featureSpec);
  tools.SetSourceInput(_otherViewInput);
  tools.SetTargetInput(_builtViewInput);
  for (QRVEdge* edge : edges) {
    tools.SetEdge(edge);
    QRVEdge_var slaveEdge;
    if (const HRESULT code = tools.ComputeSlaveEdge(slaveEdge); FAILED(code)) {
      masterEdges.RemoveAll();
      slaveEdges.RemoveAll();
      return code;
    }
    masterEdges.Append(edge);
    slaveEdges.Append(slaveEdge.Get());
  }
  return S_OK;
}
