// Protected calls of the host's operators. Each wrapper makes its operator on a copy of the caller's top
// data, so that the operator reports into the caller's journal, runs it in a protected frame, deletes it
// whatever happened and hands back its result. In preview mode the operators whose result the caller
// could still edit run with freeze mode off.
#include <algorithm>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "QRVBendoraJournalTools.h"
#include "QRVExtrapolSurface.h"
#include "QRVHybDisconnect.h"
#include "QRVHybIntersect.h"
#include "QRVHybProject.h"
#include "QRVLaw.h"
#include "QRVLayDown.h"
#include "QRVSimplifyOperator.h"
#include "QRVSkinExtrapol.h"
#include "QRVSmBody.h"
#include "QRVSmInternalTopoOperator.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmartBodyDuplicator.h"
#include "QRVThickenOp.h"
#include "QRVTopAssemble.h"
#include "QRVTopCopies.h"
#include "QRVTopDomains.h"
#include "QRVTopExtrapolWire.h"
#include "QRVTopFill.h"
#include "QRVTopMakers.h"
#include "QRVTopParallel.h"

namespace {

// What makes a wrapped run a success: a result, or only an operator that ran.
enum class Success { Result, Created };

// Stands in for the reading step of wrappers that need only the body. Being generic, it accepts
// whichever operator class `make` returns.
constexpr auto nothingAfter = [](auto&) {};

// Makes the operator with `make` (none: E_FAIL), lets `set` configure it, runs it, lets `after` read it
// and reads its result, in a protected frame; the operator is deleted in every case.
template <class Make, class Set, class After = decltype(nothingAfter)>
HRESULT RunProtected(QRVBody** result, Success success, Make make, Set set, After after = nothingAfter) {
  // Kept apart from the caller's pointer until the frame has ended. It is set last, so when
  // making, configuring, running or reading throws, it is still null and the caller receives null
  // with the failure status.
  QRVBody* body = nullptr;
  const HRESULT status = QRVProtect(
      [&]() -> HRESULT {
        // The pointer type comes from the return type of `make`, so the operator is deleted
        // through the class that its creator declares. The deletion takes place inside the
        // protected frame, which means that data the operator points to has to live until
        // RunProtected returns.
        const std::unique_ptr<std::remove_pointer_t<decltype(make())>> op(make());
        if (!op) return E_FAIL;
        set(*op);
        op->Run();
        // This step sees the operator after its run but before the result is fetched below.
        // Whatever it needs from the operator has to be copied or taken over here, as the operator
        // is gone once the frame ends.
        after(*op);
        body = op->GetResult();
        // With Success::Created a run that yields no body still returns S_OK, so callers of those
        // wrappers have to test the body as well as the status. With Success::Result a null body
        // turns into E_FAIL.
        return success == Success::Created || body ? S_OK : E_FAIL;
      },
      __FILE__, __LINE__);
  if (result) *result = body;
  return status;
}

// The lowest dimension among the domains of the bodies; none gives -1.
int LowestDomainDimension(const QRVListPtrQRVBody& bodies) {
  // The largest int marks that no domain has been met. Null bodies and null domains are skipped;
  // domains of dimensions 3, 2 and 1 give 1, while an empty list, or bodies without domains, keep
  // the marker and end as -1.
  int lowest = std::numeric_limits<int>::max();
  for (const QRVBody* body : bodies)
    if (body)
      for (const QRVDomain* domain : body->GetDomains())
        if (domain) lowest = std::min(lowest, domain->GetDimension());
  return lowest == std::numeric_limits<int>::max() ? -1 : lowest;
}

constexpr int newAssembleDimension = 2;
constexpr int moveManagerType = 10;
constexpr int automaticFillType = 6;
// The two analysis values that LayDownWire reports to its caller as 1; the others are reported as
// 0.
constexpr int layDownWhollyLaid = 402;
constexpr int layDownFullyOnBorder = 403;

}  // namespace

HRESULT QRVSmInternalTopoOperator::AssembleBodies(const QRVListPtrQRVBody& bodies, QRVTopData& topData,
                                                  QRVBody** result) const {
  // Cleared before the first early return, so a caller that passes a pointer finds null there, not
  // an old value, when the call is refused. The other wrappers open in the same way.
  if (result) *result = nullptr;
  if (!GetFactory()) return E_FAIL;
  // The operator receives the address of this copy. It is a local of the wrapper, so it outlives
  // the operator, which RunProtected deletes before it returns.
  QRVTopData copy = topData;
  return RunProtected(
      result, Success::Result, [&] { return QRVCreateTopAssemble(GetFactory(), &copy, bodies); },
      [&](QRVTopOperator& op) {
        if (_preview) op.SetFreezeMode(QRVBodyFreezeOff);
      });
}

