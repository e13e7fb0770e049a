// The skin of a thick sheet: the faces of one side of its lumps, gathered into a surface body of the
// solid's own faces with their signs, so that the skin thickens by the offsets into the sheet again.
#include "QRVBendoraInputError.h"
#include "QRVKBWJournalList.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFeatureAccess.h"
#include "QRVSmOwnedBody.h"
#include "QRVTopDomains.h"

namespace {
// The side numbers that callers pass in: 1 takes the bottom faces and -1 the top faces.
// FaceTypeOfSide raises for any other number.
constexpr int kBottomSide = 1;
constexpr int kTopSide = -1;
// Domains added to a body report this location.
constexpr int kInBody = QRVDomain::InBody;

// Does not return, which lets FaceTypeOfSide end without a value after it. It throws, so it has to
// be called inside a QRVProtect frame. The feature's name becomes a parameter of the diagnostic
// only when there is one.
[[noreturn]] void Raise(const char* key, const QRVUnicodeString& featureName = {}) {
  QRVBendoraInputError_var error = QRVMake<QRVBendoraInputError>(key, "QRVBendoraInputError");
  if (!featureName.IsEmpty()) error->SetNLSDiagnosticParams({featureName});
  error->QRVBendoraInputError::Throw(__FILE__, __LINE__);
}

QRVSmFaceType FaceTypeOfSide(int side) {
  if (side == kBottomSide) return QRVSmBottomFace;
  if (side == kTopSide) return QRVSmTopFace;
  Raise("QRVBendoraInputError_ERR_0001");
}

// The one extraction of the core: its inputs, the bodies it makes and what it gives back.
class SkinExtraction {
 public:
  // Keeps references to the solid and the factory, so both must outlive it. The steps go in the
  // order AcceptsInput, MakeSkin, SplitSolid, GiveResults. The bodies made stay in owning members
  // until the last step, so an error before it hands out nothing.
  SkinExtraction(QRVBody& solid, QRVGeoFactory& factory, double thickness, const QRVTopData& topData,
                 unsigned char doNotComplete)
      : _solid(solid),
        _factory(factory),
        _thickness(thickness),
        _topData(topData),
        _doNotComplete(doNotComplete) {}

  // Needs a volume body and one side for each lump. Two empty lists pass too, and lead to a skin
  // without faces.
  bool AcceptsInput(const QRVListPtrQRVLump& lumps, const QRVRawCollint& sides) const {
    return _solid.GetHighestDimension() == 3 && lumps.Size() <= _solid.GetDomainCount() &&
           sides.Size() == lumps.Size();
  }

  // The faces of each lump's side, grouped into the skin's shells.
  QRVBody* MakeSkin(const QRVListPtrQRVLump& lumps, const QRVRawCollint& sides, QRVLump* referenceLump) {
    const QRVList<QRVSmFaceType> types = FaceTypesOf(lumps, sides);
    // Position 0 means that the reference is not among the lumps; the reference type is then none,
    // and every collected face is paired. The type must be known before the faces are collected,
    // because the collection compares against it.
    const int reference = lumps.Locate(referenceLump);
    _referenceType = reference ? types[reference] : QRVSmNoFaceType;
    _skin = QRVSmOwnedBody::Create(_factory);
    for (int position = 1; position <= lumps.Size(); ++position)
      CollectSkinFaces(*lumps[position], types[position]);
    BuildSkin();
    // The skin is lent, not released, since the journal can still fail after this.
    return _skin.Get();
  }

  // The given lumps in one body and the rest of the solid in another, when there is a rest.
  void SplitSolid(const QRVListPtrQRVLump& lumps) {
    // With as many lumps as domains there is no rest, and both bodies stay null. With three
    // domains and two lumps, one body gets two domains and the other gets one.
    if (_solid.GetDomainCount() <= lumps.Size()) return;
    _lumps = QRVSmOwnedBody::Create(_factory);
    _otherDomains = QRVSmOwnedBody::Create(_factory);
    for (QRVLump* lump : lumps) _lumps->AddDomain(*lump, kInBody);
    for (QRVDomain* domain : _solid.GetDomains())
      if (!lumps.Contains(static_cast<QRVLump*>(domain))) _otherDomains->AddDomain(*domain, kInBody);
    Complete(*_lumps);
    Complete(*_otherDomains);
  }

