// Extrusions: a body swept between two limits. The prism sweeps along a straight direction.
#pragma once

#include "QRVMathVector.h"
#include "QRVTopOperator.h"

class QRVGeometry;

// The two limits of an extrusion, which a setter can override one by one.
class QRV_EXPORT QRVTopExtrude : public QRVTopOperator {
 public:
  enum LimitIndex { StartLimit = 0, EndLimit = 1 };
  // How a limit is given: at an offset (0), at the limit geometry plus the offset (1), at the first face of
  // the relimitation body that the sweep meets going towards that end (2 and 4), or at the last one (3).
  enum LimitType { AtOffset = 0, UpToGeometry = 1, UpToNext = 2, UpToLast = 3, UpToFirst = 4 };

  using QRVTopOperator::QRVTopOperator;
  // Overrides the limit of that index. With the type 0 the limit is at the offset, measured backwards when
  // the flag is true, as it usually is for the start. The propagation and the last argument are ignored.
  void SetLimit(int index, int type, int backwards, double offset, QRVGeometry* geometry = nullptr,
                QRVBody* body = nullptr, int propagation = 0, bool unused = false);

 protected:
  struct Limit {
    bool set = false;
    int type = AtOffset;
    bool backwards = false;
    double offset = 0;
    QRVGeometry* geometry = nullptr;
    QRVBody* body = nullptr;
  };
  const Limit& GetLimit(int index) const { return _limits[index == EndLimit]; }

 private:
  Limit _limits[2];
};

// The profile swept along the direction between two signed lengths, in either order, clipped to the model
// size. Wires give a shell whose faces have the normal T x D, the first face coming from the first edge.
// Faces give solids with inward normals, whichever way they were oriented. A lone vertex gives a straight
// wire.
//
// Each wall is created from its profile edge alone, without an info; each border edge along the profile from
// its profile edge, and each edge along the direction from its profile vertex. The caps are created from the
// profile face, and the border edges and caps have the info 1 at the start and 2 at the end.
class QRV_EXPORT QRVTopPrism : public QRVTopExtrude {
 public:
  QRVTopPrism(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* profile, const QRVMathVector& direction,
              double start, double end);

 protected:
  int RunOperator() override;

 private:
  double Length(int index) const;
  double UpTo(int index) const;

  QRVBody* _profile;
  QRVMathVector _direction;
  double _start, _end;
};

QRV_EXPORT QRVTopPrism* QRVCreateTopPrism(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* profile,
                                          const QRVMathVector& direction, double start, double end);
