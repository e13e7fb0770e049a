// The map-flange operator: each domain of the body to map goes through the unfolded-aero operator and is
// laid on the target; the journal relates the body to map to the image.
#include "QRVSmMapFlangeOperator.h"

#include <cmath>

#include "QRVBendoraJournalTools.h"
#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVKBWStream.h"
#include "QRVSmMapFlangeData.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSmTopoTools.h"
#include "QRVTolerance.h"
#include "QRVTopUnFoldedAeroOperator.h"
#include "QRVZLPSoftwareConfiguration.h"

namespace {
constexpr const char* Catalogue = "QRVSmMapFlangeOperatorError";
// The clone of the target for the projection: a clone manager of type 1, its orders turned into
// modifications.
constexpr QRVCloneManagerType TargetCloneType = 1;
constexpr int ToModification = 1;
// Images of a reference body completed at this level or below run the aero operator with option 0.
constexpr int OptionZeroCompletedLevel = 680;
// Levels of the domain-count rule.
constexpr short FirstDomainOnlyLevel = 7;
constexpr short OneDomainLevel = 96;
constexpr short WholeImageLevel = 309;

QRVHandle<QRVInternalError> MakeError(const char* key) { return QRVMake<QRVInternalError>(key, Catalogue); }

void RemoveDomainsAfterFirst(QRVBody& body) {
  while (body.GetDomainCount() > 1) body.RemoveDomain(*body.GetDomain(body.GetDomainCount()));
}

// Isolated vertices go, last first, from an image of more than one domain.
void RemoveVertexDomains(QRVBody& body) {
  // A single domain stays even if it is a vertex, for nothing else would be left.
  if (body.GetDomainCount() <= 1) return;
  // Removing a domain shifts those after it, so going backwards keeps the positions still to visit
  // valid. An image made of vertices alone ends up empty, which AcceptDomains checks for.
  for (int position = body.GetDomainCount(); position >= 1; --position)
    if (QRVDomain* domain = body.GetDomain(position); domain->GetDimension() == 0) body.RemoveDomain(*domain);
}

QRVMathVector Normalised(const QRVMathVector& vector) { return QRVMathVector(QRVMathDirection(vector)); }

// The vector of a parameter of three values.
QRVMathVector VectorOf(const QRVRawColldouble& values) {
  // The list counts from 1; fewer than three values give the default direction.
  return values.Size() >= 3 ? QRVMathVector(values[1], values[2], values[3]) : QRVMathVector(1, 0, 0);
}
}  // namespace

QRVSmMapFlangeOperator::QRVSmMapFlangeOperator(QRVGeoFactory* factory, QRVTopData* topData)
    : QRVSmForeignMapOperator(factory, topData, "QRVSmMapFlangeOperator") {}

QRVSmMapFlangeOperator::~QRVSmMapFlangeOperator() = default;

HRESULT QRVSmMapFlangeOperator::Fail(const char* key, int line) {
  // The error is registered under the returned code, which RunOperator later uses to find and
  // throw it. The line comes from the caller, so that the report names the place of failure.
  const HRESULT code = QRVError::GetReturn(2, MakeError(key).Get(), nullptr, __FILE__, line);
  SetDiagnostic(code);
  return code;
}

int QRVSmMapFlangeOperator::RunOperator() {
  // Clears what an earlier run left, since the tests at the end throw on any failed diagnostic.
  SetDiagnostic(S_OK);
  QRVBody* input = GetInputBody();
  QRVGeoFactory* factory = GetFactory();
  HRESULT status = S_OK;
  QRVSmOwnedBody result;
  if (!input)
    status = Fail("QRVSmMapFlangeOperatorError_ERR_0002", __LINE__);
  else if (!factory)
    status = E_FAIL;
  else {
    // The result is held by its owner until the end, so a failure in a later domain also drops the
    // domains already mapped. An input without domains gives an empty body and succeeds.
    result = QRVSmOwnedBody::Create(*factory);
    for (QRVDomain* domain : input->GetDomains()) {
      // Over one of the input's domains: it goes alone.
      const QRVSmOwnedBody single = QRVSmOwnedBody::Create(*factory, QRVSmRemoval::Alone);
      // MapDomain gets a body of one domain, so that each domain has its own aero run, its own
      // acceptance and its own journal.
      single->AddDomain(*domain);
      QRVBody* made = nullptr;
      status = MapDomain(single.Get(), made);
      // Its first domain goes on in the result: it goes alone.
      const QRVSmOwnedBody mapped(*factory, made, QRVSmRemoval::Alone);
      // The status is tested before the body is used, because MapDomain can fail without having
      // made one.
      if (SUCCEEDED(status) && mapped->GetDomainCount() > 0) result->AddDomain(*mapped->GetDomain(1));
      if (FAILED(status)) break;
    }
  }
  // The result is set before anything is thrown, so a failed run leaves null there.
  SetResult(SUCCEEDED(status) ? result.Release() : nullptr);
  // Some paths return a bare failure code without a diagnostic, such as a missing factory or
  // target; these get the general error.
  if (FAILED(status) && SUCCEEDED(GetDiagnostic())) Fail("QRVSmMapFlangeOperatorError_ERR_0001", __LINE__);
  if (const HRESULT code = GetDiagnostic(); FAILED(code)) {
    // The registered error is thrown if one is found under the code, the general one otherwise, so
    // the return below is reached only on success.
    if (const QRVError_var error = QRVError::QRVGetLastError(code)) error->Throw(__FILE__, __LINE__);
    MakeError("QRVSmMapFlangeOperatorError_ERR_0001")->Throw(__FILE__, __LINE__);
  }
  return 0;
}

