// A profile that does not lie on the skin is extruded along the cut-out's direction and the extrusion is
// intersected with the skin: the wires of the intersection are the outline of the cut-out. A closed
// sketch is filled and extruded contour by contour into solids between the limits; anything else is
// extruded as it is into a ruled shell, and the wires that the limits do not reach are sorted out.
#include <cmath>

#include "QRVBendoraJournalTools.h"
#include "QRVFace.h"
#include "QRVHybIntersect.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSmBody.h"
#include "QRVSmCutOutGeometry.h"
#include "QRVSmCutOutNewOperator.h"
#include "QRVSmCutOutSteps.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVTopBooleanOperator.h"
#include "QRVTopDomains.h"
#include "QRVTopPrism.h"
#include "QRVVertex.h"
#include "QRVZLPTopDisassemble.h"

using namespace QRVSmCutOut;

namespace {

// Levels of the algorithm.
constexpr short RootLengthLevel = 140;
// Below this level ExtrudeProfileAndIntersectToComputeShape keeps the whole intersection; from it
// on, SortOut chooses the wires.
constexpr short SortingLevel = 50;
constexpr short ThickJournalLevel = 375;
constexpr short SketchFillLevel = 392;
// Together with the next two values this bounds a window: all limits may be intersected from level
// 54 up to 360, and only while the modification level is below 2.
constexpr short AllLimitsLevel = 54;
constexpr short AllLimitsOffLevel = 361;
constexpr short AllLimitsOffModification = 2;
constexpr short RebuiltJournalLevel = 202;
// Below this level only the wires of the first domain keep their computed signs; the others are
// passed on as undetermined.
constexpr short OrientationOfFirstWireLevel = 45;
constexpr short DisassembleIntersectionLevel = 86;
constexpr short InvertOrientationLevel = 361;
constexpr short InvertOrientationModification = 2;

// Takes a body because the journal wants a list of geometries. Callers with a single domain wrap
// it in a scratch body first.
void ForgetCells(QRVKBWJournalList& journal, const QRVBody* body, int dimension) {
  journal.ForgetObjects(AsGeometries(body->GetAllCells(dimension)));
  journal.Tass();
}

}  // namespace

// The squared form (the length of the profile's extrusion) or, from level 140 for the skin's, the sum of
// the two distances: both reach beyond the skin from anywhere on the profile.
double QRVSmCutOutNewOperator::ExtrusionLength(bool rootForm) const {
  QRVMathPoint skinLow, skinHigh, profileLow, profileHigh;
  _SkinBody->GetBoundingBox().GetExtremities(skinLow, skinHigh);
  _ProfileBody->GetBoundingBox().GetExtremities(profileLow, profileHigh);
  // The first distance is the diagonal of the skin's box, the second runs from the skin's low
  // corner to the profile's high corner. With distances 3 and 4 the squared form gives 9 + 16 = 25
  // and the root form 3 + 4 = 7.
  const double a = skinLow.SquareDistanceTo(skinHigh);
  const double b = skinLow.SquareDistanceTo(profileHigh);
  return rootForm ? std::abs(std::sqrt(a)) + std::abs(std::sqrt(b)) : a + b;
}

