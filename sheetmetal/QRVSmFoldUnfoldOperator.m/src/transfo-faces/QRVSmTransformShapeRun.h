// One run of the transform-shape operator as a transfo face makes it: the inputs it builds for a bend
// and what it takes back. The run itself is in one place, so that the transfo face reads the operator's
// results only through this record.
#pragma once

#include <memory>

#include "QRVEdge.h"
#include "QRVKBWJournalList.h"
#include "QRVList.h"
#include "QRVMapTransformation.h"
#include "QRVSmValuesCells.h"

class QRVBody;
class QRVFace;
class QRVGeoFactory;
struct QRVTopData;

struct QRVSmTransformShapeInputs {
  QRVGeoFactory* factory = nullptr;
  QRVTopData* topData = nullptr;
  QRVIMapTransformation* transformation = nullptr;
  QRVIMapTransformation* backTransformation = nullptr;
  int mapMode = 0;
  double neutralLength = 0;
  QRVBody* bodyToMove = nullptr;
  QRVFace* bendFace = nullptr;
  QRVBody* bodyToTransform = nullptr;
  QRVBody* fixSkinBody = nullptr;
  QRVBody* moveSkinBody = nullptr;
  QRVListPtrQRVEdge fixEdges;
  QRVListPtrQRVEdge moveEdges;
  QRVBody* fixSplitBody = nullptr;
  QRVBody* moveSplitBody = nullptr;
  int foldMode = 0;
  QRVBody* disconnectBody = nullptr;

  // The settings made after construction, which the run of the opposite skin leaves out.
  bool withSettings = false;
  unsigned char preview = 0;
  QRVListPtrQRVCell impactedDeformFaces;
  short foldUnfoldMode = 0;
  QRVListPtrQRVSmValuesCells valuesCells;
  double thickness = 0;
  unsigned char reverseSkin = 0;
};

struct QRVSmTransformShapeOutputs {
  QRVBody* result = nullptr;
  QRVListPtrQRVEdge fixCuttingEdges;
  QRVRawCollint fixCuttingSides;
  QRVListPtrQRVEdge moveCuttingEdges;
  QRVRawCollint moveCuttingSides;
  QRVListPtrQRVCell keepCells;
  QRVListPtrQRVCell disconnectCells;
  QRVListPtrQRVCell removeCells;
  // A copy of the operator's result journal; null when it made none.
  std::unique_ptr<QRVKBWJournalList> resultJournal;
  unsigned char axisIntersection = 0;
};

// Creates the operator with the inputs, runs it, takes its results and deletes it. A failed run answers
// the code that names the operator's error (E_FAIL when it has none).
HRESULT QRVSmRunTransformShape(const QRVSmTransformShapeInputs& inputs, QRVSmTransformShapeOutputs& outputs);
