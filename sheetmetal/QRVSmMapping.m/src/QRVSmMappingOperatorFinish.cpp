// The finishing of a mapped curve or point set: it is laid on the target of the destination view, the
// vertices facing each other across each tear are kept in step through the lay-down, a tear that may not
// stay is closed, and a curve that a projection shortened gets back the lengths it lost.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWOutput.h"
#include "QRVLayDown.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSmAdvancedTopoTools.h"
#include "QRVSmBody.h"
#include "QRVSmCachedEnvSwitch.h"
#include "QRVSmMappingOperator.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmTopConvert.h"
#include "QRVSmTopoTools.h"
#include "QRVTopMeasures.h"
#include "QRVTopologicalOperator.h"
#include "QRVVertex.h"
#include "QRVWuq_ExtrapolWire.h"
#include "QRVZLPTopExtrapol.h"

namespace {

constexpr const char* Catalogue = "QRVZLPMapping";

QRVSmCachedEnvSwitch manageOverlap("SmMappingManageOverlap");

[[noreturn]] void ThrowInternal(const char* key, int line) {
  QRVHandle<QRVInternalError> error = QRVMake<QRVInternalError>(key, Catalogue);
  error->QRVInternalError::Throw(__FILE__, line);
}

QRVVertex* OnlyImage(const QRVKBWJournalList& journal, QRVVertex* vertex) {
  QRVListPtrQRVGeometry images;
  journal.FindLasts(vertex, images);
  return images.Size() == 1 ? dynamic_cast<QRVVertex*>(images[1]) : nullptr;
}

// The faces of the target under a cell.
QRVListPtrQRVCell FacesUnder(const QRVCell& cell, const QRVBody& target) {
  QRVListPtrQRVCell faces;
  for (QRVCell* carrier : cell.GetCarriers(&target))
    if (carrier->GetDimension() == 2 && !faces.Contains(carrier)) faces.Append(carrier);
  return faces;
}

void AppendOnce(QRVListPtrQRVCell& list, const QRVListPtrQRVCell& cells) {
  for (QRVCell* cell : cells)
    if (!list.Contains(cell)) list.Append(cell);
}

// The faces under each of the edges that lie on fewer than two target faces.
void FacesOfSingleEdges(const QRVListPtrQRVCell& edges, const QRVBody& target, QRVListPtrQRVCell& faces) {
  for (QRVCell* edge : edges)
    if (const QRVListPtrQRVCell under = FacesUnder(*edge, target); under.Size() < 2) AppendOnce(faces, under);
}

bool IsOpenWire(const QRVDomain* domain) {
  const auto* wire = dynamic_cast<const QRVWire*>(domain);
  return wire && !wire->IsClosed();
}

double EdgeLength(QRVEdge& edge) { return edge.GetEdgeCurve()->GetCurve()->GetLength(edge.GetParamRange()); }

// The edges of a wire body, in the order its first wire runs.
QRVListPtrQRVCell WireEdges(const QRVBody* body) {
  QRVListPtrQRVCell edges;
  if (!body) return edges;
  for (QRVDomain* domain : body->GetDomains())
    for (int position = 1; position <= domain->GetCellCount(); ++position)
      if (QRVCell* cell = domain->GetCell(position); cell->GetDimension() == 1) edges.Append(cell);
  return edges;
}

struct WireCount {
  int closed = 0, open = 0;
};

WireCount CountWires(const QRVBody& body) {
  WireCount count;
  for (QRVDomain* domain : body.GetDomains())
    if (const auto* wire = dynamic_cast<const QRVWire*>(domain))
      ++(wire->IsClosed() ? count.closed : count.open);
  return count;
}

// A closing that no longer gives the torn curve says why on the modeler's output.
bool Reject(const char* why) {
  QRVKBWOutput::GetOut() << "QRVSmMappingOperator_QRVCreateZLPTopExtrapol() failed, " << why << std::endl;
  return false;
}

[[noreturn]] void Throw(const char* key, int line) {
  QRVError_var error;
  error.Adopt(QRVZLPCreateError(Catalogue, key, __FILE__, line));
  throw QRVException(error);
}

}  // namespace