// Runs prism, intersection, sorting and disassembly in turn, all reporting to _Journal, and adds
// the surviving wires to the result. The steps after the protected block also run when it failed,
// so they have to cope with a null result and a null journal.
HRESULT QRVSmCutOutNewOperator::ExtrudeProfileAndIntersectToComputeShape() {
  QRVGeoFactory* factory = GetFactory();
  if (!_SkinBody || !_ProfileBody || !factory) return E_FAIL;
  _Journal = NewJournal(_Config);
  QRVTopData topData(_Config, _Journal.get());
  const double length = ExtrusionLength(false);

  HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        const std::unique_ptr<QRVTopPrism> prism(
            QRVCreateTopPrism(factory, &topData, _ProfileBody, _Direction, -length, length));
        if (!prism) {
          _Journal.reset();
          return E_FAIL;
        }
        // The prism's return value becomes the value of the whole block on success, so a positive
        // code reaches the caller unchanged.
        const int ran = prism->Run();
        QRVBody* extruded = prism->GetResult();
        if (ran < 0 || !extruded) {
          _Journal.reset();
          return E_FAIL;
        }
        QRVBody* crossing = nullptr;
        {
          const std::unique_ptr<QRVHybIntersect> intersect(
              QRVCreateTopIntersect(factory, &topData, extruded, _SkinBody));
          intersect->Run();
          crossing = intersect->GetResult();
        }
        if (!crossing) return Failure("QRVSmCutOutError_ERR_0100", __LINE__);
        // The extrusion is a mere intermediate. Its edges and faces are forgotten after the
        // intersection has reported on them; earlier, the new reports would bring them back.
        ForgetCells(*_Journal, extruded, 1);
        ForgetCells(*_Journal, extruded, 2);

        QRVBody* kept = crossing;
        // SortOut reads its input from _IntersectionBody and answers through kept. Its return code
        // says nothing about wires: a null kept is the sign that none was found, and it leads to
        // the error below.
        if (_Level >= SortingLevel) {
          _IntersectionBody = crossing;
          kept = nullptr;
          SortOut(kept);
        }
        // An existing result is extended, not replaced.
        if (!GetResult()) SetResult(NewBody());
        if (!kept || !GetResult()) return Failure("QRVSmCutOutError_ERR_0100", __LINE__);
        for (QRVDomain* domain : kept->GetDomains()) GetResult()->AddDomain(*domain);
        return ran;
      },
      __FILE__, __LINE__);

  // This must come before the journal is handed over, because the disassembly still writes to
  // _Journal. A null body makes it return at once.
  QRVBody_var result(GetResult());
  IsItNecessaryToDisassemble(result);
  SetResult(result.Get());
  if (_Journal) {
    // The thick profile is lent a plain pointer and the reset below destroys the journal, whereas
    // SetJournal is given ownership and leaves the reset nothing to free.
    if (_ThickProfile && _Level >= ThickJournalLevel)
      SetThickProfileJournal(_Journal.get());
    else
      SetJournal(_Journal.release());
    _Journal.reset();
  }
  ComputeSideArrowForOpenMonocontourAndPWYCurve();
  return code;
}

// Each contour passes through fill, extrusion, shell extraction and intersection by itself, and
// its wires are added to one common result. A failure in any contour ends the method at once, with
// the wires of earlier contours already in the result.
HRESULT QRVSmCutOutNewOperator::FillExtrudeExtractProfileAndIntersectToComputeShape() {
  if (!_Factory || !_ProfileBody || !_Config) return E_FAIL;
  _Journal = NewJournal(_Config);
  if (!_SkinBody) return E_FAIL;
  // Skin faces and the cells of each intermediate body are gathered here and forgotten in one go
  // after the last contour.
  QRVListPtrQRVGeometry forget = AsGeometries(_SkinBody->GetAllCells(2));

  const bool explicitLimits = HasExplicitLimits();
  for (int contour = 1; contour <= _ProfileBody->GetDomainCount(); ++contour) {
    QRVBody* alone = NewBody();
    alone->AddDomain(*_ProfileBody->GetDomain(contour));
    alone->Completed();
    QRVBody* faces = _Level < SketchFillLevel ? FillProfile(alone) : FillProfileFromSkecth(alone, true);
    if (!faces) return E_FAIL;
    forget.Append(AsGeometries(faces->GetAllCells(-1)));
    QRVBody* extruded = ExtrudeSkin(faces);
    if (!extruded) return E_FAIL;
    forget.Append(AsGeometries(extruded->GetAllCells(-1)));
    QRVBody* shell = ExtractShell(extruded);
    if (!shell) return E_FAIL;
    // The side arrow comes from the first contour alone; later shells do not change it.
    if (contour == 1) ComputeSideArrowFromShell(shell);

    // Set before IntersectionShellShell, which reads it. At level 100 and modification level 0,
    // with no limit offset from the profile, it is true; at level 361 the next test turns it off
    // again.
    _IntersectAllLimits = _Level >= AllLimitsLevel && _StartLimitType != QrvLimOffsetFromProfile &&
                          _EndLimitType != QrvLimOffsetFromProfile;
    if (_Level >= AllLimitsOffLevel || CutOutModificationLevel(2) >= AllLimitsOffModification)
      _IntersectAllLimits = false;
    QRVBody* crossing = IntersectionShellShell(shell);
    Remove(shell);
    if (!crossing) return Failure("QRVSmCutOutError_ERR_0100", __LINE__);

    // With explicit limits the solid already ends at them, so each wire of the intersection
    // belongs to the outline. Otherwise the prism runs through on both sides and SortOut has to
    // choose.
    if (explicitLimits) {
      if (!GetResult()) SetResult(NewBody());
      if (!GetResult()) ThrowMappingError(__FILE__, __LINE__);
      for (QRVDomain* domain : crossing->GetDomains()) GetResult()->AddDomain(*domain);
    } else {
      QRVBody* kept = nullptr;
      SortOut(kept);
      if (!GetResult()) SetResult(NewBody());
      if (!GetResult() || !kept) {
        QRVError_var error = QRVMake<QRVInternalError>("QRVSmCutOutError_ERR_0100", "QRVSmCutOutError");
        return QRVError::GetReturn(2, error.Get(), nullptr, __FILE__, __LINE__);
      }
      for (QRVDomain* domain : kept->GetDomains()) GetResult()->AddDomain(*domain);
    }
  }
  if (!GetResult()) return E_FAIL;

  forget.Append(AsGeometries(_SkinBody->GetAllCells(-1)));
  _Journal->ForgetObjects(forget);
  _Journal->Tass();
  QRVMfJournalToolsBox::RemoveInfos(_Journal.get());
  // The journal is merged into the operator's own if there is one, which then takes ownership. If
  // there is none, the reset below discards it.
  if (_Level >= RebuiltJournalLevel) BuildJournal();
  if (_Journal && GetJournal()) {
    GetJournal()->InsertJournal(_Journal.release());
    GetJournal()->Tass();
  }
  _Journal.reset();
  return S_OK;
}