// Runs the aero operator on one domain, projects its result on the target and checks the image.
// Its steps write to a local journal, which is merged into the operator's own at the end. On
// failure the mapped body may be null or a refused projection, and the caller frees it in both
// cases.
HRESULT QRVSmMapFlangeOperator::MapDomain(QRVBody* body, QRVBody*& mapped) {
  mapped = nullptr;
  QRVGeoFactory* factory = GetFactory();
  int targetFlag = 0;
  QRVBody* target = GetTargetOfPoseSur(&targetFlag);
  QRVBody* supporting = GetContainerOfSuportingCell();
  if (!factory || !body || !target || !supporting || !GetJournal()) return E_FAIL;

  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // Every early return drops this journal, so a failed domain leaves no trace in the operator's
  // journal.
  auto local = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData localData(configuration, local.get());
  const short level = QRVZLPSoftwareConfiguration(configuration).GetLevel();
  const std::unique_ptr<QRVTopUnFoldedAeroOperator> aero(
      QRVCreateTopUnFoldedAeroOperator(factory, &localData));
  if (!aero) return E_FAIL;
  // The set-up comes before the rest because the reference surfaces and _completedLevel used below
  // are filled in by it.
  if (const HRESULT set = SetUpAero(*aero); FAILED(set)) {
    Fail("QRVSmMapFlangeOperatorError_ERR_0003", __LINE__);
    return set;
  }

  QRVBody_var onto = target;
  QRVBody_var clone;
  // With flag 0 the projection lands on a clone of the target, whose making is noted in the local
  // journal; with any other flag it lands on the target itself. The aero operator gets the
  // original target either way.
  if (targetFlag == 0) {
    QRVTopData* cloneData = &localData;
    if (const HRESULT cloned =
            QRVBendoraTools::CloneBody(factory, target, clone, cloneData, ToModification, TargetCloneType);
        FAILED(cloned))
      return cloned;
    onto = clone;
  }
  // The clone goes on every path from here.
  const QRVSmOwnedBody ownedClone(*factory, clone.Get());

  QRVBody *sourceSurface = nullptr, *targetSurface = nullptr;
  aero->GetReferenceSurfaces(sourceSurface, targetSurface);
  // Only the source surface is required here; the target one is fetched because the call returns
  // both.
  if (!sourceSurface) return E_FAIL;
  QRVBendoraJournalTools::DumpKBWJournal(" pLocalJournal  avt MAP: ", local.get());

  // Level 680 still sets the option and 681 does not. This matters for a geometric definition,
  // since WriteTo has already set 0 for foreign data.
  if (_completedLevel <= OptionZeroCompletedLevel) aero->SetIntegerOption(0);
  aero->SetBodyToMap(body);
  aero->SetContainerOfSuportingCell(supporting);
  aero->SetTargetOfPoseSur(target);
  aero->SetMaxDistance(GetMaxDistance());
  // A failed run becomes the diagnostic only if an error is registered under its code. Otherwise
  // the presence of a result decides below.
  if (const HRESULT ran = QRVProtect([&] { return aero->Run() < 0 ? E_FAIL : S_OK; }, __FILE__, __LINE__);
      FAILED(ran) && QRVError::QRVGetLastError(ran))
    SetDiagnostic(ran);
  // Taken over at once, so that the aero result is freed on every return; it is still needed for
  // the projection, the acceptance and the wire ends.
  const QRVSmOwnedBody ownedAeroResult(*factory, aero->GetResult());
  QRVBody* aeroResult = ownedAeroResult.Get();
  if (!aeroResult || FAILED(GetDiagnostic())) return E_FAIL;

  QRVBendoraJournalTools::DumpKBWJournal(" pLocalJournal  apr MAP: ", local.get());
  QRVBody_var projection;
  const HRESULT projected = QRVSmTopoTools::GetClosestProjection(factory, aeroResult, onto, projection,
                                                                 &localData, GetMaxDistance());
  QRVSmOwnedBody ownedProjection(*factory, projection.Get());
  if (FAILED(projected) || !projection || projection->GetDomainCount() == 0)
    return Fail("QRVSmMapFlangeOperatorError_ERR_0005", __LINE__);
  // From here the projection is the caller's, on failure too.
  mapped = ownedProjection.Release();
  if (const HRESULT accepted = AcceptDomains(*mapped, *aeroResult, level); FAILED(accepted)) return accepted;
  // An image that starts with a vertex has no wire ends to follow.
  if (aeroResult->GetDomain(1)->GetDimension() != 0) {
    QRVTopData* followData = &localData;
    QRVBendoraJournalTools::FollowWireExtremities(aeroResult, mapped, followData);
  }
  QRVBendoraJournalTools::DumpKBWJournal(" MAP avt dernier pLocalJournal  :", local.get());
  // Reduces the local journal to the relation between the body to map and its image, so it must
  // run after all steps that write to that journal and before the merge.
  QRVBendoraJournalTools::FormatJournalByHomogenization(mapped, body, local.get(), configuration,
                                                        QRVKBWJournal::Modification);
  QRVBendoraJournalTools::DumpKBWJournal(" MAP dernier pLocalJournal  !!:", local.get());
  // The release hands the local journal over to the operator's journal, so it must not be used
  // after this.
  GetJournal()->InsertJournal(local.release());
  GetJournal()->Tass();
  return S_OK;
}