QRVBody* QRVSmMappingOperator::LayDownWithTolerance(QRVTopData& topData, QRVBody* body, QRVBody* on) {
  const std::unique_ptr<QRVHybProject> lay(
      QRVCreateTopPoseSur(GetFactory(), &topData, body, on, std::sqrt(3.0) * GetResolution(), 0));
  lay->Run();
  return lay->GetResult();
}

// A curve laid across several target faces keeps only the faces that its neighbours confirm; with the
// overlap switch on, the others are dropped and the curve is laid again on what remains.
QRVBody* QRVSmMappingOperator::LayDownWithOverlap(QRVKBWJournalList* into, QRVBody* mapped) {
  auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData data(GetSoftwareConfiguration(), journal.get());
  QRVBody* laid = LayDownWithTolerance(data, mapped, _target);
  if (!GetFactory() || !_target || !laid || !into) return laid;
  QRVSmOwnedBody ownedLaid(*GetFactory(), laid);

  QRVListPtrQRVCell kept, dropped;
  for (QRVCell* edge : laid->GetAllCells(1)) {
    const QRVListPtrQRVCell under = FacesUnder(*edge, *_target);
    if (under.Size() < 2) continue;
    QRVListPtrQRVGeometry firsts;
    journal->FindFirsts(edge, firsts);
    QRVListPtrQRVCell others;
    QRVMfJournalToolsBox::FindLastCells(journal.get(), firsts, others);
    std::erase_if(others.Std(), [&](QRVCell* cell) { return cell == edge || firsts.Contains(cell); });
    QRVListPtrQRVCell confirmed;
    if (others.IsEmpty()) {
      for (QRVCell* vertex : edge->GetAllCells(0)) {
        QRVListPtrQRVCell around;
        for (const QRVCellAbove& above : vertex->GetCellsAbove(laid)) around.Append(above.cell);
        FacesOfSingleEdges(around, *_target, confirmed);
      }
    } else {
      FacesOfSingleEdges(others, *_target, confirmed);
      AppendOnce(kept, confirmed);
    }
    for (QRVCell* face : under)
      if (!confirmed.Contains(face) && !dropped.Contains(face)) dropped.Append(face);
  }
  for (QRVCell* face : kept) dropped.RemoveValue(face);
  if (!manageOverlap.IsOn()) dropped.RemoveAll();
  if (dropped.IsEmpty()) {
    into->InsertJournal(journal.release());
    return ownedLaid.Release();
  }

  QRVListPtrQRVCell remaining;
  for (QRVCell* face : _target->GetAllCells(2))
    if (!dropped.Contains(face)) remaining.Append(face);
  QRVBody* minimal = nullptr;
  QRVSmBody(_target, GetSoftwareConfiguration()).GetMinimalSkin(remaining, minimal);
  // Over the target's own faces: it goes alone.
  const QRVSmOwnedBody skin(*GetFactory(), minimal, QRVSmRemoval::Alone);
  if (!skin) {
    into->InsertJournal(journal.release());
    return ownedLaid.Release();
  }
  auto again = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData againData(GetSoftwareConfiguration(), again.get());
  QRVSmOwnedBody relaid(*GetFactory(), LayDownWithTolerance(againData, mapped, skin.Get()));
  const bool everyEdgeMoved =
      std::all_of(mapped->GetAllCells(1).begin(), mapped->GetAllCells(1).end(), [&](QRVCell* edge) {
        QRVListPtrQRVGeometry images;
        journal->FindLasts(edge, images);
        return std::any_of(images.begin(), images.end(), [&](QRVGeometry* image) { return image != edge; });
      });
  // The lay-down kept goes on with its journal; the other goes, the second one too where it is not kept.
  if (relaid && everyEdgeMoved) {
    into->InsertJournal(again.release());
    return relaid.Release();
  }
  into->InsertJournal(journal.release());
  return ownedLaid.Release();
}