  // Hands over the bodies made, the faces paired across the thickness and the offsets.
  void GiveResults(QRVBody*& skin, QRVBody*& lumpBody, QRVBody*& otherDomainsBody,
                   QRVListPtrQRVFace& topFaces, QRVListPtrQRVFace& bottomFaces, double& firstOffset,
                   double& secondOffset) {
    // From here on the bodies belong to the caller; the lump body and the body of the rest are
    // null if the solid was not split. The face lists are appended to, so what the caller had in
    // them stays.
    skin = _skin.Release();
    lumpBody = _lumps.Release();
    otherDomainsBody = _otherDomains.Release();
    topFaces.Append(_tops);
    bottomFaces.Append(_bottoms);
    // The sheet lies above a bottom skin and below a top one.
    firstOffset = _referenceType == QRVSmBottomFace ? 0 : _thickness;
    // For a thickness of 2, a bottom reference gives the offsets 0 and 2, and a top reference
    // gives 2 and 0. Without a reference type the result is the same as for a top one.
    secondOffset = _referenceType == QRVSmBottomFace ? _thickness : 0;
  }

 private:
  QRVList<QRVSmFaceType> FaceTypesOf(const QRVListPtrQRVLump& lumps, const QRVRawCollint& sides) const {
    QRVList<QRVSmFaceType> types;
    // Every side and lump is checked before the skin body is created, so bad input raises before
    // anything is made.
    for (int position = 1; position <= lumps.Size(); ++position) {
      types.Append(FaceTypeOfSide(sides[position]));
      if (!lumps[position]) Raise("QRVBendoraInputError_ERR_0002");
    }
    return types;
  }

  // A skin face keeps the sign it has in the solid's shell, which only one volume may hold.
  void CollectSkinFaces(const QRVLump& lump, QRVSmFaceType type) {
    for (QRVCell* cell : lump.GetAllCells(2)) {
      auto* face = static_cast<QRVFace*>(cell);
      QRVSmFaceType faceType = QRVSmNoFaceType;
      QRVSmExtractTools::GetFaceType(&_solid, face, faceType);
      // The code of GetFaceType need not be tested, since a face that could not be read keeps no
      // type and is passed over here.
      if (faceType != type) continue;
      const QRVList<QRVCellAbove> above = face->GetCellsAbove(&_solid);
      // A face with volumes on both sides would have two signs and raises. With one volume,
      // above[1] is the first entry and gives the sign; with none, the sign stays undetermined.
      if (above.Size() > 1) Raise("QRVBendoraInputError_ERR_0003");
      // Cells and signs are read as parallel lists by BuildSkin, so each face must add to both.
      _cells.Append(face);
      _signs.Append(above.IsEmpty() ? QRVDomain::Undetermined : above[1].sign);
      // Faces on the reference's side need no pair. With a bottom reference, a face from a lump
      // taken on its top side goes to the tops and its linked bottom face to the bottoms.
      if (faceType != _referenceType) PairAcrossTheThickness(face, faceType);
    }
  }

  void PairAcrossTheThickness(QRVFace* face, QRVSmFaceType type) {
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, linked);
    // Both lists grow on each call so that positions keep matching. A face without a link leaves a
    // null entry on the other side, which readers of the lists must expect.
    _bottoms.Append(type == QRVSmBottomFace ? face : linked);
    _tops.Append(type == QRVSmBottomFace ? linked : face);
  }

  void BuildSkin() {
    QRVListPtrQRVDomain domains;
    // The same configuration but no journal, because ComputeExtractJournal reports the skin's
    // faces and border edges itself afterwards.
    QRVTopData quiet(_topData.GetSoftwareConfiguration(), nullptr);
    QRVCreateTopCreateDomains(&_factory, _skin.Get(), _cells, &_signs, &domains, &quiet);
    Complete(*_skin);
  }

  void Complete(QRVBody& body) const {
    // With doNotComplete set, neither the skin nor the two split bodies are completed, and that is
    // left to the caller.
    if (!_doNotComplete) body.Completed(0);
  }

  QRVBody& _solid;
  QRVGeoFactory& _factory;
  double _thickness;
  QRVTopData _topData;
  unsigned char _doNotComplete;
  QRVSmFaceType _referenceType = QRVSmNoFaceType;
  QRVListPtrQRVCell _cells;
  QRVList<short> _signs;
  QRVListPtrQRVFace _tops, _bottoms;
  QRVSmOwnedBody _skin, _lumps, _otherDomains;
};

