// The skin the cut-out works on: the faces of one side of the sheet before it, all of them or only those
// of its supports; and, for a cut-out of skin type 2, the faces of the other side as a second skin.
#include <functional>
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVLayDown.h"
#include "QRVMfErrUpdate.h"
#include "QRVSelections.h"
#include "QRVSmCutOutBaseBuild.h"
#include "QRVSmCutOutTools.h"
#include "QRVSmExtractTools.h"
#include "QRVSmRetrieveFeatureFaces.h"
#include "QRVTopAssemble.h"
#include "QRVZLPTopExtract.h"

namespace {

constexpr const char* Source = "QRVSmCutOut.m/src/QRVSmCutOutSkin";
// Skin types and extraction sides are numbered apart: -1 means unset as a skin type but the top
// side as a side. A skin type must go through the mapping in ExtractSkin and not be passed on as a
// side.
constexpr int UnsetSkin = -1, TopSkin = 0, BottomSkin = 1, TwoSkins = 2;
// The signed sides of the extraction: the bottom faces of every lump, or the top ones.
constexpr int BottomSide = 1, TopSide = -1;

// The faces of the body that the cell is, or that it bounds.
QRVListPtrQRVFace FacesAround(QRVCell* cell, const QRVBody* body) {
  QRVListPtrQRVFace faces;
  if (auto* face = dynamic_cast<QRVFace*>(cell)) {
    faces.Append(face);
    return faces;
  }
  // From a vertex this climbs through the edges to the faces, so the same face is met more than
  // once: at a corner of three faces, three edges yield six finds, of which three are kept.
  for (const QRVCellAbove& above : cell->GetCellsAbove(body)) {
    if (auto* face = dynamic_cast<QRVFace*>(above.cell)) {
      if (!faces.Contains(face)) faces.Append(face);
    } else {
      for (QRVFace* higher : FacesAround(above.cell, body))
        if (!faces.Contains(higher)) faces.Append(higher);
    }
  }
  return faces;
}

}  // namespace

HRESULT QRVSmCutOutBaseBuild::ExtractWholeSkin(int side, QRVBody*& skin) {
  skin = nullptr;
  if (!_factory) return E_FAIL;
  // The journal stays local until the extraction has succeeded. A failure frees it and leaves
  // _shapeJournal without its entries; on success release() gives up ownership to InsertJournal.
  auto journal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  const QRVTopData topData(_configuration.Get(), journal.get());
  double first = 0, second = _thickness;
  const HRESULT extracted =
      QRVSmExtractTools::Extract2DBody(_inputFeature, side, _thickness, topData, skin, first, second, 0);
  if (FAILED(extracted)) return extracted;
  Intermediate(skin);
  InsertJournal(journal.release(), _shapeJournal);
  return S_OK;
}

HRESULT QRVSmCutOutBaseBuild::ExtractSkin() {
  // Cleared first, so that an early return cannot leave the skin of a former build in place.
  _adaptedSkinInUse = 0;
  _extractHeld = nullptr;
  _extract = nullptr;
  RemoveFromFactory(_adaptedSkin);
  if (!_cutOut) return E_FAIL;

  const int skinType = _cutOut->GetSkinType();
  // Must come before the mapping below, whose last branch would hand -1 on as the top side.
  if (skinType == UnsetSkin) return E_FAIL;
  const int side = skinType == TopSkin                              ? TopSide
                   : skinType == BottomSkin || skinType == TwoSkins ? BottomSide
                                                                    : skinType;
  const QRVSmFaceType faceType = skinType == TopSkin ? QRVSmTopFace : QRVSmBottomFace;

  QRVListValQRVISpecObject_var supports;
  _cutOut->GetSupports(supports);
  QRVISpecObject_var supportShape;
  // Only a single support that is itself a sheet component takes the feature road. Several
  // supports, or one of another kind, are read as selections of cells.
  if (supports.Size() == 1)
    if (const QRVIZLPBaseComponent_var sheet(supports[1].Get()); sheet) {
      if (const QRVIMechanicalProperties_var properties(supports[1].Get());
          properties && properties->IsInactive())
        return QRVSmCutOutTools::Failure("QRVSmCutOutError_ERR_0510", Source, __LINE__);
      const char* view = _hasExtensionName && IsFoldedExtension() ? QRVFoldedView : QRVFlatView;
      supportShape = QRVSmCutOutTools::ViewFeature(supports[1], view, QRVSmCutOutTools::Shape);
    }

  HRESULT code = S_OK;
  // Without supports _extract is the whole side and _adaptedSkin stays empty. With supports
  // _extract holds only their faces, while _adaptedSkin holds the whole side and _adaptedSkinInUse
  // is 1.
  if (supports.IsEmpty()) {
    QRVBody* skin = nullptr;
    code = ExtractWholeSkin(side, skin);
    if (FAILED(code)) return code;
    _extract = skin;
    _extractHeld = QRVBody_var(skin);
  } else {
    code = supportShape ? ExtractSupportFeatureSkin(supportShape, faceType) : ExtractSelectedSkin(supports);
    // A road that succeeds without a skin also leaves here, with S_OK and no adapted skin, so the
    // code alone does not tell that there is a skin.
    if (FAILED(code) || !_extract) return code;
    QRVBody* whole = nullptr;
    code = ExtractWholeSkin(side, whole);
    if (FAILED(code)) return code;
    _adaptedSkin = whole;
    _adaptedSkinInUse = 1;
  }

  // Derived from _extract and therefore done last: supports that narrow the first skin narrow the
  // second one in the same way.
  if (skinType == TwoSkins) {
    RemoveFromFactory(_secondExtract);
    _secondExtract = ExtractSecondSkin(_extract);
  }
  return code;
}