QRVBody* QRVSmMappingOperator::LayDownByDomains(QRVKBWJournalList& journal, QRVBody* mapped) {
  if (!manageOverlap.IsOn() || mapped->GetDomainCount() < 2) {
    QRVBody* laid = LayDownWithOverlap(&journal, mapped);
    journal.Tass();
    return laid;
  }
  QRVSmOwnedBody gathered = QRVSmOwnedBody::Create(*GetFactory());
  for (QRVDomain* domain : mapped->GetDomains()) {
    // Over one of the mapped body's domains: it goes alone.
    const QRVSmOwnedBody single = QRVSmOwnedBody::Create(*GetFactory(), QRVSmRemoval::Alone);
    single->AddDomain(*domain);
    auto own = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
    // Its domains go on in the gathered body: it goes alone.
    const QRVSmOwnedBody laid(*GetFactory(), LayDownWithOverlap(own.get(), single.Get()),
                              QRVSmRemoval::Alone);
    if (!laid) {
      gathered = QRVSmOwnedBody();
      break;
    }
    journal.InsertJournal(own.release());
    for (QRVDomain* piece : laid->GetDomains()) gathered->AddDomain(*piece);
  }
  journal.Tass();
  return gathered.Release();
}

// A cell that the lay-down made stands for the cell it came from, and the support's cells are none of the
// result's history.
void QRVSmMappingOperator::TidyJournal(QRVKBWJournalList& journal, QRVBody* support) {
  journal.Tass();
  QRVListPtrQRVGeometry forgotten;
  for (QRVKBWJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    QRVKBWJournalItem* item = entry->CastToReportItem();
    if (!item) continue;
    if (item->GetType() == QRVKBWJournal::Creation && item->GetConstructedObject())
      item->ChangeType(QRVKBWJournal::Modification);
    forgotten.Append(item->GetDeletedObjects());
  }
  journal.ForgetObjects(forgotten);
  QRVListPtrQRVGeometry supportCells;
  if (support)
    for (QRVCell* cell : support->GetAllCells()) supportCells.Append(cell);
  journal.ForgetObjects(supportCells);
  journal.Tass();
}

// A wire of the mapped body that runs from one tear to another and was left behind by the lay-down merges
// the two tears into one, made of the outer limits, and goes.
void QRVSmMappingOperator::MergeTearsAcrossLostPieces(QRVKBWJournalList& journal, QRVBody* laid) {
  QRVListPtrQRVCell marked;
  for (QRVDomain* domain : _mapped->GetDomains()) {
    if (!IsOpenWire(domain)) continue;
    QRVVertex *a = nullptr, *b = nullptr;
    static_cast<QRVWire*>(domain)->GetExtremities(a, b);
    if (!a || !b) ThrowInternal("QRVZLPMapping_ERR_0130", __LINE__);
    const auto locate = [&](QRVVertex* vertex, bool& isStart) {
      if (const int at = _ripStartLimits.Locate(vertex)) return isStart = true, at;
      isStart = false;
      return _ripEndLimits.Locate(vertex);
    };
    bool aStart = false, bStart = false;
    const int ia = locate(a, aStart), ib = locate(b, bStart);
    if (!ia || !ib) continue;
    QRVVertex* imageA = OnlyImage(journal, a);
    QRVVertex* imageB = OnlyImage(journal, b);
    if (imageA != a && imageB != b) continue;
    QRVVertex* partnerA = aStart ? _ripEndLimits[ia] : _ripStartLimits[ia];
    QRVVertex* partnerB = bStart ? _ripEndLimits[ib] : _ripStartLimits[ib];
    // A's partner stands on the side A does not, and so does B's.
    QRVVertex* startSide = !aStart ? partnerA : !bStart ? partnerB : nullptr;
    QRVVertex* endSide = aStart ? partnerA : bStart ? partnerB : nullptr;
    if (ia != ib && aStart == bStart) startSide = endSide = nullptr;
    if (!startSide || !endSide) ThrowInternal("QRVZLPMapping_ERR_0130", __LINE__);
    for (const int at : {std::max(ia, ib), std::min(ia, ib)}) {
      _ripStartLimits.RemovePosition(at);
      _ripEndLimits.RemovePosition(at);
      if (ia == ib) break;
    }
    _ripStartLimits.Append(startSide);
    _ripEndLimits.Append(endSide);
    if (imageA && imageA != a) marked.Append(imageA);
    if (imageB && imageB != b) marked.Append(imageB);
  }
  if (marked.IsEmpty()) return;
  QRVList<QRVDomain*> lost;
  for (QRVDomain* domain : laid->GetDomains()) {
    auto* wire = dynamic_cast<QRVWire*>(domain);
    if (!wire) continue;
    QRVVertex *start = nullptr, *end = nullptr;
    wire->GetExtremities(start, end);
    if (!marked.Contains(start) && !marked.Contains(end)) continue;
    if (!start || !end) ThrowInternal("QRVZLPMapping_ERR_0130", __LINE__);
    QRVListPtrQRVGeometry gone;
    for (QRVCell* edge : wire->GetCells()) gone.Append(edge);
    gone.Append(start);
    gone.Append(end);
    journal.ReportDeletion(gone);
    lost.Append(domain);
  }
  for (QRVDomain* domain : lost) laid->RemoveDomain(*domain);
}

