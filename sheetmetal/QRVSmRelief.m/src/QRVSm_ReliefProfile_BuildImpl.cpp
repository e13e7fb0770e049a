// The builds of the relief profiles. A predefined circle is drawn about its given centre, or about the
// crossing of its supports' bend axes, on the plane of the corner; a user profile is a copy of its
// sketch. Either body becomes the profile's result through its report.
#include "QRVSm_ReliefProfile_BuildImpl.h"

#include <memory>

#include "QRVBendoraErrorTools.h"
#include "QRVBendoraInternalError.h"
#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVICkeParm.h"
#include "QRVIPrtPart.h"
#include "QRVISmReliefProfile_Predefined.h"
#include "QRVISmReliefProfile_User.h"
#include "QRVKBWJournalList.h"
#include "QRVNaming.h"
#include "QRVSm_CornerRelief_BuildTools.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVVertex.h"

namespace {

// Turns a profile feature into a result body at update. Each build gathers the feature, its
// factory and its configuration, then works in a protected block: it opens a report, makes the
// body with the report's journal, stores the body and ends the report. The predefined build
// reaches the shared corner relief tools through MakeAutomaticCenter and MakeCircle, while the
// user build clones the sketch's body. Inside the blocks ordinary failures travel in status and
// thrown ones in framed; both end in ThrowOnFather, so a failed build may leave by a throw instead
// of by its return value.
constexpr const char* Catalogue = "QRVSmReliefError";
constexpr const char* PredefinedSource = "QRVSmRelief.m/src/QRVSm_ReliefProfile_Predefined_BuildImpl";
constexpr const char* UserSource = "QRVSmRelief.m/src/QRVSm_ReliefProfile_User_BuildImpl";

// The texts name the corner relief that holds the profile.
HRESULT ReliefError(const char* key, const char* source, int line, const QRVISpecObject_var& profile) {
  QRVHandle<QRVBendoraInternalError> error = QRVMake<QRVBendoraInternalError>(key, Catalogue);
  const QRVISpecObject_var father = profile ? profile->GetFather() : nullptr;
  // A father without an alias, or no father at all, leaves the text without its parameter; the
  // error is still returned.
  if (const QRVIAlias_var alias = QRVIAlias_var(father.Get()))
    error->SetNLSDiagnosticParams({alias->GetAlias()});
  // The returned HRESULT leads back to the error: the predefined Build retrieves it with
  // QRVGetLastError(status).
  return QRVError::GetReturn(2, error.Get(), nullptr, source, line);
}

// Null for a null feature or one whose container is not a part container. Both builds refuse to
// draw without a factory.
QRVGeoFactory* FactoryOf(const QRVISpecObject_var& spec) {
  const QRVIPrtContainer_var part(spec ? spec->GetFeatContainer().Get() : nullptr);
  return part ? part->GetGeometricContainer() : nullptr;
}

// The failure of a profile is the update error of the corner relief that holds it.
void ThrowOnFather(const QRVISpecObject_var& profile, const char* key, const char* source) {
  const QRVISpecObject_var father = profile ? profile->GetFather() : nullptr;
  QRVMfErrUpdate_var error = QRVBendoraErrorTools().GetLastInternalError(profile, key, Catalogue);
  // Without an error object nothing is thrown, and the caller goes on to return its own status.
  if (!error) return;
  if (father) {
    // The father must have its update error before the throw below, since nothing after the throw
    // is executed.
    error->SetAssociatedFeature(father.Get());
    if (const QRVIUpdateError_var updateError = QRVIUpdateError_var(father.Get()))
      updateError->SetUpdateError(error.Get());
  }
  error->Throw(source, __LINE__);
}

// The tools over a record whose factory and profile are those given.
struct ProfileTools {
  // A new record is made for each call, so nothing is carried over from the search for the centre
  // to the drawing of the circle.
  QRVSm_CornerRelief_BuildData data;
  QRVSm_CornerRelief_BuildTools tools;
  ProfileTools(const QRVISpecObject_var& profile, QRVGeoFactory* factory) {
    data.geoFactory = factory;
    data.profileSpec = profile;
  }
};

}  // namespace

HRESULT QRVSm_ReliefProfile_Predefined_BuildImpl::MakeCircle(const QRVISpecObject_var& profile,
                                                             QRVBody* planeBody, QRVGeoFactory* factory,
                                                             QRVPoint* center, double radius,
                                                             QRVTopData* topData, QRVBody_var& circle) {
  circle = nullptr;
  // Written as !(radius > 0.0) so that NaN is refused as well; radius <= 0.0 would let it pass. A
  // Build that found no usable dimension arrives here with 0.0.
  if (!planeBody || !factory || !center || !(radius > 0.0) || !topData)
    return ReliefError("QRVSm_Relief_ERR_0500", PredefinedSource, __LINE__, profile);
  ProfileTools made(profile, factory);
  return made.tools.CreateCircleProfile(made.data, center, radius, planeBody, topData, circle);
}