HRESULT QRVSmInternalTopoOperator::CreateNewAssembleBodies(const QRVListPtrQRVBody& bodies,
                                                           QRVTopData& topData, QRVBody** result) const {
  // With no cells to merge, the shared method leaves SetCellsToMerge uncalled, so this is the
  // plain assembly under the same journal handling.
  return CreateNewAssembleBodiesOnCells(bodies, {}, topData, result);
}

// The newer assembly joins shells and solids only; it runs under a journal of its own that the caller's
// takes over when there is a result.
HRESULT QRVSmInternalTopoOperator::CreateNewAssembleBodiesOnCells(const QRVListPtrQRVBody& bodies,
                                                                  const QRVListPtrQRVCell& cellsToMerge,
                                                                  QRVTopData& topData,
                                                                  QRVBody** result) const {
  if (result) *result = nullptr;
  if (!GetFactory() || bodies.IsEmpty()) return E_FAIL;
  // Declared before the top data that points to it, and so destroyed after it. The operator
  // reports here, and a run without a body leaves the caller's journal untouched.
  std::unique_ptr<QRVKBWJournalList> journal = GetLocalJournal();
  QRVTopData local(GetSoftwareConfiguration(), journal.get());
  // The test is for exactly 2. A shell with a solid gives 2 and takes the newer assembly; adding a
  // wire lowers the value to 1 and takes the other one, as do solids alone with 3. Bodies without
  // domains give -1 and also take the other one.
  const bool onShells = LowestDomainDimension(bodies) == newAssembleDimension;
  QRVBody* body = nullptr;
  const HRESULT status = RunProtected(
      &body, Success::Result,
      [&] {
        return onShells ? QRVCreateNewTopAssemble(GetFactory(), &local, bodies)
                        : QRVCreateTopAssemble(GetFactory(), &local, bodies);
      },
      [&](QRVHybAssemble& op) {
        if (!cellsToMerge.IsEmpty()) op.SetCellsToMerge(QRVListPtrQRVCell(cellsToMerge));
        if (_preview) op.SetFreezeMode(QRVBodyFreezeOff);
      });
  // The orders go over only when there is a body and the caller keeps a journal. Otherwise the
  // local journal is deleted on return along with what was reported in it.
  if (body && topData.GetJournal()) InsertJournal(topData.GetJournal(), std::move(journal));
  if (result) *result = body;
  return status;
}

// The datumiser keeps a journal of its own; the caller's journal gets the orders it leads to between the
// input and the cleaned body.
HRESULT QRVSmInternalTopoOperator::Cleaner(QRVBody* body, QRVTopData& topData, QRVBody** result) const {
  if (result) *result = nullptr;
  if (!GetFactory() || !body) return E_FAIL;
  QRVTopData copy = topData;
  std::unique_ptr<QRVKBWJournalList> journal;
  QRVBody* cleaned = nullptr;
  const HRESULT status = RunProtected(
      &cleaned, Success::Result, [&] { return QRVCreateBodyDatumiser(GetFactory(), &copy, body); },
      [&](QRVBodyDatumiser& op) {
        if (_preview) op.SetFreezeMode(QRVBodyFreezeOff);
      },
      [&](QRVBodyDatumiser& op) { journal.reset(op.GetJournal()); });
  // Success::Result makes success imply a body, so AddOrderInJournal below has a cleaned body to
  // link to the input.
  if (SUCCEEDED(status)) {
    QRVBendoraJournalTools::DumpKBWJournal("Cleaner Journal", journal.get());
    if (topData.GetJournal() && journal)
      AddOrderInJournal(journal.get(), topData.GetJournal(), body, cleaned);
  }
  if (result) *result = cleaned;
  return status;
}

HRESULT QRVSmInternalTopoOperator::CreateBoundary(QRVBody* body, QRVDomain* domain, QRVCell* cell,
                                                  QRVTopData& topData, QRVBody** result) const {
  if (result) *result = nullptr;
  if (!GetFactory() || !body) return E_FAIL;
  QRVTopData copy = topData;
  // Domain and cell may both be null and are passed on as they are. The last argument of the
  // creator follows the cell: 1 when one is given, 0 otherwise. A run without a resulting body
  // still counts as a success.
  return RunProtected(
      result, Success::Created,
      [&] { return QRVCreateTopBoundary(GetFactory(), &copy, body, domain, cell, cell ? 1 : 0); },
      [&](QRVTopOperator& op) {
        if (_preview) op.SetFreezeMode(QRVBodyFreezeOff);
      });
}

