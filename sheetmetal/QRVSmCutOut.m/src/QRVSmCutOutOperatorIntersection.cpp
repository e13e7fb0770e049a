// The older operator's default road: each profile wire is extruded far through the skin, the extrusion
// is intersected with the skin, and the wires that the limits reach are kept; the checks of its result.
#include <vector>

#include "QRVError.h"
#include "QRVFace.h"
#include "QRVHybIntersect.h"
#include "QRVMapTopTools.h"
#include "QRVMathBox.h"
#include "QRVSmCutOutGeometry.h"
#include "QRVSmCutOutOperator.h"
#include "QRVSmCutOutSteps.h"
#include "QRVSmExtractTools.h"
#include "QRVTopDomains.h"
#include "QRVTopPrism.h"
#include "QRVVertex.h"

using namespace QRVSmCutOut;

namespace {

// From this level the border of the skin is no longer managed, and the nearest wires are compared within
// the resolution.
constexpr short BorderLevel = 6;
constexpr short NearestWithinResolutionLevel = 12;

[[noreturn]] void ThrowCutOutError(const char* key) {
  QRVError_var error;
  error.Adopt(QRVZLPCreateError("QRVSmCutOutError", key, __FILE__, __LINE__));
  error->QRVError::Throw(__FILE__, __LINE__);
}

}  // namespace

// Works through the profile one domain at a time and gathers the wires in a single result body. A
// domain that fails sets code and the loop goes on. Since code is not set back to S_OK afterwards,
// a failure is still reported when other domains have added their wires.
HRESULT QRVSmCutOutOperator::Intersection() {
  QRVKBWJournalList* rawJournal = nullptr;
  QRVTopData* rawTopData = nullptr;
  if (const HRESULT made = CreateTopData(rawJournal, rawTopData); FAILED(made)) return made;
  // Both objects are owned here whichever return is taken. Locals are destroyed in reverse order,
  // so topData goes before the journal.
  std::unique_ptr<QRVKBWJournalList> journal(rawJournal);
  std::unique_ptr<QRVTopData> topData(rawTopData);

  double length = 0.0;
  if (_SkinBody && _ProfileBody) {
    QRVMathPoint skinLow, skinHigh, profileLow, profileHigh;
    _SkinBody->GetBoundingBox().GetExtremities(skinLow, skinHigh);
    _ProfileBody->GetBoundingBox().GetExtremities(profileLow, profileHigh);
    length = skinLow.SquareDistanceTo(skinHigh) + skinLow.SquareDistanceTo(profileHigh);
  }

  HRESULT code = S_OK;
  const HRESULT framed = QRVProtect(
      [&]() -> HRESULT {
        if (!_ProfileBody || !_Factory) return E_FAIL;
        // Each profile domain gets a body of its own, so its crossing is sorted alone. With a next
        // limit, two profile wires each keep their own nearest wires instead of competing for one
        // minimum.
        for (QRVDomain* domain : _ProfileBody->GetDomains()) {
          QRVBody* alone = NewBody();
          alone->AddDomain(*domain);
          alone->Completed();
          // The lambda is called on the spot: a return inside it gives up this domain only, and
          // the removal of alone after it still runs.
          [&] {
            const std::unique_ptr<QRVTopPrism> prism(
                QRVCreateTopPrism(_Factory, topData.get(), alone, _Direction, -length, length));
            // A throw here leaves the whole loop over the domains, unlike the returns around it.
            if (!prism) return;
            // The extrusion's own check of its inputs: a profile without cells, or no direction.
            if (alone->GetAllCells(-1).IsEmpty() || QRVMathVector(_Direction).Norm() == 0)
              ThrowCutOutError("QRVSmCutOutError_ERR_0250");
            prism->Run();
            QRVBody* extruded = prism->GetResult();
            if (!extruded) {
              code = E_FAIL;
              return;
            }
            _AdvancedExtrudeBody = extruded;
            const std::unique_ptr<QRVHybIntersect> intersect(
                QRVCreateTopIntersect(_Factory, topData.get(), extruded, _SkinBody));
            HRESULT answer = S_OK;
            if (intersect) {
              intersect->Run();
              if (QRVBody* crossing = intersect->GetResult()) {
                _ExtractShell = crossing;
                // The extrusion is only a tool. Its edges and faces are taken out of the journal
                // once the intersection has used them, so they do not stay there as steps between
                // the profile and the wires.
                ForgetAndTidyCells(*journal, extruded, 1);
                ForgetAndTidyCells(*journal, extruded, 2);
              } else {
                answer = Failure("QRVSmCutOutError_ERR_0100", __LINE__);
              }
            }
            if (answer != 0) {
              code = answer;
              return;
            }
            QRVBody* sorted = nullptr;
            // A missing or empty crossing, or a sort that keeps nothing, leaves sorted null. The
            // test below turns that into ERR_0100, so the return code is not needed here.
            SortOut(intersect.get(), topData.get(), sorted);
            if (!GetResult()) SetResult(NewBody());
            if (!GetResult() || !sorted || sorted->GetDomainCount() == 0) {
              QRVError_var error = QRVMake<QRVInternalError>("QRVSmCutOutError_ERR_0100", "QRVSmCutOutError");
              code = QRVError::GetReturn(2, error.Get(), nullptr, __FILE__, __LINE__);
              return;
            }
            _ShapeBody = sorted;
            QRVBody* pieces = sorted;
            // ManageBorder leaves managed null when it has no skin to compare with; the sorted
            // wires are then used as they are.
            if (_Level < BorderLevel) {
              QRVBody_var managed;
              ManageBorder(QRVBody_var(sorted), QRVBody_var(_SkinBody), managed, topData.get());
              if (managed) pieces = managed.Get();
            }
            for (QRVDomain* piece : pieces->GetDomains()) GetResult()->AddDomain(*piece);
            journal->Tass();
          }();
          _Factory->Remove(alone);
        }
        return S_OK;
      },
      __FILE__, __LINE__);
  // A failure of the frame replaces what the domains reported. The result is completed once, after
  // the last domain has been added, and also after a failure.
  if (FAILED(framed)) code = framed;
  if (GetResult()) GetResult()->Completed();
  if (_ThickProfile == 1 && _Level >= 348) {
    SetThickProfileJournal(journal.get());
  } else {
    // release() gives up ownership, so the journal outlives this method.
    SetJournal(journal.release());
  }
  return code;
}

