// Domains: the ordered, signed sets of cells that make up bodies and bound cells. A lump holds volumes,
// a shell faces, loops and wires edges in running order, and a vertex domain one vertex. Positions count
// from 1. A domain may belong to many bodies at once; edits act on the shared object.
#pragma once

#include <memory>
#include <vector>

#include "QRVGeometry.h"
#include "QRVMathBox.h"

class QRVCell;
class QRVVertex;
class QRVEdge;
class QRVFace;
class QRVVolume;

class QRV_EXPORT QRVDomain : public QRVGeometry {
  QRV_CLASS(QRVDomain, QRVGeometry)
 public:
  // A sign that is not determined.
  static constexpr short Undetermined = 2;
  // The location a body's domain reports.
  static constexpr int InBody = 3;

  ~QRVDomain() override;
  unsigned int GetTypeCode() const override { return QRVTypeCode::Domain; }
  // The dimension of its cells.
  virtual int GetDimension() const = 0;
  virtual int GetLocation() const { return InBody; }

  int GetCellCount() const { return static_cast<int>(_cells.size()); }
  // The cell at a position from 1, and its sign.
  QRVCell* GetCell(int position, short* sign = nullptr) const;
  // The position and sign of a cell; 0 and 2 when absent.
  int Locate(const QRVCell* cell, short* sign = nullptr) const;
  int Contains(const QRVCell* cell) const { return Locate(cell) != 0; }
  QRVList<QRVCell*> GetCells() const;
  // Its cells and theirs of that dimension (-1 for all), each once, in the order of the walk.
  QRVList<QRVCell*> GetAllCells(int dimension) const;
  void GetBoundingBox(QRVMathBox& box) const;

  // Edits in place. Position 0 appends.
  void AddCell(QRVCell& cell, short sign = 1, int position = 0);
  HRESULT RemoveCell(const QRVCell& cell);
  void SetSign(int position, short sign);

  void ForEachReference(const Visitor& visit) const override;

 protected:
  using QRVGeometry::QRVGeometry;
  // The cell's dimension rides along, so that telling a loop's edges needs no reach into each cell.
  struct Entry {
    QRVCell* cell;
    short sign;
    signed char dimension;
  };
  const std::vector<Entry>& Entries() const { return _cells; }
  std::vector<Entry>& MutableEntries();
  void DropDeadReferences() override;
  void Empty() override;

 private:
  std::vector<Entry> _cells;
};

class QRV_EXPORT QRVLump : public QRVDomain {
  QRV_CLASS(QRVLump, QRVDomain)
 public:
  explicit QRVLump(QRVGeoFactory& factory) : QRVDomain(factory) {}
  unsigned int GetTypeCode() const override { return QRVTypeCode::Lump; }
  int GetDimension() const override { return 3; }
};

class QRV_EXPORT QRVShell : public QRVDomain {
  QRV_CLASS(QRVShell, QRVDomain)
 public:
  explicit QRVShell(QRVGeoFactory& factory) : QRVDomain(factory) {}
  unsigned int GetTypeCode() const override { return QRVTypeCode::Shell; }
  int GetDimension() const override { return 2; }
  // No free edge.
  int IsClosed() const;
  // Negates the signs; the faces are untouched.
  void Invert();
};

// Loops and wires: edges in running order. Vertex r lies between edges r and r + 1, from 0 to n.
class QRV_EXPORT QRVEdgeDomain : public QRVDomain {
  QRV_CLASS(QRVEdgeDomain, QRVDomain)
 public:
  int GetDimension() const override { return 1; }
  QRVEdge* GetEdge(int position, short* sign = nullptr) const;
  // Vertex r, from 0 to the edge count; null out of range.
  QRVVertex* GetVertex(int r) const;
  // The first position r of the vertex, or -1.
  int GetVertexPosition(const QRVVertex* vertex) const;
  int IsClosed() const;
  // Reverses the order and negates the signs; the edges are untouched.
  void Reverse();
  // Makes a closed one start at one of its vertices. Fails otherwise.
  HRESULT Restart(const QRVVertex& vertex);

 protected:
  using QRVDomain::QRVDomain;
};

class QRV_EXPORT QRVWire : public QRVEdgeDomain {
  QRV_CLASS(QRVWire, QRVEdgeDomain)
 public:
  explicit QRVWire(QRVGeoFactory& factory) : QRVEdgeDomain(factory) {}
  unsigned int GetTypeCode() const override { return QRVTypeCode::Wire; }
  // Vertices 0 and n with unit tangents that both point in the direction of travel; a closed wire
  // gives null extremities.
  void GetExtremities(QRVVertex*& start, QRVVertex*& end, QRVMathDirection* startTangent = nullptr,
                      QRVMathDirection* endTangent = nullptr) const;
  // True when two of its edges meet elsewhere than at their common vertex.
  int IsSelfIntersecting() const;
};

class QRV_EXPORT QRVLoop : public QRVEdgeDomain {
  QRV_CLASS(QRVLoop, QRVEdgeDomain)
 public:
  enum Location { Outer = 1, Inner = -1 };
  explicit QRVLoop(QRVGeoFactory& factory) : QRVEdgeDomain(factory) {}
  unsigned int GetTypeCode() const override { return QRVTypeCode::Loop; }
  // 1 for the outer loop of its face, -1 for an inner one.
  int GetLocation() const override { return _location; }
  void SetLocation(int location) { _location = location; }

 private:
  int _location = Outer;
};

class QRV_EXPORT QRVVertexDomain : public QRVDomain {
  QRV_CLASS(QRVVertexDomain, QRVDomain)
 public:
  explicit QRVVertexDomain(QRVGeoFactory& factory) : QRVDomain(factory) {}
  unsigned int GetTypeCode() const override { return QRVTypeCode::VertexDomain; }
  int GetDimension() const override { return 0; }
};

QRV_HANDLE(QRVDomain);
QRV_HANDLE(QRVShell);
QRV_HANDLE(QRVWire);
QRV_LIST_PTR(QRVDomain);
QRV_LIST_PTR(QRVShell);
QRV_LIST_PTR(QRVWire);
