// The cutting shape of a 3D hole. The half section is revolved about the axis with its ends moved to the
// limits; the outer shells of that solid are relimited by the sheet, so that only the walls inside the
// matter remain, merged on the sheet, and handed back as a reversed copy, whose faces point into the hole.
#include "QRVSmHole3DOperator.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "QRVHybProject.h"
#include "QRVKBWDebug.h"
#include "QRVKBWJournalList.h"
#include "QRVKBWOutput.h"
#include "QRVKBWReplay.h"
#include "QRVKBWStream.h"
#include "QRVMathAxis.h"
#include "QRVMathPlane.h"
#include "QRVMathStreaming.h"
#include "QRVRelimitByVolume.h"
#include "QRVSmMerge.h"
#include "QRVSmReplayRecord.h"
#include "QRVSmSaveNKBW.h"
#include "QRVSmStreamFactory.h"
#include "QRVSmartBodyDuplicator.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTopDomains.h"
#include "QRVTopMakers.h"
#include "QRVTopOpInError.h"
#include "QRVTopRevol.h"
#include "QRVVertex.h"
#include "QRVVolume.h"
#include "QRVZLPSoftwareConfiguration.h"

namespace {

// Goes into each error built here together with a line number, so the reported position is this
// operator and not a shared helper.
constexpr const char* Source = "QRVSmHole3D.m/src/QRVSmHole3DOperator";
// Written by WriteInput both in the stream header and as the first short, and handed to the
// loader. A change in the order or width of the recorded fields needs a new number here and a
// matching ReadInputs.
constexpr short RecordVersion = 1;
// From this level of the configuration the origin is moved by half the thickness met along the axis.
constexpr short OriginOffsetLevel = 269;
// From this sheet-metal level the thread checks allow the resolution.
constexpr short ToleratedThreadLevel = 161;
// The shift used when the configuration is below OriginOffsetLevel, or when ComputeOriginOffset
// finds no usable point on the sheet.
constexpr double DefaultOriginOffset = 0.1;
constexpr int ExtrusionMode = 3;
constexpr const char* Rule = "-------------------------------------------------------------------- ";

// The line comes from the caller, so that the error points at the check that failed and not at
// this helper. The returned code is what CheckInputs hands up to RunOperator.
HRESULT Hole3DError(const char* key, int line) {
  QRVError_var error;
  error.Adopt(QRVZLPCreateError("QRVSmHole3DError", key, Source, line));
  return QRVError::GetReturn(2, error.Get(), nullptr, Source, line);
}

// Both kinds share one message catalogue; the flag only decides whether the error is classed as an
// input error or an internal one. Setup stores the caller's line before the error is turned into a
// return code.
HRESULT PrtError(bool input, unsigned int id, const char* key, int line) {
  QRVError_var error;
  if (input)
    error = QRVMake<QRVPrtInputError>(id, key, "QRVPrtErrorMsg");
  else
    error = QRVMake<QRVPrtInternalError>(id, key, "QRVPrtErrorMsg");
  error->Setup(Source, line);
  return QRVError::GetReturn(2, error.Get(), nullptr, Source, line);
}

// The lists count from 1, so the walk goes from Size() down to 1: cells a, b, c come back as c, b,
// a, and an empty list gives an empty one.
QRVListPtrQRVGeometry Reversed(const QRVList<QRVCell*>& cells) {
  QRVListPtrQRVGeometry objects;
  for (int k = cells.Size(); k >= 1; --k) objects.Append(cells[k]);
  return objects;
}

// Null for a value outside 0 to 4, which Dump takes as a line to leave out. The three functions
// below follow the same convention.
const char* StartTypeLine(int type) {
  switch (type) {
    case 0:
      return "\t\t\t- Type de limite Start : QrvLimOffsetFromProfile \n";
    case 1:
      return "\t\t\t- Type de limite Start : QrvLimUntil \n";
    case 2:
      return "\t\t\t- Type de limite Start : QrvLimNextAlongAxis \n";
    case 3:
      return "\t\t\t- Type de limite Start : QrvLimLastAlongAxis\n";
    case 4:
      return "\t\t\t- Type de limite Start : QrvLimThruNextAlongAxis\n";
    default:
      return nullptr;
  }
}

const char* EndTypeLine(int type) {
  switch (type) {
    case 0:
      return "\t\t\t- Type de limite End : QrvLimOffsetFromProfile \n";
    case 1:
      return "\t\t\t- Type de limite End : QrvLimUntil \n";
    case 2:
      return "\t\t\t- Type de limite End : QrvLimNextAlongAxis \n";
    case 3:
      return "\t\t\t- Type de limite End : QrvLimLastAlongAxis\n";
    case 4:
      return "\t\t\t- Type de limite End : QrvLimThruNextAlongAxis\n";
    default:
      return nullptr;
  }
}

const char* StartPropagationLine(int propagation) {
  switch (propagation) {
    case 0:
      return "\t\t\t- Type de propagation de _StartPropagationType : QrvPropagSingle\n";
    case 1:
      return "\t\t\t- Type de propagation de _StartPropagationType : QrvPropagExtrapolated\n";
    case 2:
      return "\t\t\t- Type de propagation de _StartPropagationType : QrvPropagClosing\n";
    default:
      return nullptr;
  }
}

const char* EndPropagationLine(int propagation) {
  switch (propagation) {
    case 0:
      return "\t\t\t- Type de propagation de _EndPropagationType : QrvPropagSingle\n";
    case 1:
      return "\t\t\t- Type de propagation de __EndPropagationType : QrvPropagExtrapolated\n";
    case 2:
      return "\t\t\t- Type de propagation de _EndPropagationType : QrvPropagClosing\n";
    default:
      return nullptr;
  }
}

}  // namespace

