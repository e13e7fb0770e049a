// The steps that both view builds of a corner relief share: the feature read, the skin of the sheet, the
// relief shape laid on it, the cut through the thickness, and the two reports of the view.
#include "QRVSm_CornerRelief_BuildTools.h"

#include <memory>

#include "QRVBendoraInternalError.h"
#include "QRVBendoraTools.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVGeoFactory.h"
#include "QRVHybProject.h"
#include "QRVIPrtPart.h"
#include "QRVISmCornerRelief.h"
#include "QRVISmReliefProfile.h"
#include "QRVISmReliefProfile_Predefined.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVNaming.h"
#include "QRVSmCutOutOperator.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmNewTopoTools.h"
#include "QRVSmTrimByThick.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVZLPMappingOperator.h"
#include "QRVZLPSpecObject.h"
#include "QRVZLPTopDisassemble.h"

namespace {

constexpr const char* Source = "QRVSmRelief.m/src/QRVSm_CornerRelief_BuildTools";
constexpr const char* Catalogue = "QRVSmReliefError";
// The mapped relief is taken apart from this configuration level on: MapReliefShape stops early at
// 88 and goes on at 89.
constexpr short DisassemblyLevel = 89;
// Compared with a strict "greater than" in CutSheet, so level 5 itself is still without the border
// step in the flat view and 6 is the first level with it.
constexpr short BorderLevel = 5;
// These two are values of definitionView, the view the profile was drawn in, and not of isFolded,
// the view being built. The combination of both decides between projecting, mapping and turning
// the side.
constexpr int FlatPattern = 1;
constexpr int FoldedView = 2;
// The numbers are the roles passed to QRVSmViewFeature. The geometry file asks for the incoming
// sheet with a plain 0, so the values must stay as they are.
enum Role { Input = 0, Shape = 1, Output = 2 };

// A platform error caught in a frame says nothing more to the caller than its own check does.
void Release(HRESULT code) {
  if (FAILED(code))
    if (QRVError_var error = QRVError::QRVGetLastError(code)) error->Flush();
}

// Runs a step in a platform frame and flushes the error it may leave. The callers in this file
// ignore the returned code and test the pointer the step should have filled, so that pointer must
// be null before the call.
template <class Step>
HRESULT Protected(Step&& step, int line) {
  const HRESULT code = QRVProtect(std::forward<Step>(step), Source, line);
  Release(code);
  return code;
}

const char* OwnView(const QRVSm_CornerRelief_BuildData& data) {
  return data.isFolded ? QRVFoldedView : QRVFlatView;
}

}  // namespace

QRVSm_CornerRelief_BuildData::QRVSm_CornerRelief_BuildData() = default;

// The four raw interface pointers each hold one reference taken over by Detach, which is given
// back here. The two top data objects are deleted with the record, but the journals are not: their
// pointers are only cleared, since a journal may have gone to a report or be a local of the
// caller.
QRVSm_CornerRelief_BuildData::~QRVSm_CornerRelief_BuildData() {
  if (feature) feature->Release();
  if (cornerRelief) cornerRelief->Release();
  if (baseComponent) baseComponent->Release();
  if (configuration) configuration->Release();
  delete shapeTopData;
  delete resultTopData;
  shapeJournal = nullptr;
  resultJournal = nullptr;
}

QRVSm_CornerRelief_BuildTools::QRVSm_CornerRelief_BuildTools() = default;
QRVSm_CornerRelief_BuildTools::~QRVSm_CornerRelief_BuildTools() = default;

// Builds the update error from the message key and catalogue that ReadFeature sets, so a build has
// to call ReadFeature before any step whose failure it wants to show. The line number of the
// caller goes into the error and tells the failing checks apart.
HRESULT QRVSm_CornerRelief_BuildTools::Failure(int line) const {
  QRVHandle<QRVBendoraInternalError> error =
      QRVMake<QRVBendoraInternalError>(_messageKey.c_str(), _catalogue.c_str());
  if (!_featureName.IsEmpty()) error->SetNLSDiagnosticParams({_featureName});
  return QRVError::GetReturn(2, error.Get(), nullptr, Source, line);
}

