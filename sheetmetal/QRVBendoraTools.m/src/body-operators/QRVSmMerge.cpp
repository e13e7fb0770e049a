// The merge's runs. The standard mode lays wires made of the edges to merge onto the support and has the
// body modifier rebuild the input on the laid edges; the touch-down mode links the free edges of the
// input's shells that already lie on one support shell.
#include "QRVSmMerge.h"

#include <optional>
#include <string>
#include <vector>

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVPerformanceProbe.h"
#include "QRVSmBody.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmartBodyDuplicator.h"
#include "QRVTopAssemble.h"
#include "QRVTopDomains.h"
#include "QRVTopTools.h"
#include "sheet/QRVLayDown.h"
#include "sheet/QRVTopModify.h"

namespace {

// The standard run's answer whatever becomes of the result, unless a clone step decides it.
constexpr int standardStatus = 1;
// From this level on the lay-down reports into a journal of its own, which the run then drops.
constexpr short ownLayDownJournalLevel = 12;
constexpr int modifyMode = 2;
constexpr int cloneToModification = 1;
constexpr QRVCloneManagerType cloneType = 100;

// Each step of the touch-down mode is timed alone and over all runs.
struct StepMeasures {
  QRVPerformanceMeasure once, all;
  explicit StepMeasures(const std::string& step)
      : once(step, QRVPerformanceProbe::Named), all(step + " (all runs)", QRVPerformanceProbe::Cumulative) {}
};

template <class Operator>
QRVBody* RunForResult(Operator* made) {
  const std::unique_ptr<Operator> op(made);
  op->Run();
  return op->GetResult();
}

}  // namespace

QRVSmMerge::QRVSmMerge(QRVGeoFactory* factory, QRVTopData* topData, const QRVBody_var& input,
                       const QRVBody_var& support, const QRVListPtrQRVCell& edgesToMerge,
                       unsigned char destroyCutting)
    : QRVSmMerge(factory, topData) {
  InputBody = input.Get();
  SupportBody = support.Get();
  EdgesToMerge = edgesToMerge;
  DestroyCutting = destroyCutting;
  AddInputObject(InputBody, Consumed);
  AddInputObject(SupportBody, Referred);
}

QRVSmMerge::QRVSmMerge(QRVGeoFactory* factory, QRVTopData* topData)
    : QRVTopOperator(factory, topData), _factory(factory) {
  QRVTopOperator::SetFreezeMode(QRVBodyFreezeOn);
  SetOperatorId("QRVSmMerge");
}

QRVSmMerge::~QRVSmMerge() { Clean(); }

QRVSmMerge* QRVSmCreateMerge(QRVGeoFactory* factory, QRVTopData* topData, const QRVBody_var& input,
                             const QRVBody_var& support, const QRVListPtrQRVCell& edgesToMerge,
                             unsigned char destroyCutting) {
  return new QRVSmMerge(factory, topData, input, support, edgesToMerge, destroyCutting);
}

void QRVSmMerge::SetCoveredFaces(const QRVListPtrQRVFace& faces) { CoveredFaces.Append(faces); }

void QRVSmMerge::SetCoveredFaces(QRVBody* body) {
  if (!body) return;
  for (QRVCell* face : body->GetAllCells(2)) CoveredFaces.Append(static_cast<QRVFace*>(face));
}

void QRVSmMerge::SetCoveredFaceForEachEdge(const QRVListPtrQRVFace& faces) {
  OneFaceForOneEdge = 1;
  CoveredFaces = faces;
}

void QRVSmMerge::SetFreezeMode(QRVBodyFreezeMode mode) {
  QRVTopOperator::SetFreezeMode(mode);
  if (_modifier) _modifier->SetFreezeMode(mode);
}

void QRVSmMerge::AdoptRecordContext(QRVSoftwareConfiguration_var configuration,
                                    std::unique_ptr<QRVKBWJournalList> journal) {
  _recordConfiguration = std::move(configuration);
  _replayJournal = std::move(journal);
  SetJournal(_replayJournal.get());
}

int QRVSmMerge::RunOperator() { return NewAlgo ? RunTouchDown() : RunLayDown(); }

