// The older cut-out shape operator: its inputs, the choice of road, and the roads that fill, extrude,
// relimit or lay down the profile.
#include "QRVSmCutOutOperator.h"

#include "QRVBendoraJournalTools.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVLayDown.h"
#include "QRVMapTopTools.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSmCutOutGeometry.h"
#include "QRVSmCutOutSteps.h"
#include "QRVSmSaveNKBW.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSmThickProfileOperator.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVSurface.h"
#include "QRVTopDomains.h"
#include "QRVTopPrism.h"
#include "QRVVertex.h"
#include "QRVZLPSoftwareConfiguration.h"

using namespace QRVSmCutOut;

namespace {

// Levels of the algorithm.
constexpr short ExtrudeAndIntersectLevel = 4;
// Below this level a profile with two offsets of 0 is not laid down; it takes one of the roads
// that follow in RunOperator.
constexpr short ProjectionLevel = 6;
// ExtrudeSkin collects the end faces of the extrusion from this level, and IntersectionShellShell
// forgets them. Both must test the same level.
constexpr short LimitFacesLevel = 16;
constexpr short OrientationsLevel = 22;
constexpr short FaceInfoLevel = 34;
constexpr short ShellOrientationsLevel = 36;
// Two choices hang on this level: ExtractShell takes all lumps instead of one, and ExtrudeShell
// may fill the whole profile at once.
constexpr short AllLumpsLevel = 103;
// Either this level or the modification below is enough to have ProjectOnShell rebuild the journal
// of a thick profile.
constexpr short ThickProjectionJournalLevel = 360;
constexpr short ThickProjectionModification = 3;

// For a null body nothing is done at all, so the journal is not tidied either.
void ForgetAndTidy(QRVKBWJournalList& journal, const QRVBody* body, int dimension = -1) {
  if (!body) return;
  journal.ForgetObjects(AsGeometries(body->GetAllCells(dimension)));
  journal.Tass();
}

}  // namespace

QRVSmCutOutOperator::QRVSmCutOutOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* skin,
                                         QRVBody* profile)
    : QRVTopOperator(factory, topData),
      QRVSmCutOutLimitInputs(QrvLimOffsetFromProfile),
      _Factory(factory),
      _Config(topData ? topData->GetSoftwareConfiguration() : nullptr),
      _ProfileBody(profile),
      _SkinBody(skin) {
  SetFreezeMode(QRVBodyFreezeOn);
  SetOperatorId("QRVSmCutOutOperator");
  if (_Config) _Level = QRVZLPSoftwareConfiguration(_Config).GetLevel();
}

QRVSmCutOutOperator::~QRVSmCutOutOperator() = default;

void QRVSmCutOutOperator::SetLimit(QRVTopLimit which, QRVTopLimitType type, double offset,
                                   QRVGeometry* geometry, QRVBody* body, QRVTopPropagationType propagation) {
  SetLimitInputs(which, type, offset, geometry, body, propagation);
}

void QRVSmCutOutOperator::SetLimit(QRVTopLimit which, QRVTopLimitType type, double offset,
                                   const QRVListPtrQRVCell& cells, QRVBody* body,
                                   QRVTopPropagationType propagation) {
  SetLimitInputs(which, type, offset, cells, body, propagation);
}

// Here second is the middle position: BuildShapeInBasicContext passes 1 for a middle profile, and
// CreateThickProfileBody hands it on as the third argument of the thick profile operator.
void QRVSmCutOutOperator::SetThickProfileData(unsigned char thick, unsigned char second, double thickness1,
                                              double thickness2) {
  _ThickProfile = thick;
  _ThickProfileSecond = second;
  _Thickness1 = thickness1;
  _Thickness2 = thickness2;
}

// The first failure is kept. When ExtrudeSkin has stored its error 0250, the code that RunOperator
// sets at the end no longer replaces it.
void QRVSmCutOutOperator::SetDiagnosis(HRESULT code) {
  if (_Diagnosis >= 0) _Diagnosis = code;
}

