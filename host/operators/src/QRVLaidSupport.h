// A support of several developable faces that meet along straight edges (a wall and its bend) laid out as
// one flat. Each face is developed on its own and placed against a face already placed, rolled out about
// the edge they share onto the far side of it, starting from the first face, whose own flat is the
// support's. Lengths and angles on the support are those of that flat across the faces, and its straight
// lines are the support's geodesics.
#pragma once

#include <gp_Trsf2d.hxx>
#include <optional>
#include <vector>

#include "QRVCornerArcs.h"
#include "QRVDevelopment.h"
#include "QRVOperatorKit.h"

// One face of the support, its own development and its place in the support's flat.
struct QRVLaidSheet {
  QRVSupportFace face;
  QRVDevelopment development;
  double referenceU;
  gp_Trsf2d placement;  // from the face's own flat to the support's
};

class QRVLaidSupport {
 public:
  // None for a single face, or when a face does not develop or cannot be placed against the others.
  static std::optional<QRVLaidSupport> Of(const std::vector<QRVSupportFace>& faces);

  // The flat image of an edge, from the face that holds its middle; none when no face does.
  std::optional<QRVFlatEdge> FlatEdgeOf(QRVEdge& edge) const;
  // The flat point of a point of the support; none off it.
  std::optional<gp_Pnt2d> FlatOf(const QRVMathPoint& point) const;
  // The curves of the support over a flat stretch, one for each face it crosses, in the order of the flat
  // parameter, each the lift on its face (a line or circle on a plane). None when the stretch leaves the
  // support.
  std::optional<std::vector<QRVSpaceSpan>> Lift(const QRVFlatSpan& flat) const;

 private:
  const QRVLaidSheet* SheetHolding(const QRVMathPoint& point) const;
  const QRVLaidSheet* SheetOver(const gp_Pnt2d& flat) const;

  std::vector<QRVLaidSheet> _sheets;
};
