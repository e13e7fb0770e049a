// A cut-out whose profile is a surface that splits the sheet: the shape is where the surface meets the
// skin. A hole made by cylinders meets the two skins along two outlines when it is oblique; each outline
// is then rebuilt from both, so that the cut removes what the cylinder crosses through the thickness.
#include "QRVCurve.h"
#include "QRVFace.h"
#include "QRVLayDown.h"
#include "QRVSmCutOutGeometry.h"
#include "QRVSmCutOutNewOperator.h"
#include "QRVSmProject.h"
#include "QRVTopTools.h"
#include "QRVZLPFace.h"
#include "QRVZLPGeometry.h"

using namespace QRVSmCutOut;

HRESULT QRVSmCutOutNewOperator::ComputeShapeForSplit() {
  if (!_Factory) ThrowMappingError(__FILE__, __LINE__);
  if (!_ProfileBody) return E_FAIL;
  _Journal = NewJournal(_Config);
  if (_ProfileBody->GetDomainCount() >= 2) return Failure("QRVSmCutOutError_ERR_0450", __LINE__);
  QRVBody* shell = RetrieveShellFromBody(_ProfileBody);
  if (!shell) return E_FAIL;
  QRVBody* intersection = IntersectionShellShell(shell);
  if (!intersection) return Failure("QRVSmCutOutError_ERR_0430", __LINE__);
  QRVTopCutting::DestroyCutting(intersection, shell);

  QRVBody* shape = ComputeMaxIntersection(intersection, shell);
  if (shape) {
    _ResultIsEllipse = true;
  } else {
    shape = intersection;
    if (_LastError < 0) return _LastError;
  }
  ComputeSideArrowBetweenShellAndIntersect(shell, shape);
  HandOver(GetJournal(), std::move(_Journal));
  _Journal.reset();
  _Factory->Remove(shell, 1);
  SetResult(shape);
  return S_OK;
}

namespace {

// The canonical curves of a wire's edges: false when one is neither a circle nor an ellipse; the mark is
// cleared by an ellipse.
bool CirclesOrEllipses(QRVSoftwareConfiguration* configuration, const QRVDomain* wire, bool& allCircles) {
  for (QRVCell* edge : wire->GetAllCells(1)) {
    QRVGeometry* canonical = QRVZLPGeometry(configuration, edge).ExtractCanonicalGeometry();
    if (dynamic_cast<QRVEllipse*>(canonical))
      allCircles = false;
    else if (!dynamic_cast<QRVCircle*>(canonical))
      return false;
  }
  return true;
}

QRVCell* FirstCarrier(const QRVDomain* domain, const QRVBody* skin) {
  const QRVList<QRVCell*> edges = domain->GetAllCells(1);
  if (edges.IsEmpty()) return nullptr;
  const QRVList<QRVCell*> on = edges[1]->GetCarriers(skin);
  return on.IsEmpty() ? nullptr : on[1];
}

}  // namespace