// The filled contour extruded into a solid. A failed prism leaves no extrusion behind: the field is
// cleared first, so that the caller sees the failure and not the previous contour's solid.
QRVBody* QRVSmCutOutNewOperator::ExtrudeSkin(QRVBody* faces) {
  if (!faces) return nullptr;
  auto local = NewJournal(_Config);
  QRVTopData topData(_Config, local.get());
  QRVGeoFactory* factory = GetFactory();
  if (!factory) return nullptr;
  _ExtrudeBody = nullptr;

  const bool done = Guarded([&] {
    std::unique_ptr<QRVTopPrism> prism;
    // Explicit limits bound the prism by type, offset, geometry and body at each end. Without them
    // it extends equally far both ways, by the root form from level 140 and by the squared form
    // below.
    if (HasExplicitLimits()) {
      prism = LimitedPrism(
          factory, topData, faces, _Direction,
          {_StartLimitType, _StartOffset, _StartLimitGeometry, _StartLimitBody, _StartPropagationType},
          {_EndLimitType, _EndOffset, _EndLimitGeometry, _EndLimitBody, _EndPropagationType});
    } else {
      const double length = ExtrusionLength(_Level >= RootLengthLevel);
      prism.reset(QRVCreateTopPrism(factory, &topData, faces, _Direction, -length, length));
    }
    prism->Run();
    _ExtrudeBody = prism->GetResult();
  });
  // A failure is recorded in _LastError but does not leave the method: the journal is still handed
  // over, and the null _ExtrudeBody tells the caller.
  if (!done) {
    QRVError_var error;
    error.Adopt(QRVZLPCreateError("QRVSmCutOutError", "QRVSmCutOutError_ERR_0250", __FILE__, __LINE__));
    _LastError = QRVError::GetReturn(2, error.Get(), nullptr, __FILE__, __LINE__);
  }
  if (_Journal) HandOver(_Journal.get(), std::move(local));

  // The caps are looked up in _Journal, so the local reports must have been handed over first. The
  // list grows with each contour, and IntersectionShellShell later has its journal forget these
  // cells.
  if (_ExtrudeBody && _Journal) _ExtrudeSkinGeometries.Append(CapsOf(*_Journal, *_ExtrudeBody));
  return _ExtrudeBody;
}