// The faces of the searched type that the support feature made in the sheet before the cut-out.
HRESULT QRVSmCutOutBaseBuild::ExtractSupportFeatureSkin(const QRVISpecObject_var& supportShape,
                                                        int faceType) {
  if (!_factory) return E_FAIL;
  QRVBody* faces = Intermediate(_factory->CreateBody(1, "Unknown"));
  QRVSmRetrieveFeatureFaces(supportShape, _inputFeature)
      .GetFacesInReference(static_cast<QRVSmFaceType>(faceType), faces);
  // A body of one domain, or an empty one, is taken as it is; only several separate domains need
  // to be assembled into one skin.
  if (faces->GetDomainCount() <= 1) {
    _extract = faces;
  } else {
    // A journal of its own, so the assembly leaves no entries in _shapeJournal.
    QRVKBWJournalList journal(_configuration.Get());
    QRVTopData topData(_configuration.Get(), &journal);
    QRVListPtrQRVBody bodies;
    bodies.Append(faces);
    const HRESULT assembled = QRVProtect(
        [&] {
          const std::unique_ptr<QRVHybAssemble> assemble(QRVCreateTopAssemble(_factory, &topData, bodies));
          assemble->Run();
          _extract = Intermediate(assemble->GetResult());
          return S_OK;
        },
        Source, __LINE__);
    if (FAILED(assembled)) return assembled;
  }
  _extractHeld = QRVBody_var(_extract);
  return S_OK;
}