// The feature's result body, with the feature's name for the errors about it, and the factory of its
// part; the step runs in a protected frame once both are known.
template <class Step>
HRESULT WithFeatureBody(const QRVISpecObject_var& feature, bool mustBeSolid, Step step) {
  // A missing feature is an error here, whereas the overloads on a body answer S_OK for a null
  // body.
  if (!feature) return QRVBendoraInputFailure("QRVBendoraInputError_ERR_0004", QRV_HERE);
  return QRVProtect(
      [&] {
        QRVBody* body = nullptr;
        if (const HRESULT asked = QRVSmFeatureAccess::GetResultBody(feature, body); asked == E_NOTIMPL)
          return asked;
        QRVUnicodeString name;
        // The name is asked before the tests because both errors below carry it. A failure to get
        // the body, other than E_NOTIMPL, shows up as the null body.
        QRVSmFeatureAccess::GetDisplayName(feature, name);
        if (!body) Raise("QRVBendoraInputError_ERR_0005", name);
        // The overload that takes lumps does not ask for a solid; there a body without volume ends
        // in S_OK and a null skin through AcceptsInput.
        if (mustBeSolid && body->GetHighestDimension() != 3) Raise("QRVBendoraInputError_ERR_0006", name);
        QRVGeoFactory* factory = nullptr;
        if (const HRESULT asked = QRVSmFeatureAccess::GetGeoFactory(feature, factory); asked == E_NOTIMPL)
          return asked;
        return step(*body, factory, name);
      },
      QRV_HERE);
}

// The skin of the lumps alone: the other bodies that the extraction makes are not wanted.
HRESULT ExtractSkin(QRVBody* body, QRVGeoFactory* factory, double thickness, const QRVListPtrQRVLump& lumps,
                    const QRVRawCollint& sides, const QRVTopData& topData, QRVBody*& skin,
                    double& firstOffset, double& secondOffset, unsigned char doNotComplete) {
  QRVBody *lumpBody = nullptr, *otherDomainsBody = nullptr;
  QRVListPtrQRVFace tops, bottoms;
  // The first lump is the reference, so the offsets follow its side.
  const HRESULT code = QRVSmExtractTools::Extract2DBody(
      body, factory, thickness, lumps, sides, lumps.IsEmpty() ? nullptr : lumps[1], topData, skin, lumpBody,
      otherDomainsBody, tops, bottoms, firstOffset, secondOffset, doNotComplete);
  const auto unwanted = [&](QRVBody* body) {
    // The factory is dereferenced only when there is a body. A null factory makes the core answer
    // S_OK without bodies, so it is not touched then.
    return body ? QRVSmOwnedBody(*factory, body) : QRVSmOwnedBody();
  };
  // These owners exist only to take over the two bodies; they go out of scope on return, whatever
  // the code is.
  const QRVSmOwnedBody lumpsGo = unwanted(lumpBody), otherDomainsGo = unwanted(otherDomainsBody);
  return code;
}
}  // namespace

HRESULT QRVSmExtractTools::Extract2DBody(QRVBody* body, QRVGeoFactory* factory, double thickness,
                                         const QRVListPtrQRVLump& lumps, const QRVRawCollint& sides,
                                         QRVLump* referenceLump, const QRVTopData& topData, QRVBody*& skin,
                                         QRVBody*& lumpBody, QRVBody*& otherDomainsBody,
                                         QRVListPtrQRVFace& topFaces, QRVListPtrQRVFace& bottomFaces,
                                         double& firstOffset, double& secondOffset,
                                         unsigned char doNotComplete) {
  // Cleared before the first return, so a null skin tells the caller that nothing was extracted
  // even when the code is S_OK.
  skin = lumpBody = otherDomainsBody = nullptr;
  firstOffset = secondOffset = 0;
  if (!body || !factory) return S_OK;
  return QRVProtect(
      [&] {
        SkinExtraction extraction(*body, *factory, thickness, topData, doNotComplete);
        // Refused input is not reported as a failure, so callers must test the skin as well as the
        // code.
        if (!extraction.AcceptsInput(lumps, sides)) return S_OK;
        QRVBody* made = extraction.MakeSkin(lumps, sides, referenceLump);
        // The journal comes before the split and the handover: if it fails, the outputs are still
        // null and the bodies remain with the extraction.
        if (const HRESULT journal = ComputeExtractJournal(body, made, topData.GetJournal()); FAILED(journal))
          return journal;
        extraction.SplitSolid(lumps);
        extraction.GiveResults(skin, lumpBody, otherDomainsBody, topFaces, bottomFaces, firstOffset,
                               secondOffset);
        return S_OK;
      },
      QRV_HERE);
}

// Every lump on the same side; the first is the reference.
HRESULT QRVSmExtractTools::Extract2DBody(QRVBody* body, QRVGeoFactory* factory, int side, double thickness,
                                         const QRVTopData& topData, QRVBody*& skin, double& firstOffset,
                                         double& secondOffset, unsigned char doNotComplete) {
  skin = nullptr;
  if (!body || !factory) return S_OK;
  QRVListPtrQRVLump lumps;
  QRVRawCollint sides;
  // Domains that are not lumps are passed over. Each lump adds one side, which keeps the two lists
  // the same length as AcceptsInput demands: two lumps and side -1 give the sides -1, -1.
  for (QRVDomain* domain : body->GetDomains())
    if (auto* lump = dynamic_cast<QRVLump*>(domain)) lumps.Append(lump), sides.Append(side);
  if (lumps.IsEmpty()) return body->GetHighestDimension() == 3 ? E_FAIL : S_OK;  // a solid of no lump
  return ExtractSkin(body, factory, thickness, lumps, sides, topData, skin, firstOffset, secondOffset,
                     doNotComplete);
}