HRESULT QRVSmInternalTopoOperator::CreateDisconnect(QRVBody* body, QRVBody* wire, QRVTopData& topData,
                                                    QRVBody** result) const {
  if (result) *result = nullptr;
  if (!GetFactory() || !body) return E_FAIL;
  QRVTopData copy = topData;
  return RunProtected(
      result, Success::Created, [&] { return QRVCreateTopDisconnectWire(GetFactory(), &copy, body, wire); },
      [&](QRVTopOperator& op) {
        if (_preview) op.SetFreezeMode(QRVBodyFreezeOff);
      });
}

HRESULT QRVSmInternalTopoOperator::CreateDisconnectShell(QRVBody* body, QRVBody* wire,
                                                         unsigned char withSides,
                                                         QRVListPtrQRVCell& firstSide,
                                                         QRVListPtrQRVCell& secondSide, QRVTopData& topData,
                                                         QRVBody** result) const {
  // Both lists are emptied before the checks, so they hold nothing from an earlier call when this
  // one is refused, fails early or runs without sides.
  firstSide.RemoveAll(), secondSide.RemoveAll();
  if (result) *result = nullptr;
  if (!GetFactory() || !body) return E_FAIL;
  QRVTopData copy = topData;
  return RunProtected(
      result, Success::Created, [&] { return QRVCreateTopDisconnectShell(GetFactory(), &copy, body, wire); },
      [&](QRVHybDisconnect& op) {
        if (_preview) op.SetFreezeMode(QRVBodyFreezeOff);
      },
      [&](QRVHybDisconnect& op) {
        // The sides are sorted while the operator can still be asked, and only if there is a
        // resulting body. Its faces are the cells of dimension 2; a corresponding side of 1 or
        // more goes to the first list and the rest to the second, so values 1, 0 and -1 give
        // first, second, second. Each face lands in one list.
        if (!withSides || !op.GetResult()) return;
        for (QRVCell* face : op.GetResult()->GetAllCells(2))
          (op.GetCorrespondingSide(static_cast<QRVFace*>(face)) >= 1 ? firstSide : secondSide).Append(face);
      });
}

HRESULT QRVSmInternalTopoOperator::CreateExtrapolBody(QRVBody* body, const QRVListPtrQRVCell& boundary,
                                                      double length, ExtrapolMode mode,
                                                      unsigned char propagation, QRVTopData& topData,
                                                      QRVBody** result) const {
  if (result) *result = nullptr;
  if (!GetFactory() || !body) return E_FAIL;
  QRVTopData copy = topData;
  return RunProtected(
      result, Success::Result, [&] { return QRVCreateSkinExtrapol(GetFactory(), &copy, body); },
      [&](QRVSkinExtrapol& op) {
        // Cells that are null or not edges fail the cast and are passed over without an error.
        // Each edge that remains gets the same length.
        for (QRVCell* cell : boundary)
          if (auto* edge = dynamic_cast<QRVEdge*>(cell)) op.Append(edge, length);
        // Only ExtrapolExtremities switches this mode on; the other modes give 0.
        op.SetExtremitiesMode(mode == ExtrapolExtremities ? 1 : 0);
        op.SetPropagationMode(propagation ? 1 : 0);
        if (_preview) op.SetFreezeMode(QRVBodyFreezeOff);
      });
}

HRESULT QRVSmInternalTopoOperator::CreateExtrapolBody(QRVBody* body, QRVBody* edges, double length,
                                                      ExtrapolMode mode, unsigned char propagation,
                                                      QRVTopData& topData, QRVBody** result) const {
  if (result) *result = nullptr;
  // Checked here because the edges are fetched from this body before the other overload can test
  // anything. The cells of dimension 1 of the body form the boundary list.
  if (!edges) return E_FAIL;
  return CreateExtrapolBody(body, edges->GetAllCells(1), length, mode, propagation, topData, result);
}

HRESULT QRVSmInternalTopoOperator::CreateExtrapolSurface(QRVSurface* surface, const QRVSurParam& param,
                                                         int side, const QRVMathVector2D& direction,
                                                         short option, QRVSurface** result) const {
  if (result) *result = nullptr;
  // RunProtected deals in bodies, while this result is a surface, so the frame is written out
  // here. No Run is called: the result is read directly from the object just created. Success
  // means that the object was created, and the surface itself is not tested.
  return QRVProtect(
      [&] {
        const std::unique_ptr<QRVExtrapolSurface> extension(CreateExtrapolation(
            GetFactory(), surface, param, side, direction, option, 1, GetSoftwareConfiguration(), 1));
        if (!extension) return E_FAIL;
        if (result) *result = extension->GetResult();
        return S_OK;
      },
      __FILE__, __LINE__);
}