// The faces that the selections designate in the sheet before the cut-out. For two skins the skin is the
// bottom one: a selected top face stands for the bottom face linked to it, and side faces are dropped.
HRESULT QRVSmCutOutBaseBuild::ExtractSelectedSkin(const QRVListValQRVISpecObject_var& supports) {
  const int skinType = _cutOut->GetSkinType();
  QRVListPtrQRVFace kept;
  for (const QRVISpecObject_var& support : supports) {
    const QRVIMfBRep_var selection(support.Get());
    if (!selection) continue;
    const HRESULT read = QRVProtect(
        [&] {
          for (QRVCell* cell : selection->GetCells()) {
            auto* face = dynamic_cast<QRVFace*>(cell);
            if (!face) continue;
            // For one skin the faces are kept as selected, without a test of the side they lie on.
            if (skinType != TwoSkins) {
              kept.Append(face);
              continue;
            }
            QRVSmFaceType type = QRVSmNoFaceType;
            QRVSmExtractTools::GetFaceType(face, type);
            QRVFace* linked = nullptr;
            if (type == QRVSmBottomFace) kept.Append(face);
            if (type == QRVSmTopFace && SUCCEEDED(QRVSmExtractTools::GetLinkedFace(face, linked)) && linked)
              kept.Append(linked);
          }
          return S_OK;
        },
        Source, __LINE__);
    // The first selection that cannot be read ends the method. The system's last error is cleared
    // because the update error built from this selection replaces it.
    if (FAILED(read)) {
      QRVError::QRVCleanLastError();
      QRVListValQRVISpecObject_var sick;
      sick.Append(support);
      return AddSickFeature(sick);
    }
  }
  // Duplicates are real: when a top face and the bottom face linked to it are both selected, the
  // loop above keeps the bottom face twice, and one remains here.
  QRVListPtrQRVFace faces;
  for (QRVFace* face : kept)
    if (!faces.Contains(face)) faces.Append(face);

  if (!QRVIZLPBaseComponent_var(_spec.Get()) || !_hasExtensionName) return E_FAIL;
  if (!IsFoldedExtension() && !IsUnFoldedExtension()) return E_FAIL;
  QRVBody_var body;
  // The faces are extracted from the input body of the cut-out's own view, so an extension that is
  // neither folded nor unfolded has been refused just before.
  QRVBendoraTools::GetBodyFromSpec(ViewFeature(OwnView(), QRVSmCutOutTools::Input), body);
  if (!body) return E_FAIL;
  QRVKBWJournalList journal(_configuration.Get());
  QRVTopData topData(_configuration.Get(), &journal);
  const HRESULT extracted = QRVProtect(
      [&] {
        const std::unique_ptr<QRVZLPTopExtract> extract(
            QRVCreateZLPTopExtract(_factory, topData, body.Get()));
        extract->SetFaces(faces);
        if (QRVError_var failed = extract->Run())
          return QRVError::GetReturn(2, failed.Get(), nullptr, Source, __LINE__);
        _extract = Intermediate(extract->GetResult());
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(extracted)) return extracted;
  _extractHeld = QRVBody_var(_extract);
  return S_OK;
}

// Answers null when the skin, the input body or the factory is missing, and when no face has a
// linked one. A face without a linked face is left out, so the second skin can have fewer faces
// than the first.
QRVBody* QRVSmCutOutBaseBuild::ExtractSecondSkin(QRVBody* skin) {
  if (!skin || !_input || !_factory) return nullptr;
  QRVListPtrQRVFace linked;
  for (QRVCell* cell : skin->GetAllCells(2)) {
    QRVFace* other = nullptr;
    if (SUCCEEDED(QRVSmExtractTools::GetLinkedFace(dynamic_cast<QRVFace*>(cell), other)) && other &&
        !linked.Contains(other))
      linked.Append(other);
  }
  if (linked.IsEmpty()) return nullptr;
  QRVBody* second = nullptr;
  QRVKBWJournalList journal(_configuration.Get());
  QRVTopData topData(_configuration.Get(), &journal);
  const HRESULT extracted = QRVProtect(
      [&] {
        const std::unique_ptr<QRVZLPTopExtract> extract(QRVCreateZLPTopExtract(_factory, topData, _input));
        extract->SetFaces(linked);
        if (!extract->Run()) second = extract->GetResult();
        return S_OK;
      },
      Source, __LINE__);
  // A failure here is not passed on: the error is cleared and the caller sees only a null body.
  if (FAILED(extracted)) QRVError::QRVCleanLastError();
  return second;
}

// A selection whose cells cannot be read is named in the update error. One that cannot even name the
// feature it was made on leaves nothing to name: the extraction still fails, without a skin to cut.
HRESULT QRVSmCutOutBaseBuild::AddSickFeature(const QRVListValQRVISpecObject_var& selections) {
  QRVHandle<QRVMfErrUpdate> update;
  for (const QRVISpecObject_var& selection : selections) {
    const QRVIMfBRep_var brep(selection.Get());
    if (!brep || !brep->GetSupport()) continue;
    // Made at the first selection that can be named, so a null update after the loop means that
    // none could.
    if (!update) update = QRVMake<QRVMfErrUpdate>();
    update->AddSickFeature(selection.Get());
  }
  if (!update) return E_FAIL;
  return QRVError::GetReturn(2, update.Get(), nullptr, Source, __LINE__);
}

// Whether the profile, laid on the sheet, touches only faces of the skin opposite to the cut-out's. The
// face is the last face looked at.
bool QRVSmCutOutBaseBuild::AdaptImpactedSkinWithProfile(QRVFace_var& face) {
  // Answers false for whatever cannot be decided: missing input, a profile that could not be laid
  // on the sheet, no typed face touched, or faces of different types. Only true says that the
  // profile lies wholly on another side.
  if (!_cutOut) return false;
  QRVISpecObject_var profile;
  QRVBody_var body;
  if (FAILED(_cutOut->GetProfile(profile)) || FAILED(QRVBendoraTools::GetBodyFromSpec(profile, body)) ||
      !body || !_input || !_factory)
    return false;
  QRVBody* laid = nullptr;
  {
    QRVKBWJournalList journal(_configuration.Get());
    QRVTopData topData(_configuration.Get(), &journal);
    const HRESULT posed = QRVProtect(
        [&] {
          const std::unique_ptr<QRVHybProject> pose(
              QRVCreateTopPoseSur(_factory, &topData, body.Get(), _input));
          pose->Run();
          laid = pose->GetResult();
          return S_OK;
        },
        Source, __LINE__);
    if (FAILED(posed)) QRVError::QRVCleanLastError();
  }
  if (!laid) return false;
  // The laid profile is a temporary body in the factory. The deleter removes it on every way out,
  // including the return from inside the loops, and is set up only after the null test.
  const std::unique_ptr<QRVBody, std::function<void(QRVBody*)>> removed(
      laid, [this](QRVBody* body) { _factory->Remove(body, 1); });
  int touched = QRVSmNoFaceType;
  for (QRVCell* edge : laid->GetAllCells(1))
    for (QRVCell* carrier : edge->GetCarriers(_input))
      for (QRVFace* bounded : FacesAround(carrier, _input)) {
        // Written before the type is known, so the caller's face changes even when the answer is
        // false.
        face = QRVFace_var(bounded);
        QRVSmFaceType type = QRVSmNoFaceType;
        QRVSmExtractTools::GetFaceType(bounded, type);
        // The first face with a type sets the side, and faces without one are ignored. For a top
        // cut-out, a profile touching only bottom faces gives true; if one edge also meets a top
        // face, the types differ and the answer is false.
        if (touched == QRVSmNoFaceType)
          touched = type;
        else if (type != QRVSmNoFaceType && type != touched)
          return false;
      }
  if (touched == QRVSmNoFaceType) return false;
  // Skin type 2 expects the bottom, in line with ExtractSkin, which takes the bottom side as the
  // first skin.
  const int expected = _cutOut->GetSkinType() == TopSkin ? QRVSmTopFace : QRVSmBottomFace;
  return touched != expected;
}