// Returns the whole intersection, or a rebuilt body holding only some of its edges when wires drop
// out. The raw intersection also goes into _IntersectionBody, where SortOut looks for it.
QRVBody* QRVSmCutOutNewOperator::IntersectionShellShell(QRVBody* shell) {
  if (!shell || !_Config) return nullptr;
  QRVGeoFactory* factory = GetFactory();
  auto local = NewJournal(_Config);
  QRVTopData topData(_Config, local.get());

  QRVBody* crossing = IntersectWithSkin(factory, topData, shell, _SkinBody);
  // Cleared on each call, so that a confusion found for an earlier contour does not linger. The
  // finding is stored for a split context; outside one it drives the inversion of signs below.
  _CheckConfusionForSplit = 0;
  short confusion = 0;
  if (crossing) {
    confusion = QRVTopBooleanOperator(factory).IsInterBodyRelimitingAConfusionOn(crossing, shell);
    if (_SplitContext) _CheckConfusionForSplit = confusion;
  }
  _IntersectionBody = crossing;
  if (!crossing) return nullptr;

  QRVBody* result = crossing;
  if (!_IntersectAllLimits) {
    QRVListPtrQRVCell kept;
    QRVList<short> sides;
    const int allEdges = crossing->GetCellCount(1);
    // kept and sides are filled side by side, but only followed edges bring signs. Other edges
    // join without one, and since the inversion and the rebuilding both require equal sizes, such
    // unsigned edges hold them back.
    ForEachSplitWire(*crossing, _SkinBody, [&](int d, const SplitWire& split) {
      kept.Append(split.followed);
      for (const short sign : split.signs)
        sides.Append(_Level < OrientationOfFirstWireLevel && d != 1 ? QRVDomain::Undetermined : sign);
      if (split.others.IsEmpty()) return;
      // The other edges stay with a wire that the maps follow; a wire that they do not follow goes.
      if (!split.followed.IsEmpty()) {
        kept.Append(split.others);
      } else if (!kept.IsEmpty()) {
        local->ReportDeletion(AsGeometries(split.others));
        local->Tass();
      }
    });

    if (confusion && !_SplitContext && kept.Size() == sides.Size()) {
      QRVListPtrQRVDomain toInvert;
      if (_Level < InvertOrientationLevel && CutOutModificationLevel(2) < InvertOrientationModification)
        CheckValidityOfDomainOrientation(crossing, shell, local.get(), toInvert);
      else
        CheckValidityAndInvertDomainOrientation(crossing, shell, local.get(), toInvert);
      for (int e = 1; e <= kept.Size(); ++e)
        for (QRVDomain* domain : toInvert)
          if (domain->Contains(kept[e])) {
            // The break lets an edge be turned once at most. If two domains to invert both held
            // it, a second turn would bring 1 back from -1 to 1.
            sides[e] = static_cast<short>(-sides[e]);
            break;
          }
    }
    // Rebuilding pays only if something falls away: with 5 edges of which 3 are kept with 3 signs,
    // a new body is made; with all 5 kept, the intersection itself is the result.
    if (!kept.IsEmpty() && kept.Size() == sides.Size() && kept.Size() < allEdges) {
      QRVBody* rebuilt = NewBody();
      if (!rebuilt) ThrowMappingError(__FILE__, __LINE__);
      QRVListPtrQRVDomain domains;
      QRVCreateTopCreateDomains(factory, rebuilt, kept, &sides, &domains, &topData);
      result = rebuilt;
    }
  }

  if (_Journal) {
    if (!_ExtrudeSkinGeometries.IsEmpty()) local->ForgetObjects(_ExtrudeSkinGeometries);
    HandOver(_Journal.get(), std::move(local));
  }
  // Comes after the hand-over, because the disassembly reports on cells that _Journal must already
  // know. It may also put a new body into _IntersectionBody.
  if (_Level >= DisassembleIntersectionLevel) {
    QRVBody_var disassembled(result);
    IsItNecessaryToDisassemble(disassembled);
    result = disassembled.Get();
  }
  return result;
}

