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
#include "QRVKBWJournalList.h"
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

  // Making the tool's body. Each fails when the tool has a body already.
  HRESULT CreateByFactory(QRVGeoFactory* factory);
  // The body of one vertex at the point, left in the freeze mode.
  HRESULT CreateByPoint(QRVGeoFactory* factory, const QRVMathPoint& point, QRVBodyFreezeMode freezeMode);
  // Adds the domain, the domains of the body, or the cell in a new domain of its own, making the tool's
  // body first when there is none. A frozen body takes nothing.
  HRESULT Append(QRVDomain* domain);
  HRESULT Append(QRVBody* body);
  HRESULT Append(QRVCell* cell);

  // New bodies of cells of the tool's body, handed to the caller; the tool's body is left as it is.
  // Without a factory, the body's is used, else the first cell's.
  HRESULT CreateBody(QRVGeoFactory* factory, const QRVListPtrQRVCell& cells,
                     const QRVRawCollint& orientations, QRVBody*& body);
  HRESULT CreateBody(const QRVListPtrQRVCell& cells, const QRVRawCollint& orientations, QRVBody*& body);
  // The distinct cells with the orientations they have in the tool's body.
  HRESULT CreateOrientedBody(const QRVListPtrQRVCell& cells, QRVBody*& body);
  HRESULT GetMinimalSkin(const QRVListPtrQRVCell& cells, QRVBody*& body);
  // The skin of the faces and of the faces of their type that touch them.
  HRESULT GetMinimalSkinWithNeighbour(const QRVListPtrQRVCell& cells, QRVBody*& body);
  // The cells as given, duplicates kept.
  HRESULT GetCellsFromBody(const QRVListPtrQRVCell& cells, QRVBody*& body);
  // Every cell of the body with its orientation negated.
  HRESULT CreateInverseOrientationBody(QRVBody*& body);
  // The cells of the body, of its own dimension up to faces, that the journal's orders of the type made.
  HRESULT CreateOrientedBodyWithType(QRVKBWJournalList* journal, QRVKBWJournal::Type type, QRVBody*& body);

  // The body's domains split between those holding one of the cells (of the dimension, -1 for any) and
  // the others; a side that gets no domain stays null.
  HRESULT DisconnectCellsFromBody(int dimension, const QRVListPtrQRVCell& cells, QRVBody*& with,
                                  QRVBody*& without);
  HRESULT DisconnectCellsFromBody(int dimension, QRVBody* other, QRVBody*& with, QRVBody*& without);
  // Into the domains holding cells of the first body, of the second and of neither. Domains that hold
  // both go with the first, and then must be all its domains: the first two results are one body.
  HRESULT DisconnectCellsFromBody(int dimension, QRVBody* first, QRVBody* second, QRVBody*& withFirst,
                                  QRVBody*& withSecond, QRVBody*& withNeither);

  // Erases the lying-on links between the cells and the tool's body: a vertex's own, an edge's and its
  // vertices', the edges' of a face.
  HRESULT DestroyCutting(const QRVListPtrQRVCell& cells);
  HRESULT DestroyCutting(QRVBody* body);
  HRESULT DestroyCutting(QRVCell* cell);

  // Removes the tool's body from its factory and forgets it.
  HRESULT Remove();

  // Swaps top and bottom on every face of the body, links included.
  HRESULT InverseTopBottomFaces();
  // Gives the images of the initial body's top and bottom faces in the journal their types, and links
  // the images of linked faces.
  HRESULT ReportTopBottom(QRVBody* initialBody, QRVKBWJournalList* journal);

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

  HRESULT GetLastTypeCells(QRVKBWJournalList* journal, QRVKBWJournal::Type type,
                           QRVListPtrQRVGeometry& cells) const;
  HRESULT DestroyCuttingOnCell(QRVCell* cell);
  HRESULT DestroyCuttingOnEdge(QRVCell* cell);
  HRESULT DestroyCuttingOnEdges(const QRVListPtrQRVCell& edges);
  static HRESULT RemoveBody(QRVBody* body);

 private:
  void ReleaseConfig();

  QRVBody* _body = nullptr;
  QRVSoftwareConfiguration* _configuration = nullptr;
  QRVSoftwareConfiguration* _ownConfiguration = nullptr;
};