// The level is -1 without a configuration, which is under every threshold here, so the thread
// checks then run with no tolerance. _level is computed from _configuration, and members are
// initialised in the order the class declares them, so _configuration has to be declared before
// _level.
QRVSmHole3DOperator::QRVSmHole3DOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                                         QRVBody* profile)
    : QRVZLPVirtualTopOperator(factory, topData),
      _configuration(topData.GetSoftwareConfiguration()),
      _level(_configuration ? QRVZLPSoftwareConfiguration(_configuration).GetLevel() : short(-1)),
      _support(support),
      _profile(profile) {
  SetOperatorId("QRVSmHole3DOperator");
}

QRVSmHole3DOperator::~QRVSmHole3DOperator() = default;

// Values are stored as given; CheckInputs compares them when the operator runs. It sets the second
// length against the first, and the hole's limit value against the limit length, so the order of
// the arguments matters.
void QRVSmHole3DOperator::SetThreadInformation(int threadIndicator, bool threadParameter, double firstLength,
                                               double secondLength, bool limitFlag, bool holeLimit,
                                               double holeLimitValue, double limitLength) {
  _threadIndicator = threadIndicator;
  _threadParameter = threadParameter;
  _firstLength = firstLength;
  _secondLength = secondLength;
  _limitFlag = limitFlag;
  _holeLimit = holeLimit;
  _holeLimitValue = holeLimitValue;
  _limitLength = limitLength;
}

void QRVSmHole3DOperator::GetThreadInformation(int& threadIndicator, bool& threadParameter,
                                               double& firstLength, double& secondLength, bool& limitFlag,
                                               bool& holeLimit, double& holeLimitValue,
                                               double& limitLength) const {
  threadIndicator = _threadIndicator;
  threadParameter = _threadParameter;
  firstLength = _firstLength;
  secondLength = _secondLength;
  limitFlag = _limitFlag;
  holeLimit = _holeLimit;
  holeLimitValue = _holeLimitValue;
  limitLength = _limitLength;
}

// The origin given here is the starting point only: BuildRevolution moves the stored one along the
// direction during the run.
void QRVSmHole3DOperator::SetAxis(const QRVMathPoint& origin, const QRVMathDirection& direction) {
  _origin = origin;
  _direction = direction;
}

// The end limit carries its own body, which goes to the revolution as it is, whereas the start
// limit falls back on the support when its propagation asks for a body.
void QRVSmHole3DOperator::SetEndLimit(QRVTopLimitType type, QRVTopPropagationType propagation,
                                      QRVGeometry_var& geometry, QRVBody_var& body) {
  _endType = type;
  _endPropagation = propagation;
  _endGeometry = geometry;
  _endBody = body;
}

// Cells and geometry are alternatives: BuildRevolution uses the cell list when it holds at least
// two cells, and otherwise limits the start by the geometry. With one cell, the geometry is
// therefore the one that counts.
void QRVSmHole3DOperator::SetStartLimit(QRVTopLimitType type, QRVTopPropagationType propagation,
                                        QRVListPtrQRVCell& cells, double offset, bool offsetFlag,
                                        QRVGeometry_var& geometry) {
  _startType = type;
  _startPropagation = propagation;
  _startCells = cells;
  _startOffset = offset;
  _startOffsetFlag = offsetFlag;
  _startGeometry = geometry;
}

// Null when there is no factory, so callers test the body before filling it.
QRVBody* QRVSmHole3DOperator::NewBody(int freeze) const {
  QRVGeoFactory* factory = GetFactory();
  return factory ? factory->CreateBody(freeze, "Unknown") : nullptr;
}

