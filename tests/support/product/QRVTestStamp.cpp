/*
 * Implements the stamp, reshape and free-form features of the tests: their start-ups, their builds
 * in both views, and the interfaces through which a stamp's punch and standard, the free form's
 * processes and the hydroforming tools are read. The functions at the end insert a feature and
 * then record its specification in a static map under the feature's implementation; the builds and
 * interface objects look it up there by the same key. The specification therefore has to be
 * recorded before the part is updated. The hydroforming tools read one shared static object
 * instead.
 */
#include "QRVTestStamp.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVDictionary.h"
#include "QRVEStmTechnologicalFactory.h"
#include "QRVError.h"
#include "QRVHybSplit.h"
#include "QRVICkeParm.h"
#include "QRVIContainer.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVISmPunches.h"
#include "QRVIStmHydroFormingProcessTools.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPBoundingBox.h"
#include "QRVKBWJournalList.h"
#include "QRVNaming.h"
#include "QRVSmExtractTools.h"
#include "QRVSmSMParameters.h"
#include "QRVStartUps.h"
#include "QRVStmTechnologicalFreeForm.h"
#include "QRVTestPart.h"
#include "QRVThickenOp.h"
#include "QRVZLPSoftwareConfiguration.h"
#include "QRVZLPSpecObject.h"
#include "QRVZLP_ForAllFactory.h"
#include "SheetFixtures.h"

