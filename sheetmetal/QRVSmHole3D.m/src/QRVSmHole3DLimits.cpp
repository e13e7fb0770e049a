// The part-design hole turned into the operator's inputs: its thread data, its bottom (start) limit and
// its support (end) limit in topological terms; the run, whose failures become the hole's errors; and the
// depth written back into the limit's depth parameter.
#include "QRVSmHole3DLimits.h"

#include <cmath>
#include <utility>
#include <vector>

#include "QRVDatums.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVIShapeInOutAccess.h"
#include "QRVISketch.h"
#include "QRVKBWJournalList.h"
#include "QRVMfErrUpdate.h"
#include "QRVPrtProfileInputError.h"
#include "QRVSelections.h"
#include "QRVSmBadValue.h"
#include "QRVSmFailure.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmHole3DOperator.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTolerance.h"
#include "QRVTopOpInError.h"

namespace {

// A length of the hole that no sheet can be drilled with: below zero (or of no size, when it may not be
// zero), beyond the model or not a number. The parameters hold metres.
bool IsBadLength(const QRVICkeParm_var& parameter, bool mayBeZero = false) {
  // A parameter that does not exist is not a bad length; optional dimensions pass through here.
  if (!parameter) return false;
  const QRVTolerance& tolerance = QRVGetDefaultTolerance();
  const double length = parameter->Value() * 1000;
  const bool sized = mayBeZero ? length >= 0 : length > tolerance.GetResolution();
  // The test is written as a negated "good" condition so that a value that is not a number is
  // refused: its comparisons are all false, and the negation makes the result true. A stored 0.006
  // becomes 6 and passes; 0 passes only with mayBeZero, and -0.001 fails either way.
  return !(sized && length < tolerance.GetModelSize());
}

// The diameter of the hole; a counterbore's diameter and depth, which may be none; and, when the hole is
// threaded, the thread's diameter, pitch and depth.
HRESULT CheckDimensions(const QRVINewHole_var& hole) {
  if (!hole) return S_OK;
  // The second member of each pair tells whether the length may be zero. The order of the list
  // matters, as the first bad length is the one reported.
  std::vector<std::pair<QRVICkeParm_var, bool>> lengths = {{hole->GetDiameterParm(), false}};
  // Having the counterbore interface is not enough: its dimensions count only when the hole's type
  // is counterbored, so leftover values on another type cannot stop the build.
  if (const QRVICounterBoredHole_var counterbore(hole.Get());
      counterbore && hole->GetHoleType() == QRVPrtHoleCounterbored) {
    lengths.emplace_back(counterbore->GetCounterDiameterParm(), false);
    lengths.emplace_back(counterbore->GetCounterDepthParm(), true);
  }
  if (hole->GetThreadIndicator() != 0) {
    lengths.emplace_back(hole->GetThreadDiameterParm(), false);
    lengths.emplace_back(hole->GetThreadPitchParm(), false);
    lengths.emplace_back(hole->GetThreadDepthParm(), false);
  }
  for (const auto& [parameter, mayBeZero] : lengths)
    if (IsBadLength(parameter, mayBeZero)) return QRVSmBadValue(parameter, QRV_HERE);
  return S_OK;
}

constexpr const char* Source = "QRVSmHole3D.m/src/QRVSmHole3DLimits";
// The hole kind that keeps a limit by element as it is.
constexpr int KeptLimitKind = 2;

HRESULT Hole3DError(const char* key, int line) {
  QRVError_var error;
  error.Adopt(QRVZLPCreateError("QRVSmHole3DError", key, Source, line));
  return QRVError::GetReturn(2, error.Get(), nullptr, Source, line);
}

// The length resolution of the part's geometry.
double Resolution(const QRVSmHole3DRunContext& context) {
  // Without a factory the default tolerance stands in, so DepthTreatment has a threshold in both
  // cases.
  return context.factory ? context.factory->GetTolerance().GetResolution()
                         : QRVGetDefaultTolerance().GetResolution();
}

// An update error on the hole that repeats the text of the error that stopped it.
HRESULT UpdateErrorFrom(const QRVISpecObject_var& hole, QRVError& caught, int line) {
  QRVMfErrUpdate_var update = QRVMake<QRVMfErrUpdate>();
  // The text is copied into the update error before the caught error is flushed at the end.
  update->SetDiagnostic(1, caught.GetNLSMessage());
  update->AddSickUnresolved(hole.Get());
  if (QRVIUpdateError_var errors = hole) errors->SetUpdateError(update.Get());
  caught.Flush();
  return QRVError::GetReturn(2, update.Get(), nullptr, Source, line);
}

}  // namespace