// Fills the record from the feature in order of dependence: extended feature, its interfaces,
// container and factory, profile, then the numbers and supports. The first thing missing ends the
// read with an error, and what was read before stays in the record, whose destructor releases it.
HRESULT QRVSm_CornerRelief_BuildTools::ReadFeature(QRVSm_CornerRelief_BuildData& data,
                                                   const QRVBaseUnknown_var& spec) {
  _catalogue = Catalogue;
  // The key is chosen before anything can fail, so that each later Failure names the view at work:
  // 0200 for the folded one, 0300 for the flat one.
  _messageKey = data.isFolded ? "QRVSm_Relief_ERR_0200" : "QRVSm_Relief_ERR_0300";
  // A null spec counts as success but leaves the record unfilled; only the catalogue and the key
  // are set.
  if (!spec) return S_OK;

  // The extended feature comes with one reference, which the record takes over.
  QRVISpecObject_var extended;
  void* raw = nullptr;
  if (SUCCEEDED(QRVZLPSpecObject(spec.Get()).QueryExtendedFeature(QRVISpecObject::ClassId(), &raw)) && raw)
    extended.Adopt(static_cast<QRVISpecObject*>(raw));
  if (!extended) return Failure(__LINE__);
  // The reference held from an earlier read is given back first, so that reading into the same
  // record twice does not leak it. The two interfaces below follow the same rule.
  if (data.feature) data.feature->Release();
  data.feature = extended.Detach();
  // The name is taken as soon as the feature is known, because Failure adds it to the message only
  // when it is not empty.
  if (const QRVIAlias_var alias = QRVIAlias_var(data.feature)) _featureName = alias->GetAlias();

  const QRVISmCornerRelief_var relief(data.feature);
  if (!relief) return Failure(__LINE__);
  if (data.cornerRelief) data.cornerRelief->Release();
  // Detach is called on a temporary copy: the record gets a reference of its own while "relief"
  // stays usable for the profile, thickness and supports below.
  data.cornerRelief = QRVISmCornerRelief_var(relief).Detach();
  QRVIZLPBaseComponent_var component(data.feature);
  if (!component) return Failure(__LINE__);
  if (data.baseComponent) data.baseComponent->Release();
  data.baseComponent = component.Detach();

  const QRVIContainer_var container = data.feature->GetFeatContainer();
  if (!container) return Failure(__LINE__);
  data.container = QRVBaseUnknown_var(container.Get());
  const QRVIPrtContainer_var part(container.Get());
  if (!part) return Failure(__LINE__);
  data.geoFactory = part->GetGeometricContainer();
  if (!data.geoFactory) return Failure(__LINE__);

  QRVISpecObject_var profile;
  relief->GetReliefProfile(profile);
  data.profileSpec = profile;
  // The return code of GetReliefProfile is not looked at; a missing profile shows up here as a
  // null interface and fails on the next check.
  data.profile = QRVISmReliefProfile_var(profile.Get());
  if (!data.profile) return Failure(__LINE__);
  // Zero matches neither view constant, so a profile that gives no definition view is treated as
  // drawn in neither of them.
  data.definitionView = 0;
  data.profile->GetDefinitionView(data.definitionView);

  if (FAILED(relief->GetThickness(data.thickness))) return Failure(__LINE__);
  int orientation = 0;
  // An orientation that cannot be read or is 0 becomes 1. CutSheet multiplies it by the sense of
  // each edge, and a 0 would leave the edges with no side at all.
  data.orientation = SUCCEEDED(relief->GetOrientation(orientation)) && orientation ? orientation : 1;

  QRVListValQRVISpecObject_var supports;
  if (FAILED(relief->GetSupports(supports))) return Failure(__LINE__);
  // The list is only checked here and not kept. There must be exactly two supports, and two
  // different ones, because the automatic centre is the crossing of one axis from each.
  if (supports.Size() != 2) return Failure(__LINE__);
  if (supports[1] == supports[2]) return Failure(__LINE__);
  return S_OK;
}