HRESULT QRVSmInternalTopoOperator::CreateFace(QRVSurface* surface, QRVKBWJournalList* journal,
                                              QRVBodyFreezeMode freezeMode, QRVBody** result) const {
  if (result) *result = nullptr;
  if (!GetFactory() || !surface) return E_FAIL;
  // No top data is involved, so the journal goes straight to the operator. It is constructed with
  // freeze mode on, and the setter replaces that before the run with the mode PreviewFreeze
  // derives from the caller's.
  return RunProtected(
      result, Success::Result,
      [&] { return new QRVFaceOperator(GetFactory(), surface, nullptr, QRVBodyFreezeOn, journal); },
      [&](QRVTopOperator& op) { op.SetFreezeMode(PreviewFreeze(freezeMode)); });
}

HRESULT QRVSmInternalTopoOperator::CreateFill(const QRVListPtrQRVBody& boundaries,
                                              const QRVListPtrQRVBody& supports, QRVTopData& topData,
                                              QRVBody** result) const {
  if (result) *result = nullptr;
  if (!GetFactory()) return E_FAIL;
  QRVTopData copy = topData;
  // The fill may finish without a body and still return S_OK, so the caller has to look at the
  // result too.
  return RunProtected(
      result, Success::Created,
      [&] {
        return QRVCreateTopologicalAutomaticFill(GetFactory(), &copy, boundaries, supports,
                                                 automaticFillType);
      },
      [&](QRVTopOperator& op) {
        if (_preview) op.SetFreezeMode(QRVBodyFreezeOff);
      });
}

HRESULT QRVSmInternalTopoOperator::CreateInifinitePlaneBody(const QRVMathPlane& plane,
                                                            QRVBody** result) const {
  if (result) *result = nullptr;
  if (!GetFactory()) return E_FAIL;
  // The plane runs without a journal and with freeze mode off. CreateFace refuses a null surface,
  // so a plane that was not created ends as E_FAIL.
  return CreateFace(GetFactory()->CreatePlane(plane), nullptr, QRVBodyFreezeOff, result);
}

HRESULT QRVSmInternalTopoOperator::CreateInifinitePlaneBody(const QRVMathPoint& point,
                                                            const QRVMathVector& normal,
                                                            QRVBody** result) const {
  return CreateInifinitePlaneBody(QRVMathPlane(point, normal), result);
}

HRESULT QRVSmInternalTopoOperator::CreateIntersection(QRVBody* first, QRVBody* second, QRVTopData& topData,
                                                      QRVBody** result) const {
  if (result) *result = nullptr;
  if (!first || !second) return E_FAIL;
  QRVTopData copy = topData;
  // Two bodies that yield no intersection body still give S_OK with a null result, which lets the
  // caller tell that case from a run that failed.
  return RunProtected(
      result, Success::Created, [&] { return QRVCreateTopIntersect(GetFactory(), &copy, first, second); },
      [&](QRVTopOperator& op) {
        if (_preview) op.SetFreezeMode(QRVBodyFreezeOff);
      });
}

HRESULT QRVSmInternalTopoOperator::CreateLine(QRVBody* start, QRVBody* end, QRVTopData& topData,
                                              QRVBody** result) const {
  if (result) *result = nullptr;
  QRVTopData copy = topData;
  // The creator returns the finished line and not an operator, so there is nothing to configure,
  // run or delete, and the protected frame is used directly. A null line gives E_FAIL.
  return QRVProtect(
      [&] {
        QRVBody* line = QRVCreateTopLineFromPoints(GetFactory(), &copy, start, end);
        if (result) *result = line;
        return line ? S_OK : E_FAIL;
      },
      __FILE__, __LINE__);
}

HRESULT QRVSmInternalTopoOperator::CreateLine(QRVBody* start, const QRVMathVector& direction, double length,
                                              QRVTopData& topData, QRVBody** result) const {
  if (result) *result = nullptr;
  if (!start) return E_FAIL;
  QRVTopData copy = topData;
  return QRVProtect(
      [&] {
        QRVBody* line = QRVCreateTopLineFromDirection(GetFactory(), &copy, start, direction, length);
        if (result) *result = line;
        return line ? S_OK : E_FAIL;
      },
      __FILE__, __LINE__);
}

HRESULT QRVSmInternalTopoOperator::CreateMoveBody(QRVBody* body, const QRVMathTransformation& transformation,
                                                  QRVTopData& topData, QRVBody** result) const {
  if (result) *result = nullptr;
  QRVTopData copy = topData;
  // The manager is driven by hand because its Run returns an error object where the operators are
  // run without one. Throwing that error inside the frame lets QRVProtect turn it into the status,
  // and the result, assigned only afterwards, stays null. The body has to be added before the run.
  return QRVProtect(
      [&] {
        const std::unique_ptr<QRVZLPTransfoManager> manager(
            QRVCreateQRVZLPTransfoManager(GetFactory(), &copy, moveManagerType, transformation));
        if (!manager) return E_FAIL;
        manager->Add(body);
        if (const QRVError_var error = manager->Run()) error->Throw(__FILE__, __LINE__);
        if (result) *result = manager->GetResult();
        return S_OK;
      },
      __FILE__, __LINE__);
}