HRESULT QRVSmCutOutOperator::Failure(const char* key, int line) const {
  QRVError_var error;
  error.Adopt(QRVZLPCreateError("QRVSmCutOutError", key, __FILE__, line));
  return QRVError::GetReturn(2, error.Get(), nullptr, __FILE__, line);
}

QRVSmCutOut::Workshop QRVSmCutOutOperator::Steps() const { return {_Factory, _Config, _Journal.get()}; }

// The body is null without a factory. The roads that call this test the factory first.
QRVBody* QRVSmCutOutOperator::NewBody() const {
  return _Factory ? _Factory->CreateBody(1, "Unknown") : nullptr;
}

int QRVSmCutOutOperator::RunOperator() {
  if (!_ProfileBody || !_SkinBody) return 1;
  _DebugBodies = std::make_unique<QRVSmSaveNKBW>(QRVUnicodeString("CutOutOperatorNKBW"), 1, 0);
  HRESULT code = S_OK;
  // The advanced split needs both values to be 1. It skips the search for open wires and the
  // thickening.
  if (_SplitContext == 1 && _CutOutType == 1) {
    code = ComputeShapeForAdvancedSplit();
  } else {
    // One open wire is enough to make the profile open. Domains that are not wires are passed over
    // without an error.
    for (int position = _ProfileBody->GetDomainCount(); position >= 1; --position) {
      auto* wire = dynamic_cast<QRVWire*>(_ProfileBody->GetDomain(position));
      if (wire && !wire->IsClosed()) {
        _ClosedProfile = 0;
        break;
      }
    }
    bool ended = false;
    if (_ThickProfile == 1) {
      if (_ClosedProfile) {
        code = Failure("QRVSmCutOutError_ERR_0540", __LINE__);
        ended = true;
      } else {
        // An open profile that cannot be thickened is not cut as a bare wire.
        QRVBody* thick = nullptr;
        const HRESULT made = CreateThickProfileBody(thick, 0);
        // Both a body and a success code are needed before the thickened body replaces the
        // profile; it then counts as closed for the choice of road below.
        if (thick && SUCCEEDED(made)) {
          _ProfileBody = thick;
          _ClosedProfile = 1;
        } else {
          // The code of the thick profile operator is passed on only while an error is still
          // attached to it. Otherwise the caller gets the general error 0550.
          code = FAILED(made) && QRVError::QRVGetLastError(made)
                     ? made
                     : Failure("QRVSmCutOutError_ERR_0550", __LINE__);
          ended = true;
        }
      }
    }
    if (!ended) {
      // Two limits at offset 0 are enough, and so is a body to pose on or an in-context type of 1,
      // whatever the limits are.
      const bool posed =
          (_StartLimitType == QrvLimOffsetFromProfile && _EndLimitType == QrvLimOffsetFromProfile &&
           _StartOffset == 0.0 && _EndOffset == 0.0) ||
          _PoseOnBody || _InContextType == 1;
      // The order of the tests matters: type 1 is extruded even when it is posed. With type 0,
      // level 10, a start offset of 5 and an end limit of another type, a closed profile goes to
      // ExtrudeAndIntersectShell and an open one to Intersection. At level 3 both go to
      // Intersection.
      if (_CutOutType == 1)
        code = ExtrudeShell();
      else if (_Level >= ProjectionLevel && posed)
        code = ProjectOnShell();
      else if (_ClosedProfile && _Level >= ExtrudeAndIntersectLevel &&
               (_StartLimitType == QrvLimOffsetFromProfile || _EndLimitType == QrvLimOffsetFromProfile))
        code = ExtrudeAndIntersectShell();
      else
        code = Intersection();
    }
  }
  SetDiagnosis(code);
  return code < 0 ? 1 : 0;
}

QRVBody* QRVSmCutOutOperator::FillProfile(QRVBody* body) { return FillContours(Steps(), body); }

QRVBody* QRVSmCutOutOperator::FillProfileFromSkecth(QRVBody* body) {
  return FillOnSurface(Steps(), body, _ProfileSurface, false);
}