HRESULT QRVSm_ReliefProfile_Predefined_BuildImpl::MakeAutomaticCenter(const QRVISpecObject_var& profile,
                                                                      QRVGeoFactory* factory,
                                                                      QRVBody* planeBody, QRVTopData* topData,
                                                                      QRVPoint_var& center) {
  center = nullptr;
  const QRVISmReliefProfile_Predefined_var predefined(profile.Get());
  if (!predefined || !factory || !planeBody || !topData || !QRVISpecObject_var(GetImpl()))
    return ReliefError("QRVSm_Relief_ERR_0500", PredefinedSource, __LINE__, profile);
  ProfileTools made(profile, factory);
  // The centre is sought on the given plane body, so CreateProfilePlaneBody has to succeed first.
  return made.tools.ComputeAutomaticCenter(made.data, predefined.Get(), planeBody, topData, center);
}

HRESULT QRVSm_ReliefProfile_Predefined_BuildImpl::Build() {
  const QRVISpecObject_var spec(GetImpl());
  const QRVISmReliefProfile_Predefined_var predefined(GetImpl());
  const QRVIMfProcReport_var report(GetImpl());
  QRVGeoFactory* factory = FactoryOf(spec);
  // Missing parts are noted in status instead of returned at once, so that they too reach the
  // common error handling at the end and show on the corner relief.
  HRESULT status = spec && predefined && report && factory ? S_OK : E_FAIL;
  int type = 0;
  // A failed read leaves type at 0, which the test for the circle refuses later.
  if (predefined) predefined->GetType(type);

  QRVSoftwareConfiguration_var configuration;
  // Filled by GetConfiguration; when it is not zero the configuration is stored back on the
  // feature after the work.
  int flag = 0;
  if (spec) QRVBendoraTools::GetConfiguration(spec, configuration, flag);
  if (!configuration) status = E_FAIL;

  if (configuration && SUCCEEDED(status)) {
    bool reportOpen = false;
    // The block returns S_OK even when the build failed, with the reason in status. So framed
    // fails only for an error thrown out of the block.
    const HRESULT framed = QRVProtect(
        [&] {
          QRVBody_var plane;
          status = predefined->CreateProfilePlaneBody(plane);
          QRVListValQRVISpecObject_var positions;
          predefined->GetPositionsSpecs(positions);
          if (FAILED(status)) return S_OK;
          // Type 1, the circle, is the one drawn here. Types 2 and 3 can be stored on the profile
          // but end as a failure, before a report is opened.
          if (type != 1) {
            status = E_FAIL;
          } else {
            QRVPoint_var centre;
            // A given centre counts only if there is exactly one position and its body has exactly
            // one vertex. With two positions, or a line with its two end vertices, centre stays
            // null and the automatic one is computed.
            if (positions.Size() == 1) {
              QRVBody_var position;
              QRVBendoraTools::GetBodyFromSpec(positions[1], position);
              if (position && position->GetCellCount(0) == 1)
                if (auto* vertex = dynamic_cast<QRVVertex*>(position->GetAllCells(0)[1]);
                    vertex && vertex->GetPoint())
                  centre = QRVPoint_var(static_cast<QRVPoint*>(vertex->GetPoint()));
            }
            if (!centre) {
              // The report is not open yet, so this computation gets a journal of its own, dropped
              // once the centre is known.
              QRVKBWJournalList journal(configuration.Get());
              QRVTopData topData(configuration.Get(), &journal);
              status = MakeAutomaticCenter(spec, factory, plane, &topData, centre);
              // A centre is required whatever the status says: S_OK without a point becomes a
              // failure too.
              if (!centre) status = E_FAIL;
            }
            double radius = 0.0;
            QRVListValQRVISpecObject_var dimensions;
            // Exactly one dimension is read, as the radius. With none, with two, or with one that
            // is not a stored parameter, the radius stays 0.0 and MakeCircle refuses it.
            if (SUCCEEDED(predefined->GetDimensions(dimensions)) && dimensions.Size() == 1)
              if (const QRVIParmAsStored_var stored = QRVIParmAsStored_var(dimensions[1].Get()))
                radius = stored->ValueStored();
            QRVList<QRVBaseUnknown_var> inputs;
            // The position feature is declared as input of the report; with an automatic centre
            // and no position the inputs are empty.
            if (positions.Size() == 1) inputs.Append(QRVBaseUnknown_var(positions[1].Get()));
            report->CreateProcReport(configuration.Get(), inputs, 0);
            // From here on a thrown error has to end the report; the flag tells the handler below.
            reportOpen = true;
            // A scope already on the feature is removed before the new body is stored.
            if (QRVMfGetScope(spec.Get())) QRVMfDeleteScope(spec->GetFeatContainer().Get(), spec.Get());
            // The circle's journal is the report's own: the report owns it, not this build.
            QRVTopData topData(configuration.Get(), report->GetProcReportJournal());
            QRVBody_var circle;
            const HRESULT drawn = MakeCircle(spec, plane, factory, centre, radius, &topData, circle);
            // A centre that could not be found says so rather than the circle drawn without it.
            if (SUCCEEDED(status) || !centre) status = SUCCEEDED(status) ? drawn : status;
            if (SUCCEEDED(status) && circle) {
              report->StoreProcReport(circle, 0);
              report->EndProcReport();
              reportOpen = false;
            }
          }
          // Also reached when the type was refused or the circle failed, but not when the corner
          // had no plane. The user build stores its configuration only after a success.
          if (flag) QRVBendoraTools::StoreConfiguration(spec, configuration.Get(), 0);
          return S_OK;
        },
        PredefinedSource, __LINE__);
    if (FAILED(framed)) {
      if (reportOpen) report->EndProcReport();
      // The thrown error is discarded and replaced by a general one that names the corner relief.
      if (QRVError_var error = QRVError::QRVGetLastError(framed)) error->Flush();
      status = ReliefError("QRVSm_Relief_ERR_0400", PredefinedSource, __LINE__, spec);
    }
  }
  if (FAILED(status)) {
    // A failure that names no error of its own is the profile's circle that could not be drawn.
    // Reading the error makes it no longer pending: it is raised again for the update error.
    if (const QRVError_var named = QRVError::QRVGetLastError(status))
      status = QRVError::GetReturn(2, named.Get(), nullptr, PredefinedSource, __LINE__);
    else
      status = ReliefError("QRVSm_Relief_ERR_0500", PredefinedSource, __LINE__, spec);
    ThrowOnFather(spec, "QRVSm_Relief_ERR_0500", PredefinedSource);
  }
  return status;
}

