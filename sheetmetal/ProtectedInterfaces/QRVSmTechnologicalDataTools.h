// The feature, body and results that the technological processes of a feature are read from: the body
// that holds the feature and its last sheet feature, the plane of the part's flat pattern, and the
// numerical data of a bend face.
#pragma once

#include "QRVIPrtPart.h"
#include "QRVMathCurve.h"
#include "QRVMathPlane.h"
#include "QRVNaming.h"
#include "QRVSoftwareConfiguration.h"

class QRVFace;
class QRVIMapCylindric;

class QRV_EXPORT QRVSmTechnologicalDataTools {
 public:
  explicit QRVSmTechnologicalDataTools(const QRVISpecObject_var& feature);

  // The body that holds the feature, walking out through the bodies that sheet features consume, up to
  // the stop tool when given. 0 when found, 1 when the feature has no holder, E_FAIL without feature.
  HRESULT GetFeatureTool(QRVISpecObject_var& tool, const QRVIMechanicalTool_var& stopTool = nullptr) const;
  // The last active sheet feature of that body, or null; the result is that of GetFeatureTool.
  HRESULT GetActiveLastZLPFeature(QRVISpecObject_var& lastFeature,
                                  const QRVIMechanicalTool_var& stopTool = nullptr) const;
  // The last sheet feature of that body, active or not.
  HRESULT GetLastZLPFeature(QRVISpecObject_var& lastFeature,
                            const QRVIMechanicalTool_var& stopTool = nullptr) const;

  // The plane of the flat pattern of the body that holds the feature, on the bottom skin of the last
  // active sheet feature's flat result: its origin is the projection of the world origin and its
  // directions the projected world axes, the normal along the bottom face's normal in its shell. Without
  // a last sheet feature or a flat result, the input error "QRVZLPTechError_ERR_##Id"; E_FAIL when the
  // flat result has no bottom face or the plane has no placement.
  HRESULT GetUnfoldedPlane(QRVMathPlane& plane) const;

  // -1 when the outer face of the bend (of the face and its linked face, the one farther from the axis)
  // is a bottom face, else +1.
  HRESULT GiveBendUpDownStatus(QRVFace* bendFace, short& status) const;
  // The angle, the smaller radius of the face and its linked face (0 without linked face), and for a
  // surface of revolution its axis. 1 when the angle of a surface of revolution cannot be read.
  HRESULT RetrieveFaceNumericalData(QRVFace* face, double& angle, double& radius, QRVMathPoint& origin,
                                    QRVMathVector& direction, unsigned char& isRevolution) const;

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
  // The flat mould lines: the folded ones laid on the flat pattern by the bend's cylindrical map.
  HRESULT GetBendUnfoldIMLsOMLs(QRVIMapCylindric* map, const QRVMathLine& foldedIML,
                                const QRVMathLine& foldedOML, QRVMathLine& flatIML,
                                QRVMathLine& flatOML) const;

  QRVISpecObject_var _feature;
  QRVSoftwareConfiguration_var _configuration;
};
