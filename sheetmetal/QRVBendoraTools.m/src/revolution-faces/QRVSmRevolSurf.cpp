// The revolution-surface tool: one carrier face answers the surface; angles and radii run over all faces,
// each measured about the carrier's axis.
#include "QRVSmRevolSurf.h"

QRVSmRevolSurf::QRVSmRevolSurf(QRVBody* body, QRVSoftwareConfiguration* configuration)
    : QRVSmRevolFace(nullptr, configuration), _body(body) {
  // The base starts with no face because the carrier can only be picked once _body is set. The
  // returned code is dropped: a body with no elementary face still leaves its first face as
  // carrier.
  InitFace();
}

// The body is not owned, so only the pointer is cleared.
QRVSmRevolSurf::~QRVSmRevolSurf() { _body = nullptr; }

void QRVSmRevolSurf::SetSurfBody(QRVBody* body) {
  _body = body;
  InitFace();
}

QRVListPtrQRVFace QRVSmRevolSurf::Faces() const {
  QRVListPtrQRVFace faces;
  if (_body)
    for (QRVCell* cell : _body->GetAllCells(2))
      if (auto* face = dynamic_cast<QRVFace*>(cell)) faces.Append(face);
  return faces;
}

HRESULT QRVSmRevolSurf::InitFace() {
  const QRVListPtrQRVFace faces = Faces();
  for (QRVFace* face : faces)
    if (dynamic_cast<QRVElementarySurface*>(face->GetSurface())) {
      SetFace(face);
      return S_OK;
    }
  // Lists count from 1, so faces[1] is the first face. It is set even though the call reports
  // failure.
  SetFace(faces.IsEmpty() ? nullptr : faces[1]);
  return E_FAIL;
}

HRESULT QRVSmRevolSurf::GetAllElementarySurface(QRVListPtrQRVSurface& surfaces) const {
  surfaces.RemoveAll();
  if (!_body) return E_FAIL;
  // One entry is added per elementary face without a check for duplicates, and S_OK also comes
  // with an empty list.
  for (QRVFace* face : Faces())
    if (auto* elementary = dynamic_cast<QRVElementarySurface*>(face->GetSurface()))
      surfaces.Append(elementary);
  return S_OK;
}

HRESULT QRVSmRevolSurf::GetAngle(double& angle) {
  angle = 0;
  const QRVListPtrQRVFace faces = Faces();
  if (faces.IsEmpty()) return E_FAIL;
  // The first face seeds both angle and code. A later face replaces the code only when it has a
  // larger angle and the code so far is a failure, so a later failure never spoils an earlier
  // success. Angles 0.5, 1.2 and 0.9 give 1.2.
  HRESULT code = GetAngleOnFace(faces[1], angle);
  for (int i = 2; i <= faces.Size(); ++i) {
    double faceAngle = 0;
    const HRESULT faceCode = GetAngleOnFace(faces[i], faceAngle);
    if (faceAngle > angle) {
      angle = faceAngle;
      if (FAILED(code)) code = faceCode;
    }
  }
  return code;
}

double QRVSmRevolSurf::GetAngle(const QRVMathPoint& point, const QRVMathDirection& first,
                                const QRVMathDirection& second) {
  const QRVListPtrQRVFace faces = Faces();
  if (faces.IsEmpty()) return 0;
  double angle = 0;
  GetAngleOnFace(faces[1], point, first, second, angle);
  for (int i = 2; i <= faces.Size(); ++i) {
    double faceAngle = 0;
    GetAngleOnFace(faces[i], point, first, second, faceAngle);
    angle = std::max(angle, faceAngle);
  }
  return angle;
}

double QRVSmRevolSurf::GetMinusRadius() {
  const QRVListPtrQRVFace faces = Faces();
  if (faces.IsEmpty()) return -1;
  double least = 0;
  for (int i = 1; i <= faces.Size(); ++i) {
    double radius = -1;
    GetFaceMinusRadius(faces[i], radius);
    // The first radius seeds the minimum, since the initial 0 would otherwise win over every
    // positive radius.
    least = i == 1 ? radius : std::min(least, radius);
  }
  return least;
}

HRESULT QRVSmRevolSurf::GetFaceForEdge(QRVCell* cell, QRVFace*& face) {
  face = nullptr;
  for (QRVFace* candidate : Faces())
    if (IsEdgeInFace(cell, candidate)) {
      face = candidate;
      return S_OK;
    }
  return E_FAIL;
}