// The filled profile extruded between the limits. The extrusion is cleared first, so that a failed prism
// leaves none behind; the failure is stored and fails the run.
QRVBody* QRVSmCutOutOperator::ExtrudeSkin(QRVBody* filled) {
  _ExtrudeBody = nullptr;
  if (!filled || !_Factory) return nullptr;
  auto local = NewJournal(_Config);
  QRVTopData topData(_Config, local.get());
  const bool done = Guarded([&] {
    const std::unique_ptr<QRVTopPrism> prism = LimitedPrism(
        _Factory, topData, filled, _Direction,
        {_StartLimitType, _StartOffset, _StartLimitGeometry, _StartLimitBody, _StartPropagationType},
        {_EndLimitType, _EndOffset, _EndLimitGeometry, _EndLimitBody, _EndPropagationType});
    if (!prism) return;
    prism->Run();
    _ExtrudeBody = prism->GetResult();
  });
  // The reports are handed over even when the prism failed. They must be in _Journal before the
  // caps are looked up there.
  HandOver(_Journal.get(), std::move(local));
  if (!done || !_ExtrudeBody) {
    _ExtrudeBody = nullptr;
    SetDiagnosis(Failure("QRVSmCutOutError_ERR_0250", __LINE__));
    return nullptr;
  }
  if (_Level >= LimitFacesLevel) {
    if (!_Journal) return nullptr;
    // The list grows with each extruded domain, so it holds the caps of the earlier ones too.
    _LimitFaces.Append(CapsOf(*_Journal, *_ExtrudeBody));
  }
  return _ExtrudeBody;
}

QRVBody* QRVSmCutOutOperator::ExtractShell(QRVBody* body) {
  if (!body) return nullptr;
  // For a body of 3 domains, level 102 takes 1 lump and level 103 takes all 3. An empty body gives
  // 0 at either level.
  const int lumps = _Level < AllLumpsLevel ? std::min(1, body->GetDomainCount()) : body->GetDomainCount();
  const bool withSigns = _CutOutType == 1 || _Level >= ShellOrientationsLevel;
  return BoundingShells(Steps(), body, lumps, _Simplification, _Journal.get(), withSigns);
}

QRVBody* QRVSmCutOutOperator::RetrieveShellFromBody(QRVBody* body) {
  // The bodies come back through ExtractShell, so its rules on lumps and signs hold here as well.
  return ShellsOfDomains(Steps(), body, [this](QRVBody* alone) { return ExtractShell(alone); });
}

QRVBody* QRVSmCutOutOperator::RelimitBody(QRVBody* body) { return RelimitBySolid(Steps(), body, _Body3D); }

QRVBody* QRVSmCutOutOperator::CreateLyingOn(QRVBody* body) { return LayOnSolid(Steps(), body, _Body3D); }