HRESULT QRVSm_ReliefProfile_User_BuildImpl::Build() {
  const QRVISpecObject_var spec(GetImpl());
  const QRVISmReliefProfile_User_var user(GetImpl());
  // Tested before anything else: under an inactive corner relief the build succeeds without making
  // a body, even if the sketch is missing.
  if (spec)
    if (const QRVISpecObject_var father = spec->GetFather())
      if (const QRVIMechanicalProperties_var properties(father.Get()); properties && properties->IsInactive())
        return S_OK;
  // This and the two refusals below return a bare E_FAIL; unlike in the predefined build, no
  // update error is set on the corner relief.
  if (!user) return E_FAIL;
  const QRVIMfProcReport_var report(GetImpl());
  if (!report) return E_FAIL;
  QRVGeoFactory* factory = FactoryOf(spec);
  QRVSoftwareConfiguration_var configuration;
  int flag = 0;
  QRVBendoraTools::GetConfiguration(spec, configuration, flag);
  if (!factory || !configuration) return E_FAIL;

  HRESULT status = S_OK;
  bool reportOpen = false;
  const HRESULT framed = QRVProtect(
      [&] {
        QRVISpecObject_var sketch;
        QRVBody_var body;
        // A missing sketch or one without a body stops here, before the report is opened, so there
        // is nothing to end.
        if (FAILED(user->GetSketch(sketch)) || FAILED(QRVBendoraTools::GetBodyFromSpec(sketch, body)) ||
            !body) {
          status = E_FAIL;
          return S_OK;
        }
        QRVList<QRVBaseUnknown_var> inputs;
        // The input is the sketch feature, not the body taken from it.
        inputs.Append(QRVBaseUnknown_var(sketch.Get()));
        report->CreateProcReport(configuration.Get(), inputs, 0);
        reportOpen = true;
        if (QRVMfGetScope(spec.Get())) QRVMfDeleteScope(spec->GetFeatContainer().Get(), spec.Get());
        QRVTopData topData(configuration.Get(), report->GetProcReportJournal());
        QRVBody_var clone;
        // The result has to be a body separate from the sketch's own. The clone gets the report's
        // journal because it is that report which stores it.
        status = QRVBendoraTools::CloneBody(QRVGeoFactory_var(factory), body, clone, &topData, 0, 1);
        if (SUCCEEDED(status)) {
          QRVBendoraTools::DumpKBWJournal(" pJournal ", report->GetProcReportJournal());
          report->StoreProcReport(clone, 0);
          report->EndProcReport();
          // Cleared as soon as the report is ended, so that an error thrown by StoreConfiguration
          // does not end it twice.
          reportOpen = false;
          if (flag) QRVBendoraTools::StoreConfiguration(spec, configuration.Get(), 0);
        }
        return S_OK;
      },
      UserSource, __LINE__);
  if (FAILED(framed)) {
    if (reportOpen) report->EndProcReport();
    if (QRVError_var error = QRVError::QRVGetLastError(framed)) error->Flush();
    status = ReliefError("QRVSm_Relief_ERR_0400", UserSource, __LINE__, spec);
  }
  // Ordinary and thrown failures share one key here, while the predefined build keeps a separate
  // one for a circle that could not be drawn.
  if (FAILED(status)) ThrowOnFather(spec, "QRVSm_Relief_ERR_0400", UserSource);
  return status;
}

// The type names must match those under which the attribute interfaces are registered, because
// each Build asks its own object for them through GetImpl().
QRV_BOA(QRVIBuild, QRVSm_ReliefProfile_Predefined_BuildImpl, "QRVSm_ReliefProfile_Predefined");
QRV_BOA(QRVIBuild, QRVSm_ReliefProfile_User_BuildImpl, "QRVSm_ReliefProfile_User");