void QRVSmCutOutOperator::ForgetAndTidyCells(QRVKBWJournalList& journal, const QRVBody* body, int dimension) {
  journal.ForgetObjects(AsGeometries(body->GetAllCells(dimension)));
  journal.Tass();
}

// Moves the wires that the limits keep from the crossing to sorted, then removes the crossing. A
// null or empty crossing returns S_OK with sorted untouched, so the caller has to test sorted as
// well as the code.
HRESULT QRVSmCutOutOperator::SortOut(QRVHybIntersect* intersect, QRVTopData* topData, QRVBody*& sorted) {
  QRVBody* crossing = intersect ? intersect->GetResult() : nullptr;
  if (!crossing) return S_OK;
  const int count = crossing->GetDomainCount();
  if (count == 0) return S_OK;
  // Domains are numbered from 1, so slot 0 is unused. A mark of 0 drops the domain, 1 means
  // reached from the start limit, 2 from the end limit and 3 from both.
  std::vector<int> marks(count + 1, 0);
  std::vector<double> distances(count + 1, QRVMathInfinite);

  // With both limits at the last crossing nothing has to be measured: every wire is kept, and
  // domains of another dimension are dropped.
  if (_StartLimitType == QrvLimLastAlongAxis && _EndLimitType == QrvLimLastAlongAxis) {
    for (int i = 1; i <= count; ++i) marks[i] = crossing->GetDomain(i)->GetDimension() == 1 ? 1 : 0;
  } else {
    SortingPrisms prisms;
    if (!MakeSortingPrisms(Steps(), _ProfileBody, _Direction, _StartLimitType, _StartOffset, _EndLimitType,
                           _EndOffset, prisms))
      return E_FAIL;

    // Index 0 holds the least distance for the start side, index 1 the one for the end side.
    double nearest[2] = {NoDistanceYet, NoDistanceYet};
    for (int i = 1; i <= count; ++i) {
      QRVDomain* domain = crossing->GetDomain(i);
      if (domain->GetDimension() != 1) continue;
      QRVBody* wire = NewBody();
      if (!wire) ThrowMappingError(__FILE__, __LINE__);
      wire->AddDomain(*domain);
      wire->Completed();
      for (const int side : {1, 2}) {
        QRVBody* prism = side == 1 ? prisms.start : prisms.end;
        if (!prism) continue;
        const OnPrism on = PlaceOnPrism(Steps(), wire, prism, _ProfileBody, distances[i]);
        if (on == OnPrism::No) continue;
        // A measured wire adds the side number: start alone gives 1, end alone 2, both 1 + 2 = 3.
        // Any other answer except No clears the mark, so a wire marked 1 by the start prism can
        // still be dropped by the end prism.
        marks[i] = on == OnPrism::Measured ? marks[i] + side : 0;
        // Mark 1 counts for the start minimum, marks 2 and 3 for the end minimum, and a cleared
        // mark for neither.
        const int onSide = marks[i] == 1 ? 0 : (marks[i] >= 2 ? 1 : -1);
        if (onSide >= 0 && distances[i] <= nearest[onSide]) nearest[onSide] = distances[i];
      }
      _Factory->Remove(wire);
    }
    const double resolution = _Factory->GetTolerance().GetResolution(QRVTolerance::Length);
    const auto notNearest = [&](double distance, double least) {
      return _Level >= NearestWithinResolutionLevel ? std::abs(distance - least) > resolution
                                                    : distance > least;
    };
    // A second pass is needed because the minimum is known only when all wires are measured. With
    // a resolution of 0.001, wires at 10 and 10.0005 both stay from level 12 on; below that level
    // only the one at 10 does. A wire marked 3 is judged by the end limit alone.
    for (int i = 1; i <= count; ++i) {
      if (marks[i] == 1 && _StartLimitType == QrvLimNextAlongAxis && notNearest(distances[i], nearest[0]))
        marks[i] = 0;
      if ((marks[i] == 2 || marks[i] == 3) && _EndLimitType == QrvLimNextAlongAxis &&
          notNearest(distances[i], nearest[1]))
        marks[i] = 0;
    }
    RemoveSortingPrisms(_Factory, prisms);
  }

  QRVKBWJournalList* journal = topData ? topData->GetJournal() : nullptr;
  // Running from the last domain down keeps the lower numbers valid while domains are removed. The
  // kept wires therefore arrive in reverse: marks 1, 0, 2 give the third wire, then the first.
  for (int i = count; i >= 1; --i) {
    QRVDomain* domain = crossing->GetDomain(i);
    crossing->RemoveDomain(*domain);
    if (marks[i]) {
      if (!sorted) sorted = NewBody();
      if (!sorted) ThrowMappingError(__FILE__, __LINE__);
      sorted->AddDomain(*domain);
    } else {
      // The dropped domain is put in a scratch body because ForgetAndTidyCells collects edges from
      // a body. Its edges leave the journal before the body is removed.
      QRVBody* scratch = NewBody();
      if (!scratch) continue;
      scratch->AddDomain(*domain);
      if (journal) ForgetAndTidyCells(*journal, scratch, 1);
      _Factory->Remove(scratch);
    }
  }
  if (sorted) sorted->Completed();
  _Factory->Remove(crossing);
  return S_OK;
}

