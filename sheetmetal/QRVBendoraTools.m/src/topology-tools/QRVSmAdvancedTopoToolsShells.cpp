// Skins cut along corner arcs or along a closed wire. The journal of the last cut is cleaned as the
// caller asks before it is nested in the caller's journal, which is then compacted; the closed-wire cuts
// also report as kept the faces that the cut left as they were.
#include <memory>

#include "QRVBendoraJournalTools.h"
#include "QRVError.h"
#include "QRVHybProject.h"
#include "QRVHybSplit.h"
#include "QRVSmAdvancedTopoTools.h"
#include "QRVSmLocalJournal.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmTopoTools.h"
#include "QRVTopCorner.h"
#include "sheet/QRVLayDown.h"

namespace {
constexpr char BeforeCleaning[] =
    " Journal de pLocalJournal aprés QRVCreateTopSplitShell avant post traitement: ";
constexpr char AfterCleaning[] = " Journal de pLocalJournal aprés QRVCreateTopSplitShell apres TASS: ";

QRVSmOwnedBody Owned(QRVGeoFactory& factory, QRVBody* body) {
  return body ? QRVSmOwnedBody(factory, body, QRVSmRemoval::Alone) : QRVSmOwnedBody();
}

bool HasUsableTopData(const QRVTopData* topData) {
  return topData && topData->GetJournal() && topData->GetSoftwareConfiguration();
}

// Mode 0 drops the creations of the cut; any other mode makes the new edges forget the faces they came from.
void Clean(QRVKBWJournalList* journal, short journalMode) {
  if (journalMode == 0)
    QRVBendoraJournalTools::DeleteCreationFromJournal(journal);
  else
    QRVBendoraJournalTools::ForgetEdgeAncestorFaces(journal);
}

void ReportUntouchedFaces(QRVKBWJournalList& journal, const QRVBody& skin, const QRVBody& result) {
  for (QRVCell* face : QRVListPtrQRVCell::Intersection(skin.GetAllCells(2), result.GetAllCells(2)))
    journal.ReportKeeping(face);
}

// The cut's journal, cleaned, goes into the caller's, which is compacted.
void HandOver(QRVSmLocalJournal& local, QRVKBWJournalList& caller) {
  QRVBendoraJournalTools::DumpKBWJournal(AfterCleaning, local.Journal());
  local.NestIn(&caller);
  caller.Tass();
}

QRVMathDirection SkinNormalAt(const QRVBody_var& skin, const QRVMathPoint& point, HRESULT* code = nullptr) {
  QRVMathDirection normal(1, 0, 0);
  const HRESULT asked = QRVSmTopoTools::GetShellMathNormalAtVertex(skin, point, normal);
  if (code) *code = asked;
  return normal;
}

// The arc of one corner, oriented to turn positively about the skin's normal at its start, or the reason
// there is none: 0 for a corner to skip, E_FAIL for an arc that cannot be used. The normal is the last one
// read where the skin gives none at the arc's start.
HRESULT CornerArc(QRVGeoFactory& factory, const QRVBody_var& skin, QRVBody* first, QRVBody* second,
                  double radius, QRVTopData* topData, QRVMathDirection& normal, QRVSmOwnedBody& made,
                  QRVWire*& arc) {
  arc = nullptr;
  const std::unique_ptr<QRVTopCorner> corner(
      CreateTopOpCornerForXGT(&factory, topData, first, second, skin.Get(), radius));
  if (!corner) return S_OK;
  corner->SetSolutionChoice(0, 0, 0);
  corner->SetTangencyTolerances(0, 0.0, 0.0);
  corner->SetExtrapolationMode(0);
  corner->Run();
  made = Owned(factory, corner->GetResult());
  auto* wire = corner->GetNumberOfSolutions() == 1 && made && made->GetDomainCount() == 1
                   ? dynamic_cast<QRVWire*>(made->GetDomain(1))
                   : nullptr;
  QRVVertex *start = nullptr, *end = nullptr;
  QRVMathDirection startTangent, endTangent;
  if (wire) wire->GetExtremities(start, end, &startTangent, &endTangent);
  if (!start) return E_FAIL;
  QRVSmTopoTools::GetShellMathNormalAtVertex(skin, start->GetMathPoint(), normal);
  if (((QRVMathVector(normal) ^ QRVMathVector(startTangent)) * QRVMathVector(endTangent)) < 0)
    wire->Reverse();
  arc = wire;
  return S_OK;
}
}  // namespace