// Takes one skin out of the incoming sheet and leaves it in the record as a single domain. The
// later steps project or map the relief on this skin and cut from it.
HRESULT QRVSm_CornerRelief_BuildTools::ExtractSkin(QRVSm_CornerRelief_BuildData& data) {
  if (!data.configuration) return Failure(__LINE__);
  if (!data.geoFactory) return Failure(__LINE__);
  double first = 0.0, second = data.thickness;
  QRVBody* extracted = nullptr;
  QRVProtect(
      [&]() -> HRESULT {
        // The extraction writes to a journal of its own that ends with this frame, so its entries
        // reach neither the shape report nor the result report.
        QRVKBWJournalList journal(data.configuration);
        const QRVTopData topData(data.configuration, &journal);
        const HRESULT code = QRVSmExtractTools::Extract2DBody(
            data.resultInSpec, data.skinSide, data.thickness, topData, extracted, first, second, 0);
        // A failed extraction is flushed and the frame still returns success; whether a body came
        // out is what decides below.
        Release(code);
        return S_OK;
      },
      Source, __LINE__);
  if (extracted && extracted->GetDomainCount() >= 1) {
    if (extracted->GetDomainCount() == 1) {
      data.skin = extracted;
    } else {
      // The domain with the most faces, the first one on a tie.
      QRVDomain* chosen = nullptr;
      // Starting below zero lets even a domain without faces be chosen. With face counts 2, 5 and
      // 5 the second domain wins, since the third is not greater than it.
      int most = -1;
      for (QRVDomain* domain : extracted->GetDomains()) {
        const int faces = domain->GetAllCells(2).Size();
        if (faces > most) most = faces, chosen = domain;
      }
      // The chosen domain gets a body of its own, which keeps the skin to one domain: CutSheet
      // takes domain 1 of the skin as the shell to split.
      QRVBody* body = data.geoFactory->CreateBody(1, "Unknown");
      body->AddDomain(*chosen, 3);
      data.skin = body;
    }
  }
  if (!data.skin) return Failure(__LINE__);
  return S_OK;
}

// Lays the relief on the skin in one of two ways. A profile drawn in the flat pattern is mapped
// from the flat shape when the folded view is built; in the other cases the profile body is
// projected on the skin. It therefore needs the skin, and the shape journal and top data that
// receive the names.
HRESULT QRVSm_CornerRelief_BuildTools::BuildReliefShape(QRVSm_CornerRelief_BuildData& data) {
  if (data.isFolded && data.definitionView == FlatPattern) {
    if (!data.otherShapeBody) return Failure(__LINE__);
    return MapReliefShape(data);
  }
  if (!data.profileBody || !data.skin || !data.shapeJournal || !data.shapeTopData) return Failure(__LINE__);
  QRVBody* projected = nullptr;
  Protected(
      [&] {
        const std::unique_ptr<QRVHybProject> project(
            QRVCreateTopProject(data.geoFactory, data.shapeTopData, data.profileBody, data.skin));
        project->Run();
        projected = project->GetResult();
        return S_OK;
      },
      __LINE__);
  if (!projected) return Failure(__LINE__);
  // The projected edges are named after the profile's edges alone, as the flat pattern's cut-out names
  // its own, and not after the faces they fall on: so each cut of the relief has the same name in both
  // views.
  for (QRVKBWJournal* order = data.shapeJournal->Next(); order; order = data.shapeJournal->Next(order))
    if (QRVKBWJournalItem* item = order->CastToReportItem();
        item && item->GetType() == QRVKBWJournal::Creation) {
      // The faces are gathered first and forgotten after the loop, so that the parent list is not
      // changed while it is walked. An edge made from a profile edge and a skin face keeps the
      // profile edge as its only parent.
      QRVListPtrQRVGeometry faces;
      for (QRVGeometry* parent : item->GetConstructionObjects())
        if (const auto* cell = dynamic_cast<const QRVCell*>(parent); cell && cell->GetDimension() == 2)
          faces.Append(parent);
      if (!faces.IsEmpty()) item->ForgetConstructionObjects(faces);
    }
  data.reliefShape = projected;
  return S_OK;
}