// The parallel at a constant distance: a law of one piece over the whole parameter range.
HRESULT QRVSmInternalTopoOperator::CreateParallelBody(QRVBody* wire, QRVBody* support, double offset,
                                                      short side, QRVTopData& topData,
                                                      QRVBody** result) const {
  if (result) *result = nullptr;
  if (!GetFactory() || !wire) return E_FAIL;
  QRVTopData copy = topData;
  // Two bounds enclose one piece, so there is one value fewer than there are parameters. With an
  // offset of 5 the law gives 5 from minus to plus QRVMathInfinite, which holds for a wire of
  // whatever length.
  const double parameters[] = {-QRVMathInfinite, QRVMathInfinite};
  const double values[] = {offset};
  QRVLaw* law = QRVLawUtilities(GetFactory(), GetSoftwareConfiguration())
                    .CreatePiecewiseConstantLaw(2, parameters, values);
  // Declared outside the run because the operator works with a plain pointer to the tool and must
  // be deleted before it. It is still created inside `make`, so an error during its creation is
  // caught by the frame.
  std::unique_ptr<QRVDistanceTool> distance;
  const HRESULT status = RunProtected(
      result, Success::Created,
      [&] {
        distance.reset(QRVCreateTopEuclidianDistanceTool(GetFactory(), &copy, side, law));
        return QRVCreateTopParallel(GetFactory(), &copy, wire, support, distance.get());
      },
      [](QRVTopOperator&) {});
  // The tool was made from the law, so it goes first and the law is removed after it. Both steps
  // are reached whether or not the run succeeded, since the frame hands back a status.
  distance.reset();
  Remove(law);
  return status;
}

HRESULT QRVSmInternalTopoOperator::CreateProjection(QRVBody* body, QRVBody* support, double maxDistance,
                                                    QRVTopData& topData, QRVBody** result) const {
  if (result) *result = nullptr;
  if (!GetFactory() || !body || !support) return E_FAIL;
  QRVTopData copy = topData;
  return RunProtected(
      result, Success::Created,
      [&] { return QRVCreateTopProject(GetFactory(), &copy, body, support, nullptr); },
      [&](QRVHybProject& op) {
        // Set before the run, like the freeze mode, since the setter lambda is the last step ahead
        // of Run.
        op.SetMaxDistanceValue(maxDistance);
        if (_preview) op.SetFreezeMode(QRVBodyFreezeOff);
      });
}

HRESULT QRVSmInternalTopoOperator::CreateShell(QRVBody* wire, QRVSurface* surface,
                                               QRVBodyFreezeMode freezeMode, QRVTopData& topData,
                                               QRVBody** result) const {
  if (result) *result = nullptr;
  if (!GetFactory() || !wire || !surface) return E_FAIL;
  QRVTopData copy = topData;
  // The closed wire is passed as a list of one body. A run that builds no shell is a failure here,
  // and the freeze mode comes from the caller by way of PreviewFreeze, not only in preview mode.
  return RunProtected(
      result, Success::Result,
      [&] { return QRVCreateShellFromClosedWire(GetFactory(), &copy, {wire}, surface); },
      [&](QRVTopOperator& op) { op.SetFreezeMode(PreviewFreeze(freezeMode)); });
}

