#include "QRVZLPMathTransformation.h"

QRVZLPMathTransformation::~QRVZLPMathTransformation() = default;

QRVZLPMathTransformation& QRVZLPMathTransformation::operator=(const QRVMathTransformation& transformation) {
  _transformation = transformation;
  return *this;
}

unsigned char QRVZLPMathTransformation::IsSameVector(const QRVMathVector& a, const QRVMathVector& b) const {
  double first[3], second[3];
  a.GetCoord(first);
  b.GetCoord(second);
  return IsSameCoord(first, second);
}

unsigned char QRVZLPMathTransformation::IsSimilar(const QRVMathTransformation& other) const {
  if (!IsSameVector(_transformation.GetVectorTranslation(), other.GetVectorTranslation())) return 0;
  for (int column = 0; column < 3; ++column)
    if (!IsSameVector(_transformation.GetMatrix().GetColumn(column), other.GetMatrix().GetColumn(column)))
      return 0;
  return 1;
}

unsigned char QRVZLPMathTransformation::IsIdentity() const { return IsSimilar(QRVMathTransformation()); }

unsigned char QRVZLPMathTransformation::IsTranslation() const {
  QRVMathTransformation linearPart = _transformation;
  linearPart.SetVectorTranslation({0, 0, 0});
  return QRVZLPMathTransformation(linearPart).IsIdentity();
}

unsigned char QRVZLPMathTransformation::IsRotation(double& angle, QRVMathLine& axis) const {
  return _transformation.IsRotation(angle, axis, GetLengthResolution());
}

// Each kind is rebuilt from its elements carried by M: a translation keeps its length and turns with M's
// matrix, a rotation turns about the carried axis (the other way round when M is a mirror), and a
// reflection or a scaling acts about the carried plane or centre.
HRESULT QRVZLPMathTransformation::GetMoveTransformation(const QRVMathTransformation& move,
                                                        QRVMathTransformation& result) const {
  const QRVZLPMathTransformation moving(move);
  double angle = 0, ratio = 1;
  QRVMathLine axis;
  QRVMathPlane mirror, moveMirror;
  QRVMathPoint centre;
  result = QRVMathTransformation();
  if (moving.IsIdentity())
    result = _transformation;
  else if (IsIdentity())
    result = QRVMathTransformation();
  else if (IsTranslation())
    result = QRVMathTransformation(move.GetMatrix() * _transformation.GetVectorTranslation());
  else if (IsRotation(angle, axis))
    result = QRVMathTransformation(move.IsReflection(moveMirror) ? -angle : angle, move * axis);
  else if (_transformation.IsReflection(mirror))
    result = QRVMathTransformation(move * mirror);
  else if (_transformation.IsScaling(centre, ratio))
    result = QRVMathTransformation(move * centre, ratio);
  else
    return E_FAIL;
  return S_OK;
}