QRVBody* QRVSmMappingOperator::LayOnTarget(QRVBody* mapped, QRVKBWJournalList& local) {
  if (!_target) return mapped;
  QRVKBWJournalList journal(GetSoftwareConfiguration());
  QRVBody* laid = nullptr;
  QRVError_var failure;
  try {
    if (_noConnexResult) {
      QRVTopData data(GetSoftwareConfiguration(), &journal);
      const std::unique_ptr<QRVZLPTopProject> project(
          QRVCreateZLPTopProject(GetFactory(), data, mapped, _target));
      project->SetMode(_multiLyingOnLink ? 2 : 1);
      project->Run();
      laid = project->GetResult();
    } else {
      laid = LayDownByDomains(journal, mapped);
    }
  } catch (const QRVException& e) {
    failure = e.Handle();
  }
  if (!laid) {
    if (failure) throw QRVException(failure);
    ThrowInternal("QRVZLPMapping_ERR_0130", __LINE__);
  }
  TidyJournal(journal, _target);
  if (_ripped) MergeTearsAcrossLostPieces(journal, laid);
  for (QRVListPtrQRVVertex* limits : {&_ripStartLimits, &_ripEndLimits})
    for (QRVVertex*& limit : *limits)
      if (QRVVertex* image = OnlyImage(journal, limit)) limit = image;
  journal.Duplicate(&local);
  local.Tass();
  if (!_ripped) return laid;
  _rippedResult = laid;
  if (!_rip && RipLimitsShowAProblem(laid) && !_overlapDetected) return CloseRips(laid, local);
  return laid;
}

// A tear may stay where each of its vertices lies on the target only under the edge that it ends.
bool QRVSmMappingOperator::RipLimitsShowAProblem(QRVBody* laid) const {
  for (const QRVListPtrQRVVertex* limits : {&_ripStartLimits, &_ripEndLimits})
    for (QRVVertex* vertex : *limits) {
      QRVListPtrQRVCell faces = vertex->GetCarriers(_target);
      if (faces.IsEmpty()) return true;
      const QRVList<QRVCellAbove> above = vertex->GetCellsAbove(laid);
      if (above.Size() >= 2) return true;
      if (above.Size() == 1)
        for (QRVCell* carrier : above[1].cell->GetCarriers(_target)) faces.RemoveValue(carrier);
      if (!faces.IsEmpty()) return true;
    }
  return false;
}

// The tears are closed on the target by the extrapolation operator, the last pair first. A closed body
// must still be the curve that was torn: as many closed and open wires when the count of wires did not
// change, a cut across the target when several torn pieces became fewer, and the one wire of a single
// torn piece, chosen by its closedness, otherwise.
QRVBody* QRVSmMappingOperator::CloseRips(QRVBody* laid, QRVKBWJournalList& local) {
  QRVKBWJournalList journal(GetSoftwareConfiguration());
  QRVTopData data(GetSoftwareConfiguration(), &journal);
  const std::unique_ptr<QRVZLPTopExtrapol> extrapol(
      QRVCreateZLPTopExtrapol(GetFactory(), &data, laid, _target));
  if (!extrapol) Throw("QRVZLPMapping_ERR_0001", __LINE__);
  for (int position = _ripStartLimits.Size(); position >= 1; --position)
    extrapol->AddVertexPair(_ripStartLimits[position], _ripEndLimits[position]);
  extrapol->SetMaxDistance(_maxDistance);
  extrapol->SetFreezeMode(QRVBodyFreezeOff);
  extrapol->Run();
  QRVBody* closed = extrapol->GetResult();
  if (!closed) ThrowInternal("QRVZLPMapping_ERR_0140", __LINE__);
  journal.Duplicate(&local);
  local.Tass();
  if (!extrapol->IsInputKept() && !IsTheTornCurve(laid, closed, local))
    ThrowInternal("QRVZLPMapping_ERR_0140", __LINE__);
  if (GetFreezeMode() == QRVBodyFreezeOn) closed->Completed(1);
  return closed;
}