// Returns 0 on success and 1, or the code of QRVError::GetReturn, on failure. Each stage takes the
// body of the one before: revolution, skins, relimited skins, merged shape, reversed copy. An
// intermediate body is removed once the next stage has delivered, and the steps' journals gather
// in _journal, which must exist before the first stage.
int QRVSmHole3DOperator::RunOperator() {
  QRVGeoFactory* factory = GetFactory();
  if (!factory) return 1;
  _journal = std::make_unique<QRVKBWJournalList>(_configuration);
  _saver = std::make_unique<QRVSmSaveNKBW>(QRVUnicodeString("QRVSmHole3DOperator"), 1, 0);
  _result = nullptr;

  const HRESULT rc = BuildRevolution(ExtrusionMode);
  if (FAILED(rc)) {
    // A failure already held in _status is kept, so the first cause is the one reported.
    if (_status >= 0) _status = rc;
    _journal.reset();
    return 1;
  }
  // A depth-only run stops after the revolution: _depth is set, the revolution stays in
  // _revolution, and no result shape is made.
  if (!_depthOnly) {
    QRVBody* skins = ExtractSkins();
    if (!skins) return 1;
    factory->Remove(_revolution.Get());
    _revolution = nullptr;

    QRVBody* relimited = RelimitSkins(skins);
    if (!relimited) return 1;
    factory->Remove(skins);

    QRVBody* merged = MergeOnSupport(relimited);
    if (!merged) return static_cast<int>(QRVError::GetReturn(0, nullptr));
    // The merge may hand back the very body it was given; removing it then would destroy the shape
    // about to be reversed.
    if (merged != relimited) factory->Remove(relimited);

    QRVBody* inverted = InvertShells(merged);
    QRVBody* result = NewBody(QRVBodyFreezeOn);
    if (!result) return static_cast<int>(QRVError::GetReturn(0, nullptr));
    // Without its reversed copy the merged shape would cut away the sheet around the hole: no result.
    if (!inverted) {
      factory->Remove(result);
      return 1;
    }
    for (QRVDomain* domain : inverted->GetDomains()) result->AddDomain(*domain);
    // Closes the body after its last domain has been added and before it is published as the
    // result.
    result->Completed();
    _result = result;
    SetResult(result);
  }
  // release() hands the gathered journal to the operator's own and leaves _journal empty. When
  // nobody asked for a journal, it is simply dropped.
  if (QRVKBWJournalList* target = GetJournal()) {
    target->InsertJournal(_journal.release());
    target->Tass();
  } else {
    _journal.reset();
  }
  if (_status >= 0) _status = rc;
  return 0;
}