// Carries the flat shape over to the folded skin: otherResultInBody is the sheet the shape lies on
// now, data.skin the one it has to lie on. A second operator may then take the mapped body apart.
HRESULT QRVSm_CornerRelief_BuildTools::MapReliefShape(QRVSm_CornerRelief_BuildData& data) {
  if (!data.shapeTopData) return Failure(__LINE__);
  QRVListPtrQRVBody bodies;
  bodies.Append(data.otherShapeBody.Get());
  QRVBody* mapped = nullptr;
  Protected(
      [&] {
        const std::unique_ptr<QRVZLPMappingOperator> mapping(
            QRVCreateZLPMappingOperator(data.geoFactory, *data.shapeTopData, bodies));
        // Without an operator the step ends as a success and "mapped" stays null, which the check
        // after the frame turns into the error.
        if (!mapping) return S_OK;
        mapping->SetContextFeature(QRVBaseUnknown_var(data.feature), 0);
        mapping->SetSupport(data.otherResultInBody, 0);
        mapping->SetTarget(data.skin, 1);
        mapping->SetApplyMode(1);
        mapping->Run();
        mapped = mapping->GetResult();
        return S_OK;
      },
      __LINE__);
  if (!mapped) return Failure(__LINE__);
  data.reliefShape = mapped;
  mapped->Completed();

  if (QRVBendoraTools::GetLevel(data.configuration) < DisassemblyLevel) return S_OK;
  // The disassembly gets a journal of its own, so that a failed one leaves the shape journal as it
  // was: the journal is then simply destroyed with its pointer.
  auto journal = std::make_unique<QRVKBWJournalList>(data.configuration);
  QRVTopData topData(data.configuration, journal.get());
  QRVBody* parted = nullptr;
  Protected(
      [&] {
        const std::unique_ptr<QRVZLPTopDisassemble> disassemble(
            QRVCreateZLPTopDisassemble(data.geoFactory, &topData, mapped));
        disassemble->SetSupport(data.skin);
        disassemble->Run();
        parted = disassemble->GetResult();
        return S_OK;
      },
      __LINE__);
  // No result here is not a failure; the relief shape set above, the mapped body, stays in use.
  if (parted && data.shapeJournal) {
    // The ownership ends here with release(): from now on the entries belong with the shape
    // journal and are reported with it.
    data.shapeJournal->InsertJournal(journal.release());
    data.shapeJournal->Tass();
    // The mapped body may go only once its replacement exists, as reliefShape points to it until
    // the next line.
    data.geoFactory->Remove(mapped, 0);
    data.reliefShape = parted;
  }
  return S_OK;
}