// Modes 3 and 4 both become an "until" limit. A mode with no case, such as 0 or 6, becomes an
// offset from the profile, which StartLimitTreatment handles as a blind hole.
QRVTopLimitType QRVSmHole3DLimits::TopologicalType(int limitMode) {
  switch (limitMode) {
    case 1:
      return QrvLimNextAlongAxis;
    case 2:
      return QrvLimLastAlongAxis;
    case 3:
    case 4:
      return QrvLimUntil;
    case 5:
      return QrvLimThruNextAlongAxis;
    default:
      return QrvLimOffsetFromProfile;
  }
}

void QRVSmHole3DLimits::GetThreadInformation(const QRVISpecObject_var& hole,
                                             QRVSmHole3DThreadInformation& thread) {
  // The structure is reset first, so each early return leaves default values in the fields not yet
  // read. With the limit flag set, the hole limit and the limit length keep their defaults.
  thread = QRVSmHole3DThreadInformation();
  QRVINewHole_var newHole = hole;
  if (!newHole) return;
  thread.indicator = newHole->GetThreadIndicator();
  thread.parameter = newHole->GetThreadParameter();
  newHole->GetThreadLengths(thread.firstLength, thread.secondLength);
  QRVIPrtHole_var prtHole = hole;
  if (!prtHole) return;
  thread.limitFlag = prtHole->GetLimitFlag();
  if (thread.limitFlag) return;
  thread.holeLimit = QRVIHoleLimit_var(newHole->GetBottomLimit().Get());
  if (thread.holeLimit) thread.holeLimitValue = thread.holeLimit->GetLimitValue();
  thread.limitLength = newHole->GetLimitLength();
}

// The limit ends up in one of two forms: a plain offset, for a blind hole or an "until" limit
// whose distance could be computed, or the limiting elements themselves with an optional offset.
// The fields type and depthType differ in the computed case alone.
void QRVSmHole3DLimits::StartLimitTreatment(const QRVISpecObject_var& hole, QRVSmHole3DStartLimit& start) {
  start = QRVSmHole3DStartLimit();
  QRVINewHole_var newHole = hole;
  QRVIPrtHole_var prtHole = hole;
  if (!newHole) return;
  start.limit = QRVIPrtLimit_var(newHole->GetBottomLimit().Get());
  start.holeKind = newHole->GetHoleKind();
  if (!start.limit) return;
  const int mode = start.limit->GetLimitMode();
  start.type = TopologicalType(mode);
  if (start.type == QrvLimOffsetFromProfile) {
    // A blind hole ends at its length from the entry.
    const QRVIHoleLimit_var holeLimit(start.limit.Get());
    start.offset = holeLimit ? holeLimit->GetLimitValue() : start.limit->GetOffsetValue();
    start.depthType = QrvLimOffsetFromProfile;
    return;
  }
  start.holeKind = newHole->GetHoleKind();
  bool computed = false;
  // Only an "until" limit can be replaced by a computed distance, and holes of the kept kind are
  // excluded so that their limiting element reaches the operator.
  if (start.type == QrvLimUntil && start.holeKind != KeptLimitKind && prtHole) {
    int pending = 0;
    double offset = 0;
    prtHole->GetPendingOffset(pending, offset);
    if (pending) {
      // A pending offset is used once: it is cleared as it is taken, so the next build computes
      // the distance again unless a new one has been set.
      prtHole->SetPendingOffset(0);
      computed = true;
    } else {
      // ComputeLimitOffset signals success with 0. On failure computed stays false and the limit
      // is passed by its elements below.
      computed = prtHole->ComputeLimitOffset(mode, start.holeKind, offset) == 0;
    }
    if (computed) start.offset = offset;
  }
  if (!computed) {
    const int propagation = start.limit->GetPropagation();
    // The stored integer is cast only when it is within 0 to 2; a 3 or a -1 becomes single
    // propagation.
    start.propagation = propagation >= 0 && propagation <= 2 ? static_cast<QRVTopPropagationType>(propagation)
                                                             : QrvPropagSingle;
    start.geometry = start.limit->GetLimitingGeometry();
    QRVList<QRVCell*> cells;
    if (SUCCEEDED(start.limit->GetLimitingCells(cells)))
      for (QRVCell* cell : cells) start.cells.Append(cell);
    start.offset = start.limit->GetOffsetValue();
    start.offsetFlag = std::abs(start.offset) > 0.0;
  }
  start.depthType = start.type;
  // The operator sees a plain offset, while depthType still says "until" so that DepthTreatment
  // writes the depth parameter. For mode 3 with a computed distance of 12, type becomes offset,
  // offset is 12, depthType is until, and 12 is written back.
  if (computed) {
    start.type = QrvLimOffsetFromProfile;
    start.depthType = QrvLimUntil;
    start.computed = true;
  }
}