HRESULT QRVSmAdvancedTopoTools::CreateRelimitedShellFromCornerBetweenLimitEdges(
    const QRVGeoFactory_var& factory, const QRVBody_var& skin, const QRVListPtrQRVBody& firstLimits,
    const QRVListPtrQRVBody& secondLimits, const QRVRawColldouble& radii, QRVBody_var& result,
    short& failingCorner, QRVTopData* topData, const short& journalMode, QRVListPtrQRVCell* cornerCells) {
  result = nullptr;
  failingCorner = 0;
  if (!factory || !skin || firstLimits.IsEmpty() || secondLimits.IsEmpty() || radii.IsEmpty() ||
      !HasUsableTopData(topData))
    return E_FAIL;
  // Corner i takes the i-th of each list: a list shorter than the first limits leaves a corner unmade.
  if (secondLimits.Size() < firstLimits.Size() || radii.Size() < firstLimits.Size()) return E_FAIL;
  QRVKBWJournalList& caller = *topData->GetJournal();
  QRVSoftwareConfiguration* configuration = topData->GetSoftwareConfiguration();
  const QRVSmOwnedBody arcs = QRVSmOwnedBody::Create(*factory, QRVSmRemoval::Alone);

  const int corners = firstLimits.Size();
  QRVMathDirection normal(1, 0, 0);
  for (int i = 1; i <= corners; ++i) {
    failingCorner = static_cast<short>(i);
    QRVSmLocalJournal local(configuration);
    QRVSmOwnedBody made;
    QRVWire* arc = nullptr;
    try {
      if (FAILED(CornerArc(*factory, skin, firstLimits[i], secondLimits[i], radii[i], local.TopData(), normal,
                           made, arc)))
        return E_FAIL;
    } catch (const QRVException& caught) {
      caught.Error()->Flush();
      continue;  // the skin is cut by the arcs of the other corners
    }
    if (!arc) continue;
    arcs->AddDomain(*arc);
    if (!cornerCells) {
      local.NestIn(&caller);
      caller.Tass();
      continue;
    }
    // The arc of a named corner modifies that corner's cell; the others are new.
    const bool named = i <= cornerCells->Size();
    QRVListPtrQRVGeometry before, after;
    if (named) before.Append((*cornerCells)[i]);
    for (QRVCell* cell : arc->GetAllCells(-1)) after.Append(cell);
    caller.Report(named ? QRVKBWJournal::Modification : QRVKBWJournal::Creation, before, after);
  }
  failingCorner = 0;

  QRVSmLocalJournal local(configuration);
  try {
    const std::unique_ptr<QRVHybSplit> split(
        QRVCreateTopSplitShell(factory.Get(), local.TopData(), skin.Get(), arcs.Get(), 1, 1));
    split->Run();
    result = split->GetResult();
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    result = nullptr;
  }
  if (!result) return E_FAIL;
  Clean(local.Journal(), journalMode);
  HandOver(local, caller);
  result->Completed();
  return S_OK;
}