// Rebuilds the wires without the edges that lie on the free border of the skin. On success the
// input wires body is removed and output takes its place, so callers must go on with output.
void QRVSmCutOutOperator::ManageBorder(const QRVBody_var& wires, const QRVBody_var& skin, QRVBody_var& output,
                                       QRVTopData* topData) {
  if (!wires || !skin) return;
  const auto onFreeBorder = [&](QRVCell* edge) {
    // An edge of the skin with exactly one cell above it bounds a single face, which makes it free
    // border; an edge shared by two faces does not count.
    for (QRVCell* on : edge->GetCarriers(skin.Get()))
      if (on->GetDimension() == 1 && on->GetCellsAboveCount(skin.Get()) == 1) return true;
    return false;
  };
  bool touches = false;
  for (QRVDomain* domain : wires->GetDomains())
    for (QRVCell* edge : domain->GetAllCells(1))
      if (onFreeBorder(edge)) touches = true;
  // When no edge touches the border, output is the input body itself and nothing is rebuilt or
  // removed.
  if (!touches) {
    output = wires;
    return;
  }
  QRVListPtrQRVCell borderEdges, kept;
  QRVList<short> signs;
  for (QRVDomain* domain : wires->GetDomains()) {
    if (domain->GetDimension() != 1) continue;
    for (int k = 1; k <= domain->GetCellCount(); ++k) {
      // The sign is kept beside its edge, at the same position in both lists, so that the new
      // wires run through their edges in the same sense as before.
      short sign = QRVDomain::Undetermined;
      QRVCell* edge = domain->GetCell(k, &sign);
      if (onFreeBorder(edge)) {
        borderEdges.Append(edge);
      } else {
        kept.Append(edge);
        signs.Append(sign);
      }
    }
  }
  if (!_Factory) return;
  output = NewBody();
  QRVListPtrQRVDomain domains;
  Guarded([&] { QRVCreateTopCreateDomains(_Factory, output.Get(), kept, &signs, &domains, topData); });
  if (output) {
    output->Completed(0);
    _Factory->Remove(wires.Get());
  }
  QRVKBWJournalList* journal = topData ? topData->GetJournal() : nullptr;
  if (!journal || !output) return;
  journal->ForgetObjects(AsGeometries(borderEdges));
  journal->Tass();
  for (QRVDomain* domain : output->GetDomains()) {
    auto* wire = dynamic_cast<QRVWire*>(domain);
    if (!wire) continue;
    QRVVertex *start = nullptr, *end = nullptr;
    wire->GetExtremities(start, end);
    // Taking out border edges can give a wire new ends. They are reported with an empty list of
    // parents, as created from nothing.
    for (QRVVertex* vertex : {start, end})
      if (vertex) journal->ReportCreation(QRVListPtrQRVGeometry(), vertex);
  }
}