// Each domain of the profile is filled, extruded, reduced to its shell and crossed with the skin,
// and the pieces are gathered in one result body. The journal is cleaned and inserted once, after
// the last domain.
HRESULT QRVSmCutOutOperator::ExtrudeAndIntersectShell() {
  if (!_Factory || !_ProfileBody) return E_FAIL;
  _Journal = NewJournal(_Config);
  // The list gathers the cells of the skin, of the fills and of the extrusions as they appear.
  // They are forgotten together at the end, because the later steps still report on them.
  QRVListPtrQRVGeometry forget = AsGeometries(_SkinBody->GetAllCells(2));
  HRESULT code = S_OK;
  for (QRVDomain* domain : _ProfileBody->GetDomains()) {
    QRVBody* alone = NewBody();
    alone->AddDomain(*domain);
    alone->Completed();
    QRVBody* filled = FillProfile(alone);
    // A domain that cannot be filled, or gives no shell, is passed over, whereas a failed
    // extrusion or crossing ends the loop. If every domain is passed over there is no result, and
    // the road answers E_FAIL.
    if (!filled) continue;
    _ProfileSkinBody = filled;
    forget.Append(AsGeometries(filled->GetAllCells(-1)));
    QRVBody* extruded = ExtrudeSkin(filled);
    if (!extruded) {
      // ExtrudeSkin returns only a null body; its reason is in _Diagnosis.
      code = _Diagnosis;
      break;
    }
    _AdvancedExtrudeBody = extruded;
    forget.Append(AsGeometries(extruded->GetAllCells(-1)));
    QRVBody* shell = ExtractShell(extruded);
    if (!shell) continue;
    _ExtractShell = shell;
    QRVBody* crossing = IntersectionShellShell(shell);
    if (!crossing) {
      code = Failure("QRVSmCutOutError_ERR_0100", __LINE__);
      break;
    }
    if (!GetResult()) SetResult(NewBody());
    if (!GetResult()) ThrowMappingError(__FILE__, __LINE__);
    // This keeps the crossing of the last domain only; the pieces of all domains are in the
    // result.
    _ShapeBody = crossing;
    for (QRVDomain* piece : crossing->GetDomains()) GetResult()->AddDomain(*piece);
  }
  if (FAILED(code)) {
    _Journal.reset();
    return code;
  }
  if (!GetResult()) {
    _Journal.reset();
    return E_FAIL;
  }
  GetResult()->Completed();
  forget.Append(AsGeometries(_SkinBody->GetAllCells(-1)));
  _Journal->ForgetObjects(forget);
  _Journal->Tass();
  QRVMfJournalToolsBox::RemoveInfos(_Journal.get());
  // InsertJournal takes ownership, and _Journal is null afterwards.
  InsertJournal(_Journal.release());
  return S_OK;
}

QRVBody* QRVSmCutOutOperator::IntersectionShellShell(QRVBody* shell) {
  if (!shell) return nullptr;
  auto local = NewJournal(_Config);
  QRVTopData topData(_Config, local.get());
  QRVBody* crossing = IntersectWithSkin(_Factory, topData, shell, _SkinBody);
  if (!crossing) return nullptr;
  QRVBody* result = crossing;
  if (!_Simplification) {
    QRVListPtrQRVCell kept;
    QRVList<short> signs;
    const int allEdges = crossing->GetCellCount(1);
    // A wire with followed edges keeps its other edges too. A wire with none is left out entirely,
    // and its edges are reported as deleted.
    ForEachSplitWire(*crossing, _SkinBody, [&](int d, const SplitWire& split) {
      kept.Append(split.followed);
      // Only the first wire keeps its signs; the others are undetermined, and had none at first.
      for (const short sign : split.signs)
        if (d == 1)
          signs.Append(sign);
        else if (_Level >= OrientationsLevel)
          signs.Append(QRVDomain::Undetermined);
      if (!split.followed.IsEmpty())
        kept.Append(split.others);
      else if (!split.others.IsEmpty())
        local->ReportDeletion(AsGeometries(split.others));
    });
    // The domain maker needs a sign for every edge; the edges without one are left undetermined.
    while (signs.Size() < kept.Size()) signs.Append(QRVDomain::Undetermined);
    // The body is rebuilt only when some edges stay and some go. Of 10 edges, 6 kept give a new
    // body, while 10 or 0 leave the crossing as it is.
    if (!kept.IsEmpty() && kept.Size() < allEdges) {
      QRVBody* rebuilt = NewBody();
      if (!rebuilt) ThrowMappingError(__FILE__, __LINE__);
      // The rebuild has no journal, so the creation of the domains adds no reports to the local
      // one.
      QRVTopData scratch(_Config, nullptr);
      QRVListPtrQRVDomain domains;
      QRVCreateTopCreateDomains(_Factory, rebuilt, kept, &signs, &domains, &scratch);
      rebuilt->Completed();
      result = rebuilt;
    }
  }
  // The caps are forgotten while the reports are still in the local journal, before they join
  // those of the other domains.
  if (!_LimitFaces.IsEmpty() && _Level >= LimitFacesLevel) local->ForgetObjects(_LimitFaces);
  HandOver(_Journal.get(), std::move(local));
  return result;
}