int QRVSmMerge::RunLayDown() {
  int status = standardStatus;
  SetResult(nullptr);
  _modifier.reset(QRVCreateModify(InputBody, GetTopData(), modifyMode));
  _modifier->SetFreezeMode(GetFreezeMode());
  if (EdgesToMerge.IsEmpty()) {
    const QRVSmBody input(InputBody, nullptr);
    if (InputBody)
      for (QRVCell* edge : InputBody->GetAllCells(1))
        if (input.IsBorderCell(edge)) EdgesToMerge.Append(edge);
  }
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  if (!configuration) return status;
  if (FAILED(BuildWorkBody(EdgesToMerge, WorkBody))) {
    Clean();
    return status;
  }

  // The lay-down reports into the operator's journal at older levels, into one of its own at newer ones.
  _level = QRVBendoraTools::GetLevel(configuration);
  std::unique_ptr<QRVKBWJournalList> ownJournal;
  QRVTopData layDownData = *GetTopData();
  if (_level >= ownLayDownJournalLevel) {
    ownJournal = std::make_unique<QRVKBWJournalList>(configuration);
    layDownData = QRVTopData(configuration, ownJournal.get());
  }

  QRVListPtrQRVCell edgesForFaces = EdgesToMerge;
  if (CloneExternalWire) {
    status = QRVProtect([&] { return CloneWorkBody(layDownData.GetJournal(), edgesForFaces); }, QRV_HERE);
    if (FAILED(status)) return status;
  }
  if (DestroyCutting) QRVTopCutting::DestroyCutting(WorkBody, SupportBody);
  WorkBody->Completed(1);

  const HRESULT laid =
      OneFaceForOneEdge ? LayDownEachEdge(layDownData, edgesForFaces) : LayDownWhole(layDownData);
  if (FAILED(laid)) {
    Clean();
    return status;
  }
  if (!LaidBody) return status;
  if (CheckMapping && FAILED(CheckMappingOfVertices(layDownData.GetJournal()))) return status;
  if (FAILED(Modify())) Clean();
  return status;
}

HRESULT QRVSmMerge::BuildWorkBody(const QRVListPtrQRVCell& edges, QRVBody*& body) const {
  body = _factory->CreateBody();
  QRVTopData withoutJournal(GetSoftwareConfiguration(), nullptr);
  return QRVProtect(
      [&] {
        return QRVCreateTopCreateDomains(_factory.Get(), body, edges, nullptr, nullptr, &withoutJournal);
      },
      QRV_HERE);
}

// The clone's images of the edges to merge take their place for the lay-down one face per edge, and its
// reports go into the lay-down journal before the lay-down's own.
HRESULT QRVSmMerge::CloneWorkBody(QRVKBWJournalList* layDownJournal, QRVListPtrQRVCell& edgesForFaces) {
  auto cloneJournal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData cloneData(GetSoftwareConfiguration(), cloneJournal.get());
  QRVBody_var clone;
  const HRESULT status =
      QRVBendoraTools::CloneBody(_factory, WorkBody, clone, &cloneData, cloneToModification, cloneType);
  if (FAILED(status)) return status;
  Remove(WorkBody);
  WorkBody = clone.Get();
  UpdateEdges(cloneJournal.get(), EdgesToMerge, edgesForFaces);
  if (layDownJournal) {
    layDownJournal->InsertJournal(cloneJournal.release());
    layDownJournal->Tass();
  }
  return status;
}

void QRVSmMerge::UpdateEdges(QRVKBWJournalList* journal, const QRVListPtrQRVCell& edges,
                             QRVListPtrQRVCell& output) {
  output.RemoveAll();
  for (QRVCell* edge : edges) {
    QRVListPtrQRVGeometry lasts;
    if (journal && edge) journal->FindLasts(edge, lasts);
    bool imaged = false;
    for (QRVGeometry* last : lasts)
      if (last != edge && last->IsATypeOf(QRVTypeCode::Edge)) {
        output.Append(static_cast<QRVCell*>(last));
        imaged = true;
      }
    if (!imaged) output.Append(edge);
  }
}

// Edge i alone goes onto covered face i. A count that does not match is a broken call: nothing is laid.
HRESULT QRVSmMerge::LayDownEachEdge(const QRVTopData& layDownData, const QRVListPtrQRVCell& edges) {
  if (CoveredFaces.Size() != edges.Size()) QRVThrowEmptyHandle("QRVBody");
  // The laid bodies hand their domains to the laid body: they go alone.
  std::vector<QRVSmOwnedBody> singles, laids;
  const HRESULT laid = QRVProtect(
      [&]() -> HRESULT {
        for (int i = 1; i <= edges.Size(); ++i) {
          QRVBody* single = nullptr;
          const HRESULT built = BuildWorkBody(QRVListPtrQRVCell{edges[i]}, single);
          singles.emplace_back(*_factory, single);
          if (FAILED(built)) return built;
          single->Completed(1);
          std::unique_ptr<QRVHybProject> layDown(
              QRVCreateTopPoseSur(_factory.Get(), &layDownData, single, SupportBody));
          layDown->SetCoveredFaces(QRVListPtrQRVFace{CoveredFaces[i]});
          layDown->Run();
          if (!layDown->GetResult()) return E_FAIL;
          laids.emplace_back(*_factory, layDown->GetResult(), QRVSmRemoval::Alone);
        }
        return S_OK;
      },
      QRV_HERE);
  if (SUCCEEDED(laid)) {
    LaidBody = _factory->CreateBody();
    for (const QRVSmOwnedBody& body : laids)
      for (QRVDomain* domain : body->GetDomains()) LaidBody->AddDomain(*domain);
    LaidBody->Completed(1);
  }
  return laid;
}

