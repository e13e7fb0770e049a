// The one copier of cells and domains, behind the duplicator, the whole copies and the pattern.
//
// It copies the cells that its rule selects, each with the copies of its boundary or the shared cells of it,
// and makes new domains over them. A copy keeps the signs, the running order and first edge of loops and
// wires, and the parametrisation of its geometry. Under a reflection a face keeps its sign on its (mirrored)
// surface and its loops, and only its sign in its shell is negated: the mirrored surface's natural normal is
// the image of the old one reversed, so the face still lies left of its loops and its oriented normal is the
// image of the old one, into the material.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>
#include <vector>

#include "QRVBody.h"
#include "QRVCurve.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVMathTransformation.h"
#include "QRVOpenTable.h"
#include "QRVSurface.h"

class gp_Trsf;

class QRVCellCopier {
 public:
  struct Rules {
    // Which cells are copied; the others are shared. All when empty.
    std::function<bool(const QRVCell&)> copies;
    // Curves and surfaces of the copies are new objects (moved when there is a transformation), and shared
    // otherwise.
    bool copyGeometry = true;
    // Each copied vertex has its own point, and each copied edge its own edge curve over the same or copied
    // components; otherwise they share those of their source.
    bool ownPoints = true;
    QRVMathTransformation transformation;
    // The transformation of the p-curves in (u, v), when the surfaces' parameters do not follow the 3D one.
    const QRVMathTransformation2D* uv = nullptr;
    // Per replaced surface, the transformation from its (u, v) to those of its replacement: the p-curves
    // on it follow through that transformation, and a reversing one turns its faces over on the
    // replacement. The p-curves on a surface replaced without one are made again on first need.
    std::map<const QRVSurface*, QRVMathTransformation2D> replacedUV;
    // Curves recomputed on a plane: the edge curves on each take the plane image of the p-curve as their
    // curve and the p-curve as their only p-curve, over the same parameter, and the vertices of their
    // edges lie on the new curve.
    std::map<const QRVCurve*, QRVPCurve*> recomputed;
  };

  QRVCellCopier(QRVBody& target, Rules rules);

  // Starts again with another transformation, as if made anew with it: what was copied is forgotten and
  // nothing copied is touched. A pattern copies one body many times over, and its tables, sized by the
  // first copy, then serve every other.
  void Restart(const QRVMathTransformation& transformation);

  // Fails with an error for a transformation that is not a similarity, which no curve could follow.
  void Check() const;
  // A new domain over the images of the domain's cells.
  QRVDomain* Copy(const QRVDomain& domain);
  // The image of a cell: its copy, made now if need be, or the cell itself when the rule shares it.
  QRVCell* Copy(QRVCell& cell);
  // A curve or surface of the copies is replaced by the given object.
  void Replace(QRVGeometry& source, QRVGeometry& replacement) {
    _geometry.At(&source) = &replacement;
    _replaced.insert(&source);
  }
  QRVCurve* Copy(QRVCurve& curve);
  // The curve of the plane that the p-curve of a recomputed curve draws, with that p-curve's parameter.
  QRVCurve* Recomputed(const QRVCurve& curve);
  QRVSurface* Copy(QRVSurface& surface);

  // The image of a cell, domain, curve or surface, or null when none was made.
  QRVGeometry* ImageOf(const QRVGeometry* object) const;
  // The cells copied, source and copy, in the order of copying.
  const std::vector<std::pair<QRVCell*, QRVCell*>>& Copies() const { return _copies; }
  bool Mirrors() const { return _mirrors; }

 private:
  QRVCell* Make(QRVCell& cell);
  QRVEdge* CopyEdge(QRVEdge& edge);
  QRVEdgeCurve* CopyEdgeCurve(QRVEdgeCurve& curve);
  QRVEdgeCurve* MakeEdgeCurve(QRVEdgeCurve& curve);
  QRVCrvParam Moved(const QRVCurve& curve, const QRVCrvParam& param) const;
  // The transformation in the kernel's form, made on first need: once for all the curves and surfaces.
  const gp_Trsf& KernelTransformation() const;
  short ShellSign(short sign) const { return _mirrors ? short(-sign) : sign; }
  // Whether the face's copy lies on the replacement of its surface against the natural normal of the old
  // one; never for a surface copied or shared.
  bool TurnsOver(const QRVFace& face, const QRVSurface& surface, const QRVSurface& image) const;

  // The flags that the transformation sets.
  void Follow(const QRVMathTransformation& transformation);

  QRVBody& _target;
  QRVGeoFactory& _factory;
  Rules _rules;
  bool _moves = false, _mirrors = false, _keepsParameters = false;
  mutable std::shared_ptr<const gp_Trsf> _kernelTransformation;
  // Looked up, never walked: the copies are reported in the order of `_copies`. A copy makes a few
  // entries for each cell, so the tables hold them in place rather than a node apiece.
  QRVOpenTable<const QRVGeometry*, QRVGeometry*> _geometry;  // curves, surfaces, edge curves, domains
  QRVOpenTable<const QRVGeometry*, QRVCell*> _cells;
  std::unordered_set<const QRVGeometry*> _replaced;
  std::vector<std::pair<QRVCell*, QRVCell*>> _copies;
};
