// The two shape unfold operators: the whole shape moved by the bend's map, and the shape of a bend of
// null flat length reduced to its edges on the transfo edges.
#include <memory>

#include "QRVSmBody.h"
#include "QRVSmRootUnfoldShape.h"

namespace {
constexpr char unfoldShapeId[] = "QRVSmUnfoldShape";
constexpr char nullLengthShapeId[] = "QRVSmUnfoldNullLengthShape";
}  // namespace

QRVSmUnfoldShape::QRVSmUnfoldShape(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmRootUnfoldShape(factory, topData) {
  SetOperatorId(unfoldShapeId);
}

QRVSmUnfoldShape::QRVSmUnfoldShape(QRVGeoFactory* factory, QRVTopData& topData,
                                   QRVIMapTransformation* transformation, QRVBody* shape, QRVBody* folded,
                                   QRVBody* skin, const QRVListPtrQRVSmRootTransfoEdge& transfoEdges,
                                   QRVFace* movingFace, QRVIMapTransformation* reference,
                                   const unsigned char& removeSimilarEdges)
    : QRVSmRootUnfoldShape(factory, topData, transformation, shape, folded, skin, transfoEdges, movingFace,
                           reference, removeSimilarEdges) {
  SetOperatorId(unfoldShapeId);
}

HRESULT QRVSmUnfoldShape::UnFoldedShape(QRVBody* skinPart, QRVBody*& result) {
  result = nullptr;
  QRVIMapTransformation* map = GetMapTransfo();
  if (!skinPart || !map) return E_FAIL;
  map->SetInputBody(skinPart);
  const HRESULT code = map->Run(GetTopData(), FoldToUnfold, 10);
  if (SUCCEEDED(code)) result = map->GetImage();
  return code;
}

QRVSmUnfoldNullLengthShape::QRVSmUnfoldNullLengthShape(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmRootUnfoldShape(factory, topData) {
  SetOperatorId(nullLengthShapeId);
}

QRVSmUnfoldNullLengthShape::QRVSmUnfoldNullLengthShape(QRVGeoFactory* factory, QRVTopData& topData,
                                                       QRVIMapTransformation* transformation, QRVBody* shape,
                                                       QRVBody* folded, QRVBody* skin,
                                                       const QRVListPtrQRVSmRootTransfoEdge& transfoEdges,
                                                       QRVFace* movingFace, QRVIMapTransformation* reference)
    : QRVSmRootUnfoldShape(factory, topData, transformation, shape, folded, skin, transfoEdges, movingFace,
                           reference, 0) {
  SetOperatorId(nullLengthShapeId);
}

// Only the edges on the transfo edges have an image. A wire unfold that fails answers its own status and
// reports nothing: the deletions would tell the caller that the shape went where it did not.
HRESULT QRVSmUnfoldNullLengthShape::UnFoldedShape(QRVBody* skinPart, QRVBody*& result) {
  result = nullptr;
  QRVBody* shape = skinPart;
  if (!GetFactory() || !shape) return E_FAIL;

  QRVListPtrQRVSmRootTransfoEdge transfoEdges;
  GetTransfoEdges(transfoEdges);
  QRVListPtrQRVCell onTransfoEdges, others;
  for (QRVCell* edge : shape->GetAllCells(1)) {
    bool found = false;
    for (QRVSmRootTransfoEdge* transfo : transfoEdges)
      found = found || (transfo && transfo->GetEdge() == edge);
    (found ? onTransfoEdges : others).Append(edge);
  }

  QRVSmBody tool(shape, GetSoftwareConfiguration());
  QRVBody* wire = nullptr;
  if (!onTransfoEdges.IsEmpty()) tool.CreateOrientedBody(onTransfoEdges, wire);
  if (!wire) return E_FAIL;

  QRVBody* unfolded = nullptr;
  const HRESULT code = UnFoldedWire(wire, unfolded, 0);
  GetFactory()->Remove(wire);
  if (FAILED(code) || !unfolded) {
    if (unfolded) GetFactory()->Remove(unfolded);
    return FAILED(code) ? code : E_FAIL;
  }
  result = unfolded;
  if (QRVKBWJournalList* journal = GetJournal()) {
    QRVListPtrQRVCell deleted = others;
    deleted.Append(shape->GetAllCells(2));
    for (QRVCell* cell : deleted) journal->ReportDeletion(cell);
  }
  return S_OK;
}

QRVSmUnfoldShape* QRVLoadQRVSmUnfoldShape(QRVKBWStream& stream, void*, short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmUnfoldShape>(
      stream, version, unfoldShapeId,
      [](QRVGeoFactory* factory, QRVTopData& topData) { return new QRVSmUnfoldShape(factory, topData); });
}

QRVSmUnfoldNullLengthShape* QRVLoadQRVSmUnfoldNullLengthShape(QRVKBWStream& stream, void*, short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmUnfoldNullLengthShape>(
      stream, version, nullLengthShapeId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmUnfoldNullLengthShape(factory, topData);
      });
}
