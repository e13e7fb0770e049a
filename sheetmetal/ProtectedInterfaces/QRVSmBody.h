// The tool through which the library reads sheet bodies: which cells a cell bounds, the faces around a
// cell, the domains that hold it and its orientation there, the border of the body, convexity, normals,
// directions and parameters on faces and edges, and the cell of the body on which another lies.
//
// It wraps one body that is usually someone else's, and never removes it. Orientations are 1 for the
// same sense, -1 for the inverse one and 2 while not determined.
#pragma once

#include "QRVBody.h"
#include "QRVCurve.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVSoftwareConfiguration.h"

class QRV_EXPORT QRVSmBody {
 public:
  // Either may be null. The configuration is not counted.
  QRVSmBody(QRVBody* body, QRVSoftwareConfiguration* configuration);
  explicit QRVSmBody(QRVSoftwareConfiguration* configuration = nullptr);
  QRVSmBody(const QRVSmBody&) = delete;
  QRVSmBody& operator=(const QRVSmBody&) = delete;
  // Releases only the configuration the tool made itself.
  virtual ~QRVSmBody();

  QRVBody* GetBody() const { return _body; }
  void SetBody(QRVBody* body) { _body = body; }
  // The configuration given, never the one the tool made.
  QRVSoftwareConfiguration* GetConfig() const { return _configuration; }
  void SetConfig(QRVSoftwareConfiguration* configuration) { _configuration = configuration; }

  // Adjacency. Output lists are emptied first.
  // The cells of the body one dimension up that the cell bounds, each once; none for a cell that is not
  // in the body.
  HRESULT GetBoundingCell(QRVCell* cell, QRVListPtrQRVCell& cells) const;
  // The faces around a cell: for a face those sharing an edge with it, for an edge or a vertex those it
  // bounds.
  HRESULT GetBoundingFaces(QRVCell* cell, QRVListPtrQRVFace& faces) const;
  // The same, sorted into top and bottom faces and the others.
  HRESULT GetBoundingFaces(QRVCell* cell, QRVListPtrQRVFace& topBottomFaces,
                           QRVListPtrQRVFace& otherFaces) const;
  HRESULT GetBoundingSupportFaces(QRVCell* cell, QRVListPtrQRVFace& faces) const;
  // The faces that share a cell of the dimension (0 or 1) with the face, the face included; with the
  // flag, only those of the face's own type, which must be top or bottom.
  HRESULT GetNeighboursFaces(QRVFace* face, int sharedDimension, unsigned char sameFaceType,
                             QRVListPtrQRVFace& faces) const;
  HRESULT GetSkinNeighboursFaces(QRVFace* face, QRVListPtrQRVFace& faces) const;
  // Bounds fewer than two cells of the body.
  unsigned char IsBorderCell(QRVCell* cell) const;

  // The free edges of the body's open shells and the free extremities of its open wires, each with the
  // domain it was found in.
  HRESULT GetBorderCells(QRVListPtrQRVCell& cells, QRVListPtrQRVDomain& domains) const;
  // The border cells, then the faces of the shells and the edges of the wires, with their domains.
  HRESULT GetCellsForReport(QRVListPtrQRVCell& cells, QRVListPtrQRVDomain& domains) const;

  // Domains.
  // The domains of the dimension, the body's own or below them.
  HRESULT GetDomains(int dimension, QRVListPtrQRVDomain& domains) const;
  // The body's own domain under which the cell lies.
  HRESULT GetDomainCell(QRVCell* cell, QRVDomain*& domain) const;
  HRESULT GetFaceShell(QRVCell* face, QRVShell*& shell, short* orientation = nullptr) const;
  HRESULT GetFaceShellAndLump(QRVCell* face, QRVShell*& shell, QRVLump*& lump,
                              short* faceOrientation = nullptr, short* volumeOrientation = nullptr) const;

  // Orientations of cells in their domains, position by position; fails unless each cell is met once.
  HRESULT GetCellsOrientation(const QRVListPtrQRVCell& cells, QRVRawCollint& orientations) const;
  HRESULT GetCellOrientation(QRVCell* cell, short& orientation) const;