// On entry end.type must already be set, since it selects the second half. limitingFeature is both
// input and output: mode 3 replaces it with the sketch's support, and the switch may then replace
// or clear it. The one failure returned is a support that cannot be resolved.
HRESULT QRVSmHole3DLimits::EndLimitTreatment(const QRVISpecObject_var& hole, QRVBody* input, int limitMode,
                                             QRVBaseUnknown_var& limitingFeature, QRVSmHole3DEndLimit& end) {
  HRESULT code = S_OK;
  QRVIPrtHole_var prtHole = hole;
  if (limitMode == 3 && prtHole) {
    QRVISketch_var sketch = QRVBaseUnknown_var(prtHole->GetSketch().Get());
    QRVBaseUnknown_var support = sketch ? sketch->GetSupport() : QRVBaseUnknown_var();
    limitingFeature = support;
    if (QRVIMfBRep_var brep = support) {
      // With neither a supporting feature nor a successful resolution there is nothing to limit
      // the hole, so geometry and feature are cleared before the error is returned.
      if (!brep->GetSupport() && brep->ResolutionTest() == 0) {
        QRVError_var error = QRVMake<QRVPrtProfileInputError>(0x30001u, "PrtProfileInp1", "QRVPrtErrorMsg");
        error->Setup(Source, __LINE__);
        limitingFeature = nullptr;
        end.geometry = nullptr;
        return QRVError::GetReturn(2, error.Get(), nullptr, Source, __LINE__);
      }
      // A face selection: its single face is the limit.
      if (brep->GetKind() == 1 && brep->ResolutionTest() == 1) {
        // A selection that resolves to several cells names no single face, so the geometry given
        // by the caller is left as it is.
        QRVListPtrQRVCell cells = brep->GetCells();
        if (cells.Size() == 1) end.geometry = cells[1];
      }
    }
  }
  switch (end.type) {
    case QrvLimNextAlongAxis:
      // The operator looks for the next face in the input body itself, so a particular geometry
      // would contradict this limit.
      end.geometry = nullptr;
      end.body = input;
      if (!limitingFeature) {
        // Up to next along the axis: the sheet the hole is drilled into limits it.
        const QRVIShapeInOutAccess_var access = hole;
        if (access) limitingFeature = QRVBaseUnknown_var(access->GetInputShape().Get());
      }
      break;
    case QrvLimUntil:
      if (QRVIMfFsur_var(limitingFeature)) {
        // Up to a selected face: the limit is the body of the feature whose result holds it.
        const QRVIMfBRep_var selection = limitingFeature;
        const QRVISpecObject_var support = selection ? selection->GetSupport() : QRVISpecObject_var();
        limitingFeature = QRVBaseUnknown_var(support.Get());
        end.body = QRVSmBodyOf(support);
      } else {
        // Without a surface selection no body can be derived, and both fields are cleared together
        // so that they agree.
        limitingFeature = nullptr;
        end.body = nullptr;
      }
      break;
    default:
      break;
  }
  return code;
}

void QRVSmHole3DLimits::ValuateDepthParm(const QRVICkeParm_var& parameter, double value) {
  if (QRVIParmAsStored_var stored = parameter) stored->ValuateStored(value);
}

void QRVSmHole3DLimits::ValuateDepthParmFromBoundingBox(double depth, const QRVICkeParm_var& parameter,
                                                        double resolution) {
  // A measured depth within the resolution counts as no measurement, and the parameter keeps its
  // earlier value.
  if (std::abs(depth) > resolution) ValuateDepthParm(parameter, depth);
}