// The wires that the limits reach: each wire is laid on the limit prisms to know on which side it is,
// and for a limit "up to the next", only the nearest wires of that side are kept.
HRESULT QRVSmCutOutNewOperator::SortOut(QRVBody*& kept) {
  if (!_IntersectionBody) return S_OK;
  // When both limits are the last along the axis, no wire can be out of reach. The intersection
  // itself is passed on, so it is not removed here as it is at the end.
  if (_StartLimitType == QrvLimLastAlongAxis && _EndLimitType == QrvLimLastAlongAxis) {
    kept = _IntersectionBody;
    return S_OK;
  }
  SortingPrisms prisms;
  if (!MakeSortingPrisms(Steps(), _ProfileBody, _Direction, _StartLimitType, _StartOffset, _EndLimitType,
                         _EndOffset, prisms))
    return S_OK;

  const int count = _IntersectionBody->GetDomainCount();
  // Per wire, 0 means dropped, 1 reached by the start prism, 2 by the end prism and 3 by both.
  // Index 0 is unused, since domains count from 1.
  std::vector<int> counts(count + 1, 0);
  std::vector<double> distances(count + 1, QRVMathInfinite);
  double nearestStart = NoDistanceYet, nearestEnd = NoDistanceYet;
  for (int i = 1; i <= count; ++i) {
    QRVDomain* domain = _IntersectionBody->GetDomain(i);
    if (domain->GetDimension() != 1) continue;
    QRVBody* scratch = NewBody();
    if (!scratch) ThrowMappingError(__FILE__, __LINE__);
    scratch->AddDomain(*domain);
    for (const int k : {1, 2}) {
      QRVBody* prism = k == 1 ? prisms.start : prisms.end;
      if (!prism) continue;
      const OnPrism on = PlaceOnPrism(Steps(), scratch, prism, _ProfileBody, distances[i]);
      // No leaves the count alone, Measured adds the prism's number, and any other answer sets it
      // back to 0. A wire measured on the start prism therefore has 1, and then 3 or 0 depending
      // on the end prism.
      if (on != OnPrism::No) counts[i] = on == OnPrism::Measured ? counts[i] + k : 0;
    }
    if (counts[i] == 1 && distances[i] <= nearestStart) nearestStart = distances[i];
    if (counts[i] > 1 && distances[i] <= nearestEnd) nearestEnd = distances[i];
    Remove(scratch);
  }

  // Can be asked only after the loop above, when the nearest distances are final. With a start
  // limit "next" and wires at 5 and 12, the nearest is 5 and the second is dropped, as 7 exceeds
  // _Resolution. Wires equally near all stay. A count of 3 is judged by the end limit.
  const auto dropped = [&](int i) {
    if (counts[i] == 0) return true;
    if (counts[i] == 1)
      return _StartLimitType == QrvLimNextAlongAxis && std::abs(distances[i] - nearestStart) > _Resolution;
    return _EndLimitType == QrvLimNextAlongAxis && std::abs(distances[i] - nearestEnd) > _Resolution;
  };
  RemoveSortingPrisms(GetFactory(), prisms);

  if (_Journal)
    for (int i = count; i >= 1; --i) {
      QRVDomain* domain = _IntersectionBody->GetDomain(i);
      if (dropped(i)) {
        QRVBody* scratch = NewBody();
        scratch->AddDomain(*domain);
        // The edges of a dropped wire leave the journal too, or it would go on naming cells that
        // are not in the outline.
        ForgetCells(*_Journal, scratch, 1);
        Remove(scratch);
      } else {
        if (!kept) kept = NewBody();
        kept->AddDomain(*domain);
      }
    }
  // The wires to keep have been added to their own body by now. The pointer is cleared so that a
  // later step does not reach for the removed body.
  Remove(_IntersectionBody);
  _IntersectionBody = nullptr;
  return S_OK;
}