HRESULT QRVSmMerge::LayDownWhole(const QRVTopData& layDownData) {
  return QRVProtect(
      [&] {
        std::unique_ptr<QRVHybProject> layDown(
            QRVCreateTopPoseSur(_factory.Get(), &layDownData, WorkBody, SupportBody));
        if (!CoveredFaces.IsEmpty()) layDown->SetCoveredFaces(CoveredFaces);
        layDown->Run();
        LaidBody = layDown->GetResult();
        return S_OK;
      },
      QRV_HERE);
}

HRESULT QRVSmMerge::Modify() {
  return QRVProtect(
      [&] {
        for (QRVCell* edge : LaidBody->GetAllCells(1)) _modifier->AddLaidEdge(static_cast<QRVEdge*>(edge));
        _modifier->SetSupport(SupportBody);
        _modifier->Run();
        SetResult(_modifier->GetResult());
        return S_OK;
      },
      QRV_HERE);
}

// The touch-down mode: no lay-down, so nothing to destroy or clone beforehand.
int QRVSmMerge::RunTouchDown() {
  SetResult(nullptr);
  if (DestroyCutting || CloneExternalWire || !InputBody || !SupportBody) return E_FAIL;

  QRVListPtrQRVDomain inputShells;
  if (ShellToLayDown)
    inputShells.Append(ShellToLayDown);
  else
    inputShells = InputBody->GetDomains();

  QRVShell* supportShell = nullptr;
  if (SupportBody->GetDomainCount() == 1) {
    supportShell = dynamic_cast<QRVShell*>(SupportBody->GetDomain(1));
  } else if (!CoveredFaces.IsEmpty()) {
    for (QRVDomain* domain : SupportBody->GetDomains()) {
      if (!domain->GetAllCells(2).Locate(CoveredFaces[1])) continue;
      if (supportShell || !dynamic_cast<QRVShell*>(domain)) return E_FAIL;
      supportShell = static_cast<QRVShell*>(domain);
    }
  }
  if (!supportShell) return E_FAIL;

  // The support the edges may touch: the shell, or only its covered faces.
  // Over the support's own shell or faces: it goes alone.
  const QRVSmOwnedBody ownedSupport(*_factory, _factory->CreateBody(), QRVSmRemoval::Alone);
  QRVBody* support = ownedSupport.Get();
  if (CoveredFaces.IsEmpty()) {
    support->AddDomain(*supportShell);
  } else {
    QRVListPtrQRVCell faces;
    for (QRVFace* face : CoveredFaces) faces.Append(face);
    QRVTopData withoutJournal(GetSoftwareConfiguration(), nullptr);
    QRVCreateTopCreateDomains(_factory.Get(), support, faces, nullptr, nullptr, &withoutJournal);
  }

  LyingEdges.RemoveAll();
  std::optional<StepMeasures> touchDownStep(std::in_place, "QRVSmMerge touch-down");
  const HRESULT touched = QRVProtect(
      [&]() -> HRESULT {
        for (QRVDomain* domain : inputShells) {
          auto* shell = dynamic_cast<QRVShell*>(domain);
          if (!shell) return E_FAIL;
          const QRVSmOwnedBody one(*_factory, _factory->CreateBody(), QRVSmRemoval::Alone);
          one->AddDomain(*shell);
          const QRVSmOwnedBody wires(*_factory, RunForResult(QRVCreateTouchDownSkin(
                                                    _factory.Get(), GetTopData(), one.Get(), support)));
          if (wires) LyingEdges.Append(wires->GetAllCells(1));
        }
        return S_OK;
      },
      QRV_HERE);
  touchDownStep.reset();
  if (FAILED(touched)) return touched;
  if (LyingEdges.IsEmpty()) return standardStatus;

  const StepMeasures duplicationStep("QRVSmMerge duplication");

  // The links sit on the input's own cells; the result is a body of new domains over them.
  QRVBody* result = _factory->CreateBody(QRVBodyFreezeOff);
  QRVProtect(
      [&] {
        std::unique_ptr<QRVSmartBodyDuplicator> duplicator(
            QRVCreateSmartBodyDuplicator(result, InputBody, GetTopData()));
        duplicator->SetFullDuplication(1);
        duplicator->Run();
        return S_OK;
      },
      QRV_HERE);
  if (GetFreezeMode() == QRVBodyFreezeOn) result->Completed(1);
  SetResult(result);
  return standardStatus;
}

void QRVSmMerge::Clean() {
  Remove(WorkBody);
  Remove(LaidBody);
  Remove(DisconnectedBody);
  _modifier.reset();
  CoveredFaces.RemoveAll();
  UnmappedVertices.RemoveAll();
  ShellToLayDown = nullptr;
}

void QRVSmMerge::Remove(QRVBody*& body) {
  if (body && _factory) _factory->Remove(body, 1);
  body = nullptr;
}

void QRVSmMerge::Remove(QRVListPtrQRVBody& bodies) {
  for (QRVBody*& body : bodies) Remove(body);
  bodies.RemoveAll();
}