HRESULT QRVSmAdvancedTopoTools::SplitShellWithClosedWire(const QRVGeoFactory_var& factory,
                                                         const QRVBody_var& skin, const QRVBody_var& wire,
                                                         QRVBody_var& result, QRVTopData* topData,
                                                         const short& journalMode) {
  result = nullptr;
  if (!factory || !skin || !wire || !HasUsableTopData(topData)) return E_FAIL;
  QRVSmLocalJournal local(topData->GetSoftwareConfiguration());

  // The wire on the skin, laid down on it unless it already lies there.
  QRVBody_var laid = wire;
  QRVSmOwnedBody laidDown;
  HRESULT code = S_OK;
  if (wire->IsLyingOn(skin.Get()) != 2) {
    try {
      const std::unique_ptr<QRVHybProject> layDown(
          QRVCreateTopPoseSur(factory.Get(), local.TopData(), wire.Get(), skin.Get()));
      if (layDown) {
        layDown->Run();
        laid = layDown->GetResult();
        laidDown = Owned(*factory, laid.Get());
        code = laid ? S_OK : E_FAIL;
      }
    } catch (const QRVException& caught) {
      caught.Error()->Flush();
      code = E_FAIL;
    }
  }

  // The enclosed region is kept: every edge of the skin that the wire neither touches nor encloses marks
  // a region to drop.
  if (SUCCEEDED(code) && laid) {
    QRVListPtrQRVCell touched;
    for (QRVCell* vertex : laid->GetAllCells(0))
      for (QRVCell* carrier : vertex->GetCarriers(skin.Get()))
        if (carrier->GetDimension() == 1) touched.Append(carrier);
    const QRVMathBox inside = laid->GetBoundingBox();
    QRVListPtrQRVCell outside;
    for (QRVCell* edge : skin->GetAllCells(1))
      if (edge->BelongsTo(skin.Get()) && !touched.Contains(edge) &&
          !inside.IsContaining(edge->GetBoundingBox()))
        outside.Append(edge);
    try {
      const std::unique_ptr<QRVHybSplit> split(
          QRVCreateTopSplitShellWithKeepRemove(factory.Get(), local.TopData(), skin.Get(), laid.Get()));
      split->SetSelectedCells(outside, QRVListPtrQRVCell());
      split->SetExtrapolMode(0);
      split->Run();
      result = split->GetResult();
      code = result ? S_OK : E_FAIL;
    } catch (const QRVException& caught) {
      caught.Error()->Flush();
      code = E_FAIL;
    }
  } else if (SUCCEEDED(code)) {
    code = E_FAIL;
  }

  // The region faces the skin's way.
  if (SUCCEEDED(code)) {
    QRVMathPoint point;
    QRVMathDirection regionNormal(1, 0, 0);
    code = QRVSmTopoTools::GetShellMathNormal(result, point, regionNormal);
    const QRVMathDirection skinNormal = SkinNormalAt(skin, point, SUCCEEDED(code) ? &code : nullptr);
    if (SUCCEEDED(code) &&
        QRVMathVector(regionNormal) * QRVMathVector(skinNormal) < factory->GetTolerance().GetResolution(0))
      if (auto* shell = result->GetDomainCount() ? dynamic_cast<QRVShell*>(result->GetDomain(1)) : nullptr)
        shell->Invert();
  }
  if (FAILED(code)) return code;

  result->Completed();
  QRVBendoraJournalTools::DumpKBWJournal(BeforeCleaning, local.Journal());
  Clean(local.Journal(), journalMode);
  ReportUntouchedFaces(*local.Journal(), *skin, *result);
  HandOver(local, *topData->GetJournal());
  return code;
}

HRESULT QRVSmAdvancedTopoTools::SplitShellWithClosedWire(const QRVGeoFactory_var& factory,
                                                         const QRVBody_var& skin, const QRVBody_var& wire,
                                                         const int& edgeRank, QRVMathDirection& direction,
                                                         QRVBody_var& result, QRVTopData* topData,
                                                         const short& journalMode) {
  result = nullptr;
  if (!factory || !skin || !wire || edgeRank == 0 || !HasUsableTopData(topData)) return E_FAIL;

  // The chosen edge alone in a wire, to read where it starts and which way it runs.
  const QRVSmOwnedBody single = QRVSmOwnedBody::Create(*factory, QRVSmRemoval::Alone);
  QRVDomain* alone = single->CreateDomain(1);
  QRVDomain* domain = wire->GetDomainCount() ? wire->GetDomain(1) : nullptr;
  if (!alone || !domain) return E_FAIL;
  single->AddDomain(*alone);
  short sign = 1;
  QRVCell* cell =
      edgeRank > 0 && edgeRank <= domain->GetCellCount() ? domain->GetCell(edgeRank, &sign) : nullptr;
  if (cell && cell->GetDimension() == 1) alone->AddCell(*cell);
  QRVVertex *start = nullptr, *end = nullptr;
  QRVMathDirection tangent, endTangent;
  if (auto* edgeWire = dynamic_cast<QRVWire*>(alone); edgeWire && edgeWire->GetCellCount())
    edgeWire->GetExtremities(start, end, &tangent, &endTangent);
  if (!start) return E_FAIL;
  QRVMathVector along(tangent);
  if (sign == -1) along = -along;

  const QRVMathDirection normal = SkinNormalAt(skin, start->GetMathPoint());
  const int mode = ((QRVMathVector(normal) ^ along) * QRVMathVector(direction)) > 0 ? QRVHybSelectionLeft
                                                                                    : QRVHybSelectionRight;
  QRVSmLocalJournal local(topData->GetSoftwareConfiguration());
  try {
    const std::unique_ptr<QRVHybSplit> split(
        QRVCreateTopSplitShell(factory.Get(), local.TopData(), skin.Get(), wire.Get(), mode, 1));
    split->Run();
    result = split->GetResult();
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    result = nullptr;
  }
  if (!result) return E_FAIL;
  QRVBendoraJournalTools::DumpKBWJournal(BeforeCleaning, local.Journal());
  Clean(local.Journal(), journalMode);
  ReportUntouchedFaces(*local.Journal(), *skin, *result);
  HandOver(local, *topData->GetJournal());
  result->Completed();
  return S_OK;
}