// Cuts the relief shape through the thickness of the incoming sheet. The steps inside the frame
// note their outcome in "status", while "framed" tells whether the frame itself failed; both are
// brought together after it. BuildReliefShape must have run, as its shape and journal data are
// used here.
HRESULT QRVSm_CornerRelief_BuildTools::CutSheet(QRVSm_CornerRelief_BuildData& data) {
  if (!data.resultJournal || !data.resultTopData) return Failure(__LINE__);
  // Declared outside the frame because the result is fetched from it after the frame has ended.
  std::unique_ptr<QRVSmTrimByThick> trim;
  HRESULT status = S_OK;
  const HRESULT framed = QRVProtect(
      [&]() -> HRESULT {
        const short level = QRVBendoraTools::GetLevel(data.configuration);
        // The border step runs in the folded view in every case, in the flat one only for a
        // profile drawn there and above the level. For a flat build with definition view 1, level
        // 6 enters and level 5 does not; with definition view 2 no level does.
        if (data.isFolded || (data.definitionView == FlatPattern && level > BorderLevel)) {
          const std::unique_ptr<QRVSmCutOutOperator> cutOut(
              QRVSmCreateCutOutOperator(data.geoFactory, data.shapeTopData, data.skin, data.profileBody));
          if (cutOut) {
            QRVBody_var out;
            cutOut->ManageBorder(data.reliefShape, data.skin, out, data.shapeTopData);
            // The shape is replaced only when the operator gives one, and before the trim operator
            // is made, which takes the shape as its tool.
            if (out) data.reliefShape = out;
          }
        }
        trim.reset(QRVSmCreateTrimByThick(data.resultInSpec, data.resultTopData, data.reliefShape,
                                          QRVSmTrimByThickOrientPositive, data.skin,
                                          QRVSmTrimByThickOrientPositive, nullptr, 0.0, data.thickness, 0));
        if (!trim) {
          // A plain E_FAIL marks a failure that has no error of its own yet; the code after the
          // frame gives it one.
          status = E_FAIL;
          return S_OK;
        }
        if (!data.reliefShape || data.reliefShape->GetDomainCount() == 0) {
          trim.reset();
          status = Failure(__LINE__);
          return S_OK;
        }
        int side = data.orientation;
        // A profile projected on the folded skin keeps its own sense, which the flat pattern's cut-out
        // turns over: its side turns with it, so that both views keep the same side of the profile.
        if (data.isFolded && data.definitionView == FoldedView) side = -side;
        int predefinedType = 0;
        // For a predefined profile of type 1 the side is worked out from the geometry.
        // ComputeSplitSide overwrites "side", so neither the orientation of the feature nor the
        // turn above counts for it.
        if (QRVISmReliefProfile_Predefined_var(data.profileSpec.Get()) && data.profile &&
            SUCCEEDED(data.profile->GetPredefinedType(predefinedType)) && predefinedType == 1) {
          if (FAILED(ComputeSplitSide(data, side))) {
            trim.reset();
            status = Failure(__LINE__);
            return S_OK;
          }
        }
        auto* shell = dynamic_cast<QRVShell*>(data.skin->GetDomain(1));
        for (QRVDomain* domain : data.reliefShape->GetDomains())
          for (int position = 1; position <= domain->GetCellCount(); ++position) {
            // The sense tells how the edge runs in its domain. Multiplying by it keeps one side
            // along the whole contour: with side -1, an edge of sense 1 gets -1 and a reversed one
            // gets 1.
            short sense = 1;
            if (auto* edge = dynamic_cast<QRVEdge*>(domain->GetCell(position, &sense)))
              trim->SetSideForSplittingEdge(edge, shell, static_cast<short>(side * sense), 0);
          }
        trim->SetReportTransformation(1);
        status = trim->Run() > 0 ? S_OK : E_FAIL;
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(framed)) {
    // An error raised inside the frame is flushed and replaced by the keyed error of the view.
    Release(framed);
    status = E_FAIL;
  }
  // A failed cut says so with the key of the view; a failure that already made its error keeps it.
  if (FAILED(status)) return status == E_FAIL ? Failure(__LINE__) : status;
  if (!trim) return Failure(__LINE__);
  data.result = trim->GetResult();
  if (data.result && data.resultJournal) {
    data.resultJournal->Tass();
    QRVBendoraTools::DumpKBWJournal(" Journal du ResultOUT : ", data.resultJournal);
    return S_OK;
  }
  return Failure(__LINE__);
}

// Gives 1 when the in-plane normal at the middle of the contour points towards the centre of its
// bounding box, and -1 when it points away. With the centre at (0,0,0), the middle at (5,0,0) and
// the normal (1,0,0), the product is -1 and so is the side.
HRESULT QRVSm_CornerRelief_BuildTools::ComputeSplitSide(QRVSm_CornerRelief_BuildData& data, int& side) {
  if (!data.profile) return E_FAIL;
  side = 1;
  // The flat contour serves both views, because the middle and its normal are looked for on a
  // planar wire. A folded build therefore needs the flat shape in otherShapeBody.
  const QRVBody_var contour = data.isFolded ? data.otherShapeBody : data.reliefShape;
  if (!contour) return E_FAIL;
  QRVBody_var plane;
  if (const HRESULT made = data.profile->CreateProfilePlaneBody(plane); FAILED(made)) return made;
  QRVMathBox box;
  contour->GetBoundingBox(box);
  const QRVMathPoint centre = box.GetCenter();
  QRVMathDirection normal;
  if (!data.cornerRelief) return E_FAIL;
  if (const HRESULT read = data.cornerRelief->GetSheetNormal(normal); FAILED(read)) return read;
  QRVMathPoint middle;
  QRVMathDirection tangent, inPlane;
  if (const HRESULT found =
          QRVSmNewTopoTools(data.configuration)
              .MiddleNormaleOnPlanarWire(contour, normal, data.geoFactory, middle, tangent, inPlane);
      FAILED(found))
    return found;
  QRVMathVector toCentre = centre - middle;
  // A middle that falls on the centre has no direction to normalize; the product below is then 0
  // and the side stays 1.
  if (toCentre.Norm() > 0) toCentre.Normalize();
  if (toCentre * inPlane < 0) side = -1;
  return S_OK;
}

// Stores the relief shape in the shape feature of the view, with the objects it was made from as
// inputs. It uses up the shape journal, so everything that writes to that journal must be done
// before.
HRESULT QRVSm_CornerRelief_BuildTools::ReportShape(QRVSm_CornerRelief_BuildData& data) {
  if (!data.baseComponent) return Failure(__LINE__);
  const QRVISpecObject_var foldedStorage = QRVSmViewFeature(data.baseComponent, QRVFoldedView, Shape);
  const QRVISpecObject_var flatStorage = QRVSmViewFeature(data.baseComponent, QRVFlatView, Shape);
  const QRVISpecObject_var& storage = data.isFolded ? foldedStorage : flatStorage;
  const QRVISpecObject_var& otherStorage = data.isFolded ? flatStorage : foldedStorage;
  const QRVIMfProcReport_var report(storage.Get());
  if (!report) return Failure(__LINE__);
  const HRESULT framed = QRVProtect(
      [&] {
        QRVList<QRVBaseUnknown_var> inputs;
        inputs.Append(QRVBaseUnknown_var(data.profileSpec.Get()));
        inputs.Append(QRVBaseUnknown_var(data.resultInSpec.Get()));
        // When the profile was drawn in the other view, the shape feature of that view becomes an
        // input too. A folded build with definition view 1 adds the flat storage, a flat build
        // with definition view 2 the folded one.
        if ((data.isFolded && data.definitionView == FlatPattern) ||
            (!data.isFolded && data.definitionView == FoldedView))
          inputs.Append(QRVBaseUnknown_var(otherStorage.Get()));
        report->CreateProcReport(data.configuration, inputs, 2);
        report->AddJournal(data.shapeJournal);
        // The journal now goes with the report, and the record forgets it at once so that no later
        // step writes to it.
        data.shapeJournal = nullptr;
        // What an earlier build left in the scope of this feature is deleted before the new body
        // is stored there.
        if (QRVMfGetScope(storage.Get())) QRVMfDeleteScope(data.container.Get(), storage.Get());
        report->StoreProcReport(data.reliefShape, 2);
        report->EndProcReport();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(framed)) {
    Release(framed);
    // Here the caller gets a bare E_FAIL without the keyed error that Failure makes.
    return E_FAIL;
  }
  return S_OK;
}

// Stores the cut sheet in the output feature of the view. Its inputs are the incoming sheet and
// the shape feature of the same view, each added only if it exists. Like ReportShape it uses up
// its journal, which CutSheet must have filled.
HRESULT QRVSm_CornerRelief_BuildTools::ReportResult(QRVSm_CornerRelief_BuildData& data) {
  if (!data.baseComponent) return Failure(__LINE__);
  const QRVISpecObject_var storage = QRVSmViewFeature(data.baseComponent, OwnView(data), Shape);
  const QRVIMfProcReport_var report(data.resultOutSpec.Get());
  if (!report) return Failure(__LINE__);
  HRESULT status = S_OK;
  const HRESULT framed = QRVProtect(
      [&] {
        QRVList<QRVBaseUnknown_var> inputs;
        if (data.resultInSpec) inputs.Append(QRVBaseUnknown_var(data.resultInSpec.Get()));
        if (storage) inputs.Append(QRVBaseUnknown_var(storage.Get()));
        report->CreateProcReport(data.configuration, inputs, 0);
        report->AddJournal(data.resultJournal);
        data.resultJournal = nullptr;
        QRVProcReport* procedural = report->GetProcReport();
        if (!procedural || !procedural->GetTopReport()) {
          // The report opened above is closed before leaving, even though nothing is stored in it.
          report->EndProcReport();
          status = Failure(__LINE__);
          return S_OK;
        }
        QRVBendoraTools::SetResultReportSettings(report.Get());
        if (QRVMfGetScope(data.resultOutSpec.Get()))
          QRVMfDeleteScope(data.container.Get(), data.resultOutSpec.Get());
        report->StoreProcReport(data.result, 2);
        report->EndProcReport();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(framed)) {
    Release(framed);
    return E_FAIL;
  }
  // The frame succeeds even when the topological report was missing, so the error kept in "status"
  // has to be returned here.
  return status;
}
