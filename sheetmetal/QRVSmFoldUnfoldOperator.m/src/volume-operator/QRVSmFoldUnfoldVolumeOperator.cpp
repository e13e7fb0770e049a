// The volume operator's life: construction, the run over one or two passes, the sorting of the param
// faces by skin, the side results and the replay loader.
#include "QRVSmFoldUnfoldVolumeOperator.h"

#include <cmath>
#include <functional>
#include <memory>
#include <new>

#include "QRVBendoraInputError.h"
#include "QRVEnv.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVSmFailure.h"

namespace {

constexpr char operatorId[] = "QRVSmFoldUnfoldVolumeOperator";
constexpr char skinOnTopSwitch[] = "QRVZLPFoldUnfoldSkinOnTop";

// A bend that has a face on one skin only, turned the other way, makes that skin its inside, at the inner
// radius L / A - Kf t that keeps its flat length L: the skin keeps its face unless that radius vanishes,
// and only then must the bend be built from the other skin.
bool LeavesNoInnerFace(const QRVSmFoldUnfoldParamFace& face, double thickness, double resolution) {
  double radius = 0, natural = 0;
  face.GetRadius(radius);  // 0 without a linked face
  face.GetAngleOnFace(natural);
  const double length = (face.GetKFactor() * thickness + radius) * natural;
  const double angle = std::fabs(face.GetAngleInRad());
  if (angle <= resolution) return true;
  const double k =
      face.IsFoldUnfoldMode(QRVSmFoldUnfoldFace::FoldKFactorBit) ? face.GetFoldKFactor() : face.GetKFactor();
  return length / angle - k * thickness <= resolution;
}

}  // namespace

