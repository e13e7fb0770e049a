// The flat layout of a shell, as both unfolders make it and build their result from it: per face its
// development onto the flat plane, per use of an edge by a face its flat curve, and the edges opened.
//
// Flat points are (x, y) of the layout's frame, a plane of space. The exact method fills the layout face
// by face and places it by the initial location and the target plane; the free-form flattening replaces
// the developments and curves of the faces it flattens and leaves the layout in the target plane's frame.
#pragma once

#include <Geom2d_Curve.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec2d.hxx>
#include <memory>
#include <vector>

#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVMathTransformation.h"

class QRVShell;

// The true development of a face: from the (u, v) of its surface to the flat plane, and back. A
// developable face keeps its lengths and angles; a flattened one keeps them as best it can.
class QRVFaceDevelopment {
 public:
  virtual ~QRVFaceDevelopment() = default;

  virtual gp_Pnt2d Flat(double u, double v) const = 0;
  // The derivatives of the flat point along u and v.
  virtual void Derivatives(double u, double v, gp_Vec2d& du, gp_Vec2d& dv) const = 0;
  // The (u, v) of a flat point, found from the (u, v) near it.
  virtual gp_Pnt2d Param(const gp_Pnt2d& flat, const gp_Pnt2d& near) const = 0;
  // Whether the change of parameters is affine, as on a plane or a cylinder; then Affine gives it.
  virtual bool IsAffine() const { return false; }
  // The affine change, exact when IsAffine, else the best fit over the face's bounds.
  virtual QRVMathTransformation2D Affine() const = 0;
};

struct QRVShellUnfoldFace {
  QRVFace* face = nullptr;
  // In the layout's frame; null until the face is developed.
  std::shared_ptr<const QRVFaceDevelopment> development;
  // Whether the development keeps lengths exactly.
  bool developable = false;
  // Whether the face has its place in the layout.
  bool placed = false;
};

// One use of an edge by a face: the edge's flat curve as seen from that face, over its own range, in the
// sense of the edge's curve.
struct QRVShellUnfoldEdgeUse {
  QRVEdge* edge = nullptr;
  QRVFace* face = nullptr;
  Handle(Geom2d_Curve) curve;
  double first = 0, last = 0;
};

struct QRVShellUnfoldLayout {
  QRVShell* shell = nullptr;
  std::vector<QRVShellUnfoldFace> faces;
  std::vector<QRVShellUnfoldEdgeUse> uses;
  // The edges whose two uses stay apart: the given tears, then those the layout had to open.
  std::vector<QRVEdge*> opened;
  // Among the opened edges, those that were not given.
  std::vector<QRVEdge*> candidates;
  // The plane of space that the flat points lie on.
  gp_Ax3 frame;
  // Whether the frame is final, so that the run places nothing.
  bool inPlace = false;
  double resolution = 0.001;

  QRVShellUnfoldFace* Find(const QRVFace* face);
  // The use of the edge by the face, or null.
  QRVShellUnfoldEdgeUse* Use(const QRVEdge* edge, const QRVFace* face);
  bool IsOpened(const QRVEdge* edge) const;
};