// From this level the whole profile is filled on its surface at once, islands and all.
bool QRVSmCutOutOperator::UseNewAlgoForAdvancedCutout() const {
  return _ProfileSurface && _Level >= AllLumpsLevel;
}

HRESULT QRVSmCutOutOperator::ExtrudeShell() {
  if (!_Factory || !_ProfileBody || !_SkinBody) return E_FAIL;
  _Journal = NewJournal(_Config);
  const bool wholeOnSurface = UseNewAlgoForAdvancedCutout();
  for (QRVDomain* domain : _ProfileBody->GetDomains()) {
    QRVBody* alone = NewBody();
    alone->AddDomain(*domain);
    alone->Completed();
    // With a surface and a high enough level the fill takes the whole profile and not the single
    // domain, so one pass covers everything.
    QRVBody* filled = wholeOnSurface ? FillProfileFromSkecth(_ProfileBody) : FillProfile(alone);
    if (filled) {
      _ProfileSkinBody = filled;
      QRVBody* extruded = ExtrudeSkin(filled);
      _AdvancedExtrudeBody = extruded;
      QRVBody* shell = ExtractShell(extruded);
      _ExtractShell = shell;
      QRVBody* relimited = RelimitBody(shell);
      _RelimitedBody = relimited;
      if (relimited) {
        QRVBody* lying = CreateLyingOn(relimited);
        if (!lying) ThrowMappingError(__FILE__, __LINE__);
        if (!GetResult()) SetResult(NewBody());
        if (!GetResult()) ThrowMappingError(__FILE__, __LINE__);
        for (QRVDomain* piece : lying->GetDomains()) GetResult()->AddDomain(*piece);
        _ShapeBody = lying;
      }
    }
    // Without this, a profile of 3 domains would add the same whole shape to the result 3 times.
    if (wholeOnSurface) break;
  }
  // A failed extrusion does not stop the loop; the error that ExtrudeSkin stored is picked up
  // here, before the result is completed.
  if (_Diagnosis < 0) return _Diagnosis;
  if (GetResult()) GetResult()->Completed();
  return RebuildCreationJournal(_Level >= FaceInfoLevel);
}

// Every cell that the map follows on the result is created from its first ancestors in the working
// journal; the working journal then holds only that.
HRESULT QRVSmCutOutOperator::RebuildCreationJournal(bool faceInfos) {
  if (!_Journal) return E_FAIL;
  QRVBendoraJournalTools::RemoveAllItemFromType(_Journal.get(), QRVKBWJournal::Deletion);
  _Journal->Tass();
  auto rebuilt = NewJournal(_Config);
  if (GetResult()) {
    QRVList<QRVCell*> followed;
    QRVMapTopTools::GetFollowedCells(GetResult(), followed);
    for (QRVCell* cell : followed) {
      QRVListPtrQRVGeometry ancestors;
      _Journal->FindFirsts(cell, ancestors, QRVKBWAllOrders);
      // The search can give the cell itself, which must not be reported as created from itself.
      ancestors.RemoveValue(cell);
      const QRVKBWJournalInfo* info = nullptr;
      if (faceInfos && cell->GetDimension() == 2) {
        QRVListPtrQRVKBWJournal reports;
        _Journal->SearchReportsAbout(cell, reports);
        // Lists count from 1, so this is the first report on the face; only its info is carried
        // over.
        auto* item = reports.IsEmpty() ? nullptr : reports[1]->CastToReportItem();
        info = item ? item->GetAssociatedInfo() : nullptr;
      }
      rebuilt->Report(QRVKBWJournal::Creation, ancestors, QRVListPtrQRVGeometry{cell}, info);
    }
  }
  // The intermediate steps go away with the old journal, and the operator's own journal receives
  // the direct creations alone.
  _Journal = NewJournal(_Config);
  _Journal->InsertJournal(rebuilt.release());
  InsertJournal(_Journal.release());
  return S_OK;
}