bool QRVSmMappingOperator::IsTheTornCurve(QRVBody* torn, QRVBody* closed, QRVKBWJournalList& local) const {
  const WireCount before = CountWires(*torn), after = CountWires(*closed);
  if (torn->GetDomainCount() == closed->GetDomainCount()) {
    if (before.closed != after.closed) return Reject("NbInitialClosedDomains != NbFinalClosedDomains");
    if (before.open != after.open) return Reject("NbInitialOpenedDomains != NbFinalOpenedDomains");
    return true;
  }
  if (torn->GetDomainCount() > 1) {
    if (!QRVTopologicalOperator::BodyDisconnectable(closed, _target))
      return Reject("NbDomains differents et NbDomainsToTransform > 1");
    return true;
  }
  const bool tornClosed = !IsOpenWire(torn->GetDomain(1));
  QRVList<QRVDomain*> others;
  for (QRVDomain* domain : closed->GetDomains())
    if (!IsOpenWire(domain) != tornClosed) others.Append(domain);
  for (QRVDomain* domain : others) {
    QRVListPtrQRVGeometry gone;
    for (QRVCell* edge : domain->GetAllCells(1)) gone.Append(edge);
    if (auto* wire = dynamic_cast<QRVWire*>(domain); wire && !wire->IsClosed()) {
      QRVVertex *start = nullptr, *end = nullptr;
      wire->GetExtremities(start, end);
      for (QRVVertex* vertex : {start, end})
        if (vertex) gone.Append(vertex);
    }
    local.ReportDeletion(gone);
    closed->RemoveDomain(*domain);
  }
  if (closed->GetDomainCount() != 1) return Reject("NbDomains differents apres selection");
  return true;
}

QRVBody* QRVSmMappingOperator::GetRippedResult(unsigned char& usable) const {
  usable = 1;
  if (!_rippedResult || !_target) return _rippedResult;
  for (QRVDomain* domain : _rippedResult->GetDomains()) {
    if (!IsOpenWire(domain)) continue;
    QRVVertex *start = nullptr, *end = nullptr;
    static_cast<QRVWire*>(domain)->GetExtremities(start, end);
    for (QRVVertex* vertex : {start, end})
      if (vertex)
        for (QRVCell* carrier : vertex->GetCarriers(_target))
          if (carrier->GetCellsAboveCount(_target) > 1) usable = 0;
  }
  return _rippedResult;
}

