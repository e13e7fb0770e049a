// The revolution-face tool for a body whose faces together make one surface of revolution: a bend split
// into several faces, or the faces of a conical or cylindrical unfold. One face of the body carries the
// surface (axis, canonical surface); angle, least radius and the face of an edge are taken over all of
// its faces.
#pragma once

#include "QRVSmRevolFace.h"

class QRV_EXPORT QRVSmRevolSurf : public QRVSmRevolFace {
 public:
  // Chooses the carrier face at once.
  QRVSmRevolSurf(QRVBody* body, QRVSoftwareConfiguration* configuration);
  QRVSmRevolSurf() = default;
  ~QRVSmRevolSurf() override;

  void SetSurfBody(QRVBody* body);
  QRVBody* GetSurfBody() const { return _body; }
  // The elementary surfaces of the faces that have one, in face order.
  HRESULT GetAllElementarySurface(QRVListPtrQRVSurface& surfaces) const;

  // The largest single-face angle, not a sum.
  double GetAngle(const QRVMathPoint& point, const QRVMathDirection& first,
                  const QRVMathDirection& second) override;
  HRESULT GetAngle(double& angle) override;
  using QRVSmRevolFace::GetAngle;
  // The least over the faces; -1 when one of them cannot tell.
  double GetMinusRadius() override;

 protected:
  // The first face with an elementary surface, else the first face, carries the surface; fails unless it
  // has one.
  HRESULT InitFace();
  // The first face of the body that holds the edge.
  HRESULT GetFaceForEdge(QRVCell* cell, QRVFace*& face) override;

 private:
  QRVListPtrQRVFace Faces() const;

  QRVBody* _body = nullptr;
};