// The simplifier edits a duplicate in place. With cells to simplify, each reference cell is merged with
// each of them across the edges they share.
HRESULT QRVSmInternalTopoOperator::CreateSimplify(QRVBody* body, const QRVListPtrQRVCell& referenceCells,
                                                  const QRVListPtrQRVCell& cellsToSimplify,
                                                  QRVTopData& topData, QRVBody** result) const {
  if (result) *result = nullptr;
  if (!body) return E_FAIL;
  // References come first and the cells to simplify after them. DuplicateBody returns the images
  // in the same order, and the split by position further down depends on that.
  QRVListPtrQRVCell followed = referenceCells;
  followed.Append(cellsToSimplify);
  QRVBody* duplicate = nullptr;
  QRVListPtrQRVCell duplicates;
  HRESULT status = DuplicateBody(body, followed, 0, 0, topData, &duplicate, duplicates);
  // Given out before the simplification, so the caller already holds the duplicate when a later
  // step returns E_FAIL. It is null if the duplication itself failed.
  if (result) *result = duplicate;
  // DuplicateBody leaves out cells that have no image. A shorter list would shift the positions
  // and mix references with cells to simplify, so the sizes have to agree.
  if (FAILED(status) || duplicates.Size() != followed.Size()) return E_FAIL;

  QRVListPtrQRVCell references, toSimplify;
  // Positions count from 1. With two references and three cells to simplify, positions 1 and 2 go
  // to the references and 3 to 5 to the others.
  for (int position = 1; position <= duplicates.Size(); ++position)
    (position <= referenceCells.Size() ? references : toSimplify).Append(duplicates[position]);
  QRVTopData copy = topData;
  // No result is asked for, as the operator changes the duplicate that the caller has already been
  // given; a completed run is all that counts.
  return RunProtected(
      nullptr, Success::Created, [&] { return new QRVSimplifyOperator(GetFactory(), &copy); },
      [&](QRVSimplifyOperator& op) {
        op.SetBody(duplicate);
        op.SetLocalGeometricSimplificationMode();
        op.SetDimensionToSimplify(3);
        // Without cells to simplify, the references are handed over as the cells to work on.
        // Otherwise they only serve as references, and the edges they have in common with the
        // other cells are what gets simplified.
        if (toSimplify.IsEmpty()) {
          op.SimplifyCells(references);
          return;
        }
        QRVListPtrQRVCell shared;
        GetCommonEdges(references, toSimplify, shared);
        op.SetReferenceCells(references);
        op.SimplifyByCells(shared);
      });
}

HRESULT QRVSmInternalTopoOperator::CreateSkin(QRVSurface* surface, QRVBodyFreezeMode,
                                              const QRVSurLimits& limits, QRVTopData& topData,
                                              QRVBody** result) const {
  if (result) *result = nullptr;
  if (!GetFactory()) return E_FAIL;
  QRVTopData copy = topData;
  // The limits are passed by address; they belong to the caller and stay valid for the whole run,
  // which ends before this method returns.
  return RunProtected(
      result, Success::Created, [&] { return QRVCreateTopSkin(GetFactory(), &copy, surface, &limits); },
      [&](QRVTopOperator& op) {
        if (_preview) op.SetFreezeMode(QRVBodyFreezeOff);
      });
}

HRESULT QRVSmInternalTopoOperator::CreateSmartProjection(QRVBody* body, QRVBody* support, QRVTopData& topData,
                                                         QRVBody** result) const {
  if (result) *result = nullptr;
  if (!GetFactory() || !body || !support) return E_FAIL;
  QRVTopData copy = topData;
  return RunProtected(
      result, Success::Created,
      [&] { return QRVCreateTopSmartProject(GetFactory(), &copy, body, support, nullptr); },
      [&](QRVHybProject& op) {
        // It uses the same operator class as CreateProjection, but sets this option and leaves the
        // maximum distance at the operator's default.
        op.SetNearestImageOnly(1);
        if (_preview) op.SetFreezeMode(QRVBodyFreezeOff);
      });
}

HRESULT QRVSmInternalTopoOperator::CreateThickBody(QRVBody* body, double offset, unsigned char sharpBorder,
                                                   QRVTopData& topData, QRVBody** result) const {
  if (result) *result = nullptr;
  if (!GetFactory() || !body) return E_FAIL;
  QRVTopData copy = topData;
  // The result is not tested, so S_OK can come with a null body. The sharp border is only ever
  // switched on; with a zero flag the operator keeps its own default. Preview mode changes nothing
  // in this wrapper.
  return RunProtected(
      result, Success::Created, [&] { return new QRVThick(&copy, body, 0); },
      [&](QRVThick& op) {
        op.SetDefaultOffsetValue(offset);
        if (sharpBorder) op.SetSharpBorderMode(1);
      });
}

HRESULT QRVSmInternalTopoOperator::CreateTopPosSur(QRVBody* body, QRVBody* support,
                                                   QRVBodyFreezeMode freezeMode, QRVTopData& topData,
                                                   QRVBody** result) const {
  if (result) *result = nullptr;
  if (!GetFactory() || !body || !support) return E_FAIL;
  QRVTopData copy = topData;
  // The caller's freeze mode is passed through PreviewFreeze on each call, where wrappers without
  // such a parameter touch the mode only in preview.
  return RunProtected(
      result, Success::Created, [&] { return QRVCreateTopPoseSur(GetFactory(), &copy, body, support); },
      [&](QRVTopOperator& op) { op.SetFreezeMode(PreviewFreeze(freezeMode)); });
}