namespace {

// AddFeature appends _ExtFD and _ExtFP to these names, so the extensions declared below and bound
// to the builds must keep to that pattern.
constexpr const char* StampType = "QRVSm_Stamp";
constexpr const char* ReshapeType = "QRVTestReshape";
constexpr const char* FreeFormType = "QRVTestFreeForm";

const QRVStartUpDeclaration stampType({.type = StampType,
                                       .parent = "ZLP_NewRoot",
                                       .foldedExtension = "QRVSm_Stamp_ExtFD",
                                       .flatExtension = "QRVSm_Stamp_ExtFP",
                                       .creationView = QRVCreationView::Folded});
const QRVStartUpDeclaration reshapeType({.type = ReshapeType,
                                         .parent = "ZLP_NewRoot",
                                         .foldedExtension = "QRVTestReshape_ExtFD",
                                         .flatExtension = "QRVTestReshape_ExtFP",
                                         .creationView = QRVCreationView::Folded});
const QRVStartUpDeclaration freeFormType({.type = FreeFormType,
                                          .parent = "ZLP_NewRoot",
                                          .foldedExtension = "QRVTestFreeForm_ExtFD",
                                          .flatExtension = "QRVTestFreeForm_ExtFP",
                                          .creationView = QRVCreationView::Folded});

// What a stamp builds from and answers with: the strip of the sheet between the two x values
// becomes its pad, 40 to 60 unless the test says otherwise.
struct StampData {
  TestPunchSpec punch;
  double from = 40, to = 60;
};
// A local static is made on first use, so no order of static initialisation matters. Looking up a
// stamp that was not recorded adds an entry with the default values.
std::map<const void*, StampData>& Stamps() {
  static std::map<const void*, StampData> stamps;
  return stamps;
}
// Whether a copied sheet has its top and bottom exchanged; read by the build that the reshape and
// the free form share.
std::map<const void*, bool>& TurnOvers() {
  static std::map<const void*, bool> turnOvers;
  return turnOvers;
}
// Whether the copy is reported with an empty journal and without its input. A feature with no
// entry reads as false, as the free form does.
std::map<const void*, bool>& Forgetful() {
  static std::map<const void*, bool> forgetful;
  return forgetful;
}
std::map<const void*, TestFreeFormSpec>& FreeForms() {
  static std::map<const void*, TestFreeFormSpec> freeForms;
  return freeForms;
}

// The error carries the file and line of this function, not of its caller, so the text is what
// tells one failure from another. As it never returns, a caller can use a pointer right after the
// check that would have failed.
[[noreturn]] void Fail(const char* what) {
  QRVError_var error;
  error.Adopt(
      QRVZLPCreateError("QRVBendoraInternalError", "QRVBendoraInternalError_ERR_0004", __FILE__, __LINE__));
  error->SetNLSDiagnosticParams({QRVUnicodeString(what)});
  throw QRVException(error);
}

void Report(const QRVISpecObject_var& storage, QRVBody* body, std::unique_ptr<QRVKBWJournalList> journal,
            QRVSoftwareConfiguration* configuration, QRVBaseUnknown* input,
            QRVBaseUnknown* second = nullptr) {
  // The steps follow the life of the report: created with its inputs, given its journal, then the
  // body, and ended last.
  const QRVIMfProcReport_var report(storage.Get());
  QRVList<QRVBaseUnknown_var> inputs;
  for (QRVBaseUnknown* given : {input, second})
    if (given) inputs.Append(QRVBaseUnknown_var(given));
  report->CreateProcReport(configuration, inputs);
  // The journal is given up to the report here, so the caller must have finished every operator
  // that writes into it.
  report->AddJournal(journal.release());
  report->StoreProcReport(body);
  report->EndProcReport();
}

double ThicknessOf(const QRVISpecObject_var& feature) {
  double thickness = 0;
  QRVSmSMParameters(QRVIPrtContainer_var(feature->GetFeatContainer().Get())->GetPart())
      .GetThickness(thickness);
  return thickness;
}

// What every build of these features starts from: the feature, its view and the previous result.
struct BuildContext {
  // The object built is the extension of one view; its father is the feature, and the
  // specifications are kept under the feature, not the extension. Any extension that is not of the
  // folded base type counts as flat. A feature with no sheet before it fails here, so the builds
  // can use the previous body unchecked.
  explicit BuildContext(QRVBaseUnknown* impl) {
    const QRVISpecObject_var extension(impl);
    feature = extension->GetFather();
    flat = !extension->IsSubTypeOf("ZLP_BaseExtensionFD");
    view = flat ? QRVFlatView : QRVFoldedView;
    configuration = QRVZLPSoftwareConfiguration(feature.Get(), nullptr).GetConfiguration();
    input = QRVStorage(feature.Get(), view, "input");
    previous = QRVStoredBody(input.Get());
    if (!previous) Fail("no sheet before the feature");
  }
  // Called as the last step of a build, so one that throws stores nothing. Only the folded build
  // stores the configuration.
  void Done() const {
    if (!flat) QRVZLPSoftwareConfiguration(feature.Get(), nullptr).StoreConfiguration();
  }
  QRVISpecObject_var feature, input;
  bool flat = false;
  const char* view = QRVFoldedView;
  QRVSoftwareConfiguration_var configuration;
  QRVBody* previous = nullptr;
};

// The previous sheet's bottom skin cut across at both x, thickened again: faces typed and linked, but
// the top face of the strip between, which is the punch's.
class QRVTestStampBuild : public virtual QRVIBuild {
  QRV_CLASS(QRVTestStampBuild, QRVBaseUnknown)
 public:
  // Takes the bottom skin of the previous sheet, cuts it at the two x values, reports it as the
  // shape, thickens it, and reports the solid as the result. On a flat plate 100 long with the
  // strip 40 to 60, the skin ends as three faces, over 0 to 40, 40 to 60 and 60 to 100, and the
  // middle one is the pad.
  HRESULT Build() override {
    const BuildContext context(GetImpl());
    const StampData& data = Stamps()[context.feature->GetImpl()];
    QRVGeoFactory* factory = context.previous->GetFactory();
    const double thickness = ThicknessOf(context.feature);

    auto journal = std::make_unique<QRVKBWJournalList>(context.configuration.Get());
    // The topological data only point to the journal, so it has to stay here until the last split
    // has run.
    QRVTopData top(context.configuration.Get(), journal.get());
    QRVBody* skin = nullptr;
    double first = 0, second = 0;
    if (FAILED(QRVSmExtractTools::Extract2DBody(context.previous, factory, 1, thickness, top, skin, first,
                                                second)) ||
        !skin)
      Fail("no bottom skin to stamp");
    // The extracted skin is made of the sheet's own faces, so the cuts are made on a copy.
    QRVBody_var copy;
    if (FAILED(QRVBendoraTools::CloneBody(factory, skin, copy, &top, 1)) || !copy) Fail("the skin's copy");
    skin = copy.Get();
    const QRVMathBox box = skin->GetBoundingBox();
    // The cutting lines are drawn at the lowest z of the skin, so the skin has to be flat at that
    // height where they cross it.
    const double floor = box.GetLow().GetZ();
    for (const double x : {data.from, data.to}) {
      // The line spans the whole y extent of the box, so that it runs from border to border and
      // parts the skin.
      QRVBody* line = Polyline(*factory, {{x, box.GetLow().GetY(), floor}, {x, box.GetHigh().GetY(), floor}});
      const std::unique_ptr<QRVHybSplit> split(
          QRVCreateTopSplitShellWithKeepRemove(factory, &top, skin, line));
      split->Run();
      if (!split->GetResult()) Fail("the pad's lines do not cross the sheet");
      // The second cut works on the result of the first, so the skin carries both lines in the
      // end.
      skin = split->GetResult();
    }
    // The shape is reported before the result because the result names it as an input.
    const QRVISpecObject_var shape = QRVStorage(context.feature.Get(), context.view, "shape");
    Report(shape, skin, std::move(journal), context.configuration.Get(), context.input);

    // The thickened sheet's journal says only that the pad's skin and punch faces come from the pad,
    // and every other face from the face of the previous sheet where it lies: only the pad is the stamp's.
    auto thickJournal = std::make_unique<QRVKBWJournalList>(context.configuration.Get());
    // The operator writes into a journal of its own that is never reported; the one reported is
    // filled by hand below.
    QRVKBWJournalList runJournal(context.configuration.Get());
    QRVTopData thickData(context.configuration.Get(), &runJournal);
    // The offsets 0 and the thickness leave the first image of each face on the skin and put the
    // second one thickness away.
    const std::unique_ptr<QRVThickenOperator> thicken(
        QRVCreateThickenOp(factory, &thickData, skin, 0, thickness));
    if (thicken->Run() < 0 || !thicken->GetResult()) Fail("the stamped skin does not thicken");
    // Both images of the pad are gathered here, so that the second pass can leave them out.
    QRVListPtrQRVCell padFaces;
    for (QRVCell* cell : skin->GetAllCells(2)) {
      QRVFace* bottom = nullptr;
      QRVFace* upper = nullptr;
      thicken->GetThickFaces(static_cast<QRVFace*>(cell), bottom, upper);
      // The cuts leave each skin face wholly on one side of each line, so a single point of it is
      // enough: x = 50 is in the strip 40 to 60, x = 20 is not.
      const double x = cell->GetOwnPoint().GetX();
      const bool pad = x > data.from && x < data.to;
      // The bottom type is set before the pad is singled out, so the pad's skin face gets it too,
      // while its upper face stays without type or link.
      QRVSmExtractTools::SetFaceType(bottom, QRVSmBottomFace);
      if (!pad) {
        QRVSmExtractTools::SetFaceType(upper, QRVSmTopFace);
        QRVSmExtractTools::SetBottomTopLinkedFaces(bottom, upper);
        continue;
      }
      thickJournal->ReportCreation(QRVListPtrQRVGeometry{cell}, bottom);
      // The punch's face is told apart from the pad's skin face by the sheet face it was pressed from.
      QRVListPtrQRVGeometry parents{cell};
      // The parent from the previous sheet is added only when a face is found there; otherwise the
      // skin face is the sole parent.
      if (QRVFace* pressed = FaceAt(*context.previous, upper->GetOwnPoint())) parents.Append(pressed);
      thickJournal->ReportCreation(parents, upper);
      padFaces.Append(bottom);
      padFaces.Append(upper);
    }
    // This pass needs the full list of pad faces, so it follows the loop above. It also takes in
    // the side faces, which that loop does not visit. A face with no source in the previous sheet
    // gets no entry.
    for (QRVCell* face : thicken->GetResult()->GetAllCells(2))
      if (!padFaces.Contains(face))
        if (QRVFace* source = FaceAt(*context.previous, face->GetOwnPoint()))
          thickJournal->Report(QRVKBWJournalList::Modification, source, face);
    // Both the shape and the previous sheet are given as inputs, since the journal names parents
    // from each.
    Report(QRVStorage(context.feature.Get(), context.view, "result"), thicken->GetResult(),
           std::move(thickJournal), context.configuration.Get(), shape, context.input);
    context.Done();
    return S_OK;
  }
};
// One class builds both views; the build context finds out which one it is in.
QRV_BOA(QRVIBuild, QRVTestStampBuild, "QRVSm_Stamp_ExtFD", "QRVSm_Stamp_ExtFP");

// The previous result copied in place, each face keeping the type and link of its source, or with top
// and bottom exchanged.
QRVBody* CopyWithTypes(const BuildContext& context, bool turnOver,
                       std::unique_ptr<QRVKBWJournalList>& journal) {
  QRVGeoFactory* factory = context.previous->GetFactory();
  // The journal is made here and handed out through the argument, so that it holds what the
  // cloning records and the caller can still replace it.
  journal = std::make_unique<QRVKBWJournalList>(context.configuration.Get());
  QRVTopData top(context.configuration.Get(), journal.get());
  QRVBody_var clone;
  if (FAILED(QRVBendoraTools::CloneBody(factory, context.previous, clone, &top, 1)) || !clone)
    Fail("the sheet's copy");
  const QRVList<QRVCell*> sources = context.previous->GetAllCells(2);
  // The copy lies where its source does, so a face and its image have the same own point, matched
  // within 1e-6. Null when no face of the copy is there.
  auto imageOf = [&](QRVCell* source) -> QRVFace* {
    for (QRVCell* cell : clone->GetAllCells(2))
      if (cell->GetOwnPoint().DistanceTo(source->GetOwnPoint()) < 1e-6) return static_cast<QRVFace*>(cell);
    return nullptr;
  };
  for (QRVCell* cell : sources) {
    auto* source = static_cast<QRVFace*>(cell);
    QRVFace* image = imageOf(source);
    QRVSmFaceType type = QRVSmNoFaceType;
    // Faces without a type, such as the sides of the sheet, are left as they were copied.
    if (!image || FAILED(QRVSmExtractTools::GetFaceType(source, type)) || type == QRVSmNoFaceType) continue;
    if (turnOver) type = type == QRVSmTopFace ? QRVSmBottomFace : QRVSmTopFace;
    QRVSmExtractTools::SetFaceType(image, type);
    QRVFace* linked = nullptr;
    // Each pair is linked once, from the image that ends as the bottom. When turned over, that is
    // the image of a source top face, whose linked bottom face gives the image that is now the
    // top.
    if (type == QRVSmBottomFace && SUCCEEDED(QRVSmExtractTools::GetLinkedFace(source, linked)) && linked)
      if (QRVFace* other = imageOf(linked)) QRVSmExtractTools::SetBottomTopLinkedFaces(image, other);
  }
  // The reference passes to the caller, who has to release it.
  return clone.Detach();
}

// Rebuilds the sheet unchanged in shape. The free form uses it too, for which only the
// specification of its processes differs.
class QRVTestReshapeBuild : public virtual QRVIBuild {
  QRV_CLASS(QRVTestReshapeBuild, QRVBaseUnknown)
 public:
  HRESULT Build() override {
    const BuildContext context(GetImpl());
    const bool turnOver = TurnOvers()[context.feature->GetImpl()];
    std::unique_ptr<QRVKBWJournalList> journal;
    QRVBody* copy = CopyWithTypes(context, turnOver, journal);
    const bool forget = Forgetful()[context.feature->GetImpl()];
    // The journal of the cloning is dropped for an empty one and the input is withheld below, so
    // nothing in the report leads back to the previous sheet.
    if (forget) journal = std::make_unique<QRVKBWJournalList>(context.configuration.Get());
    Report(QRVStorage(context.feature.Get(), context.view, "result"), copy, std::move(journal),
           context.configuration.Get(), forget ? nullptr : context.input.Get());
    // Gives back the reference that the copying detached, only after the report has stored the
    // body.
    copy->Release();
    context.Done();
    return S_OK;
  }
};
QRV_BOA(QRVIBuild, QRVTestReshapeBuild, "QRVTestReshape_ExtFD", "QRVTestReshape_ExtFP",
        "QRVTestFreeForm_ExtFD", "QRVTestFreeForm_ExtFP");

// --- The stamp as a stamp, its punch and its standards

// A length parameter of the stamp's part, with its tolerances.
QRVICkeParm_var Length(QRVIContainer* container, const char* name, double millimetres, double upper,
                       double lower) {
  // Millimetres become metres: 5 is created as 0.005.
  const QRVICkeParm_var parameter = QRVICkeParmFactory_var(container)->CreateLength(name, millimetres / 1000);
  if (const QRVIParmTolerance_var tolerance(parameter.Get()); tolerance)
    tolerance->SetTolerances(lower, upper);
  return parameter;
}

// Answers for the thread from its own copy of the specification. The container is only pointed to,
// so it must outlive this object.
class QRVTestPunchThread : public virtual QRVISmThreadInternalFeature {
  QRV_CLASS(QRVTestPunchThread, QRVBaseUnknown)
 public:
  QRVTestPunchThread(const TestPunchSpec::Thread& thread, QRVIContainer* container)
      : _thread(thread), _container(container) {}
  HRESULT GetDescription(QRVUnicodeString& description) override {
    description = QRVUnicodeString(_thread.description);
    return S_OK;
  }
  HRESULT GetSide(int& side) override {
    side = _thread.side;
    return S_OK;
  }
  HRESULT GetTypeText(QRVUnicodeString& type) override {
    type = QRVUnicodeString(_thread.type);
    return S_OK;
  }
  QRVICkeParm_var GetDiameterParameter() override { return Make("ThreadDiameter", _thread.diameter); }
  QRVICkeParm_var GetDepthParameter() override { return Make("ThreadDepth", _thread.depth); }
  QRVICkeParm_var GetPitchParameter() override { return Make("ThreadPitch", _thread.pitch); }

