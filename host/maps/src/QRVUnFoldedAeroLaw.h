// The law of the flange map: a point is described by three numbers on one side and rebuilt from them on
// the other.
//
//   height   its signed distance from its foot on the reference surface, along N;
//   station  where the guide's normal plane through the foot lies along the guide, as a fraction of its
//            length, counted edge by edge when both guides have as many edges;
//   width    the arc length, along the cut of the surface by that plane, from the reference curve to the
//            foot.
//
// N is the surface normal signed to agree with T x W, T being the guide's direction and W the direction of
// the cut away from the reference curve, so that the faces' own orientations, which may differ between the
// views, play no part. Without a guide the reference curve serves. Cuts go on along their end tangents.
#pragma once

#include <memory>

#include "QRVBody.h"

class QRVUnFoldedAeroLaw {
 public:
  // A reference surface on the neutral fibre (a shell), the reference curve on its border (a wire) and
  // the guide (a wire, or null).
  struct Side {
    const QRVBody* surface;
    const QRVBody* curve;
    const QRVBody* spine;
  };
  struct Coordinates {
    int edge = 0;        // the guide's edge, from 0, when stations are counted edge by edge
    double station = 0;  // the fraction of that edge's length, or of the whole guide's
    double width = 0;
    double height = 0;
  };

  QRVUnFoldedAeroLaw(const Side& source, const Side& target);
  ~QRVUnFoldedAeroLaw();

  Coordinates Describe(const QRVMathPoint& point) const;
  QRVMathPoint Rebuild(const Coordinates& coordinates) const;
  QRVMathPoint Map(const QRVMathPoint& point) const { return Rebuild(Describe(point)); }

 private:
  struct View;
  std::unique_ptr<View> _source, _target;
};
