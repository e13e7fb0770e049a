// The rigid motion that a map transformation induces on a set of cells: three of their vertices that are
// not on a line, and their images through the map, span two frames; the motion carries the first onto the
// second. With only two vertices, the normals of the faces on which the first vertex and its image lie
// give the third direction, and both faces must be found.
#pragma once

#include <vector>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"
#include "QRVMapTransformation.h"
#include "QRVMathAxis.h"
#include "QRVMathTransformation.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVVertex.h"

class QRV_EXPORT QRVSmComputeInduceAnalyticTransformation {
 public:
  // The top data and the map are not owned.
  QRVSmComputeInduceAnalyticTransformation(QRVTopData* topData, const QRVListPtrQRVCell& cells,
                                           QRVIMapTransformation* map);
  virtual ~QRVSmComputeInduceAnalyticTransformation();

  void SetContext(QRVISpecObject_var& context);
  // Keep the body and append the faces, which cover the lay-down on that side.
  void SetBodyResultINMasterFeature(QRVBody_var& body, QRVListPtrQRVFace& faces);
  void SetBodyResultINSlaveFeature(QRVBody_var& body, QRVListPtrQRVFace& faces);
  // The body that holds the cells, and the body on which their images are laid down (it gives the
  // factory).
  void SetContainerOfSuportingCell(QRVBody_var body);
  void SetTargetOfPoseSur(QRVBody_var body);
  // The direction handed to the map.
  void SetApplyMode(int mode);

  // 0 on success, E_FAIL otherwise; a failed run leaves the motion as it was.
  int Run();

  // A new copy of the motion, for the caller to delete.
  QRVMathTransformation* GetInduceMathTransfo();
  QRVMathAxis GetOriginMathAxis();
  QRVMathAxis GetImageOriginMathAxis();

 protected:
  // E_FAIL without a context feature.
  int CreateSaveNKBW();
  // The image of a body holding one vertex, or null.
  QRVBody* ComputeVertexMapping(QRVBody* vertexBody);
  // The vertex laid down on the support, or null.
  QRVVertex* AddLyingOn(QRVVertex* vertex, QRVBody* support, const QRVListPtrQRVFace& covered);
  // The only face of the body around the cell, else its first bottom or top face; or null.
  QRVFace* ComputeBoundingFace(QRVCell* cell, QRVBody* body);

 private:
  QRVSmComputeInduceAnalyticTransformation(const QRVSmComputeInduceAnalyticTransformation&);
  QRVSmComputeInduceAnalyticTransformation& operator=(const QRVSmComputeInduceAnalyticTransformation&);

  // The face that carries the vertex on one side: a cell of the body it lies on, or of the support
  // it is laid down on.
  QRVFace* FaceOnSide(QRVVertex* vertex, QRVBody* lyingBody, QRVBody* support,
                      const QRVListPtrQRVFace& covered);
  QRVMathVector NormalOnSide(QRVFace* face, QRVBody* body, const QRVMathPoint& point);

  QRVISpecObject_var _context;
  QRVBody_var _masterResult;
  QRVBody_var _slaveResult;
  QRVListPtrQRVFace _masterFaces;
  QRVListPtrQRVFace _slaveFaces;
  QRVListPtrQRVCell _cells;
  QRVIMapTransformation* _map;
  QRVSoftwareConfiguration* _configuration;
  QRVMathTransformation _induced;
  QRVMathAxis _originAxis;
  QRVMathAxis _imageAxis;
  QRVBody_var _container;
  QRVBody_var _target;
  int _applyMode;
  QRVTopData* _topData;
  short _level;
  // The lay-downs' results, removed at the end of a run.
  std::vector<QRVBody*> _laid;
};

// A new object, for the caller to delete.
QRV_EXPORT QRVSmComputeInduceAnalyticTransformation* QRVSmCreateComputeInduceAnalyticTransformation(
    QRVTopData* topData, const QRVListPtrQRVCell& cells, QRVIMapTransformation* map);