 private:
  // The three lengths share the thread's one pair of tolerances, and each request creates a
  // parameter anew.
  QRVICkeParm_var Make(const char* name, double value) const {
    return Length(_container, name, value, _thread.upper, _thread.lower);
  }
  TestPunchSpec::Thread _thread;
  QRVIContainer* _container;
};

// One class stands for every kind of punch, and the interface query narrows it to the kind
// specified. It holds a copy of the specification taken when it was made, so a later change shows
// in the next punch asked for, not in this one.
class QRVTestPunch : public virtual QRVISmPunch,
                     public virtual QRVISmExtrudedHolePunch,
                     public virtual QRVISmBeadPunch,
                     public virtual QRVISmPointPunch,
                     public virtual QRVISmExtendedExtrudedHolePunch,
                     public virtual QRVISmSurfacePunch,
                     public virtual QRVISmCurvePunch,
                     public virtual QRVISmStiffeningRibPunch,
                     public virtual QRVISmBridgePunch,
                     public virtual QRVISmLouverPunch,
                     public virtual QRVISmDowelPunch,
                     public virtual QRVISmUserPunch {
  QRV_CLASS(QRVTestPunch, QRVBaseUnknown)
 public:
  QRVTestPunch(const TestPunchSpec& spec, QRVIContainer* container) : _spec(spec), _container(container) {}

  // Each kind answers its own interface only; the point punch is an extruded hole to its height too.
  HRESULT QueryInterface(const QRVInterfaceId& id, void** out) override {
    // Each interface with the kinds that may answer it. Kind 17 appears twice, so it answers as a
    // point punch and as an extruded hole. An interface that is not listed goes on to the base
    // query.
    const std::pair<const QRVInterfaceId*, std::vector<int>> kinds[] = {
        {&QRVISmExtrudedHolePunch::ClassId(), {15, 17}},
        {&QRVISmBeadPunch::ClassId(), {16}},
        {&QRVISmPointPunch::ClassId(), {17}},
        {&QRVISmExtendedExtrudedHolePunch::ClassId(), {18}},
        {&QRVISmSurfacePunch::ClassId(), {19}},
        {&QRVISmCurvePunch::ClassId(), {22}},
        {&QRVISmStiffeningRibPunch::ClassId(), {23}},
        {&QRVISmBridgePunch::ClassId(), {24}},
        {&QRVISmLouverPunch::ClassId(), {25}},
        {&QRVISmDowelPunch::ClassId(), {26}}};
    // Identifiers are compared by address, so the query must come with the very object that
    // ClassId gives. A refusal also clears the output, so the caller keeps no stale pointer.
    for (const auto& [interface, answering] : kinds)
      if (&id == interface && std::find(answering.begin(), answering.end(), _spec.kind) == answering.end()) {
        if (out) *out = nullptr;
        return E_NOINTERFACE;
      }
    // The user punch depends on its own flag, not on the kind, so it can go together with any of
    // them.
    if (&id == &QRVISmUserPunch::ClassId() && !_spec.user) {
      if (out) *out = nullptr;
      return E_NOINTERFACE;
    }
    return QRVBaseUnknown::QueryInterface(id, out);
  }

  int GetType() override { return _spec.kind; }
  HRESULT GetPointAndDirection(QRVMathPoint& point, QRVMathVector& direction) override {
    point = _spec.point;
    direction = _spec.direction;
    return S_OK;
  }
  QRVFace* GetReferenceFace() override { return _spec.reference; }
  HRESULT GetDirectionSign(int& sign) override {
    sign = _spec.sign;
    return S_OK;
  }
  HRESULT GetHeight(double& height) override {
    height = _spec.height;
    return S_OK;
  }

  // Where several of the interfaces declare the same getter, this one override serves them all,
  // with the value stored under the name given.
  HRESULT GetAngle(double& v) override { return Value("angle", v); }
  HRESULT GetDiameter(double& v) override { return Value("diameter", v); }
  HRESULT GetPunchRadius(double& v) override { return Value("punchRadius", v); }
  HRESULT GetEndRadius(double& v) override { return Value("endRadius", v); }
  HRESULT GetSectionRadius(double& v) override { return Value("sectionRadius", v); }
  HRESULT GetLength(double& v) override { return Value("length", v); }
  HRESULT GetWidth(double& v) override { return Value("width", v); }
  HRESULT GetFirstAngle(double& v) override { return Value("firstAngle", v); }
  HRESULT GetSecondAngle(double& v) override { return Value("secondAngle", v); }
  // The support diameter belongs to the thread and takes its tolerances; without a thread there is
  // none.
  QRVICkeParm_var GetSupportDiameterParameter() override {
    if (!_spec.thread) return nullptr;
    return Length(_container, "SupportDiameter", _spec.thread->support, _spec.thread->upper,
                  _spec.thread->lower);
  }
  HRESULT GetHeightType(int& type) override {
    type = _spec.heightType;
    return S_OK;
  }
  HRESULT IsThreaded(bool& threaded) override {
    threaded = _spec.threaded;
    return S_OK;
  }
  QRVHandle<QRVBaseUnknown> GetThread() override {
    if (!_spec.thread) return nullptr;
    return QRVMake<QRVTestPunchThread>(*_spec.thread, _container);
  }
  // There is no drawn shape behind this punch, so the call fails and clears the output.
  HRESULT GetPunchShape(QRVISpecObject_var& shape) override {
    shape = nullptr;
    return E_FAIL;
  }

 private:
  // A name that the test did not set gives 0 and still succeeds, so a test has to set each value
  // it relies on.
  HRESULT Value(const char* name, double& value) const {
    const auto found = _spec.values.find(name);
    value = found == _spec.values.end() ? 0 : found->second;
    return S_OK;
  }
  TestPunchSpec _spec;
  QRVIContainer* _container;
};

class QRVTestStampFeature : public virtual QRVISmStamp {
  QRV_CLASS(QRVTestStampFeature, QRVBaseUnknown)
 public:
  // Every call makes a new punch from the specification as it stands at that moment.
  QRVISmPunch_var GetPunch() override {
    return QRVMake<QRVTestPunch>(Spec(), QRVISpecObject_var(GetImpl())->GetFeatContainer().Get());
  }
  // Only kind 1 with role 3 has an answer, and only for a stamp marked as drawn by another; the
  // object given is then the stamp itself. Any other pair, such as 1 and 2, gives null.
  QRVHandle<QRVBaseUnknown> GetLinkedObject(short kind, int role) override {
    if (kind != 1 || role != 3 || !Spec().drawnByAnother) return nullptr;
    return QRVHandle<QRVBaseUnknown>(GetImpl());
  }
  HRESULT GetFilletFlag(bool& filleted) override {
    filleted = Spec().filleted;
    return S_OK;
  }
  HRESULT GetFilletRadius(double& radius) override {
    radius = Spec().filletRadius;
    return S_OK;
  }