void QRVSmHole3DLimits::ValuateDepthParmForPreview(const QRVISpecObject_var& hole, double depth,
                                                   const QRVICkeParm_var& parameter, double resolution) {
  QRVINewHole_var newHole = hole;
  if (!newHole) return;
  QRVIHoleLimit_var limit(newHole->GetBottomLimit().Get());
  // In a preview the limit's kind must also be other than 0 before the parameter is touched.
  if (limit && limit->GetLimitKind() != 0 && std::abs(depth) > resolution) ValuateDepthParm(parameter, depth);
}

void QRVSmHole3DLimits::DepthTreatment(const QRVISpecObject_var& hole, const QRVSmHole3DRunContext& context,
                                       int threadIndicator, double depth,
                                       const QRVSmHole3DStartLimit& start) {
  // The depth of a blind hole is an input, so it is not overwritten. The test uses depthType
  // rather than type, which lets a computed "until" limit go on.
  if (start.depthType == QrvLimOffsetFromProfile || !start.limit) return;
  const double resolution = Resolution(context);
  const QRVICkeParm_var parameter = start.limit->GetDepthParameter();
  if (!parameter) return;
  // The depth measured by the run is used when the operator received the limiting elements;
  // otherwise the offset computed beforehand is written.
  const bool fromDepth = start.holeKind == KeptLimitKind || !start.computed;
  // A real build writes the depth whatever the thread indicator, and so does a preview with
  // indicator 0. A preview with indicator 1 takes the stricter path below, and one with indicator
  // 2 writes nothing.
  if (!context.preview || threadIndicator == 0) {
    if (fromDepth)
      ValuateDepthParmFromBoundingBox(depth, parameter, resolution);
    else
      ValuateDepthParm(parameter, start.offset);
    return;
  }
  if (threadIndicator != 1) return;
  if (fromDepth)
    ValuateDepthParmForPreview(hole, depth, parameter, resolution);
  else
    ValuateDepthParm(parameter, start.offset);
}

void QRVSmHole3DLimits::SetDefaultValues(const QRVISpecObject_var& hole) {
  if (QRVIPrtHole_var prtHole = hole) prtHole->RestoreDefaultValues();
}