// Moves the origin, revolves the profile between the two limits, and leaves the solid in
// _revolution and its depth in _depth. RunOperator calls it for full and depth-only runs alike;
// the two differ in the checks made first and in how a thrown error is translated.
HRESULT QRVSmHole3DOperator::BuildRevolution(int extrusionMode) {
  QRVGeoFactory_var factory(GetFactory());
  if (!factory) return E_FAIL;
  // The step writes in a journal of its own, which joins _journal only at the end. A failed
  // revolution thus leaves no trace in the gathered journal.
  auto journal = std::make_unique<QRVKBWJournalList>(_configuration);
  QRVTopData topData(_configuration, journal.get());
  std::unique_ptr<QRVTopRevol> revol;
  QRVBody* marker = nullptr;
  // Clears the pointer after removing the body, so a second call does nothing. The normal end, the
  // missing result and the catch block each reset the revolution first and then call it.
  const auto cleanMarker = [&]() {
    if (!marker) return;
    factory->Remove(marker);
    marker = nullptr;
  };

  HRESULT code = S_OK;
  try {
    // The thread rules matter only for a hole that will be cut, so a run that just measures the
    // depth skips them.
    if (!_depthOnly)
      if (const HRESULT checked = CheckInputs(); FAILED(checked)) return checked;
    if (!_support) return E_FAIL;
    // Without a profile there is no depth to measure: a depth-only run must not pass for one.
    if (!_profile && _depthOnly) return E_FAIL;

    double d = DefaultOriginOffset;
    // This level is counted from R20 and is a different scale from _level, which comes from
    // GetLevel(). OriginOffsetLevel must be compared with this one only.
    const short originLevel =
        _configuration
            ? QRVZLPSoftwareConfiguration(_configuration).GetLevelFrom(QRVZLPSoftwareModificationR20())
            : short(-1);
    if (originLevel >= OriginOffsetLevel) {
      // A separate variable, so that a failed computation leaves the default shift in d.
      double computed = 0;
      if (SUCCEEDED(ComputeOriginOffset(computed))) d = computed;
    }
    // With the origin on a face at height 0, the axis going up and a sheet 2 thick, d is 1 and the
    // revolution starts from height 1, in the middle of the matter. The member itself changes, so
    // later reads of _origin, such as Dump's, see the moved point.
    _origin = _origin + d * _direction;

    // The plane serves only to supply two directions across the axis, which complete the frame the
    // profile is turned in.
    const QRVMathPlane plane(_origin, _direction);
    const QRVMathAxis axis(_origin, plane.GetFirstDirection(), plane.GetSecondDirection(), _direction);
    // Only the first domain is looked at, and a dimension of 1 means the profile is a wire rather
    // than a face. The count is tested first because an empty body has no domain 1.
    const bool wireProfile =
        _profile && _profile->GetDomainCount() >= 1 && _profile->GetDomain(1)->GetDimension() == 1;

    // A full run without a profile skips this block and still returns S_OK; when no revolution is
    // held, ExtractSkins then gives null and RunOperator returns 1.
    if (_profile) {
      marker = factory->CreateBody(QRVBodyFreezeOn, "Unknown");
      revol.reset(QRVCreateTopRevol(factory.Get(), &topData, _profile.Get(), axis, 0.0, 360.0));
      revol->SetRelimitationMode(4, 1);
      revol->SetBooleanMode(1);
      // One cell is not enough for this form of the limit. In both forms the support is passed
      // only when the propagation is not QrvPropagSingle, and null otherwise.
      if (_startCells.Size() >= 2)
        revol->SetLimit(QRVTopExtrude::StartLimit, _startType, 1, _startOffset, _startCells,
                        _startPropagation != QrvPropagSingle ? _support.Get() : nullptr, _startPropagation,
                        _startOffsetFlag);
      else
        revol->QRVTopExtrude::SetLimit(QRVTopExtrude::StartLimit, _startType, 1, _startOffset,
                                       _startGeometry.Get(),
                                       _startPropagation != QrvPropagSingle ? _support.Get() : nullptr,
                                       _startPropagation, _startOffsetFlag);
      // The qualified name picks the SetLimit of QRVTopExtrude directly, whatever QRVTopRevol
      // declares under the same name. The end has no offset of its own, hence the 0.0 and the
      // false flag.
      revol->QRVTopExtrude::SetLimit(QRVTopExtrude::EndLimit, _endType, 0, 0.0, _endGeometry.Get(),
                                     _endBody.Get(), _endPropagation, false);
      revol->SetExtrusionMode(extrusionMode);
      revol->SetRelimitationBody(_support.Get());
      // Like the limits and the other modes, this has to be set before Run.
      if (wireProfile) revol->SetWireProfileMode(1);
      revol->Run();
      // Success is judged by the presence of a body, not by what Run returns.
      _revolution = revol->GetResult();
      if (!_revolution) {
        revol.reset();
        cleanMarker();
        return E_FAIL;
      }
      double entry = 0, bottom = 0;
      revol->GetExtents(entry, bottom);
      // The extents are taken from the moved origin, so the shift is added back to count the depth
      // from the origin the caller gave: a bottom at 1 with a shift of 1 gives 2.
      _depth = bottom + d;
      revol.reset();
      cleanMarker();
    }
  } catch (const QRVException& caught) {
    // The revolution is destroyed before the marker body is removed, in the same order as on the
    // normal path.
    revol.reset();
    cleanMarker();
    QRVError* error = caught.Error();
    // An exception without an error object holds nothing to translate, so it goes on to the caller
    // of RunOperator, which catches nothing itself.
    if (!error) throw;
    // A full run turns the error into a return code as it stands. A depth-only run replaces the
    // known kinds by part-design errors, flushing the original first so that it is not reported as
    // well, and rethrows the rest.
    if (!_depthOnly) {
      code = QRVError::GetReturn(2, error, nullptr, Source, __LINE__);
    } else if (error && error->IsAKindOf(QRVTopOpIntError::ClassName())) {
      error->Flush();
      code = PrtError(true, 0x20001, "PrtInp1", __LINE__);
    } else if (error && error->IsAKindOf("QRVReportInternalError")) {
      error->Flush();
      code = PrtError(false, 0x20001, "PrtInp1", __LINE__);
    } else if (error && error->IsAKindOf(QRVTopOpInError::ClassName()) && error->GetId() == 7505) {
      error->Flush();
      code = PrtError(true, 0x20004, "PrtInt4", __LINE__);
    } else {
      throw;
    }
  }
  // Leaving here destroys the step's journal before it has been merged.
  if (FAILED(code)) return code;
  journal->Tass();
  // _journal exists only while RunOperator is gathering; otherwise the step's journal is discarded
  // with the local pointer.
  if (_journal) {
    _journal->InsertJournal(journal.release());
    _journal->Tass();
  }
  return S_OK;
}