 private:
  // A reference into the map, so the fillet answers follow a change made through PunchOf at once.
  const TestPunchSpec& Spec() { return Stamps()[GetImpl()].punch; }
};
QRV_BOA(QRVISmStamp, QRVTestStampFeature, StampType);

class QRVTestStandardEntry : public virtual QRVISmStandardEntry {
  QRV_CLASS(QRVTestStandardEntry, QRVBaseUnknown)
 public:
  explicit QRVTestStandardEntry(std::string identifier) : _identifier(std::move(identifier)) {}
  HRESULT GetIdentifier(QRVUnicodeString& identifier) override {
    identifier = QRVUnicodeString(_identifier);
    return S_OK;
  }

 private:
  std::string _identifier;
};

// Carries nothing but the identifier, which its entry hands on.
class QRVTestStandard : public virtual QRVISmStandard {
  QRV_CLASS(QRVTestStandard, QRVBaseUnknown)
 public:
  explicit QRVTestStandard(std::string identifier) : _identifier(std::move(identifier)) {}
  QRVISmStandardEntry_var GetEntry() override { return QRVMake<QRVTestStandardEntry>(_identifier); }

 private:
  std::string _identifier;
};

// Keeps the name of the standard in the stamp's punch specification, so a name set through this
// interface can be read back through PunchOf, and the other way round.
class QRVTestStampStandards : public virtual QRVISmStandardManager {
  QRV_CLASS(QRVTestStampStandards, QRVBaseUnknown)
 public:
  // The name is held as plain text, without a parameter behind it, so this fails with null while
  // the name itself can still be read.
  HRESULT GetStandardNameParameter(QRVICkeParm_var& parameter) override {
    parameter = nullptr;
    return E_FAIL;
  }
  HRESULT GetStandardName(QRVUnicodeString& name) override {
    name = QRVUnicodeString(Spec().standard);
    return S_OK;
  }
  HRESULT SetStandardName(const QRVUnicodeString& name) override {
    Spec().standard = std::string(name.View());
    return S_OK;
  }
  HRESULT CreateStandardName(const QRVUnicodeString& name) override { return SetStandardName(name); }
  // The name is looked up among the identifiers that the test gave. An empty name, or one without
  // an identifier, means no current standard.
  QRVISmStandard_var GetCurrentStandard() override {
    const auto found = Spec().identifiers.find(Spec().standard);
    if (Spec().standard.empty() || found == Spec().identifiers.end()) return nullptr;
    return QRVMake<QRVTestStandard>(found->second);
  }