QRVBody* QRVSmCutOutNewOperator::ComputeMaxIntersection(QRVBody* intersection, QRVBody* shell) {
  if (!intersection || !_Factory || !shell || !_ProfileBody || !_Journal) return nullptr;
  for (QRVCell* face : shell->GetAllCells(2))
    if (!QRVZLPFace(_Config, static_cast<QRVFace*>(face)).IsCylindrical()) return nullptr;
  // Only a sheet whose second skin is known has two outlines to rebuild from.
  if (!_SecondExtractSkin) return nullptr;

  QRVBody* skin = _SkinBody;
  _SkinBody = _SecondExtractSkin;
  QRVBody* second = nullptr;
  try {
    second = IntersectionShellShell(shell);
  } catch (...) {
    _SkinBody = skin;
    throw;
  }
  _SkinBody = skin;
  if (!second) return nullptr;

  const QRVList<QRVCell*> secondEdges = second->GetAllCells(1);
  for (const QRVKBWJournal* entry = _Journal->Next(); entry; entry = _Journal->Next(entry)) {
    auto* item = const_cast<QRVKBWJournal*>(entry)->CastToReportItem();
    if (!item || item->GetType() != QRVKBWJournal::Creation) continue;
    for (QRVGeometry* last : item->GetLastObjs())
      if (secondEdges.Contains(static_cast<QRVCell*>(dynamic_cast<QRVEdge*>(last)))) {
        item->SetActiveMode(0);
        break;
      }
  }
  _Journal->Tass();

  QRVBody* projected = nullptr;
  {
    auto local = NewJournal(_Config);
    QRVTopData topData(_Config, local.get());
    QRVBody_var body(second), support(_SkinBody);
    Guarded([&] {
      const std::unique_ptr<QRVSmProject> project(
          QRVSmCreateProject(_Factory, &topData, body, support, nullptr));
      if (!project) return;
      project->KeepMinDistance(1);
      project->Run();
      projected = project->GetResult();
    });
  }
  if (!projected || projected->GetDomainCount() != intersection->GetDomainCount()) return nullptr;

  // Every outline must find its partner and be rebuilt; a shape with an outline left as it was would mix
  // both rules, so the plain intersection is used instead.
  QRVBody* rebuilt = NewBody();
  if (!rebuilt) return nullptr;
  for (QRVDomain* a : intersection->GetDomains()) {
    QRVCell* carrier = FirstCarrier(a, _SkinBody);
    QRVDomain* b = nullptr;
    if (carrier)
      for (QRVDomain* candidate : projected->GetDomains())
        if (FirstCarrier(candidate, _SkinBody) == carrier) {
          b = candidate;
          break;
        }
    if (!b) return nullptr;
    bool allCircles = true;
    if (!CirclesOrEllipses(_Config, a, allCircles) || !CirclesOrEllipses(_Config, b, allCircles))
      return nullptr;
    QRVMathPoint centreA, centreB;
    double minorA = 0, majorA = 0, minorB = 0, majorB = 0;
    QRVMathDirection normalA(1, 0, 0), normalB(1, 0, 0);
    if (FAILED(ComputeCenterAndMinorMaxAxisOfEllipse(QRVDomain_var(a), centreA, minorA, majorA, normalA)) ||
        FAILED(ComputeCenterAndMinorMaxAxisOfEllipse(QRVDomain_var(b), centreB, minorB, majorB, normalB)))
      return nullptr;
    QRVBody* curve = allCircles ? CreateCircleFrom(centreA, majorA, normalA)
                                : CreateEllipseFrom(centreA, centreB, minorA, majorA, normalA);
    if (!curve) return nullptr;
    for (QRVDomain* domain : curve->GetDomains()) rebuilt->AddDomain(*domain);
  }
  rebuilt->Completed();

  QRVBody* laid = nullptr;
  {
    auto local = NewJournal(_Config);
    QRVTopData topData(_Config, local.get());
    Guarded([&] {
      const std::unique_ptr<QRVHybProject> pose(QRVCreateTopPoseSur(_Factory, &topData, rebuilt, _SkinBody));
      if (!pose) return;
      pose->Run();
      laid = pose->GetResult();
    });
  }
  if (!laid) return nullptr;

  auto journal = NewJournal(_Config);
  QRVList<QRVCell*> laidEdges = laid->GetAllCells(1);
  for (const QRVKBWJournal* entry = _Journal->Next(); entry; entry = _Journal->Next(entry)) {
    auto* item = const_cast<QRVKBWJournal*>(entry)->CastToReportItem();
    if (!item || item->GetType() != QRVKBWJournal::Creation || !item->GetActiveMode()) continue;
    const QRVListPtrQRVGeometry first = item->GetFirstObjs();
    bool matched = false;
    for (QRVCell* edge : laidEdges) {
      for (QRVCell* on : edge->GetCarriers(_SkinBody))
        if (first.Contains(on)) matched = true;
      if (matched) break;
    }
    if (matched && !laidEdges.IsEmpty()) {
      journal->Report(QRVKBWJournal::Creation, first, QRVListPtrQRVGeometry{laidEdges[laidEdges.Size()]});
      laidEdges.RemovePosition(laidEdges.Size());
    }
    item->SetActiveMode(0);
  }
  _Journal->InsertJournal(journal.release());
  _Journal->Tass();
  return laid;
}