// Half the distance from the origin to its nearest projection on the sheet along the axis, beyond the
// resolution: for an origin on the support face, the middle of the thickness the axis crosses first.
HRESULT QRVSmHole3DOperator::ComputeOriginOffset(double& offset) {
  // Failure here is not fatal: BuildRevolution goes on with DefaultOriginOffset. That is why the
  // errors caught below are flushed and answered with E_FAIL instead of being passed on.
  QRVGeoFactory* factory = GetFactory();
  if (!factory || !_support) return E_FAIL;
  // A private journal for scratch work; it is not merged into _journal, because the point and its
  // projection have no place in the history of the hole.
  QRVKBWJournalList journal(_configuration);
  QRVTopData topData(_configuration, &journal);
  const std::unique_ptr<QRVVertexOperator> maker(QRVCreateTopVertex(factory, &topData, _origin));
  QRVBody* point = nullptr;
  try {
    maker->Run();
    point = maker->GetResult();
  } catch (const QRVException& caught) {
    if (caught.Error()) caught.Error()->Flush();
  }
  if (!point || point->GetDomainCount() < 1) return E_FAIL;
  QRVBody* projection = nullptr;
  // Declared outside the try because the distances are read from it after the run.
  std::unique_ptr<QRVHybProject> project;
  try {
    project.reset(QRVCreateTopProject(factory, &topData, point, _support.Get(), &_direction));
    project->SetMaxDistanceValue(_maxProjection);
    project->Run();
    projection = project->GetResult();
  } catch (const QRVException& caught) {
    if (caught.Error()) caught.Error()->Flush();
    projection = nullptr;
  }
  factory->Remove(point);
  if (!projection) return E_FAIL;
  const double resolution = GetResolution();
  const double bound = QRVGetDefaultTolerance().GetModelSize();
  // Domains count from 1, so 0 means that none was found.
  int chosen = 0;
  double best = bound;
  for (int k = 1; k <= projection->GetDomainCount(); ++k) {
    const double distance = project->GetDistance(k);
    // The lower bound drops the face the origin already lies on; the strict upper one keeps the
    // first of two equal distances and ignores anything at the model size or beyond. With a
    // resolution of 0.001, distances 0, 2 and 50 select the 2, and the offset becomes 1.
    if (distance > resolution && distance < best) {
      best = distance;
      chosen = k;
    }
  }
  HRESULT code = E_FAIL;
  if (chosen) {
    // The projection can also hold domains that do not start with a vertex; if the nearest is one
    // of these, there is no point to measure to and the code stays E_FAIL.
    auto* vertex = dynamic_cast<QRVVertex*>(projection->GetDomain(chosen)->GetCell(1));
    if (vertex) {
      offset = 0.5 * vertex->GetMathPoint().DistanceTo(_origin);
      code = S_OK;
    }
  }
  factory->Remove(projection);
  return code;
}

// Called by BuildRevolution before any geometry is made. A hole without a thread has nothing to
// check and passes.
HRESULT QRVSmHole3DOperator::CheckInputs() const {
  if (!_threadIndicator || !GetFactory()) return S_OK;
  const double tolerance = _level >= ToleratedThreadLevel ? GetResolution() : 0.0;
  // The second length may not be smaller than the first. With a resolution of 0.001, lengths 10
  // and 9.9995 differ by -0.0005: accepted from ToleratedThreadLevel on, refused below it, where
  // the tolerance is 0.
  if (_threadParameter && _secondLength - _firstLength < -tolerance)
    return Hole3DError("QRVSmHole3DError_ERR_0002", __LINE__);
  // Applies only when the limit flag is off and the hole has a limit value to compare. A limit
  // value of 20 against a length of 25 gives -5 and is refused.
  if (!_limitFlag && _holeLimit && _holeLimitValue - _limitLength < -tolerance)
    return Hole3DError("QRVSmHole3DError_ERR_0003", __LINE__);
  return S_OK;
}

// The outer shell of each lump of the revolution, on the same faces, in a body of its own.
QRVBody* QRVSmHole3DOperator::ExtractSkins() const {
  QRVGeoFactory* factory = GetFactory();
  if (!factory || !_revolution) return nullptr;
  QRVBody* skins = NewBody();
  if (!skins) return nullptr;
  for (QRVDomain* domain : _revolution->GetDomains()) {
    // Domains that are not solid, or that hold no cell, have no outer shell to give and are passed
    // over.
    if (domain->GetDimension() != 3 || domain->GetCellCount() < 1) continue;
    auto* volume = dynamic_cast<QRVVolume*>(domain->GetCell(1));
    if (!volume || volume->GetShells().Size() < 1) continue;
    // Shells count from 1 and the first is the outer one; inner shells, if present, are left out.
    QRVShell* outer = volume->GetShells()[1];
    QRVListPtrQRVCell faces;
    QRVList<short> signs;
    for (int k = 1; k <= outer->GetCellCount(); ++k) {
      // GetCell fills in the side on which the shell uses the face. Faces and signs must stay
      // parallel, entry for entry, or the new shell would be put together with the wrong
      // orientations.
      short sign = 1;
      faces.Append(outer->GetCell(k, &sign));
      signs.Append(sign);
    }
    QRVKBWJournalList journal(_configuration);
    QRVTopData topData(_configuration, &journal);
    // Each lump is built in a body of its own, so that a failed one can be removed without harming
    // the skins already gathered.
    QRVBody* skin = NewBody();
    if (!skin || FAILED(QRVCreateTopCreateDomains(factory, skin, faces, &signs, nullptr, &topData))) {
      if (skin) factory->Remove(skin);
      // A lump that fails is left out and the others go on; only when none succeeds does the
      // method return null.
      continue;
    }
    skin->Completed();
    // The domains are held in a list of their own while they are added to the common body.
    QRVList<QRVDomain*> made = skin->GetDomains();
    for (QRVDomain* shell : made) skins->AddDomain(*shell);
  }
  if (skins->GetDomainCount() == 0) {
    factory->Remove(skins);
    return nullptr;
  }
  skins->Completed();
  return skins;
}

