// The drafting lines of the bends of one sheet-metal feature in its flat pattern: for each bend face of
// the feature, the two bend tangent lines (the edges of the developed bend zone that run along the bend)
// and, on the bottom side, the bend axis line halfway between them. Predefined flanges of radius 0 have
// no bend zone; their straight bend edges are the axis lines.
#pragma once

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVGeometry.h"
#include "QRVISpecObject.h"
#include "QRVMathCurve.h"
#include "QRVSoftwareConfiguration.h"

class QRVIMapTransformation;
QRV_LIST_PTR(QRVMathLine);

class QRV_EXPORT QRVSmDraftingLinesTools {
 public:
  explicit QRVSmDraftingLinesTools(const QRVISpecObject_var& feature);
  virtual ~QRVSmDraftingLinesTools();

  // With the own-result flag the feature's own flat result is searched, otherwise that of the part's
  // current feature. E_FAIL when the feature searched is no sheet-metal feature.
  HRESULT FindCylindricalFacesAndConstructLines(const unsigned char& ownResult);

  // The axis lines pass to the caller, who deletes each one.
  HRESULT GetAxisList(QRVListPtrQRVMathLine& lines);
  HRESULT GetBTL1List(QRVListPtrQRVGeometry& edges);
  HRESULT GetBTL2List(QRVListPtrQRVGeometry& edges);
  HRESULT GetGeometryList(QRVListPtrQRVGeometry& edges);
  HRESULT GetFacesList(QRVListPtrQRVCell& faces);
  HRESULT GetLastFPResultOutBody(QRVISpecObject_var& reference);
  // A new body of one wire per axis line; E_FAIL, making nothing, without an axis line.
  HRESULT GetAxisBody(QRVBody_var& body);

  // The straight bend edges of a predefined flange of radius 0 become axis lines; true when the feature
  // is such a flange, whether or not a line was found.
  bool CheckAndTreatNullRadiusFlanges(QRVISpecObject_var viewObject, QRVSoftwareConfiguration* configuration,
                                      QRVListPtrQRVFace bottomFaces, QRVListPtrQRVFace topFaces);
  // The drafting lines of one bend face of the flat pattern, whose map is cylindrical or develops a
  // cylinder.
  HRESULT ConstructFaceLines(const QRVFace_var& face, QRVIMapTransformation* transformation);

 private:
  QRVISpecObject_var _feature;
  QRVListPtrQRVMathLine _axisLines;
  QRVListPtrQRVCell _bendFaces;
  QRVListPtrQRVGeometry _firstTangentLines;
  QRVListPtrQRVGeometry _secondTangentLines;
  QRVListPtrQRVGeometry _draftingEdges;
  QRVISpecObject_var _flatReference;
  QRVGeoFactory_var _factory;
  short _level = 0;
};