// Dimensions are checked before anything is built, then thread, end limit and start limit are
// gathered, and the operator is run last. On return the caller owns the journal, and cuttingShape
// is null on failure.
HRESULT QRVSmHole3DLimits::BuildOperatorForShape(const QRVISpecObject_var& hole,
                                                 const QRVSmHole3DRunContext& context, QRVBody_var& input,
                                                 QRVBody_var& profile, const QRVMathPoint& origin,
                                                 const QRVMathDirection& direction, QRVBody_var& cuttingShape,
                                                 std::unique_ptr<QRVKBWJournalList>& journal) {
  // Clearing the output first keeps a shape from an earlier build from being taken for the result
  // of a failed one.
  cuttingShape = nullptr;
  QRVINewHole_var newHole = hole;
  QRVIPrtHole_var prtHole = hole;

  if (const HRESULT sized = CheckDimensions(newHole); FAILED(sized)) return sized;
  QRVSmHole3DThreadInformation thread;
  GetThreadInformation(hole, thread);

  QRVSmHole3DEndLimit end;
  if (prtHole) {
    int type = 0, propagation = 0;
    QRVGeometry* geometry = nullptr;
    prtHole->GetEndLimit(type, propagation, geometry);
    // Integers outside the expected range are not cast: a type of 7 becomes an offset from the
    // profile and a propagation of 3 becomes single.
    end.type = type >= 0 && type <= 4 ? static_cast<QRVTopLimitType>(type) : QrvLimOffsetFromProfile;
    end.propagation = propagation >= 0 && propagation <= 2 ? static_cast<QRVTopPropagationType>(propagation)
                                                           : QrvPropagSingle;
    end.geometry = geometry;
    int mode = 0;
    QRVBaseUnknown_var limitingFeature;
    prtHole->GetEndLimitMode(mode, limitingFeature);
    // A support that cannot be resolved leaves the limit as the treatment cleared it.
    const HRESULT treated = EndLimitTreatment(hole, input.Get(), mode, limitingFeature, end);
    // The error is flushed because the build goes on with the cleared limit; left pending, it
    // could be taken for the outcome of this build.
    if (FAILED(treated))
      if (QRVError_var error = QRVError::QRVGetLastError(treated)) error->Flush();
  }

  QRVSmHole3DStartLimit start;
  if (newHole && prtHole) StartLimitTreatment(hole, start);

  // topData keeps a pointer to this journal, so it must stay in place until the operator has been
  // released.
  journal = std::make_unique<QRVKBWJournalList>(context.configuration);
  if (!journal) return E_FAIL;
  QRVTopData topData(context.configuration, journal.get());

  HRESULT code = S_OK;
  std::unique_ptr<QRVSmHole3DOperator> op;
  try {
    op.reset(QRVSmCreateHole3DOperator(context.factory, topData, input, profile));
    // An operator that cannot be made gives no shape: the build must not pass for one.
    if (!op) return E_FAIL;
    op->SetDepthOnlyMode(context.preview);
    op->SetThreadInformation(thread.indicator, bool(thread.parameter), thread.firstLength,
                             thread.secondLength, thread.limitFlag, bool(thread.holeLimit),
                             thread.holeLimitValue, thread.limitLength);
    op->SetAxis(origin, direction);
    op->SetEndLimit(end.type, end.propagation, end.geometry, end.body);
    // For a computed limit the cells are empty and the geometry was not read, so the offset alone
    // defines the bottom.
    op->SetStartLimit(start.type, start.propagation, start.cells, start.offset, start.offsetFlag,
                      start.geometry);
    op->SetMaxProjectionDistance(context.thickness);
    if (op->Run() != 0) {
      // A run that failed after its revolution keeps a status that names no failure.
      code = FAILED(op->GetStatus()) ? op->GetStatus() : E_FAIL;
      SetDefaultValues(hole);
    } else {
      double depth = 0;
      op->GetDepth(depth);
      DepthTreatment(hole, context, thread.indicator, depth, start);
      // The thread depth is updated after DepthTreatment, once the hole's own depth has been
      // written, and only for depth modes 1 and 2.
      if (thread.indicator != 0 && newHole) {
        const int mode = newHole->GetThreadDepthMode();
        if ((mode == 1 || mode == 2) && prtHole) prtHole->UpdateThreadDepth();
      }
      cuttingShape = op->GetResult();
      SetDefaultValues(hole);
      // A preview runs in depth-only mode and may end without a shape; in a real build a missing
      // shape is a failure.
      if (!cuttingShape && !context.preview) code = E_FAIL;
    }
  } catch (const QRVException& caught) {
    QRVError* error = caught.Error();
    cuttingShape = nullptr;
    // An exception that carries no error cannot be translated and is passed on to the caller, as
    // is an error of a class not listed below.
    if (!error) throw;
    // The preview case is tested first: whatever the class of the error, it is flushed and one
    // general hole error is returned, with no update error set on the feature.
    if (context.preview) {
      error->Flush();
      code = Hole3DError("QRVSmHole3DError_ERR_0009", __LINE__);
    } else if (error->IsAKindOf(QRVPrtInputError::ClassName()) ||
               error->IsAKindOf(QRVPrtInternalError::ClassName()) ||
               error->IsAKindOf("QRVPrtPrismInputError") || error->IsAKindOf("QRVReportInternalError")) {
      code = UpdateErrorFrom(hole, *error, __LINE__);
    } else if (error->IsAKindOf(QRVTopOpInError::ClassName())) {
      // The identifier is read before the flush, because it chooses between the two messages: 7505
      // gives ERR_0012, another value ERR_0011.
      const unsigned int id = error->GetId();
      error->Flush();
      code = Hole3DError(id == 7505 ? "QRVSmHole3DError_ERR_0012" : "QRVSmHole3DError_ERR_0011", __LINE__);
    } else if (error->IsAKindOf(QRVTopOpIntError::ClassName())) {
      QRVHandle<QRVMfErrUpdate> update =
          QRVMfErrUpdate::CreateTopoInternalError(static_cast<const QRVTopOpIntError*>(error));
      if (QRVIUpdateError_var errors = hole) errors->SetUpdateError(update.Get());
      error->Flush();
      code = QRVError::GetReturn(2, update.Get(), nullptr, Source, __LINE__);
    } else {
      throw;
    }
  }
  op.reset();

  // A hole without deformation must be cut by one connected piece. If the operator returns a shape
  // of 2 domains, the shape is dropped and the error returned, although the run itself succeeded.
  if (SUCCEEDED(code) && cuttingShape && context.noDeformation && cuttingShape->GetDomainCount() > 1) {
    cuttingShape = nullptr;
    code = Hole3DError("QRVSmHole3DError_ERR_0013", __LINE__);
  }
  return code;
}