// Takes the cells of the sheet out of one step's journal. RelimitSkins and MergeOnSupport call it
// just before their journal joins _journal, because both work with the support as an operand.
// Without a support only Tass is left to do.
void QRVSmHole3DOperator::ForgetSupport(QRVKBWJournalList& journal) const {
  if (_support) journal.ForgetObjects(Reversed(_support->GetAllCells(-1)));
  journal.Tass();
}

// Returns null on failure, with the error flushed, and RunOperator then returns 1. Here the
// journal is filled when the result is fetched, not through the top data, which are the operator's
// own.
QRVBody* QRVSmHole3DOperator::RelimitSkins(QRVBody* skins) {
  QRVGeoFactory* factory = GetFactory();
  auto journal = std::make_unique<QRVKBWJournalList>(_configuration);
  QRVBody* relimited = nullptr;
  try {
    const std::unique_ptr<QRVRelimitByVolume> relimit(
        QRVCreateRelimitByVolume(factory, GetTopData(), skins, _support.Get()));
    relimit->SetOption(1);
    relimit->Run();
    relimited = relimit->GetResult(journal.get());
  } catch (const QRVException& caught) {
    if (caught.Error()) caught.Error()->Flush();
    relimited = nullptr;
  }
  if (!relimited) return nullptr;
  ForgetSupport(*journal);
  // Reached only with a result in hand, so _journal records no failed relimitation.
  _journal->InsertJournal(journal.release());
  return relimited;
}

// Unlike the relimitation, the merge writes its journal through top data made for this step. A
// merge that cannot be created, throws or gives no body ends the same way, with null.
QRVBody* QRVSmHole3DOperator::MergeOnSupport(QRVBody* relimited) {
  QRVGeoFactory* factory = GetFactory();
  auto journal = std::make_unique<QRVKBWJournalList>(_configuration);
  QRVTopData topData(_configuration, journal.get());
  QRVBody* merged = nullptr;
  try {
    const std::unique_ptr<QRVSmMerge> merge(
        QRVSmCreateMerge(factory, &topData, QRVBody_var(relimited), _support, QRVListPtrQRVCell(), 1));
    if (merge) {
      merge->Run();
      merged = merge->GetResult();
    }
  } catch (const QRVException& caught) {
    if (caught.Error()) caught.Error()->Flush();
    merged = nullptr;
  }
  if (!merged) return nullptr;
  ForgetSupport(*journal);
  _journal->InsertJournal(journal.release());
  return merged;
}

// A copy of the merged shape with every shell turned about.
QRVBody* QRVSmHole3DOperator::InvertShells(QRVBody* merged) const {
  // Works on a duplicate because turning the shells in place would alter the merged body. Null
  // tells RunOperator to give up the result.
  QRVBody* inverted = NewBody();
  if (!inverted) return nullptr;
  // The original shells are listed first, since the duplicator finds each copy from its original.
  QRVList<QRVShell*> shells;
  for (QRVDomain* domain : merged->GetDomains())
    if (auto* shell = dynamic_cast<QRVShell*>(domain)) shells.Append(shell);
  // Writes straight into the gathered journal, so this has to run before RunOperator releases
  // _journal.
  QRVTopData topData(_configuration, _journal.get());
  try {
    const std::unique_ptr<QRVSmartBodyDuplicator> duplicator(
        QRVCreateSmartBodyDuplicator(inverted, merged, &topData));
    if (!duplicator) return nullptr;
    duplicator->SetFreezeMode(QRVBodyFreezeOn);
    duplicator->SetDuplicateLyingOn(1);
    // Thrown to reach the catch below, where the half-made copy is removed in one place for every
    // failure of the duplication.
    if (duplicator->Run() != 0) throw QRVException(QRVMake<QRVTopOpIntError>(0u));
    for (QRVShell* shell : shells) {
      auto* copy = dynamic_cast<QRVShell*>(duplicator->GetImage(shell));
      // An image equal to its original was not duplicated, and inverting it would turn the merged
      // body itself.
      if (!copy || copy == shell) throw QRVException(QRVMake<QRVTopOpIntError>(0u));
      copy->Invert();
    }
  } catch (const QRVException& caught) {
    if (caught.Error()) caught.Error()->Flush();
    GetFactory()->Remove(inverted);
    return nullptr;
  }
  return inverted;
}

