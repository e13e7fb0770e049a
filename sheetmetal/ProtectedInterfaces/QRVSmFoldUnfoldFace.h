// The records of the faces that a fold or unfold moves between the folded and the flat states: the
// software configuration they are computed with, and for one face whether it is to be folded (it is
// planar) or unfolded (it is not), and on which side of its bend it lies.
#pragma once

#include "QRVFace.h"
#include "QRVSoftwareConfiguration.h"

class QRV_EXPORT QRVSmFoldUnfoldObject {
 public:
  QRVSmFoldUnfoldObject() = default;
  QRVSmFoldUnfoldObject(const QRVSmFoldUnfoldObject&) = delete;
  QRVSmFoldUnfoldObject& operator=(const QRVSmFoldUnfoldObject&) = delete;
  virtual ~QRVSmFoldUnfoldObject() = default;

  // Holds the configuration, which may be null.
  void SetConfig(QRVSoftwareConfiguration* configuration) { _configuration = configuration; }
  QRVSoftwareConfiguration* GetConfig() const { return _configuration.Get(); }

 private:
  QRVSoftwareConfiguration_var _configuration;
};

class QRV_EXPORT QRVSmFoldUnfoldFace : public QRVSmFoldUnfoldObject {
 public:
  // The sides of a bend.
  static constexpr int InternalSide = -1;
  static constexpr int ExternalSide = 1;
  static constexpr int NoSide = 0;

  explicit QRVSmFoldUnfoldFace(QRVFace* face) : _face(face) {}

  QRVFace* GetFace() const { return _face; }
  unsigned char IsFaceToFold() const;
  unsigned char IsFaceToUnfold() const { return _face && !IsFaceToFold(); }
  // Internal when the face is nearer the axis of its bend than the face linked to it across the
  // thickness; external otherwise and when it has no linked face; no side without a face.
  int GetSide() const;

 private:
  QRVFace* _face;
};