// Each curve over its own limits, all running with their curves. The curves are then forgotten by the
// journal, since the wire's edges stand for them.
HRESULT QRVSmInternalTopoOperator::CreateWire(int count, QRVCurve** curves, unsigned char,
                                              QRVTopData& topData, QRVBody** result) const {
  if (result) *result = nullptr;
  if (!GetFactory() || count < 1 || !curves) return E_FAIL;
  QRVTopData copy = topData;
  std::vector<QRVCrvLimits> limits;
  // A null curve gets default limits, so that limits, signs and curves keep the same index. Three
  // curves need three entries in each array, because the creator receives the count once for all
  // of them.
  for (int i = 0; i < count; ++i) limits.push_back(curves[i] ? curves[i]->GetLimits() : QRVCrvLimits());
  const std::vector<short> signs(count, 1);
  const HRESULT status = RunProtected(
      result, Success::Created,
      [&] { return QRVCreateTopWire(GetFactory(), &copy, count, curves, limits.data(), signs.data()); },
      [&](QRVTopOperator& op) {
        if (_preview) op.SetFreezeMode(QRVBodyFreezeOff);
      });
  // This runs whatever the status of the wire, and on the caller's journal, which the operator
  // reported into through the copied top data. It has to come after the run, so that orders the
  // run made about the curves are covered too.
  if (QRVKBWJournalList* journal = topData.GetJournal()) {
    QRVListPtrQRVGeometry forgotten;
    for (int i = 0; i < count; ++i) forgotten.Append(curves[i]);
    journal->ForgetObjects(forgotten);
  }
  return status;
}

HRESULT QRVSmInternalTopoOperator::CreateWireExtrapolBody(QRVBody* wire, QRVVertex* vertex, double length,
                                                          int mode, QRVTopData& topData,
                                                          QRVBody** result) const {
  if (result) *result = nullptr;
  if (!GetFactory() || !wire) return E_FAIL;
  QRVTopData copy = topData;
  return RunProtected(
      result, Success::Created,
      [&] { return QRVCreateTopExtrapolWireOpe(GetFactory(), &copy, wire, nullptr); },
      [&](QRVTopExtrapolWireOpe& op) {
        op.SetExtrapolation(vertex, length);
        op.SetContinuityType(mode);
        // Freeze mode is set on here without looking at _preview, so a preview gets a frozen wire
        // as well.
        op.SetFreezeMode(QRVBodyFreezeOn);
      });
}

HRESULT QRVSmInternalTopoOperator::DuplicateBody(QRVBody* body, const QRVListPtrQRVCell& cellsToFollow,
                                                 short mode, unsigned char lyingOn, QRVTopData& topData,
                                                 QRVBody** result, QRVListPtrQRVCell& duplicates) const {
  duplicates.RemoveAll();
  if (result) *result = nullptr;
  if (!body || !GetFactory()) return E_FAIL;
  // The duplicator fills this body in place, which is why the run below is given no result
  // pointer. The local owner keeps the body until it is released to the caller.
  QRVSmOwnedBody copyBody = QRVSmOwnedBody::Create(*GetFactory());
  QRVTopData copy = topData;
  const HRESULT status = RunProtected(
      nullptr, Success::Created, [&] { return QRVCreateSmartBodyDuplicator(copyBody.Get(), body, &copy); },
      [&](QRVSmartBodyDuplicator& op) {
        // Off in each case, not only in preview: CreateSimplify goes on to edit the duplicate in
        // place.
        op.SetFreezeMode(QRVBodyFreezeOff);
        op.SetFullDuplication(mode);
        op.SetDuplicateLyingOn(lyingOn ? 1 : 0);
      },
      [&](QRVSmartBodyDuplicator& op) {
        // Null cells and cells without an image are skipped, so four followed cells of which one
        // has no image give three duplicates. The order is kept, but positions match the input
        // only when both sizes are equal, which callers have to check.
        for (QRVCell* cell : cellsToFollow)
          if (QRVCell* image = cell ? op.GetImage(cell) : nullptr) duplicates.Append(image);
      });
  // The body leaves its owner only after a successful run and when the caller has a pointer to
  // receive it.
  if (SUCCEEDED(status) && result) *result = copyBody.Release();
  return status;
}

HRESULT QRVSmInternalTopoOperator::LayDownWire(QRVBody* wire, QRVBody* support, QRVTopData& topData,
                                               QRVBody** result, unsigned char& analysis) const {
  analysis = 0;
  if (result) *result = nullptr;
  if (!wire || !support) return E_FAIL;
  // The operator reports into a journal of its own, because the entries are altered after the run
  // and before the caller's journal receives them.
  std::unique_ptr<QRVKBWJournalList> journal = GetLocalJournal();
  QRVTopData local(GetSoftwareConfiguration(), journal.get());
  QRVBody* laid = nullptr;
  HRESULT status = RunProtected(
      &laid, Success::Result, [&] { return new QRVLayDownOperator(GetFactory(), &local, wire, support, 1); },
      [&](QRVLayDownOperator& op) {
        if (_preview) op.SetFreezeMode(QRVBodyFreezeOff);
      },
      [&](QRVLayDownOperator& op) {
        // Read before the result is known, so the flag can be 1 even if no body comes out; callers
        // should look at the status first. It stays at the 0 set above if the operator throws
        // before this point.
        analysis = op.GetAnalysis() == layDownWhollyLaid || op.GetAnalysis() == layDownFullyOnBorder;
      });
  if (laid) {
    // This has to precede the insertion below, which moves the journal away and leaves nothing
    // here to alter or dump.
    QRVBendoraJournalTools::ChangeItemModification(journal.get());
    QRVBendoraJournalTools::DumpKBWJournal("Journal du LayDomn", journal.get());
  }
  // Success implies a laid body under Success::Result, so the entries inserted have been through
  // the change above. If the caller keeps no journal, the local one is deleted on return.
  if (SUCCEEDED(status) && topData.GetJournal()) InsertJournal(topData.GetJournal(), std::move(journal));
  if (result) *result = laid;
  return status;
}

