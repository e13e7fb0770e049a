// The layout engine: copies of one rigid part laid out in a rectangular sheet box.
//
// The part is given as one or more bodies that move together. It lies below z = 0, the face that goes on
// the sheet on the plane z = 0 with the material underneath; each placement carries it into the box, its
// face on the box's bottom. Copies are at least the smallest gap apart and lie inside the box, whose x and
// y limits already hold the sheet's margins. The engine is deterministic: the same input gives the same
// placements.
//
// Calling order: give the parts, the box, the gap, the mode, Initialize, then optionally the group size
// and the criterion; Run; after a successful run read the placements (or, with groups, the two lists) and
// the number of placed parts. An engine runs again from Initialize, with the same parts, box and gap and
// another criterion: it reads the part's outline once for all its runs, until it is given other parts.
// Delete the engine last.
#pragma once

#include <vector>

#include "QRVBody.h"
#include "QRVGeoFactory.h"
#include "QRVMathBox.h"
#include "QRVMathTransformation.h"

class QRVSoftwareConfiguration;

// Which turns a copy may take. With a rotation list the copies turn about z by 0 and by the listed angles
// only; without one any turn is allowed. Turning over is a half turn about an axis in the sheet's plane.
class QRV_EXPORT QRVPrintSetupOrientationConstraint {
 public:
  QRVPrintSetupOrientationConstraint() = default;
  // The frame is the part's own; its third column is the axis the rotations turn about. A null list
  // allows any turn.
  void SetRotationList(const QRVMath3x3Matrix& frame, const std::vector<double>* rotations, int upsideDown);

  const QRVMath3x3Matrix& GetFrame() const { return _frame; }
  bool HasRotationList() const { return _hasList; }
  const std::vector<double>& GetRotations() const { return _rotations; }
  bool AllowsUpsideDown() const { return _upsideDown; }

 private:
  QRVMath3x3Matrix _frame;
  bool _hasList = false;
  std::vector<double> _rotations;
  bool _upsideDown = false;
};

class QRV_EXPORT QRVIPGMPrintSetup {
 public:
  virtual ~QRVIPGMPrintSetup() = default;

  // The bodies of the part; the two values after them are accepted and ignored. The constraint is copied,
  // and null allows any turn without turning over.
  virtual void SetParts(const QRVListPtrQRVBody& bodies, int first, int second,
                        const QRVPrintSetupOrientationConstraint* constraint) = 0;
  virtual void SetSheetBox(const QRVMathBox& box) = 0;
  virtual void SetMinimalGap(double gap) = 0;
  // The mode is accepted and ignored.
  virtual void SetMode(int mode) = 0;
  // Forgets the result of an earlier run.
  virtual void Initialize() = 0;
  // Above 1: the engine lays out a group of that many copies first, then copies of the group.
  virtual void SetNumberOfPartsInsidePattern(int count) = 0;
  // 1, 2 or 3: the engine's three ways of placing (docs/host-contract.md); any other value takes 1.
  virtual void SetCriterion(short criterion) = 0;

  // 0 on success, also when no copy fits; E_INVALIDARG for a part without material or a box without
  // area; E_FAIL when the layout found breaks the box or the gap.
  virtual HRESULT Run() = 0;

  // One placement per copy, in the order placed.
  virtual void GetPlacements(std::vector<QRVMathTransformation>& placements) const = 0;
  // With groups: the placements inside one group, then those of the groups; copy = group × inside.
  virtual void GetPatternPlacements(std::vector<QRVMathTransformation>& inside,
                                    std::vector<QRVMathTransformation>& groups) const = 0;
  virtual int GetNumberOfPlacedParts() const = 0;
};

// Null without a factory.
QRV_EXPORT QRVIPGMPrintSetup* QRVPGMCreatePrintSetup(QRVGeoFactory* factory,
                                                     QRVSoftwareConfiguration* configuration);
