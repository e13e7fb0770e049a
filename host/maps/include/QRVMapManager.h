// The map manager copies a body or a map under a rigid motion X. Three option bits matter:
//
//   0x80   nothing moves, whatever X and the other bits are;
//   0x100  the folded side only: a map becomes map X^-1, so a moved face still lands on the same flat
//          place;
//   0x200  the flat side only: a map becomes X map;
//   else   both sides: X map X^-1.
//
// A moved body has new cells throughout, with their attributes, and one modification per cell in the
// top data's journal. Each map on it is cloned once, and the new cells carry only the clones. With 0x80
// a new body over the same cells is enough. Calls that a foreign map's data makes back into the manager
// while it is moved write no journal and leave the options and X as they were.
#pragma once

#include <memory>

#include "QRVMapTransformation.h"

class QRVGeoFactory;
class QRVGeometry;
struct QRVMapManagerState;
struct QRVTopData;

class QRV_EXPORT QRVMapManager {
 public:
  enum Option { NoMotion = 0x80, FoldedSideOnly = 0x100, FlatSideOnly = 0x200 };

  QRVMapManager(QRVGeoFactory* factory, QRVTopData* topData);
  ~QRVMapManager();
  QRVMapManager(const QRVMapManager&) = delete;
  QRVMapManager& operator=(const QRVMapManager&) = delete;

  QRVGeoFactory* GetFactory() const;
  void SetOptions(int options);
  int GetOptions() const;
  // X of the call in progress, or of the last one.
  const QRVMathTransformation& GetMathTransformation() const;

  // A copy of a body, curve or surface under X; null for anything else. The three calls differ only in
  // their names.
  QRVGeometry* CloneAndMove3D(QRVGeometry* object, const QRVMathTransformation& motion);
  QRVGeometry* Clone(QRVGeometry* object, const QRVMathTransformation& motion);
  QRVGeometry* Move3D(QRVGeometry* object, const QRVMathTransformation& motion);
  // A clone of the map under X, or null. The flag is accepted and ignored.
  QRVIMapTransformation_var CreateClone(const QRVIMapTransformation* map, const QRVMathTransformation& motion,
                                        int flag = 1);

 private:
  std::unique_ptr<QRVMapManagerState> _state;
};