 private:
  TestPunchSpec& Spec() { return Stamps()[GetImpl()].punch; }
};
QRV_BOA(QRVISmStandardManager, QRVTestStampStandards, StampType);

// --- The free-form feature's processes

class QRVTestFreeFormFactory : public QRVEStmTechnologicalFactory {
  QRV_CLASS(QRVTestFreeFormFactory, QRVEStmTechnologicalFactory)
 public:
  // Succeeds without adding a result; only the processes below carry information.
  HRESULT CreateTechResult(QRVListPtrQRVIStmTechnologicalProcess&) override { return S_OK; }
  // Gives one process, made from the faces of the folded result at the specified points. The
  // feature has to be built first: without a folded body this fails and appends nothing.
  HRESULT CreateTechProcess(QRVListPtrQRVIStmTechnologicalProcess& processes) override {
    const QRVISpecObject_var feature(GetImpl());
    const TestFreeFormSpec& spec = FreeForms()[feature->GetImpl()];
    QRVBody* folded = QRVStoredBody(QRVStorage(feature.Get(), QRVFoldedView, "result").Get());
    if (!folded) return E_FAIL;
    QRVHandle<QRVStmTechnologicalFreeForm> process = QRVMake<QRVStmTechnologicalFreeForm>(feature);
    // A point where no face is found is passed over, so the process may hold fewer cells than
    // there are points.
    for (const QRVMathPoint& point : spec.folded)
      if (QRVFace* face = FaceAt(*folded, point)) process->SetCell(QRVFoldedView, face);
    process->SetKFactor(spec.kFactor);
    process->SetOrientation(spec.orientation);
    processes.Append(QRVIStmTechnologicalProcess_var(process.Get()));
    return S_OK;
  }
};
QRV_BOA(QRVIStmTechnologicalFactory, QRVTestFreeFormFactory, FreeFormType);

// --- The hydroforming tools

class QRVEWuqHydroFormingProcessTools : public virtual QRVIStmHydroFormingProcessTools {
  QRV_CLASS(QRVEWuqHydroFormingProcessTools, QRVBaseUnknown)
 public:
  // The parts are ignored and the outcome is the one the test set. This call, the rebuild query,
  // the setting of the flat view's activity and the runout query are logged in the order they
  // come; the others leave no trace.
  HRESULT Init(const QRVISpecObject_var&, const QRVISpecObject_var&) override {
    Log("Init");
    return Tools().init;
  }
  bool IsToBeRebuilt(const QRVISpecObject_var&) override {
    Log("IsToBeRebuilt");
    return Tools().rebuild;
  }
  bool IsFlatViewExisting() override { return Tools().flat; }
  void SetFlatViewActivity(bool* active) override {
    Log("SetFlatViewActivity");
    if (active) *active = Tools().flat;
  }
  int GivesProcessCells() override { return Tools().givesCells; }
  // The two lists are filled in step, so the name at a position belongs to the feature at the same
  // position. They are appended to, not cleared first.
  HRESULT GetJoggles(QRVList<QRVISpecObject_var>& joggles, QRVRawCollint& names) override {
    for (const auto& joggle : Tools().joggles) {
      joggles.Append(joggle.feature);
      names.Append(joggle.name);
    }
    return S_OK;
  }
  HRESULT GetBendingFaces(QRVStmHydroFaceLists& faces) override { return Give(Tools().bending, faces); }
  HRESULT GetSupportFaces(QRVStmHydroFaceLists& faces) override { return Give(Tools().supports, faces); }
  // The name is one of those that GetJoggles gave. The first joggle that bears it supplies both
  // the faces and the return code, so a test can have a failure come with faces. An unknown name
  // is logged too, but fails and leaves the faces untouched.
  HRESULT GetRunoutFaces(int name, std::array<QRVListPtrQRVCell, 8>& faces) override {
    Log("GetRunoutFaces " + std::to_string(name));
    for (const auto& joggle : Tools().joggles)
      if (joggle.name == name) {
        faces = joggle.runouts;
        return joggle.result;
      }
    return E_FAIL;
  }
  HRESULT GetProcessCells(QRVBaseUnknown*, QRVListPtrQRVCell& folded, QRVListPtrQRVCell& flat) override {
    folded = Tools().foldedCells;
    flat = Tools().flatCells;
    return S_OK;
  }
  HRESULT GetSupportBaseFeatFaces(const QRVStmHydroFaceLists&, const QRVStmHydroFaceLists&,
                                  QRVStmHydroFaceLists& faces) override {
    return Give(Tools().baseFeature, faces);
  }
  HRESULT GetBTLSupport(const QRVStmHydroFaceLists&, const QRVStmHydroFaceLists&,
                        QRVStmHydroFaceLists& faces) override {
    return Give(Tools().btlSupport, faces);
  }
  HRESULT GetBTLBaseFeat(const QRVStmHydroFaceLists&, const QRVStmHydroFaceLists&,
                         QRVStmHydroFaceLists& faces) override {
    return Give(Tools().btlBaseFeature, faces);
  }