// Older levels accept what the projection gives, the oldest only its first domain; later ones one domain,
// unless the corner-relief rework or the level allows the whole image, from which lone vertices then go.
HRESULT QRVSmMapFlangeOperator::AcceptDomains(QRVBody& mapped, const QRVBody& aeroResult, short level) const {
  // The method is const, but Fail records the diagnostic on the operator, hence the cast.
  const auto reject = [this] {
    return const_cast<QRVSmMapFlangeOperator*>(this)->Fail("QRVSmMapFlangeOperatorError_ERR_0006", __LINE__);
  };
  QRVSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // By level: 7 keeps the first domain, 50 keeps them all, 200 requires exactly one unless the
  // corner-relief modification is active, and 309 accepts several.
  if (level < OneDomainLevel) {
    if (level <= FirstDomainOnlyLevel) RemoveDomainsAfterFirst(mapped);
  } else if (mapped.GetDomainCount() != 1) {
    // Without a configuration the whole image is never allowed, whatever the level.
    const bool whole =
        configuration && (configuration->GetModificationLevel(QRVSmOrlanisR18SP2CornerRelief1) > 0 ||
                          level >= WholeImageLevel);
    if (!whole) return reject();
  }
  // If the aero result itself starts with a vertex, vertices are the expected image and stay.
  // Otherwise an image of one wire and two vertices comes down to the wire, and one of vertices
  // alone is refused.
  if (level >= WholeImageLevel && aeroResult.GetDomain(1)->GetDimension() != 0) {
    RemoveVertexDomains(mapped);
    if (mapped.GetDomainCount() == 0) return reject();
  }
  return S_OK;
}

HRESULT QRVSmMapFlangeOperator::SetUpAero(QRVTopUnFoldedAeroOperator& aero) {
  // A geometric definition takes precedence; the foreign data is used only without one.
  if (!_definition) return SetUpAeroFromData(aero);
  HRESULT status = S_OK;
  try {
    status = SetUpAeroFromDefinition(aero);
  } catch (const QRVException& e) {
    // The message is passed on as an update error first; the rethrow covers the case where that
    // call returns.
    QRVBendoraTools::ThrowErrorUpdate(E_FAIL, e.Error()->GetNLSMessage().ConvertToChar());
    throw;
  }
  return status;
}

HRESULT QRVSmMapFlangeOperator::SetUpAeroFromData(QRVTopUnFoldedAeroOperator& aero) {
  const QRVSmMapFlangeData* data = GetMapFlangeData();
  if (!data) return E_FAIL;
  // WriteTo reads this sense to tell source from target and fails without it, so it must be set
  // first.
  aero.SetSensOfMap(GetApplyMode() == FoldToUnfold ? QRVTopUnFoldedAeroOperator::FoldedToFlat
                                                   : QRVTopUnFoldedAeroOperator::FlatToFolded);
  const HRESULT status = data->WriteTo(&aero);
  QRVBody *source = nullptr, *target = nullptr;
  aero.GetReferenceSurfaces(source, target);
  // Without a source surface the level keeps its former value.
  if (source) _completedLevel = QRVTopoDebug::GetCompletedLevel(source);
  return status;
}