QRVSmFoldUnfoldVolumeOperator::QRVSmFoldUnfoldVolumeOperator(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmFoldUnfoldInternalOperator(factory, topData) {
  SetOperatorId(operatorId);
}

QRVSmFoldUnfoldVolumeOperator::QRVSmFoldUnfoldVolumeOperator(
    QRVGeoFactory* factory, QRVTopData& topData, const double& thickness, QRVBody* masterVolumeBody,
    const QRVListPtrQRVSmFoldUnfoldParamFace& paramFaces, const QRVListPtrQRVCell& cells,
    const QRVListPtrQRVIMapTransformation& transformations)
    : QRVSmFoldUnfoldInternalOperator(factory, topData, thickness, masterVolumeBody, paramFaces, cells,
                                      transformations) {
  SetOperatorId(operatorId);
}

QRVSmFoldUnfoldVolumeOperator::~QRVSmFoldUnfoldVolumeOperator() {
  // The run has already disposed of its journal.
  _journal = nullptr;
  ClearForeigns();
  for (QRVSmFoldUnfoldDisconnectFace* face : _disconnectFaces) delete face;
  _disconnectFaces.RemoveAll();
  _disconnectResultCells.RemoveAll();
  if (IsReplayMode()) FlushError();
}

void QRVSmFoldUnfoldVolumeOperator::ClearForeigns() {
  ReleaseTransformations(_foreignTransformations);
  _foreignTransformations.RemoveAll();
  for (QRVSmFoldUnfoldMapForeign* foreign : _mapForeigns) delete foreign;
  _mapForeigns.RemoveAll();
}

unsigned char QRVSmFoldUnfoldVolumeOperator::IsSkinOnTop() {
  if (QRVSheetMetal::IsActive(skinOnTopSwitch)) return 1;
  static const unsigned char defined = SUCCEEDED(QRVGetEnvValue(skinOnTopSwitch)) ? 1 : 0;
  return defined;
}

HRESULT QRVSmFoldUnfoldVolumeOperator::GetDisconnectFaces(
    QRVListPtrQRVSmFoldUnfoldDisconnectFace& faces) const {
  faces.RemoveAll();
  for (const QRVSmFoldUnfoldDisconnectFace* face : _disconnectFaces)
    if (face) faces.Append(new QRVSmFoldUnfoldDisconnectFace(*face));
  return 0;
}

HRESULT QRVSmFoldUnfoldVolumeOperator::GetForeignTransformations(
    QRVListPtrQRVIMapTransformation& transformations, QRVListPtrQRVSmFoldUnfoldMapForeign& foreigns) const {
  transformations.RemoveAll();
  foreigns.RemoveAll();
  for (QRVIMapTransformation* map : _foreignTransformations) {
    if (!map) continue;
    map->AddRef();
    transformations.Append(map);
  }
  QRVKBWJournalList* journal = GetJournal();
  for (const QRVSmFoldUnfoldMapForeign* foreign : _mapForeigns) {
    if (!foreign) continue;
    auto* copy = new QRVSmFoldUnfoldMapForeign(*foreign);
    QRVListPtrQRVCell cells, images;
    copy->GetTransformedCells(cells);
    FindNewCells(journal, QRVTypeCode::Face, cells, images);
    copy->SetTransformedCells(journal ? images : cells);
    foreigns.Append(copy);
  }
  return 0;
}

// ---- sorting by skin ----

HRESULT QRVSmFoldUnfoldVolumeOperator::SplitBySkinSide(const QRVListPtrQRVSmFoldUnfoldParamFace& faces,
                                                       QRVListPtrQRVSmFoldUnfoldParamFace& bottom,
                                                       QRVListPtrQRVSmFoldUnfoldParamFace& top,
                                                       QRVListPtrQRVSmFoldUnfoldParamFace& rest) const {
  bottom.RemoveAll();
  top.RemoveAll();
  rest.RemoveAll();
  const double thickness = GetThickness();
  QRVBody* master = GetMasterVolumeBody();
  for (QRVSmFoldUnfoldParamFace* face : faces) {
    if (!face) continue;
    QRVSmFaceType type = QRVSmNoFaceType;
    unsigned char reverse = 0;
    if (face->IsNullInputFace(master, type, reverse)) {
      if (reverse && !LeavesNoInnerFace(*face, thickness, GetResolution())) reverse = 0;
      face->SetSkinSide(type);
      face->SetReverseSkinInBuild(reverse);
      (type == QRVSmBottomFace ? bottom : top).Append(face);
    } else if (face->IsNullResultFace(thickness, type)) {
      face->SetSkinSide(type);
      if (type == QRVSmBottomFace)
        bottom.Append(face);
      else if (type == QRVSmTopFace)
        top.Append(face);
    } else {
      rest.Append(face);
    }
  }
  return 0;
}

double QRVSmFoldUnfoldVolumeOperator::GetGroupAngle(const QRVListPtrQRVSmFoldUnfoldParamFace& faces) const {
  const double resolution = GetResolution();
  bool first = true;
  double value = 0.0;
  for (const QRVSmFoldUnfoldParamFace* face : faces) {
    if (!face) continue;
    double angle = face->GetAngle();
    if (angle < resolution) angle = -angle;
    if (first || angle - value > resolution) value = angle;
    first = false;
  }
  return value;
}

// ---- the run ----

namespace {

// Each face's own cells brought to their images through the journal of the pass before.
void UpdateThroughJournal(const QRVSmFoldUnfoldVolumeOperator& op,
                          const std::function<void(QRVCell*, QRVCell*&)>& image,
                          const std::function<void(const QRVListPtrQRVCell&, QRVListPtrQRVCell&)>& images,
                          QRVSmFoldUnfoldParamFace& face) {
  (void)op;
  QRVCell* cell = nullptr;
  image(face.GetRefFace(), cell);
  face.SetRefFace(static_cast<QRVFace*>(cell));
  image(face.GetFace(), cell);
  face.SetFace(static_cast<QRVFace*>(cell));
  QRVListPtrQRVCell cells, news;
  face.GetFacesToTransform(cells);
  images(cells, news);
  face.SetFacesToTransform(news);
  face.GetSupportFaces1(cells);
  images(cells, news);
  face.SetSupportFaces1(news);
  face.GetSupportFaces2(cells);
  images(cells, news);
  face.SetSupportFaces2(news);
}

}  // namespace

int QRVSmFoldUnfoldVolumeOperator::Compute() {
  // 1.
  _hasRemoveFace = HasFoldUnfoldMode(QRVSmFoldUnfoldFace::RemoveFaceBit);
  ClearForeigns();

  // 2.
  QRVBody* master = GetMasterVolumeBody();
  if (!master) {
    delete _journal;
    _journal = nullptr;
    return 0;
  }

  // 3. The run works on copies of the param faces.
  const double thickness = GetThickness();
  QRVListPtrQRVSmFoldUnfoldParamFace copies;
  for (const QRVSmFoldUnfoldParamFace* face : GetParamFaces())
    if (face) copies.Append(new QRVSmFoldUnfoldParamFace(*face));

  // 4.
  QRVListPtrQRVSmFoldUnfoldParamFace bottom, top, rest;
  SplitBySkinSide(copies, bottom, top, rest);

  // 5.
  delete _journal;
  _journal = CreateJournal();

  // 6.
  QRVSmFaceType skin = IsSkinOnTop() ? QRVSmTopFace : QRVSmBottomFace;
  QRVListPtrQRVSmFoldUnfoldParamFace first = rest, second;
  if (bottom.IsEmpty() && !top.IsEmpty()) {
    first.Append(top);
    skin = QRVSmTopFace;
  } else if (!bottom.IsEmpty() && top.IsEmpty()) {
    first.Append(bottom);
    skin = QRVSmBottomFace;
  } else if (!bottom.IsEmpty() && !top.IsEmpty()) {
    if (GetGroupAngle(top) - GetGroupAngle(bottom) > GetResolution()) {
      first.Append(top);
      second.Append(bottom);
      skin = QRVSmTopFace;
    } else {
      first.Append(bottom);
      second.Append(top);
      skin = QRVSmBottomFace;
    }
  }

  // 7.
  for (QRVSmFoldUnfoldParamFace* face : first) face->SetSkinSide(skin);

  // 8.
  QRVBody* firstResult = nullptr;
  QRVListPtrQRVSmFoldUnfoldParamFace left, handled;
  const int firstCount = first.Size();
  HRESULT code = RunPass(_journal, master, thickness, first, second, left, handled, firstResult);

  // 9. Faces left by a first pass are done from the other skin. The run starts again from the input only
  // when the first pass gave no body, and then only when it left every face of its list: a pass that did
  // some of its faces and failed keeps its failure.
  QRVBody* secondStart = firstResult ? firstResult : master;
  for (QRVSmFoldUnfoldParamFace* face : left)
    face->SetSkinSide(face->GetSkinSide() == QRVSmBottomFace ? QRVSmTopFace : QRVSmBottomFace);
  if (!firstResult && !left.IsEmpty() && left.Size() >= firstCount) {
    delete _journal;
    _journal = CreateJournal();
    QRVError::QRVCleanLastError();
    code = 0;
    secondStart = master;
  }

  // 10.
  second.Append(left);
  for (QRVSmFoldUnfoldParamFace* face : handled) second.RemoveValue(face);

  int result = 0;
  QRVBody* secondResult = nullptr;
  bool failed = FAILED(code);
  if (!failed && !second.IsEmpty()) {
    // 12. The second pass's faces as the first pass left them.
    if (secondStart != master) {
      auto image = [&](QRVCell* cell, QRVCell*& found) {
        found = nullptr;
        if (cell) FindNewCell(_journal, QRVTypeCode::Face, cell, found);
      };
      auto images = [&](const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& found) {
        FindNewCells(_journal, QRVTypeCode::Face, cells, found);
      };
      for (QRVSmFoldUnfoldParamFace* face : second)
        if (face) UpdateThroughJournal(*this, image, images, *face);
      // A bend that an earlier removed bend took away with what lay beyond it has no face left in the
      // first pass's body: there is nothing more to do for it.
      if (GetRemoveBodyShape()) {
        const QRVListPtrQRVCell startFaces = secondStart->GetAllCells(2);
        for (int i = second.Size(); i >= 1; --i) {
          QRVSmFoldUnfoldParamFace* face = second[i];
          if (face && face->IsFoldUnfoldMode(QRVSmFoldUnfoldFace::RemoveFaceBit) &&
              !startFaces.Contains(face->GetFace()))
            second.RemovePosition(i);
        }
      }
    }
    QRVListPtrQRVSmFoldUnfoldParamFace secondLeft, secondHandled;
    if (!second.IsEmpty())
      code = RunPass(_journal, secondStart, thickness, second, {}, secondLeft, secondHandled, secondResult);
    failed = FAILED(code);
    // 13. Faces that no pass could do.
    if (!secondLeft.IsEmpty()) {
      for (QRVSmFoldUnfoldParamFace* face : secondLeft) {
        QRVCell* origin = nullptr;
        if (face && face->GetFace() &&
            SUCCEEDED(FindFirstCell(_journal, QRVTypeCode::Face, face->GetFace(), origin)) && origin)
          AppendInvalidCell(origin);
        else if (face && face->GetFace())
          AppendInvalidCell(face->GetFace());
      }
      QRVError::QRVCleanLastError();
      const QRVBendoraInputError_var error =
          QRVMake<QRVBendoraInputError>("QRVBendoraInputError_ERR_0714", "QRVBendoraInputError");
      code = QRVError::GetReturn(2, error.Get(), nullptr, __FILE__, __LINE__);
      if (secondResult) AddGarbageBody(secondResult, "Top result Body");
      if (secondStart != master) AddGarbageBody(secondStart, "Bottom result Body");
      secondResult = nullptr;
      failed = true;
    } else if (failed && secondStart != master) {
      AddGarbageBody(secondStart, "Bottom result Body");
    }
  }

  // 14. The walls brought back across each other are joined as they were.
  QRVBody* body = secondResult ? secondResult : secondStart;
  if (!failed) code = JoinCrossingWalls(body);
  if (FAILED(code) && !failed) {
    if (secondResult && secondStart != master) AddGarbageBody(secondStart, "Bottom result Body");
    if (body != master) AddGarbageBody(body, "Result Body");
    failed = true;
  }

  if (failed) {
    // 11. A pass whose failure names no reason fails with the faces it left, when it left some: they
    // could be done from neither skin; otherwise what lay beyond its bends could not be carried.
    QRVError_var error = QRVError::QRVGetLastError(code);
    if (!error && code != E_NOTIMPL) {
      for (QRVSmFoldUnfoldParamFace* face : left) {
        QRVCell* origin = nullptr;
        if (face && face->GetFace() &&
            SUCCEEDED(FindFirstCell(_journal, QRVTypeCode::Face, face->GetFace(), origin)) && origin)
          AppendInvalidCell(origin);
        else if (face && face->GetFace())
          AppendInvalidCell(face->GetFace());
      }
      code = QRVSmFailure(left.IsEmpty() ? "QRVBendoraInputError_ERR_0724" : "QRVBendoraInputError_ERR_0714",
                          QRV_HERE);
      error = QRVError::QRVGetLastError(code);
    }
    SetError(error.Get());
    result = 0;
  } else {
    if (secondResult && secondStart != master) AddGarbageBody(secondStart, "Bottom result Body");
    // 15.
    SetResult(body);
    if (QRVKBWJournalList* report = GetJournal()) {
      report->InsertJournal(_journal);
      _journal = nullptr;
    }
    result = 1;
  }

  // 16.
  QRVSmFoldUnfoldParamFace::RemoveList(copies);
  delete _journal;
  _journal = nullptr;
  return result;
}

QRVSmFoldUnfoldVolumeOperator* QRVCreateQRVSmFoldUnfoldVolumeOperator(QRVGeoFactory* factory,
                                                                      QRVTopData& topData) {
  return new (std::nothrow) QRVSmFoldUnfoldVolumeOperator(factory, topData);
}

QRVSmFoldUnfoldVolumeOperator* QRVLoadQRVSmFoldUnfoldVolumeOperator(QRVKBWStream& stream, void*,
                                                                    short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmFoldUnfoldVolumeOperator>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new (std::nothrow) QRVSmFoldUnfoldVolumeOperator(factory, topData);
      });
}
