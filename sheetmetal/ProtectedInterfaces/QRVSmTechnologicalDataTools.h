// The feature, body and results that the technological processes of a feature are read from.
#pragma once

#include "QRVIPrtPart.h"
#include "QRVMathCurve.h"
#include "QRVNaming.h"
#include "QRVSoftwareConfiguration.h"

class QRV_EXPORT QRVSmTechnologicalDataTools {
 public:
  explicit QRVSmTechnologicalDataTools(const QRVISpecObject_var& feature);

  // The body that holds the feature, or the given one; S_FALSE (1) when there is none, and then the
  // out feature is left null. Otherwise the last active sheet feature of that body, or null.
  HRESULT GetActiveLastZLPFeature(QRVISpecObject_var& lastFeature,
                                  const QRVIMechanicalTool_var& tool = nullptr) const;

  // Bend geometry from the faces of a bend and of its two supports in both views: the tangent lines
  // (appended to the lists), the axes and the mould lines. `curvedFlange` leaves out the axes and the
  // folded mould lines; the flat axis is computed only when `flat` is 1.
  HRESULT BuildFaceGeometricalData(
      const QRVListPtrQRVCell& foldedCells, const QRVListPtrQRVCell& foldedSupports1,
      const QRVListPtrQRVCell& foldedSupports2, const QRVListPtrQRVCell& flatCells,
      const QRVListPtrQRVCell& flatSupports1, const QRVListPtrQRVCell& flatSupports2, QRVMathLine& foldedAxis,
      QRVMathLine& foldedIML, QRVMathLine& foldedOML, QRVListPtrQRVCell& foldedBTL, QRVMathLine& flatAxis,
      QRVMathLine& flatIML, QRVMathLine& flatOML, QRVListPtrQRVCell& flatBTL, unsigned char draftingMode,
      unsigned char orderProcess, unsigned char curvedFlange, unsigned char flat);
  void SetSoftwareConfiguration(const QRVSoftwareConfiguration_var& configuration) {
    _configuration = configuration;
  }
  QRVSoftwareConfiguration_var GetSoftwareConfiguration() const { return _configuration; }

 private:
  QRVISpecObject_var _feature;
  QRVSoftwareConfiguration_var _configuration;
};