// The definition's body holds the folded and flat reference curves and surfaces, in that order; with three
// domains one reference curve serves both views. Its parameters are the two vectors and the compensation
// law's end values and inner stations.
HRESULT QRVSmMapFlangeOperator::SetUpAeroFromDefinition(QRVTopUnFoldedAeroOperator& aero) {
  QRVGeoFactory* factory = GetFactory();
  if (!factory) return E_FAIL;
  const double tol = QRVGetDefaultTolerance().GetResolution();
  _definitionBody = _definition->GetBody();
  if (!_definitionBody) return E_FAIL;
  // Four domains give k = 0 and three give k = 1; any other number is refused. Below, k shifts the
  // positions after the shared curve.
  const int k = 4 - _definitionBody->GetDomainCount();
  if (k < 0 || k > 1) return E_FAIL;
  _completedLevel = QRVTopoDebug::GetCompletedLevel(_definitionBody.Get());

  const int np = _definition->GetNumberOfParameters();
  QRVMathVector p1(1, 0, 0), p2(1, 0, 0);
  // The vectors are read only as a pair; a lone parameter leaves both at (1, 0, 0).
  if (np >= 2) {
    QRVRawColldouble values;
    _definition->GetParameter(1, values);
    p1 = VectorOf(values);
    values.RemoveAll();
    _definition->GetParameter(2, values);
    p2 = VectorOf(values);
  }
  if (np >= 3) {
    QRVRawColldouble ends, stations;
    _definition->GetParameter(3, ends);
    // Too few end values or stations fail the set-up, since both are read by position.
    if (ends.Size() < 2) return E_FAIL;
    QRVRawColldouble values{ends[1], ends[2]}, parameters{0, 1};
    if (np >= 4) {
      _definition->GetParameter(4, stations);
      if (stations.Size() < 2) return E_FAIL;
      parameters.RemoveAll();
      // The law is held constant outside the stations. Ends (2, 5) with stations (0.2, 0.8) give
      // values 2, 2, 5, 5 at 0, 0.2, 0.8, 1. Stations (0, 1) add nothing and leave 2, 5 at 0, 1,
      // which avoids doubled parameters.
      if (std::abs(stations[1]) >= tol) values.InsertAt(1, ends[1]), parameters.Append(0);
      parameters.Append(stations[1]), parameters.Append(stations[2]);
      if (std::abs(stations[2] - 1) >= tol) values.Append(ends[2]), parameters.Append(1);
    }
    aero.SetCompensation(1, values, parameters);
  }
  const bool folded = GetApplyMode() == FoldToUnfold;
  aero.SetSensOfMap(folded ? QRVTopUnFoldedAeroOperator::FoldedToFlat
                           : QRVTopUnFoldedAeroOperator::FlatToFolded);

  // The setters take bodies, so each domain of the definition is put in a new body of its own.
  const auto alone = [&](int position) {
    QRVBody* body = factory->CreateBody();
    body->AddDomain(*_definitionBody->GetDomain(position));
    return body;
  };
  QRVBody *a, *b, *c, *d;
  if (folded) {
    // Four domains are taken as 1, 2, 3, 4 and three as 1, 1, 2, 3, the first curve serving twice.
    // The other sense swaps each pair: 2, 1, 4, 3, or 1, 1, 3, 2.
    a = alone(1), b = alone(2 - k), c = alone(3 - k), d = alone(4 - k);
    _sourceVector = Normalised(p1), _targetVector = Normalised(p2);
  } else {
    a = alone(2 - k), b = alone(1), c = alone(4 - k), d = alone(3 - k);
    _sourceVector = Normalised(p2), _targetVector = Normalised(p1);
  }
  aero.SetReferenceCurves(a, b);
  aero.SetReferenceSurfaces(c, d);
  // The vectors go to the operator only if the definition gave them; the defaults stay in the
  // members.
  if (np >= 2) aero.SetVectors(_sourceVector, _targetVector);
  return S_OK;
}

std::unique_ptr<QRVMapForeignData> QRVSmMapFlangeOperator::MakeEmptyData() {
  // The operator's factory goes into the data, which looks up its bodies there by tag when it has
  // no links.
  return std::make_unique<QRVSmMapFlangeData>(GetFactory());
}

void QRVSmMapFlangeOperator::RefuseData(QRVKBWStream&) {
  // Replaces the base refusal with an error from this operator's own catalogue, which ends the
  // load.
  MakeError("QRVSmMapFlangeOperatorError_ERR_0007")->Throw(__FILE__, __LINE__);
}

QRVSmMapFlangeOperator* QRVLoadQRVSmMapFlangeOperator(QRVKBWStream& stream, void*, short version) {
  // The caller receives a released pointer and owns the operator; the untyped argument is not
  // used.
  return QRVSmLoadForeignMapOperator<QRVSmMapFlangeOperator>(stream, version);
}