// A curve projected on the support lost what lay beyond it; the mapped curve grows again at each end by
// the lengths of the pieces of the input beyond the ends of its projection, edge by edge.
HRESULT QRVSmMappingOperator::RestoreLengths(QRVBody*& result, QRVKBWJournalList& local) {
  if (!result || !_unifiedBody || !_bodyToTransform || !GetFactory()) return E_FAIL;
  QRVKBWJournalList lengths(GetSoftwareConfiguration());
  QRVTopData lengthsData(GetSoftwareConfiguration(), &lengths);
  QRVSmTopConvert convert(&lengthsData, GetFactory());
  auto* projected =
      dynamic_cast<QRVWire*>(_bodyToTransform->GetDomainCount() ? _bodyToTransform->GetDomain(1) : nullptr);
  auto* unified =
      dynamic_cast<QRVWire*>(_unifiedBody->GetDomainCount() ? _unifiedBody->GetDomain(1) : nullptr);
  if (!projected || !unified) {
    _limitedInput = _unifiedBody;
    return S_OK;
  }
  QRVGeoFactory_var factory(GetFactory());
  QRVBody_var limited;
  if (unified->IsClosed()) {
    if (FAILED(QRVSmAdvancedTopoTools::LimitWire(factory, QRVBody_var(_bodyToTransform),
                                                 QRVBody_var(_unifiedBody), limited, &lengthsData)))
      return E_FAIL;
    _limitedInput = limited.Get();
    return S_OK;
  }

  QRVVertex *first = nullptr, *last = nullptr;
  QRVMathDirection firstTangent, lastTangent;
  projected->GetExtremities(first, last, &firstTangent, &lastTangent);
  if (!first || !last) return E_FAIL;
  const auto planeAt = [&](QRVVertex* vertex, const QRVMathDirection& tangent, QRVBody_var& plane) {
    return convert.CreatePlane(vertex->GetMathPoint(), tangent, plane);
  };
  QRVBody_var startPlane, endPlane, before, middle, after;
  if (FAILED(planeAt(first, firstTangent, startPlane)) || FAILED(planeAt(last, lastTangent, endPlane)))
    return E_FAIL;
  int side = 0;
  if (FAILED(QRVSmAdvancedTopoTools::SplitWireWithPlanes(factory, QRVBody_var(_unifiedBody), startPlane,
                                                         endPlane, before, middle, after, &lengthsData,
                                                         side)))
    return E_FAIL;
  if (FAILED(QRVSmAdvancedTopoTools::TransferVertices(factory, QRVBody_var(_bodyToTransform),
                                                      QRVBody_var(_unifiedBody), limited, &lengthsData)))
    return E_FAIL;
  _limitedInput = limited.Get();

  auto* resultWire = dynamic_cast<QRVWire*>(result->GetDomainCount() ? result->GetDomain(1) : nullptr);
  if (!resultWire) return E_FAIL;
  QRVVertex *resultStart = nullptr, *resultEnd = nullptr;
  resultWire->GetExtremities(resultStart, resultEnd);
  QRVMathDirection normal;
  QRVBody_var support;
  if (!resultStart || !_target ||
      FAILED(QRVSmTopoTools::GetShellMathNormalAtVertex(factory, QRVBody_var(_target),
                                                        QRVVertex_var(resultStart), normal)) ||
      FAILED(convert.CreatePlane(resultStart->GetMathPoint(), normal, support)))
    return E_FAIL;

  QRVKBWJournalList extrapolJournal(GetSoftwareConfiguration());
  QRVTopData extrapolData(GetSoftwareConfiguration(), &extrapolJournal);
  QRVBody_var extended(result);
  const auto extend = [&](double startLength, double endLength) {
    QRVWuq_ExtrapolWire extension(GetFactory(), extrapolData);
    extension.SetInput(extended);
    extension.SetSupport(support);
    extension.SetContinuityType(1);
    extension.SetExtrapolStartLimit(startLength);
    extension.SetExtrapolEndLimit(endLength);
    QRVBody_var grown;
    if (FAILED(extension.Compute(grown, 0)) || !grown) return false;
    extended = grown;
    return true;
  };
  const QRVListPtrQRVCell beforeEdges = WireEdges(before.Get()), afterEdges = WireEdges(after.Get());
  for (int position = beforeEdges.Size(); position >= 1; --position)
    if (!extend(EdgeLength(static_cast<QRVEdge&>(*beforeEdges[position])), 0)) return E_FAIL;
  for (QRVCell* edge : afterEdges)
    if (!extend(0, EdgeLength(static_cast<QRVEdge&>(*edge)))) return E_FAIL;
  result = extended.Get();
  result->Completed(0);
  extrapolJournal.Duplicate(&local);
  local.Tass();
  return S_OK;
}

// A vertex that the map split in two at a tear is no modification of one cell: each half is created from
// the input cells around the vertex, numbered so that the two stay apart.
void QRVSmMappingOperator::ReportSplitVertices(QRVKBWJournalList& journal, QRVKBWJournalList& local) const {
  QRVListPtrQRVKBWJournal reports;
  journal.SearchReportsAbout(QRVTypeCode::Vertex, reports);
  QRVListPtrQRVGeometry forgotten;
  for (QRVKBWJournal* report : reports) {
    QRVKBWJournalItem* item = report->CastToReportItem();
    if (!item || item->GetType() != QRVKBWJournal::Subdivision || item->GetFirstObjs().Size() != 1 ||
        item->GetLastObjs().Size() != 2)
      continue;
    auto* vertex = dynamic_cast<QRVCell*>(item->GetFirstObjs()[1]);
    if (!vertex) continue;
    QRVListPtrQRVGeometry around;
    for (const QRVCellAbove& above : vertex->GetCellsAbove(_bodyToTransform)) around.Append(above.cell);
    for (const int half : {1, 2}) {
      const QRVKBWJournalInfo info(half);
      local.ReportCreation(around, item->GetLastObjs()[half], &info);
      forgotten.Append(item->GetLastObjs()[half]);
    }
  }
  journal.ForgetObjects(forgotten);
}
