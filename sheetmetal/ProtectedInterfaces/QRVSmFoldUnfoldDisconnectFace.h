// The disconnect record of one face that a fold or unfold moves: the face, its reference face in the
// folded view (FD) and in the flat pattern (FP), those reference faces as moved, the faces of the fold
// in both views, whether the bend keeps its fix radius or its move radius, and the offset length of the
// plane along which the disconnect volume operator cuts the folded volume.
//
// The fold type is 0 for fix radius and 1 for move radius; a record filled from a fold mode (1 fix, 2
// move) converts it. The record owns none of its faces.
#pragma once

#include <cstdint>

#include "QRVSmFoldUnfoldFace.h"

class QRV_EXPORT QRVSmFoldUnfoldDisconnectFace : public QRVSmFoldUnfoldObject {
 public:
  enum FoldType : std::int32_t { FixRadiusType = 0, MoveRadiusType = 1 };

  QRVSmFoldUnfoldDisconnectFace() = default;
  // Copies the faces, the angle faces, the fold type and the offset; the copy holds no configuration.
  QRVSmFoldUnfoldDisconnectFace(const QRVSmFoldUnfoldDisconnectFace& other);
  ~QRVSmFoldUnfoldDisconnectFace() override;

  QRVGeoFactory* GetGeoFactory() const override;

  void SetFace(QRVFace* face) { _face = face; }
  QRVFace* GetFace() const { return _face; }
  void SetRefFaceFD(QRVFace* face) { _refFaceFD = face; }
  QRVFace* GetRefFaceFD() const { return _refFaceFD; }
  void SetRefFaceFP(QRVFace* face) { _refFaceFP = face; }
  QRVFace* GetRefFaceFP() const { return _refFaceFP; }
  void SetMoveRefFaceFD(QRVFace* face) { _moveRefFaceFD = face; }
  QRVFace* GetMoveRefFaceFD() const { return _moveRefFaceFD; }
  void SetMoveRefFaceFP(QRVFace* face) { _moveRefFaceFP = face; }
  QRVFace* GetMoveRefFaceFP() const { return _moveRefFaceFP; }
  void SetFacesFD(const QRVListPtrQRVFace& faces) { _facesFD = faces; }
  // Empties the output, then appends the faces.
  void GetFacesFD(QRVListPtrQRVFace& faces) const { faces = _facesFD; }
  void SetFacesFP(const QRVListPtrQRVFace& faces) { _facesFP = faces; }
  void GetFacesFP(QRVListPtrQRVFace& faces) const { faces = _facesFP; }
  // The faces whose revolution angles make up the bend's angle, in the cells the fold or unfold started
  // from: the faces around the disconnection. They serve the run that records the disconnection and are
  // not stored.
  void SetAngleFaces(const QRVListPtrQRVFace& faces) { _angleFaces = faces; }
  void GetAnglesFaces(QRVListPtrQRVFace& faces) const { faces = _angleFaces; }
  void SetFoldType(const std::int32_t& type) { _foldType = type; }
  std::int32_t GetFoldType() const { return _foldType; }
  void SetOffsetLength(double length) { _offsetLength = length; }
  double GetOffsetLength() const { return _offsetLength; }
  // The fold type of a fold mode of a face (1 fix radius, 2 move radius); -1 for a mode without one.
  static std::int32_t FoldTypeOfFoldMode(int foldMode);

  void KBWDump(QRVKBWOutput& output) const;
  void DumpValues(QRVKBWOutput& output) const;

  // The configuration (a default one when the record holds none), the five faces as lists of one
  // entry, the two face lists, the offset length and the fold type (1 fix, 2 move, 0 otherwise).
  void Stream(QRVKBWStream& stream) const;
  // Both forms read into a default record. The first finds the faces in the stream's container and
  // skips a tag that finds nothing; the second asks the factory, reads only the configuration without
  // one, and keeps a null entry for a tag it does not know. A count the data cannot hold, or a tag of
  // an object that is not a face, fails the load.
  void UnStream(QRVKBWStream& stream);
  void UnStream(QRVKBWStream& stream, QRVGeoFactory* factory);
  // One cell list found through the stream's container.
  static void UnStreamCells(QRVKBWStream& stream, QRVListPtrQRVCell& cells);

 private:
  void ReadRecord(QRVKBWStream& stream, QRVGeoFactory* factory);

  QRVFace* _face = nullptr;
  QRVFace* _refFaceFD = nullptr;
  QRVFace* _refFaceFP = nullptr;
  QRVFace* _moveRefFaceFD = nullptr;
  QRVFace* _moveRefFaceFP = nullptr;
  QRVListPtrQRVFace _facesFD;
  QRVListPtrQRVFace _facesFP;
  QRVListPtrQRVFace _angleFaces;
  std::int32_t _foldType = FixRadiusType;
  double _offsetLength = 0.0;
};

using QRVListPtrQRVSmFoldUnfoldDisconnectFace = QRVList<QRVSmFoldUnfoldDisconnectFace*>;