 private:
  // Every instance reads the same static object, so a test can set the answers and read the log
  // without holding the instance that is asked.
  static TestHydroFormingTools& Tools() { return HydroFormingTools(); }
  static void Log(const std::string& call) { Tools().calls.push_back(call); }
  // Replaces the caller's lists whole and always succeeds; an empty answer is not an error.
  static HRESULT Give(const QRVStmHydroFaceLists& given, QRVStmHydroFaceLists& faces) {
    faces = given;
    return S_OK;
  }
};
QRV_CREATABLE(QRVEWuqHydroFormingProcessTools);

// Creates the feature, adds its folded and flat extensions and only then inserts it. Null when the
// start-up gives no feature or the insertion fails, so callers must check before recording a
// specification.
QRVISpecObject_var AddFeature(SheetPart& part, const char* type) {
  QRVHandle<QRVZLP_ForAllFactory> factory;
  factory.Adopt(new QRVZLP_ForAllFactory());
  const QRVISpecObject_var feature = factory->InstanciateZLPMiniStartUp(type, part.Host().Container());
  if (!feature) return nullptr;
  QRVZLPSpecObject extensions(feature);
  const std::string name(type);
  // For the type QRVSm_Stamp this names the extension QRVSm_Stamp_ExtFD, the one the stamp's build
  // is bound to.
  extensions.AddExtension(("`" + name + "_ExtFD`@`QRVSmNewCatalogueExtensions.feat`").c_str());
  extensions.AddExtension(("`" + name + "_ExtFP`@`QRVSmNewCatalogueExtensions.feat`").c_str());
  if (FAILED(QRVIPrtProceduralView_var(feature.Get())->InsertAfter(nullptr))) return nullptr;
  return feature;
}

}  // namespace

