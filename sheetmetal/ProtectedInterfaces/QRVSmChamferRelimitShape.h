// Stops the shape of a corner chamfer, known in one view of a part, on the sheet of the other view across its
// thickness. Each given vertex is carried into the other view by the chamfer feature's folded/flat map; under
// its image the sheet has an edge, and the section of the sheet by the plane square to that edge there trims
// the shape, which keeps the side that still lies on the kept faces.
//
// The vertices are always mapped from the folded view to the flat one, whatever view the reference body is:
// the tool holds for callers that give the folded result as the reference and the flat pattern as the target.
// The library's own corner chamfer relimits its slave shape by its own routine, which maps by view.
//
// One tool makes one run. On success the relimited shape is a new body of the feature's factory and the
// tool's journal goes into the caller's; on failure there is no output and nothing of the run is left.
#pragma once

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"
#include "QRVKBWJournalList.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVVertex.h"

class QRVSmOwnedBody;

class QRV_EXPORT QRVSmChamferRelimitShape {
 public:
  explicit QRVSmChamferRelimitShape(const QRVISpecObject_var& feature);
  virtual ~QRVSmChamferRelimitShape();
  QRVSmChamferRelimitShape(const QRVSmChamferRelimitShape&) = delete;
  QRVSmChamferRelimitShape& operator=(const QRVSmChamferRelimitShape&) = delete;

  // The sheet on which the vertices lie and the sheet of the other view; the first side edge orients each
  // trim, and the trimmed shape must keep a face lying on one of the kept faces.
  void SetChamferInputs(const QRVBody_var& reference, const QRVBody_var& target,
                        const QRVListPtrQRVCell& sideEdges, const QRVListPtrQRVCell& keptFaces);
  void SetLengthAndThickness(const double& length, const double& thickness);

  // The shape relimited at each vertex of the list in turn, those whose image is one of the skipped
  // vertices left as they are; E_FAIL with a null output when an input is missing, when the list holds no
  // vertex or when a relimitation fails.
  HRESULT RunRelimitShape(QRVTopData* topData, QRVBody_var& shape, const QRVListPtrQRVCell& vertices,
                          const QRVListPtrQRVCell& skippedVertices, QRVBody_var& output);

 private:
  HRESULT RelimitShapeAtVtx(QRVVertex* vertex);
  // The image in the other view of a body holding the vertex, or null.
  QRVBody* MapVertex(QRVVertex* vertex);
  // The vertex laid on the support, in its own result body that the caller gets.
  HRESULT GetLyingOnVertex(QRVBody* vertexBody, QRVBody* support, QRVVertex*& laid, QRVSmOwnedBody& result);
  QRVBody* TrimShellShell(QRVTopData* topData, QRVBody* body, QRVBody* tool, int mode);

  QRVISpecObject_var _feature;
  QRVSoftwareConfiguration_var _configuration;
  QRVGeoFactory_var _factory;
  QRVBody_var _reference;
  QRVBody_var _target;
  QRVBody_var _working;
  double _length = 0;
  double _thickness = 0;
  QRVListPtrQRVCell _sideEdges;
  QRVListPtrQRVCell _keptFaces;
  QRVListPtrQRVCell _skippedVertices;
  QRVKBWJournalList* _journal = nullptr;
};