HRESULT QRVSmCutOutOperator::ProjectOnShell() {
  if (!_Factory) ThrowMappingError(__FILE__, __LINE__);
  _Journal = NewJournal(_Config);
  // A body given to pose on takes precedence over the skin.
  QRVBody* target = _PoseOnBody ? _PoseOnBody : _SkinBody;
  auto local = NewJournal(_Config);
  QRVTopData topData(_Config, local.get());
  QRVBody* laid = nullptr;
  const HRESULT ran = QRVProtect(
      [&]() -> HRESULT {
        const std::unique_ptr<QRVHybProject> pose(
            QRVCreateTopPoseSur(_Factory, &topData, _ProfileBody, target));
        pose->Run();
        laid = pose->GetResult();
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(ran)) {
    // The original error is dropped, and the caller sees 0320. A run that ends normally but lays
    // nothing down is told apart by 0380.
    if (QRVError_var error = QRVError::QRVGetLastError(ran)) error->Flush();
    _Journal.reset();
    return Failure("QRVSmCutOutError_ERR_0320", __LINE__);
  }
  if (!laid) {
    _Journal.reset();
    return Failure("QRVSmCutOutError_ERR_0380", __LINE__);
  }
  SetResult(laid);
  HandOver(_Journal.get(), std::move(local));
  if (_ThickProfile == 1 &&
      (_Level >= ThickProjectionJournalLevel ||
       (_Config && _Config->GetModificationLevel(QRVSmModifCutOut1) >= ThickProjectionModification))) {
    // This call reads the working journal and reports into the operator's own, so _Journal is
    // dropped afterwards and not inserted. At level 200, modification 3 leads here and
    // modification 2 to the plain insertion below.
    SetThickProfileJournal(_Journal.get());
    _Journal.reset();
  } else {
    ForgetAndTidy(*_Journal, target);
    QRVMfJournalToolsBox::RemoveInfos(_Journal.get());
    InsertJournal(_Journal.release());
  }
  return S_OK;
}

HRESULT QRVSmCutOutOperator::ComputeShapeForAdvancedSplit() {
  if (!_Factory) ThrowMappingError(__FILE__, __LINE__);
  _Journal = NewJournal(_Config);
  if (!_ProfileBody) return E_FAIL;
  // Only a profile of a single domain can split the sheet; two or more are refused before any
  // geometry is made.
  if (_ProfileBody->GetDomainCount() >= 2) return Failure("QRVSmCutOutError_ERR_0450", __LINE__);
  QRVBody* shell = RetrieveShellFromBody(_ProfileBody);
  if (!shell) return E_FAIL;
  QRVBody* relimited = RelimitBody(shell);
  if (!relimited) return Failure("QRVSmCutOutError_ERR_0440", __LINE__);
  _RelimitedBody = relimited;
  QRVBody* lying = CreateLyingOn(relimited);
  if (!lying) return E_FAIL;
  // The shell was only needed for the relimitation, so it leaves the factory once the lying body
  // exists. The relimited body stays, since _RelimitedBody still points at it.
  _Factory->Remove(shell, 1);
  SetResult(lying);
  return RebuildCreationJournal(true);
}

HRESULT QRVSmCutOutOperator::CreateThickProfileBody(QRVBody*& body, unsigned char flag) {
  if (!_ProfileBody || !_SkinBody || !_Factory) return E_FAIL;
  auto local = NewJournal(_Config);
  QRVTopData topData(_Config, local.get());
  HRESULT code = E_FAIL;
  QRVBody* thick = nullptr;
  Guarded([&] {
    const std::unique_ptr<QRVSmThickProfileOperator> op(
        QRVSmCreateThickProfileOperator(_Factory, &topData, _SkinBody, _ProfileBody));
    if (!op) return;
    op->SetThickProfileData(flag != 0, _InContextType == 1, _ThickProfileSecond != 0, _Thickness1,
                            _Thickness2);
    op->SetSketchPlaneSurface(_ProfileSurface);
    op->Run();
    code = op->GetLastError();
    thick = op->GetResult();
  });
  // Without a body the answer is always a failure, even if the operator reported success, and the
  // caller's pointer is left unchanged.
  if (!thick) return FAILED(code) ? code : E_FAIL;
  body = thick;
  local->Tass();
  // The reports go straight to the operator's own journal, because the roads that run afterwards
  // start by replacing _Journal with a new one.
  InsertJournal(local.release());
  return S_OK;
}

// Edges are reported as created from their first ancestors and the skin cell that carries them.
// For the end vertices the existing reports are copied instead.
void QRVSmCutOutOperator::SetThickProfileJournal(QRVKBWJournalList* journal) {
  if (!journal || !GetResult() || !_Config) return;
  auto rebuilt = NewJournal(_Config);
  const QRVList<QRVCell*> edges = GetResult()->GetAllCells(1);
  for (int e = edges.Size(); e >= 1; --e) {
    QRVListPtrQRVGeometry ancestors;
    journal->FindFirsts(edges[e], ancestors, QRVKBWAllOrders);
    const QRVList<QRVCell*> on = edges[e]->GetCarriers(_SkinBody);
    // An edge carried by no skin cell, or by several, has no single support to name and gets no
    // report.
    if (on.Size() != 1) continue;
    ancestors.Append(on[1]);
    rebuilt->Report(QRVKBWJournal::Creation, ancestors, QRVListPtrQRVGeometry{edges[e]});
  }
  const QRVList<QRVCell*> vertices = GetResult()->GetAllCells(0);
  for (int v = vertices.Size(); v >= 1; --v) {
    // A vertex shared by two or more cells of the result is skipped, which leaves the free ends.
    if (vertices[v]->GetCellsAboveCount(GetResult()) >= 2) continue;
    QRVListPtrQRVKBWJournal reports;
    journal->SearchReportsAbout(vertices[v], reports);
    const QRVKBWJournalInfo* previous = nullptr;
    for (QRVKBWJournal* report : reports) {
      auto* item = report->CastToReportItem();
      if (!item) continue;
      // A report without info takes over that of the report before it on the same vertex: infos A,
      // none, B are written as A, A, B.
      const QRVKBWJournalInfo* info = item->GetAssociatedInfo() ? item->GetAssociatedInfo() : previous;
      rebuilt->Report(item->GetType(), item->GetFirstObjs(), item->GetLastObjs(), info);
      previous = info;
    }
  }
  if (QRVKBWJournalList* own = GetJournal()) {
    own->InsertJournal(rebuilt.release());
    // After a thickening _ProfileBody is the thickened body, an intermediate step. Its cells are
    // forgotten only once the rebuilt reports, which may name them, have been inserted.
    ForgetAndTidy(*own, _ProfileBody);
  }
}

void QRVSmCutOutOperator::SetJournal(QRVKBWJournalList* journal) {
  // Ownership is taken before any test, so the journal is also deleted when the operator has none
  // of its own to put it in.
  std::unique_ptr<QRVKBWJournalList> owned(journal);
  QRVKBWJournalList* own = GetJournal();
  if (!own || !owned) return;
  own->InsertJournal(owned.release());
  own->Tass();
  ForgetAndTidy(*own, _SkinBody);
}

void QRVSmCutOutOperator::InsertJournal(QRVKBWJournalList* journal) {
  std::unique_ptr<QRVKBWJournalList> owned(journal);
  QRVKBWJournalList* own = GetJournal();
  if (!own || !owned) return;
  own->InsertJournal(owned.release());
  own->Tass();
}

// Nothing here keeps either object, so both are the caller's. The top data points at the journal,
// which must outlive it.
HRESULT QRVSmCutOutOperator::CreateTopData(QRVKBWJournalList*& journal, QRVTopData*& topData) {
  journal = new QRVKBWJournalList(_Config);
  topData = new QRVTopData(_Config, journal);
  return S_OK;
}

// The caller owns the operator; BuildShapeInBasicContext holds it in a unique_ptr.
QRVSmCutOutOperator* QRVSmCreateCutOutOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* skin,
                                               QRVBody* profile) {
  return new QRVSmCutOutOperator(factory, topData, skin, profile);
}
