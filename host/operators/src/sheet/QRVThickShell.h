// One shell of a skin thickened between two offsets along N, which is r times the shell's oriented
// normal: its cells' images at each offset, the thickness edges at the vertices of its free edges, and
// the side faces along those edges.
//
// An image at offset 0 lies on the source's own geometry (the face's surface object, the edge's curve);
// any other is a plane, cylinder or cone of the same kind, and a line or circle with its source's
// parameter. Images that coincide are one cell, so that a cylinder that shrinks onto its axis leaves
// one edge for its two straight edges, a point for each arc, and no face. Cells that a caller made
// already (the cut of a sheet to which the shell is sewn) are used as they are.
#pragma once

#include <map>
#include <vector>

#include "QRVSheetCells.h"

class QRVShell;

class QRVThickShell {
 public:
  // Offsets may come in either order and with either sign; a solid needs two distinct ones.
  QRVThickShell(QRVBody& maker, QRVShell& shell, short coefficient, double offset1, double offset2);

  // The image at offset k (0 or 1) of a vertex or an edge of the shell, which runs like its source.
  void SetImage(const QRVCell& cell, int k, QRVCell& image);
  void SetThickness(const QRVVertex& vertex, QRVEdge& edge);
  // No side face along that free edge: it is sewn to the sheet it starts from.
  void SetSewn(const QRVEdge& edge);

  // Makes every missing image and the faces. Throws OffsetPastAxis when an offset reaches past an axis.
  void Build();
  // Makes only the images at offset k, each face running as its source does, for an offset shell.
  void BuildOffsetShell(int k);

  QRVShell& GetShell() const { return _shell; }
  // The image of a face at offset k, null when it shrank away.
  QRVFace* ImageOf(const QRVFace& face, int k) const;
  QRVVertex* ImageOf(const QRVVertex& vertex, int k) const;
  QRVEdge* ImageOf(const QRVEdge& edge, int k) const;
  QRVEdge* ThicknessOf(const QRVVertex& vertex) const;
  // The side face along a free edge, or null.
  QRVFace* SideOf(const QRVEdge& edge) const;
  // The oriented normal N of the thickening at a point of a face.
  QRVMathDirection NormalOf(const QRVFace& face, const QRVMathPoint& point) const;
  // The shell's faces, its free edges and its vertices, in the order of its loops.
  const std::vector<QRVFace*>& SourceFaces() const { return _faces; }
  const std::vector<QRVEdge*>& FreeEdges() const { return _free; }
  const std::vector<QRVVertex*>& Vertices() const { return _vertexOrder; }
  double Offset(int k) const { return _offsets[k]; }

  // Every face made, in order: each face's images at offsets 1 and 2, then the side faces.
  struct Made {
    QRVFace* face;
    QRVCell* source;  // the shell's face, or the free edge of a side face
    int info;         // 1 or 2 for an image, 0 for a side face
  };
  const std::vector<Made>& MadeFaces() const { return _made; }

 private:
  struct Around {
    QRVFace* face;
    short loopSign;
  };
  void Index();
  short Orientation(const QRVFace& face) const;  // r times the face's sign in the shell
  QRVVertex* MakeVertexImage(QRVVertex& vertex, int k);
  // On the surface of the face image being made, an edge that has no exact image is carried by its
  // p-curve.
  QRVEdge* MakeEdgeImage(QRVEdge& edge, int k, QRVSurface* onto = nullptr);
  QRVFace* MakeFaceImage(QRVFace& face, int k, bool keepOrientation);
  QRVFace* MakeSide(QRVEdge& edge);
  // Whether the edge's image at k, which has no edge of its own, is still a curve: its ends apart on the
  // source, confused on the image.
  bool ImageTooShort(const QRVEdge& edge, int k) const;
  QRVEdge* MakeThickness(QRVVertex& vertex);

  QRVBody& _maker;
  QRVShell& _shell;
  short _coefficient;
  double _offsets[2];
  std::vector<QRVFace*> _faces;
  std::vector<QRVEdge*> _edgeOrder, _free;
  std::vector<QRVVertex*> _vertexOrder;
  std::map<const QRVEdge*, std::vector<Around>> _edgeFaces;
  std::map<const QRVVertex*, std::vector<QRVFace*>> _vertexFaces;
  std::map<const QRVFace*, short> _shellSigns;

  std::map<const QRVCell*, QRVCell*> _images[2];
  std::map<const QRVVertex*, QRVEdge*> _thickness;
  std::map<const QRVEdge*, QRVFace*> _sides;
  std::map<const QRVFace*, QRVFace*> _faceImages[2];
  std::vector<const QRVEdge*> _sewn;
  // Images and where their sources are, so that images that shrink together are one cell while the
  // images of coincident sources stay apart.
  template <class Cell>
  struct Pooled {
    Cell* image;
    QRVMathPoint source;
  };
  std::vector<Pooled<QRVVertex>> _pool[2];
  std::vector<Pooled<QRVEdge>> _edgePool[2];
  std::vector<Made> _made;
};