HRESULT QRVSmInternalTopoOperator::SplitSurf(QRVBody* shell, QRVBody* cutting,
                                             const QRVListPtrQRVCell& selected, unsigned char extrapolate,
                                             QRVBodyFreezeMode freezeMode, QRVTopData& topData,
                                             QRVBody** result) const {
  if (result) *result = nullptr;
  if (!cutting) return E_FAIL;
  QRVTopData copy = topData;
  return RunProtected(
      result, Success::Created,
      [&] {
        // An empty selection takes the plain split; a selection needs the other creator, whose
        // operator then gets the cells in the setter below. Both choices have to follow the same
        // test.
        return selected.IsEmpty() ? QRVCreateTopSplitShell(GetFactory(), &copy, shell, cutting, 1, 1)
                                  : QRVCreateTopSplitShellWithKeepRemove(GetFactory(), &copy, shell, cutting);
      },
      [&](QRVHybSplit& op) {
        // The selection is passed as the second list and the first is left empty.
        if (!selected.IsEmpty()) op.SetSelectedCells({}, selected);
        if (extrapolate) op.SetExtrapolMode(1);
        op.SetFreezeMode(PreviewFreeze(freezeMode));
      });
}

// Domain by domain, each split working on the result of the one before; the intermediate results and
// the one-domain cutting bodies are removed again.
HRESULT QRVSmInternalTopoOperator::SplitMultiSurf(QRVBody* shell, QRVBody* cutting,
                                                  const QRVListPtrQRVCell& selected,
                                                  unsigned char extrapolate, QRVBodyFreezeMode freezeMode,
                                                  QRVTopData& topData, QRVBody** result) const {
  if (result) *result = nullptr;
  if (!cutting) return E_FAIL;
  // With one domain or none there is nothing to chain, so the cutting body is used as it is and no
  // one-domain body is made.
  if (cutting->GetDomainCount() < 2)
    return SplitSurf(shell, cutting, selected, extrapolate, freezeMode, topData, result);
  HRESULT status = S_OK;
  // Empty at the start, which makes the first split work on the caller's shell. With three domains
  // the chain is shell by the first, that result by the second, and that by the third; only the
  // last result is released to the caller.
  QRVSmOwnedBody current;
  for (QRVDomain* domain : cutting->GetDomains()) {
    // A failed split stops the chain, and what it returned, normally null, is what the caller
    // receives. Results of the earlier domains are not handed out in its place.
    if (FAILED(status)) break;
    // Over one domain of the cutting body: it goes alone.
    const QRVSmOwnedBody single = QRVSmOwnedBody::Create(*GetFactory(), QRVSmRemoval::Alone);
    single->AddDomain(*domain);
    QRVBody* next = nullptr;
    status = SplitSurf(current ? current.Get() : shell, single.Get(), selected, extrapolate, freezeMode,
                       topData, &next);
    // Replaced only after the split has finished, since that split was still working on the former
    // body. From here on the new result is the input for the next domain.
    current = QRVSmOwnedBody(*GetFactory(), next);
  }
  if (result) *result = current.Release();
  return status;
}

HRESULT QRVSmInternalTopoOperator::SplitWire(QRVBody* wire, QRVBody* cutting, QRVHybSelectionMode mode,
                                             QRVTopData& topData, QRVBody** result) const {
  if (result) *result = nullptr;
  if (!cutting) return E_FAIL;
  QRVTopData copy = topData;
  // The selection mode goes unchanged to the creator. As in the other splits, a missing body is
  // not reported as a failure, so the result needs its own test.
  return RunProtected(
      result, Success::Created,
      [&] { return QRVCreateTopSplitWire(GetFactory(), &copy, wire, cutting, mode); },
      [&](QRVTopOperator& op) {
        if (_preview) op.SetFreezeMode(QRVBodyFreezeOff);
      });
}