// The first x must be below the second, since the pad is what lies strictly between them, and both
// lines have to cross the sheet or the build fails. Nothing is recorded when no feature was made.
QRVISpecObject_var AddTestStamp(SheetPart& part, const TestPunchSpec& punch, double from, double to) {
  const QRVISpecObject_var stamp = AddFeature(part, StampType);
  if (stamp) Stamps()[stamp->GetImpl()] = {punch, from, to};
  return stamp;
}

// Gives the stored specification itself, so a test can change it between updates. References into
// a map stay valid while other stamps are added.
TestPunchSpec& PunchOf(const QRVISpecObject_var& stamp) { return Stamps()[stamp->GetImpl()].punch; }

// The flags are recorded once for the feature and read by its build in either view.
QRVISpecObject_var AddTestReshape(SheetPart& part, bool turnOver, bool forget) {
  const QRVISpecObject_var reshape = AddFeature(part, ReshapeType);
  if (reshape) {
    TurnOvers()[reshape->GetImpl()] = turnOver;
    Forgetful()[reshape->GetImpl()] = forget;
  }
  return reshape;
}

QRVISpecObject_var AddTestFreeForm(SheetPart& part, const TestFreeFormSpec& spec) {
  const QRVISpecObject_var freeForm = AddFeature(part, FreeFormType);
  if (freeForm) {
    // The specification is read when the processes are asked for, not by the build, which only
    // copies the sheet.
    FreeForms()[freeForm->GetImpl()] = spec;
    TurnOvers()[freeForm->GetImpl()] = false;
  }
  return freeForm;
}

// One object for the whole process, so the answers and the logged calls last from one test to the
// next until a test resets them.
TestHydroFormingTools& HydroFormingTools() {
  static TestHydroFormingTools tools;
  return tools;
}
