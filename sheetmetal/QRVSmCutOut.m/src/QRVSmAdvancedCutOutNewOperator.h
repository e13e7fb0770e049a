// The cutting shell of a cut-out in the advanced context: the filled profile extruded between its limits,
// relimited by the solid of the part, merged onto it and split along the planes through the smooth edges
// of the solid that it crosses (where two faces meet with parallel normals, as at the tangent lines of a
// bend). The build trims the solid by that shell.
//
// Make it with QRVSmCreateAdvancedCutOutNewOperator, give it the solid (SetBody3D) and the inputs of the
// cut-out operator it derives, run it (Run answers 0 on success, 1 on failure, the code then in
// GetLastError), read the result and the extrusion, delete it.
#pragma once

#include "QRVSmCutOutNewOperator.h"

class QRVMathPlane;

class QRV_EXPORT QRVSmAdvancedCutOutNewOperator : public QRVSmCutOutNewOperator {
 public:
  QRVSmAdvancedCutOutNewOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* skin,
                                 QRVBody* profile);
  ~QRVSmAdvancedCutOutNewOperator() override;

  // The solid that the cut-out cuts; borrowed.
  void SetBody3D(QRVBody* body) { _Body3D = body; }

  void Dump(QRVKBWOutput& output) override;
  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short streamVersion, const QRVListPtrQRVGeometry& consumed,
                       const QRVListPtrQRVGeometry& referred) override;
  void RequireDefinitionOfInputAndOutputObjects() override;

 protected:
  int RunOperator() override;

  HRESULT ExtrudeAndIntersectShell();
  HRESULT ComputeShapeForAdvancedSplit();
  // The part of the shell inside the solid, or null.
  QRVBody* RelimitBody(QRVBody* shell);
  // The body merged onto the solid, so that its cells on the solid share the solid's cells; or null.
  QRVBody* CreateLyingOn(QRVBody* body);
  // The wires along which the shell is to be cut; true when there are some.
  bool ComputeSplittingWires(QRVBody* shell, QRVBody*& wires);
  QRVBody* CreatePlaneSkin(const QRVMathPlane& plane);
  void LayDownSplittingWires(QRVBody* shell, QRVBody*& wires);
  QRVBody* DisconnectBody(QRVBody* shell, QRVBody* wires);
  void RebuildJournal();

  QRVBody* _Body3D = nullptr;
  QRVBody_var _FilledProfile;
  QRVBody_var _ExtractedShell;
  QRVBody_var _ExtrudedSkin;
  QRVBody_var _MergedPiece;
};

// Null only when the allocation fails.
QRV_EXPORT QRVSmAdvancedCutOutNewOperator* QRVSmCreateAdvancedCutOutNewOperator(QRVGeoFactory* factory,
                                                                                QRVTopData* topData,
                                                                                QRVBody* skin,
                                                                                QRVBody* profile);
extern "C" {
QRV_EXPORT QRVSmAdvancedCutOutNewOperator* QRVLoadQRVSmAdvancedCutOutNewOperator(QRVKBWStream& stream, void*,
                                                                                 short version);
}
