// The flat layout of a shell, as both unfolders make it and build their result from it: per face its
// development onto the flat plane, and the edges opened.
//
// Flat points are (x, y) of the layout's frame, a plane of space whose normal is the image of every
// face's own normal. The exact method develops each face alone and places the faces breadth first from
// the initial one; the free-form flattening replaces the developments of the faces it flattens and may
// leave the layout in a frame of its own choice.
#pragma once

#include <cstdint>
#include <gp_Ax3.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Trsf2d.hxx>
#include <gp_Vec2d.hxx>
#include <memory>
#include <vector>

#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVMathTransformation.h"

class QRVKBWStream;
class QRVShell;
class QRVSurface;

// The true development of a face: from the (u, v) of its surface to the flat plane, and back. It keeps
// the orientation of the shell: the face's own normal, times the face's sign in the shell, goes to the
// flat plane's normal. A developable face keeps its
// lengths and angles; a flattened one keeps them as best it can.
class QRVFaceDevelopment {
 public:
  virtual ~QRVFaceDevelopment() = default;

  virtual gp_Pnt2d Flat(double u, double v) const = 0;
  // The (u, v) of a flat point, found near the given (u, v).
  virtual gp_Pnt2d Param(const gp_Pnt2d& flat, const gp_Pnt2d& near) const = 0;
  // The same development followed by a motion of the flat plane.
  virtual std::shared_ptr<const QRVFaceDevelopment> Moved(const gp_Trsf2d& motion) const = 0;
  // Whether the change of parameters is affine, as on a plane or a cylinder.
  virtual bool IsAffine() const { return false; }
  // The affine change of parameters: exact when IsAffine, else the one exact at the corners (low u, low
  // v), (high u, low v) and (low u, high v) of the bounds.
  virtual QRVMathTransformation2D Affine(const QRVSurLimits& bounds) const;

  // The derivatives of the flat point along u and v, by central differences.
  void Derivatives(double u, double v, gp_Vec2d& du, gp_Vec2d& dv) const;

  // The kind under which the development is written with the maps that keep it (one of
  // QRVFaceDevelopmentKind), 0 for one that is not written; and its own values, from which the reader of
  // its kind (QRVReadFaceDevelopment) makes it again on the surface it develops.
  virtual std::int16_t StreamKind() const { return 0; }
  virtual void StreamValues(QRVKBWStream&) const {}
};

struct QRVShellUnfoldFace {
  QRVFace* face = nullptr;
  // The face's sign in the shell: its own normal times this is the shell's normal.
  short orientation = 1;
  // The exact bounds of the face's parameters.
  QRVSurLimits bounds;
  // Null when the face is not ruled and not yet flattened.
  std::shared_ptr<const QRVFaceDevelopment> development;
  // Whether the development keeps lengths exactly: false for a twisted ruled face, which the exact
  // unfolder lays out all the same.
  bool developable = false;
  // Whether the face has its place in the layout.
  bool placed = false;
};

struct QRVShellUnfoldLayout {
  QRVShell* shell = nullptr;
  // In the order of the shell.
  std::vector<QRVShellUnfoldFace> faces;
  // The edges whose two sides stay apart: the given tears, then those the layout had to open.
  std::vector<QRVEdge*> opened;
  // Among the opened edges, those that were not given.
  std::vector<QRVEdge*> candidates;
  // The plane of space that the flat points lie on.
  gp_Ax3 frame;
  // Whether the frame is final, so that the run places nothing.
  bool inPlace = false;
  double resolution = 0.001;

  QRVShellUnfoldFace* Find(const QRVFace* face);
  const QRVShellUnfoldFace* Find(const QRVFace* face) const;
  bool IsOpened(const QRVEdge* edge) const;
  bool IsDevelopable() const;
  // Moves every placed face by the motion of the flat plane.
  void Move(const gp_Trsf2d& motion);
};

// The development of a face of a plane, a cylinder or a cone, with that sign in its shell; null for other
// surfaces. The faces of a closed surface are developed on the turn of their bounds.
std::shared_ptr<const QRVFaceDevelopment> QRVCanonicDevelopment(const QRVFace& face, short orientation);
// The development of any other face whose surface is ruled over its bounds, by the turn of its rulings;
// null for a face that is not ruled. Developable tells whether it keeps all lengths, as it does unless
// the face is twisted; a twisted face keeps those of its borders and rulings.
std::shared_ptr<const QRVFaceDevelopment> QRVRuledDevelopment(const QRVFace& face, short orientation,
                                                              bool& developable);
// The readers of the kinds above: the values that StreamValues wrote, and the surface developed. A value
// the development cannot have, or a surface it cannot develop, fails the load.
std::shared_ptr<const QRVFaceDevelopment> QRVReadCanonicDevelopment(QRVKBWStream& stream,
                                                                    const QRVSurface& surface);
std::shared_ptr<const QRVFaceDevelopment> QRVReadRuledDevelopment(QRVKBWStream& stream,
                                                                  const QRVSurface& surface);
// The free-form flattening's fitted map, which needs nothing of the surface.
std::shared_ptr<const QRVFaceDevelopment> QRVReadSmoothDevelopment(QRVKBWStream& stream,
                                                                   const QRVSurface& surface);
// The canonic development, else the ruled one.
std::shared_ptr<const QRVFaceDevelopment> QRVDevelopmentOf(const QRVFace& face, short orientation,
                                                           bool& developable);