  // Geometry on faces and edges.
  // 1 convex, -1 concave, 0 smooth or not an edge between two faces of one shell.
  HRESULT GetConvexity(QRVCell* edge, short& convexity);
  // The face's own normal at the foot of the point.
  HRESULT GetNormalFace(const QRVMathPoint& point, QRVFace* face, QRVMathDirection& normal);
  // The normal that points into the material, from the face's orientation in its shell.
  HRESULT GetNormalFaceInShell(QRVCell* face, QRVMathDirection& normal) const;
  // The face of the body nearest to the point, with the parameter of the point's foot on it.
  HRESULT GetCloserFace(const QRVMathPoint& point, QRVFace*& face, QRVSurParam& param);
  // The parameter of the nearest foot of the point within the limits; fails when there is none. Without
  // factory, the body's is used.
  HRESULT GetParam(const QRVMathPoint& point, QRVCurve* curve, const QRVCrvLimits& limits,
                   QRVCrvParam& param);
  HRESULT GetParam(QRVGeoFactory* factory, const QRVMathPoint& point, QRVCurve* curve,
                   const QRVCrvLimits& limits, QRVCrvParam& param);
  HRESULT GetParam(const QRVMathPoint& point, QRVSurface* surface, const QRVSurLimits& limits,
                   QRVSurParam& param);
  HRESULT GetParam(QRVGeoFactory* factory, const QRVMathPoint& point, QRVSurface* surface,
                   const QRVSurLimits& limits, QRVSurParam& param);
  // The edge's unit tangent, from its start vertex to its end vertex, at the foot of the point.
  HRESULT EvalTangent(const QRVMathPoint& point, QRVEdge* edge, QRVMathVector& tangent);
  // The edge's range on its curve, or on its p-curve on the face, widened by one parameter tolerance at
  // each end and snapped to the curve's own limits within one more.
  HRESULT Get1DBoundingBox(QRVEdge* edge, QRVFace* face, QRVCrvLimits& limits) const;

  // The cell of the body on which the cell lies, of the cell's dimension. It stays valid after the call,
  // in the body that the lay-down made, together with its lying-on links.
  HRESULT LyingOnCell(QRVCell* cell, const QRVTopData& topData, QRVCell*& supportingCell);

 protected:
  // The configuration given, or the tool's own, made on first need.
  QRVSoftwareConfiguration* InitConfig();
  QRVGeoFactory* GetFactory() const { return _body ? _body->GetFactory() : nullptr; }
  static QRVGeoFactory* GetGeoFactory(const QRVGeometry* object) {
    return object ? object->GetFactory() : nullptr;
  }

  HRESULT GetBoundingEdgesFaces(QRVCell* cell, QRVListPtrQRVEdge& edges, QRVListPtrQRVFace& faces) const;
  HRESULT GetBorderCells(QRVListPtrQRVCell& borderCells, QRVListPtrQRVDomain& borderDomains,
                         QRVListPtrQRVCell& innerCells, QRVListPtrQRVDomain& innerDomains) const;
  HRESULT GetBorderCells(QRVDomain* domain, QRVListPtrQRVCell& borderCells,
                         QRVListPtrQRVDomain& borderDomains, QRVListPtrQRVCell& innerCells,
                         QRVListPtrQRVDomain& innerDomains, unsigned char insideLump) const;
  HRESULT GetDomainBorderCells(QRVDomain* domain, QRVListPtrQRVCell& cells) const;
  HRESULT GetDomains(QRVDomain* domain, int dimension, QRVListPtrQRVDomain& domains) const;
  // The lowest domain under the given one that holds the cell, with the cell's orientation there.
  HRESULT GetDomainCell(QRVCell* cell, QRVDomain* domain, QRVDomain*& found, short* orientation) const;
  unsigned char IsCellInDomain(QRVCell* cell, QRVDomain* domain, short* orientation = nullptr) const;
  HRESULT GetOrientationInDom(QRVDomain* domain, const QRVListPtrQRVCell& cells, QRVRawCollint& orientations,
                              int& found) const;
  HRESULT GetOrientationInCellsDomain(QRVDomain* domain, const QRVListPtrQRVCell& cells,
                                      QRVRawCollint& orientations, int& found) const;
  HRESULT GetParamCanonic(const QRVMathPoint& point, QRVSurface* surface, QRVSurParam& param);
  HRESULT GetParamGeometric(QRVGeoFactory* factory, const QRVMathPoint& point, QRVSurface* surface,
                            const QRVSurLimits& limits, QRVSurParam& param);
  HRESULT GetEdgeExtremities(QRVEdge* edge, QRVMathPoint& start, QRVMathPoint& end) const;
  HRESULT GetEdgeDirection(QRVEdge* edge, QRVMathDirection& direction) const;
  // At the start of the edge as its loop on the face runs: the face's normal, the edge's direction and
  // the direction normal x edge.
  HRESULT GetEdgeDirectionsFromFace(QRVEdge* edge, QRVFace* face, QRVMathDirection& normal,
                                    QRVMathDirection& edgeDirection, QRVMathDirection& sideDirection) const;
  HRESULT GetSideDirection(QRVEdge* edge, QRVFace* face, QRVMathDirection& direction) const;
  // Of the cells of the dimension in the body, the one whose own point is nearest the cell's.
  static QRVCell* GetNearestCell(const QRVBody& body, const QRVCell& cell);

 private:
  void ReleaseConfig();

  QRVBody* _body = nullptr;
  QRVSoftwareConfiguration* _configuration = nullptr;
  QRVSoftwareConfiguration* _ownConfiguration = nullptr;
};