// Replaces the body by its parted form and makes that the current _IntersectionBody as well.
// Unlike the method of the same name for the mapped shape, it hands over the vertices only if
// there are some, and it reports the replaced cells as deleted.
void QRVSmCutOutNewOperator::IsItNecessaryToDisassemble(QRVBody_var& body) {
  QRVGeoFactory* factory = GetFactory();
  if (!body || !factory) return;
  auto local = NewJournal(_Config);
  QRVTopData topData(_Config, local.get());
  QRVListPtrQRVCell tearing;
  FindTearingVerices(body, tearing);

  QRVBody* parted = nullptr;
  // The outcome of the guard is not looked at: a failure leaves parted null, and the old body then
  // stays in place.
  Guarded([&] {
    const std::unique_ptr<QRVZLPTopDisassemble> disassemble(
        QRVCreateZLPTopDisassemble(factory, &topData, body.Get()));
    disassemble->SetSupport(_SkinBody);
    if (!tearing.IsEmpty()) disassemble->SetCells(tearing);
    if (QRVError_var failed = disassemble->Run()) failed->Flush();
    parted = disassemble->GetResult();
  });
  if (!parted) return;
  if (_Journal) {
    QRVListPtrQRVGeometry gone;
    for (const QRVKBWJournal* entry = local->Next(); entry; entry = local->Next(entry)) {
      auto* item = const_cast<QRVKBWJournal*>(entry)->CastToReportItem();
      if (!item || item->GetType() == QRVKBWJournal::Keep) continue;
      const QRVListPtrQRVGeometry& first = item->GetFirstObjs();
      const QRVListPtrQRVGeometry& last = item->GetLastObjs();
      const bool edgeToEdge = first.Size() == 1 && last.Size() == 1 && dynamic_cast<QRVEdge*>(first[1]) &&
                              dynamic_cast<QRVEdge*>(last[1]);
      // Without tearing vertices the inputs of all changed entries are taken as gone; with them,
      // only the edges that were replaced one for one.
      if (tearing.IsEmpty() || edgeToEdge) gone.Append(first);
    }
    gone.RemoveDuplicates();
    // The deletions are reported after the merge, so that they follow the entries which still use
    // these cells as inputs.
    _Journal->InsertJournal(local.release());
    if (!gone.IsEmpty()) _Journal->ReportDeletion(gone);
    _Journal->Tass();
  }
  Remove(body.Get());
  body = parted;
  _IntersectionBody = parted;
}

// Vertices of the wire at a skin vertex where several skin edges meet and one of them is a free edge,
// unless the wire itself runs along that border there.
void QRVSmCutOutNewOperator::FindTearingVerices(QRVBody_var& body, QRVListPtrQRVCell& vertices) {
  // The list is not cleared here, so the caller passes an empty one.
  if (!body || !_SkinBody) return;
  QRVSmBody wire(body.Get(), _Config);
  const auto isFreeEdge = [&](QRVCell* cell) {
    return cell->GetDimension() == 1 && cell->GetCellsAboveCount(_SkinBody) < 2;
  };
  for (QRVCell* vertex : body->GetAllCells(0)) {
    const QRVList<QRVCell*> carriers = vertex->GetCarriers(_SkinBody);
    if (carriers.IsEmpty()) continue;
    // More than one carrier stops the search for the whole wire; the vertices collected so far are
    // still returned.
    if (carriers.Size() > 1) break;
    auto* skinVertex = dynamic_cast<QRVVertex*>(carriers[1]);
    if (!skinVertex) continue;
    QRVListPtrQRVCell edges;
    wire.GetBoundingCell(vertex, edges);
    bool atBorder = false;
    for (QRVCell* edge : edges) {
      const QRVList<QRVCell*> on = edge->GetCarriers(_SkinBody);
      if (on.Size() == 1 && isFreeEdge(on[1])) atBorder = true;
    }
    if (atBorder) continue;
    const QRVList<QRVCellAbove> skinEdges = skinVertex->GetCellsAbove(_SkinBody);
    const bool freeEdgeThere = std::any_of(skinEdges.begin(), skinEdges.end(),
                                           [&](const QRVCellAbove& above) { return isFreeEdge(above.cell); });
    // Four skin edges with one free among them qualify; three do not, nor do four inner ones.
    if (skinEdges.Size() > 3 && freeEdgeThere) vertices.Append(vertex);
  }
  vertices.RemoveDuplicates();
}
