// The texture coordinates of a sheet-metal feature's faces, read from its flat pattern: a flat point gets
// its UV from its X and Y, a folded point the UV of its image in the flat pattern. The two skins are
// mirrored against each other; in the normalized frame they take the two halves of the texture.
//
// Folded points go through the analytic map of their face when it has one, else they are carried by the
// correspondence of the labelled cells of the two views: a point on a vertex to the flat vertex, a point
// on an edge along the flat edge, a point inside the face by interpolation between the mapped boundary
// points, and what is left by the mapping operator.
#pragma once

#include <vector>

#include "QRVBody.h"
#include "QRVCurve.h"
#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeomVisu.h"
#include "QRVISpecObject.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVVertex.h"

class QRVEZLPUVData : public virtual QRVIVisUVData {
  QRV_CLASS(QRVEZLPUVData, QRVBaseUnknown)
 public:
  QRVEZLPUVData();
  ~QRVEZLPUVData() override;
  QRVEZLPUVData(const QRVEZLPUVData&) = delete;
  QRVEZLPUVData& operator=(const QRVEZLPUVData&) = delete;

  HRESULT PrepareUVData() override;
  HRESULT ClearUVData() override;
  HRESULT ComputeUVData(unsigned int count, const float* points, float* uvs, void* context,
                        QRVBaseUnknown* body, QRVBaseUnknown* face) override;

  // What one call knows of each of its points, in point order.
  struct PointRecords {
    explicit PointRecords(int count)
        : resolved(count, 0),
          edge(count, nullptr),
          edgeParam(count, 0.0),
          hasSurfaceParam(count, 0),
          u(count, 0.0),
          v(count, 0.0) {}
    int Size() const { return static_cast<int>(resolved.size()); }
    std::vector<short> resolved;  // 1 when the point's flat coordinates are final
    std::vector<QRVEdge*> edge;   // the boundary edge it lies on, or that a vertex point is attached to
    std::vector<double> edgeParam;
    std::vector<short> hasSurfaceParam;
    std::vector<double> u, v;  // on the folded face's surface
  };

 private:
  QRVSoftwareConfiguration* GetSoftwareConfiguration();
  HRESULT ComputeFlatFrame(QRVBody* flatBody);
  static QRVShell* SingleShell(QRVBody* body);

  // The flat images of the points of a folded face (3 doubles each).
  HRESULT MapFoldedPoints(int count, const float* points, QRVBody* body, QRVFace* face, double* flat);
  unsigned char MapPointsByCells(PointRecords& records, const float* points, QRVBody* body, QRVFace* face,
                                 double* flat);
  unsigned char MapEdgePoints(PointRecords& records, QRVFace* foldedFace, QRVFace* flatFace, double* flat);
  QRVEdge* GetFlatEdge(QRVEdge* foldedEdge, QRVFace* foldedFace, QRVFace* flatFace, short& foldedOrientation,
                       short& flatOrientation);
  QRVVertex* GetFlatVertex(QRVVertex* foldedVertex);
  static unsigned char GetSurfaceParamOnEdge(QRVEdgeCurve* curve, double param, QRVFace* face,
                                             QRVSurParam& result);
  HRESULT MapPointsByMappingOperator(const PointRecords& records, const float* points, QRVBody* body,
                                     QRVFace* face, double* flat);
  static unsigned char IsMappingOperatorFallbackOn();

  // Interior points, in the (u, v) plane of the folded face's surface.
  static unsigned char InterpolateBetweenEdges(QRVFace* face, PointRecords& records, double* flat);
  unsigned char InterpolateByIsoCurves(QRVFace* face, QRVBody* faceBody, QRVBody* wireBody, QRVFace* flatFace,
                                       PointRecords& records, double* flat);

  // The same-label cells of a folded cell in the flat result; fails when the label finds none.
  HRESULT FlatCellsOf(QRVCell* foldedCell, QRVListPtrQRVCell& cells) const;
  // The orientation of a face in its shell, asked once per call.
  static short OrientationInShell(QRVShell* shell, QRVFace* face);

  QRVSoftwareConfiguration* _configuration = nullptr;
  double _xMin = 0, _xMax = 0, _yMin = 0, _yMax = 0;
  double _scale = 0;
  double _xCentre = 0;
  QRVISpecObject_var _foldedResult;
  QRVISpecObject_var _flatResult;
  QRVBody* _foldedBody = nullptr;  // borrowed: the host keeps the results alive until ClearUVData
  QRVBody* _flatBody = nullptr;
  QRVShell* _foldedShell = nullptr;
  QRVShell* _flatShell = nullptr;
  short _sign = 0;
  unsigned char _normalized = 0;
};
