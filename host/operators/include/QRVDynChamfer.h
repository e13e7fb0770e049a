// Chamfers of a solid's edges. The result is only the chamfer strips, not a chamfered solid: each strip
// has its free edges on the solid's faces and its normal pointing into the material that remains. A strip
// runs on to the end faces of the solid, and is closed by a planar cap where it stops inside the material.
// Its cells are created from the edge and its two faces.
#pragma once

#include "QRVDynOperator.h"
#include "QRVFace.h"

// Edges with their reference faces, a kind and two values. Kind 0 is two lengths; kind 2 is a length and an
// angle in degrees, the angle that the chamfer makes with the reference face. The first length is measured
// on the reference face of an edge, the first listed face that the edge bounds. Propagation 1 adds the
// edges that continue them tangentially.
class QRV_EXPORT QRVDynChamferRibbon {
 public:
  enum Kind { TwoLengths = 0, LengthAngle = 2 };
  QRVDynChamferRibbon(const QRVListPtrQRVCell& edges, const QRVListPtrQRVCell& faces, int kind, double first,
                      double second, int propagation = 1);
  // Options of the ribbons of the fillets, which a chamfer strip does not use; they are kept.
  void SetSegmentationMode(int /*mode*/, int /*support*/) {}
  void SetRelimitationMode(int /*mode*/, int /*end*/) {}
  void SetMaxOption(int /*option*/, int /*end*/) {}

  const QRVListPtrQRVCell& GetEdges() const { return _edges; }
  const QRVListPtrQRVCell& GetFaces() const { return _faces; }
  int GetKind() const { return _kind; }
  double GetFirstValue() const { return _first; }
  double GetSecondValue() const { return _second; }
  int GetPropagation() const { return _propagation; }

 private:
  QRVListPtrQRVCell _edges;
  QRVListPtrQRVCell _faces;
  int _kind;
  double _first, _second;
  int _propagation;
};

// Runs the ribbons appended to it (not owned) on the solid, into one body of strips.
class QRV_EXPORT QRVDynChamfer : public QRVDynOperator {
 public:
  QRVDynChamfer(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* solid);
  void Append(QRVDynChamferRibbon* ribbon);

 protected:
  int RunOperator() override;

 private:
  QRVBody* _solid;
  std::vector<QRVDynChamferRibbon*> _ribbons;
};

QRV_EXPORT QRVDynChamfer* QRVCreateDynChamfer(QRVGeoFactory* factory, const QRVTopData* topData,
                                              QRVBody* solid);