// Checks that each open wire ends on the followed cells of the reference: the given body, or the
// skin when it is null. An end off the reference gives ERR_0200; an end inside a face or on an
// edge that is not followed gives ERR_0310. An end on a vertex passes.
HRESULT QRVSmCutOutOperator::IsValidCuttingVertices(QRVBody* body) {
  QRVBody* result = GetResult();
  if (!result) return E_FAIL;
  QRVBody* reference = body ? body : _SkinBody;
  if (!reference) return E_FAIL;
  QRVList<QRVCell*> followed;
  QRVMapTopTools::GetFollowedCells(reference, followed);
  for (int d = result->GetDomainCount(); d >= 1; --d) {
    auto* wire = dynamic_cast<QRVWire*>(result->GetDomain(d));
    if (!wire || wire->IsClosed()) continue;
    QRVVertex *start = nullptr, *end = nullptr;
    wire->GetExtremities(start, end);
    if (!start || !end) ThrowMappingError(__FILE__, __LINE__);
    for (QRVVertex* vertex : {start, end}) {
      const QRVList<QRVCell*> on = vertex->GetCarriers(reference);
      if (on.IsEmpty()) return Failure("QRVSmCutOutError_ERR_0200", __LINE__);
      for (QRVCell* cell : on) {
        if (cell->GetDimension() == 2) return Failure("QRVSmCutOutError_ERR_0310", __LINE__);
        if (cell->GetDimension() == 1 && !followed.Contains(cell))
          return Failure("QRVSmCutOutError_ERR_0310", __LINE__);
      }
    }
  }
  return S_OK;
}

// Applies to cut-out type 1 only; other types pass at once. Within one domain, edges may lie on a
// single pair of top and bottom faces; reaching a third one gives ERR_0360.
HRESULT QRVSmCutOutOperator::IsValidCuttingShapeFor3DCutOut() {
  QRVBody* result = GetResult();
  if (!result) return E_FAIL;
  if (_CutOutType != 1) return S_OK;
  if (!_Body3D) return E_FAIL;
  for (QRVDomain* domain : result->GetDomains()) {
    QRVFace* first = nullptr;
    QRVFace* second = nullptr;
    for (int k = 1; k <= domain->GetCellCount(); ++k) {
      QRVCell* cell = domain->GetCell(k);
      if (!cell) return E_FAIL;
      const QRVList<QRVCell*> edges =
          cell->GetDimension() == 1 ? QRVList<QRVCell*>{cell} : cell->GetAllCells(1);
      for (QRVCell* edge : edges) {
        if (!edge) return E_FAIL;
        const QRVList<QRVCell*> on = edge->GetCarriers(_Body3D);
        // Two carriers mean that the edge does not lie on one cell of the body alone, so no single
        // face could be chosen for it.
        if (on.Size() > 1) return Failure("QRVSmCutOutError_ERR_0360", __LINE__);
        auto* face = on.Size() == 1 ? dynamic_cast<QRVFace*>(on[1]) : nullptr;
        if (!face) continue;
        // The first face met fixes the pair for the rest of the domain. When no linked face is
        // found, second falls back to the same face, so this branch is not entered again.
        if (!first || !second) {
          first = face;
          QRVSmExtractTools::GetLinkedFace(face, second);
          if (!second) second = face;
          continue;
        }
        QRVSmFaceType type = QRVSmNoFaceType;
        QRVSmExtractTools::GetFaceType(face, type);
        // Only top and bottom faces can break the rule; faces of other types are passed over.
        if ((type == QRVSmBottomFace || type == QRVSmTopFace) && face != first && face != second)
          return Failure("QRVSmCutOutError_ERR_0360", __LINE__);
      }
    }
  }
  return S_OK;
}
