// Cells: vertices, edges, faces and volumes. A cell is one object however it is reached and may belong
// to many bodies at once; its attributes and lying-on links are seen through all of them.
//
// Questions about a body (membership, the cells above, borders, neighbours) go through that body's
// index, built on first use, so none of them scans the body.
#pragma once

#include "QRVGeometry.h"
#include "QRVMathBox.h"

class QRVBody;
class QRVDomain;
class QRVCell;
class QRVVertex;
class QRVEdge;
class QRVFace;
class QRVVolume;
class QRVShell;
struct QRVCellLinks;

// A cell that another one bounds in a body, with the domain that holds it and its sign: 1 for a start
// vertex and -1 for an end vertex, the sign in the loop for an edge, the sign in the shell for a face.
struct QRVCellAbove {
  QRVCell* cell;
  QRVDomain* domain;
  short sign;
};

class QRV_EXPORT QRVCell : public QRVGeometry {
  QRV_CLASS(QRVCell, QRVGeometry)
 public:
  ~QRVCell() override;
  unsigned int GetTypeCode() const override { return QRVTypeCode::Cell; }
  virtual int GetDimension() const = 0;

  // The domains that bound it: a face's loops, a volume's shells; none for vertices and edges.
  virtual QRVList<QRVDomain*> GetBoundingDomains() const { return {}; }
  // Its own cells of that dimension (-1 for all lower ones), in the order of the walk.
  QRVList<QRVCell*> GetAllCells(int dimension) const;
  // Tight: no tolerance added.
  virtual void GetBoundingBox(QRVMathBox& box) const;
  QRVMathBox GetBoundingBox() const;
  // A vertex's position, an edge's point at mid-parameter, a point strictly inside a face.
  virtual QRVMathPoint GetOwnPoint() const = 0;

  // Membership, in constant time.
  int BelongsTo(const QRVBody* body) const;
  // The domain of the body that holds it, or null.
  QRVDomain* GetDomain(const QRVBody* body) const;
  // The cells of the body one dimension up that it bounds, each once.
  QRVList<QRVCellAbove> GetCellsAbove(const QRVBody* body) const;
  int GetCellsAboveCount(const QRVBody* body) const;
  // True for an edge that bounds exactly one face there, a vertex that bounds exactly one edge.
  int IsBorder(const QRVBody* body) const;
  // True for an edge of that face.
  int IsBorder(const QRVFace* face) const;
  // Faces sharing an edge with a face, edges sharing a vertex with an edge; each once, never itself.
  QRVList<QRVCell*> GetNeighbours(const QRVBody* body) const;
  // The cells of that dimension that both bound, found by pointer.
  static QRVList<QRVCell*> GetCommonCells(const QRVCell* a, const QRVCell* b, int dimension);
  static QRVList<QRVCell*> GetCommonCells(const QRVList<QRVCell*>& a, const QRVList<QRVCell*>& b,
                                          int dimension);

  // Lying-on: stored links from this cell to the cells it lies on, never a distance test.
  void AddCarrier(QRVCell& carrier);
  void RemoveCarrier(const QRVCell& carrier);
  // The cells of the body on which it lies: itself when it belongs there, then its carriers there,
  // vertices before edges before faces, leaving out any that another answer bounds.
  QRVList<QRVCell*> GetCarriers(const QRVBody* body) const;
  // True when it has any carrier at all.
  int HasCarriers() const;
  // Its carriers in the order of linking, and the cells that lie on it.
  QRVList<QRVCell*> GetAllCarriers() const;
  QRVList<QRVCell*> GetLyingCells() const;

  // Marks against a body for the duplicator.
  void SetDuplicationMark(const QRVBody* body);
  int HasDuplicationMark(const QRVBody* body) const;

  void ForEachReference(const Visitor& visit) const override;

 protected:
  explicit QRVCell(QRVGeoFactory& factory);
  void DropDeadReferences() override;
  void Empty() override;

 private:
  friend class QRVBody;
  std::unique_ptr<QRVCellLinks> _links;
  const QRVBody* _duplicationMark = nullptr;
};

// Walks the cells above a cell in a body; it can be restarted on another cell.
class QRV_EXPORT QRVCellAboveIterator {
 public:
  QRVCellAboveIterator(const QRVCell* cell, const QRVBody* body) { Restart(cell, body); }
  void Restart(const QRVCell* cell, const QRVBody* body);
  // The next cell above, with its domain and sign; null at the end.
  QRVCell* Next(QRVDomain** domain = nullptr, short* sign = nullptr);

 private:
  QRVList<QRVCellAbove> _above;
  int _position = 0;
};

QRV_HANDLE(QRVCell);
QRV_LIST_PTR(QRVCell);