// The lump that holds the face, on the face's side; a face of another domain gives that domain's skin of
// no lump.
HRESULT QRVSmExtractTools::Extract2DBody(const QRVISpecObject_var& feature, QRVFace* face, double thickness,
                                         const QRVTopData& topData, QRVBody*& skin, double& firstOffset,
                                         double& secondOffset, unsigned char doNotComplete) {
  skin = nullptr;
  return WithFeatureBody(feature, true,
                         [&](QRVBody& body, QRVGeoFactory* factory, const QRVUnicodeString& name) {
                           QRVDomain* holder = nullptr;
                           // The test on holder keeps the first domain that has the face, as the
                           // loop runs on to the end.
                           for (QRVDomain* domain : body.GetDomains())
                             if (!holder && domain->GetAllCells(2).Contains(face)) holder = domain;
                           if (!holder) Raise("QRVBendoraInputError_ERR_0007", name);
                           QRVListPtrQRVLump lumps;
                           QRVRawCollint sides;
                           if (auto* lump = dynamic_cast<QRVLump*>(holder)) {
                             QRVSmFaceType type = QRVSmNoFaceType;
                             GetFaceType(feature, face, type);
                             // The side is read from the face, so an untyped face, such as one
                             // across the thickness, cannot choose a skin and raises.
                             if (type != QRVSmBottomFace && type != QRVSmTopFace)
                               Raise("QRVBendoraInputError_ERR_0008", name);
                             lumps.Append(lump);
                             sides.Append(type == QRVSmBottomFace ? kBottomSide : kTopSide);
                           }
                           return ExtractSkin(&body, factory, thickness, lumps, sides, topData, skin,
                                              firstOffset, secondOffset, doNotComplete);
                         });
}

HRESULT QRVSmExtractTools::Extract2DBody(const QRVISpecObject_var& feature, int side, double thickness,
                                         const QRVTopData& topData, QRVBody*& skin, double& firstOffset,
                                         double& secondOffset, unsigned char doNotComplete) {
  skin = nullptr;
  return WithFeatureBody(feature, true, [&](QRVBody& body, QRVGeoFactory* factory, const QRVUnicodeString&) {
    // Passing the body selects the overload that gathers its lumps. The mandatory solid has been
    // checked by then.
    return Extract2DBody(&body, factory, side, thickness, topData, skin, firstOffset, secondOffset,
                         doNotComplete);
  });
}

HRESULT QRVSmExtractTools::Extract2DBody(const QRVISpecObject_var& feature, double thickness,
                                         const QRVListPtrQRVLump& lumps, const QRVRawCollint& sides,
                                         QRVLump* referenceLump, const QRVTopData& topData, QRVBody*& skin,
                                         QRVBody*& lumpBody, QRVBody*& otherDomainsBody,
                                         QRVListPtrQRVFace& topFaces, QRVListPtrQRVFace& bottomFaces,
                                         double& firstOffset, double& secondOffset,
                                         unsigned char doNotComplete) {
  // Cleared here as well, because WithFeatureBody can return before the core is reached.
  skin = lumpBody = otherDomainsBody = nullptr;
  return WithFeatureBody(feature, false, [&](QRVBody& body, QRVGeoFactory* factory, const QRVUnicodeString&) {
    return Extract2DBody(&body, factory, thickness, lumps, sides, referenceLump, topData, skin, lumpBody,
                         otherDomainsBody, topFaces, bottomFaces, firstOffset, secondOffset, doNotComplete);
  });
}

HRESULT QRVSmExtractTools::ComputeExtractJournal(QRVBody* solid, QRVBody* skin, QRVKBWJournalList* journal,
                                                 QRVKBWJournalList*) {
  if (!solid || !skin) return E_FAIL;
  if (!journal) return S_OK;
  for (QRVCell* edge : skin->GetAllCells(1)) {
    // Only the border of the skin is reported as created; an edge shared by two skin faces is
    // passed over. The parents are taken in the solid: for a border between a skin face and a side
    // face, both faces are parents.
    if (edge->GetCellsAboveCount(skin) != 1) continue;
    QRVListPtrQRVGeometry parents;
    for (const QRVCellAbove& above : edge->GetCellsAbove(solid)) parents.Append(above.cell);
    journal->ReportCreation(parents, edge);
  }
  // The skin is made of the solid's own faces, so they are reported as kept and not as created.
  for (QRVCell* face : skin->GetAllCells(2)) journal->ReportKeeping(face);
  return S_OK;
}