// Bodies that are null at the time of the call are skipped, so what is declared depends on how far
// the operator has run. The base class is called last, after the hole's own bodies have been
// added.
void QRVSmHole3DOperator::RequireDefinitionOfInputAndOutputObjects() {
  for (QRVBody* body : {_support.Get(), _profile.Get(), _revolution.Get(), _result})
    if (body) AddInputObject(body, Referred);
  if (_endBody) AddInputObject(_endBody.Get(), Referred);
  QRVZLPVirtualTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

QRVExtKBWReplay* QRVSmHole3DOperator::IsRecordable(short& level, short& version) {
  level = 1;
  version = 1;
  return new QRVSmStreamFactory(1);
}

// The order and width of these writes are the record format, and ReadInputs must follow them field
// by field after the version short. Geometry goes out as tags, not as data, so a record can be
// replayed only with a factory that knows the same tags.
void QRVSmHole3DOperator::WriteInput(QRVKBWStream& stream) {
  QRVTopOperator::WriteInput(stream);
  // Filled when the header is opened and given back when it is closed, so both calls must use the
  // same variable.
  QRVStreamPosition position = 0;
  short version = RecordVersion;
  stream.OpenWriteStreamHeader(position, version, 1);
  stream.WriteShort(RecordVersion, "iVersion");
  stream.WriteULong(GetGeometryTag(_profile.Get()));
  stream.WriteULong(GetGeometryTag(_support.Get()));
  stream.WriteBoolean(_depthOnly);
  stream.WriteUShort(static_cast<std::uint16_t>(_threadIndicator));
  stream.WriteBoolean(_threadParameter);
  stream.WriteDouble(_firstLength);
  stream.WriteDouble(_secondLength);
  stream.WriteBoolean(_limitFlag);
  stream.WriteBoolean(_holeLimit);
  stream.WriteDouble(_holeLimitValue);
  stream.WriteDouble(_limitLength);
  QRVWritePoint(stream, _origin);
  QRVWriteVector(stream, _direction);
  stream.WriteUShort(static_cast<std::uint16_t>(_endType));
  // Stored one higher than its value, and ReadInputs takes the one off again:
  // QrvPropagExtrapolated, 1, is written as 2. The limit types are stored without this shift.
  stream.WriteUShort(static_cast<std::uint16_t>(_endPropagation + 1));
  stream.WriteULong(GetGeometryTag(_endGeometry.Get()));
  stream.WriteULong(GetGeometryTag(_endBody.Get()));
  stream.WriteUShort(static_cast<std::uint16_t>(_startType));
  stream.WriteUShort(static_cast<std::uint16_t>(_startPropagation + 1));
  // The count comes first because the reader uses it to know how many tags follow.
  stream.WriteUShort(static_cast<std::uint16_t>(_startCells.Size()));
  for (QRVCell* cell : _startCells) stream.WriteULong(GetGeometryTag(cell));
  stream.WriteDouble(_startOffset);
  stream.WriteBoolean(_startOffsetFlag);
  stream.WriteULong(GetGeometryTag(_startGeometry.Get()));
  stream.WriteDouble(_maxProjection);
  stream.CloseWriteStreamHeader(position, version);
}

// Every tag must name an object of the kind it is read as: a body for the profile, the support and the
// end limit body, a cell for a start cell, any geometry for a limit geometry. A tag that names nothing
// or another kind of object refuses the record.
bool QRVSmHole3DOperator::ReadInputs(QRVKBWStream& stream) {
  // Reading starts at the profile's tag, so the header and the version short must already have
  // been consumed.
  QRVGeoFactory* factory = GetFactory();
  // Tag 0 stands for an absent object and gives null without complaint.
  const auto object = [&](bool skipZero, const char* what) -> QRVGeometry* {
    std::uint32_t tag = 0;
    stream.ReadULong(tag);
    if (tag == 0 && skipZero) return nullptr;
    if (tag == 0) return nullptr;
    QRVGeometry* found = factory ? factory->FindObjectFromTag(tag) : nullptr;
    if (!found) stream.Refuse(std::string(what) + " of tag " + std::to_string(tag));
    return found;
  };
  const auto body = [&](const char* what) -> QRVBody* {
    QRVGeometry* found = object(true, what);
    if (found && !found->IsATypeOf(QRVTypeCode::Body)) stream.Refuse(std::string(what) + " that is no body");
    return static_cast<QRVBody*>(found);
  };
  // A value above 4 is read as QrvLimOffsetFromProfile instead of refusing the record.
  const auto type = [](std::uint16_t value) {
    return value <= 4 ? static_cast<QRVTopLimitType>(value) : QrvLimOffsetFromProfile;
  };
  // Undoes the shift of WriteInput: 1, 2 and 3 become 0, 1 and 2, while 0 or anything above 3
  // becomes QrvPropagSingle.
  const auto propagation = [](std::uint16_t value) {
    return value >= 1 && value <= 3 ? static_cast<QRVTopPropagationType>(value - 1) : QrvPropagSingle;
  };

  _profile = body("a profile");
  _support = body("a support");
  stream.ReadBoolean(_depthOnly);
  std::uint16_t value = 0;
  stream.ReadUShort(value);
  // Reduced to 0 or 1, which is all CheckInputs asks of it.
  _threadIndicator = value ? 1 : 0;
  stream.ReadBoolean(_threadParameter);
  stream.ReadDouble(_firstLength);
  stream.ReadDouble(_secondLength);
  stream.ReadBoolean(_limitFlag);
  stream.ReadBoolean(_holeLimit);
  stream.ReadDouble(_holeLimitValue);
  stream.ReadDouble(_limitLength);
  QRVMathPoint origin;
  QRVMathVector direction;
  QRVReadPoint(stream, origin);
  QRVReadVector(stream, direction);
  // Tested before the vector becomes a direction, since a zero length cannot be normalised. The
  // finite test is needed as well, because a NaN length would pass the comparison with zero.
  if (!std::isfinite(direction.Norm()) || direction.Norm() <= 0) stream.Refuse("a null axis direction");
  _origin = origin;
  _direction = QRVMathDirection(direction);
  stream.ReadUShort(value);
  _endType = type(value);
  stream.ReadUShort(value);
  _endPropagation = propagation(value);
  _endGeometry = object(false, "an end limit geometry");
  _endBody = body("an end limit body");
  stream.ReadUShort(value);
  _startType = type(value);
  stream.ReadUShort(value);
  _startPropagation = propagation(value);
  std::uint16_t count = 0;
  stream.ReadUShort(count);
  // Cells set earlier would otherwise be mixed with those of the record.
  _startCells.RemoveAll();
  for (int k = 0; k < count; ++k) {
    QRVGeometry* found = object(true, "a start limit cell");
    // A tag of 0 is passed over, so the list can end up shorter than the count; with fewer than
    // two cells left, the start is limited by the geometry.
    if (!found) continue;
    if (!found->IsATypeOf(QRVTypeCode::Cell)) stream.Refuse("a start limit cell that is no cell");
    _startCells.Append(static_cast<QRVCell*>(found));
  }
  stream.ReadDouble(_startOffset);
  stream.ReadBoolean(_startOffsetFlag);
  _startGeometry = object(false, "a start limit geometry");
  stream.ReadDouble(_maxProjection);

  QRVKBWDebug::PutColor(_support.Get(), 15, 15, 0);
  for (const void* other :
       {static_cast<const void*>(_profile.Get()), static_cast<const void*>(_endBody.Get()),
        static_cast<const void*>(_endGeometry.Get()), static_cast<const void*>(_startGeometry.Get())})
    if (other) QRVKBWDebug::PutColor(other, 15, 0, 0);
  for (QRVCell* cell : _startCells) QRVKBWDebug::PutColor(cell, 15, 0, 0);
  return true;
}

// Writes the state as it is at the time of the call and changes nothing. Absent bodies and
// enumeration values without a text produce no line.
void QRVSmHole3DOperator::Dump(QRVKBWOutput& output) {
  QRVTopOperator::Dump(output);
  output << "\n"
         << "\n"
         << "Donnees relatives au contexte de travail : "
         << "\n"
         << Rule << "\n";
  if (_profile) output << "\t\t- Le profil du Hole3D est le body : " << _profile->GetPersistentTag() << "\n";
  if (_support)
    output << "\t\t- Le body sur lequel on applique le Hole3D est le body : " << _support->GetPersistentTag()
           << "\n";
  output << "Donnees relatives a  l extrusion du profil : "
         << "\n"
         << Rule << "\n";
  output << "\t\t\t- L'origine de l'extrusion est  = (" << _origin.GetX() << ", " << _origin.GetY() << ", "
         << _origin.GetZ() << ")"
         << "\n\n";
  output << "\t\t\t- La direction d'extrusion est  = (" << _direction.GetX() << ", " << _direction.GetY()
         << ", " << _direction.GetZ() << ")"
         << "\n\n";
  for (const char* line : {StartTypeLine(_startType), EndTypeLine(_endType),
                           StartPropagationLine(_startPropagation), EndPropagationLine(_endPropagation)})
    if (line) output << line;
}

// Null when the memory cannot be had, so the caller must test the pointer before setting the axis
// and the limits. The caller also owns the operator.
QRVSmHole3DOperator* QRVSmCreateHole3DOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                               QRVBody_var& support, QRVBody_var& profile) {
  return new (std::nothrow) QRVSmHole3DOperator(factory, topData, support.Get(), profile.Get());
}

// The operator is first made without support or profile, and ReadInputs then fills in both, along
// with the rest, from the same stream. The configuration comes from the record's top data, so the
// level checks follow the recorded configuration.
QRVSmHole3DOperator* QRVLoadQRVSmHole3DOperator(QRVKBWStream& stream, void*, short) {
  using Replayed = QRVSmReplay::Replayed<QRVSmHole3DOperator>;
  return QRVSmReplay::Load(
      stream, RecordVersion, QRVSmReplay::WithoutFactory::Made,
      [](QRVTopOperatorRecord& record) {
        return std::make_unique<Replayed>(record, record.topData, nullptr, nullptr);
      },
      [&](QRVSmHole3DOperator& op, const QRVTopOperatorRecord&) { return op.ReadInputs(stream); });
}
