// A wall found by the recognition of an existing part. The two integers are set by the libraries that
// recognise walls, and only stored here.
#pragma once

#include "QRVSmAttributeClass.h"

class QRV_EXPORT QRVZLPRecognizeWallAttribute : public QRVZLPAttributeClass<QRVZLPRecognizeWallAttribute> {
 public:
  static constexpr const char* TypeName = "QRVZLPRecognizeWallAttribute";

  QRVZLPRecognizeWallAttribute() = default;
  QRVZLPRecognizeWallAttribute(int selectedFace, int tangentWith)
      : _selectedFace(selectedFace), _tangentWith(tangentWith) {}

  // The selected face, then the tangent-with integer.
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;

  virtual int& IsSelectedFace() { return _selectedFace; }
  virtual int& IsTangentWith() { return _tangentWith; }

 private:
  int _selectedFace = 0;
  int _tangentWith = 0;
};
