// The frame of the flat pattern, the orientation of its skins and the texture coordinates of the points.
#include "QRVEZLPUVData.h"

#include <algorithm>
#include <memory>
#include <new>

#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVEnv.h"
#include "QRVGeoFactory.h"
#include "QRVIMfViewManager.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVMapTransformation.h"
#include "QRVSmBody.h"
#include "QRVSmOwnedBody.h"
#include "QRVSurface.h"
#include "QRVTopMeasures.h"
#include "QRVZLPFace.h"
#include "QRVZLPTransformation.h"

// The transformation extension extends the same types, so that the feature answers for its maps.
QRV_BOA(QRVIVisUVData, QRVEZLPUVData, "ZLP_NewRoot");
QRV_EXTENSION_OF(QRVEZLPUVData, "QRVZLP_RectPattern", "QRVZLP_CircPattern", "QRVZLP_UserPattern",
                 "QRVSm_Hole3D", "QRVSm_Translate", "QRVSm_Rotate", "QRVSm_Symmetry", "QRVSm_AxisToAxis",
                 "QRVSmUserFeature", "QRVSmUDFShapeFeature", "QRVSmAssyImpact", "QRVSmThread");

namespace {

// Read once per process: defined, whatever its value, asks for the normalized frame.
int NormalizedCache = -99;

// The result object of the feature in the view, and its body; false when either is missing.
bool ViewResult(QRVIZLPBaseComponent* component, const char* view, QRVISpecObject_var& result,
                QRVBody*& body) {
  // Both outputs are cleared before the lookup, so a failed preparation leaves no body from an
  // earlier one in the members passed here.
  result = nullptr;
  body = nullptr;
  void* out = nullptr;
  if (FAILED(component->GetResult(QRVISpecObject::ClassId(), &out, view)) || !out) return false;
  result.Adopt(static_cast<QRVISpecObject*>(out));
  QRVBody_var held;
  if (FAILED(QRVBendoraTools::GetBodyFromSpec(result, held)) || !held) return false;
  // Only the raw pointer leaves this function; the handle that held the body ends here, so
  // something else must keep the body alive while the pointer is in use.
  body = held.Get();
  return true;
}

}  // namespace

QRVEZLPUVData::QRVEZLPUVData() {
  // -99 means not asked yet. The first instance asks the environment and later ones copy the
  // cached answer, so a change of the variable during the process has no effect.
  if (NormalizedCache == -99) NormalizedCache = SUCCEEDED(QRVGetEnvValue("QRVUnwrapZLPNormalized")) ? 1 : 0;
  _normalized = NormalizedCache > 0 ? 1 : 0;
}

QRVEZLPUVData::~QRVEZLPUVData() {
  if (_configuration) _configuration->Release();
  _configuration = nullptr;
  _foldedBody = _flatBody = nullptr;
  _foldedShell = _flatShell = nullptr;
  _sign = 0;
  _foldedResult = nullptr;
  _flatResult = nullptr;
}

// Created at first use and kept until the destructor releases it; ClearUVData leaves it alone.
// Callers borrow the pointer and must not release it.
QRVSoftwareConfiguration* QRVEZLPUVData::GetSoftwareConfiguration() {
  if (!_configuration) _configuration = new QRVSoftwareConfiguration();
  return _configuration;
}

// Positions count from 1. The answer is null unless the body has exactly one domain with one cell,
// bounded by exactly one shell. Callers must accept null: PrepareUVData then skips the search for
// the sign.
QRVShell* QRVEZLPUVData::SingleShell(QRVBody* body) {
  if (!body || body->GetDomainCount() != 1) return nullptr;
  QRVDomain* domain = body->GetDomain(1);
  if (!domain || domain->GetCellCount() != 1) return nullptr;
  QRVCell* cell = domain->GetCell(1);
  if (!cell) return nullptr;
  const QRVList<QRVDomain*> bounding = cell->GetBoundingDomains();
  if (bounding.Size() != 1) return nullptr;
  return dynamic_cast<QRVShell*>(bounding[1]);
}

// Must succeed before ComputeUVData is called for skin faces, since that method recognizes the
// view by comparing its body with the two pointers stored here.
HRESULT QRVEZLPUVData::PrepareUVData() {
  const QRVIZLPBaseComponent_var component(GetImpl());
  if (!component) return E_FAIL;
  if (!ViewResult(component.Get(), QRVFoldedView, _foldedResult, _foldedBody)) return E_FAIL;
  if (!ViewResult(component.Get(), QRVFlatView, _flatResult, _flatBody)) return E_FAIL;

  ComputeFlatFrame(_flatBody);
  _foldedShell = SingleShell(_foldedBody);
  _flatShell = SingleShell(_flatBody);

  if (_flatShell)
    for (int position = 1; position <= _flatShell->GetCellCount(); ++position) {
      short orientation = 1;
      auto* face = dynamic_cast<QRVFace*>(_flatShell->GetCell(position, &orientation));
      if (!face) continue;
      const unsigned short quality = QRVZLPFace(GetSoftwareConfiguration(), face).GetQuality();
      if (quality != QRVZLPFace::Top && quality != QRVZLPFace::Bottom) continue;
      // This default has no Z component, so a face without a surface gives a product of 0 and
      // therefore a sign of -1.
      QRVMathVector normal(1, 0, 0);
      if (QRVSurface* surface = face->GetSurface())
        normal = QRVMathVector(surface->EvalNormal(face->GetOwnParam()));
      // Either skin gives the same answer, so the first Top or Bottom face found is enough. A Top
      // face with orientation 1 and normal Z 1 gives -(1 * 1) * 1 = -1; the opposite Bottom face
      // with orientation 1 and normal Z -1 gives -(-1 * 1) * -1 = -1 as well.
      const int skin = quality == QRVZLPFace::Top ? 1 : -1;
      const double product = -(skin * orientation) * normal.GetZ();
      _sign = product > 0 ? 1 : -1;
      break;
    }
  return S_OK;
}

// The frame of the top skin's faces. The height counts twice, since the normalized frame stacks the two
// skins in V.
HRESULT QRVEZLPUVData::ComputeFlatFrame(QRVBody* flatBody) {
  QRVGeoFactory* factory = flatBody ? flatBody->GetFactory() : nullptr;
  if (!factory) return E_FAIL;
  const double resolution = factory->GetTolerance().GetResolution();
  // The bounds restart at 0, and a direction whose operator is not created or throws before its
  // value is read keeps that 0.
  _xMin = _xMax = _yMin = _yMax = _scale = _xCentre = 0;

  QRVListPtrQRVCell topFaces;
  for (QRVCell* cell : flatBody->GetAllCells(2))
    if (QRVZLPFace(GetSoftwareConfiguration(), static_cast<QRVFace*>(cell)).GetQuality() == QRVZLPFace::Top)
      topFaces.Append(cell);
  QRVBody* made = nullptr;
  QRVSmBody(flatBody, GetSoftwareConfiguration()).CreateOrientedBody(topFaces, made);
  const QRVSmOwnedBody faces(*factory, made, QRVSmRemoval::Alone);

  if (faces) {
    QRVTopData topData(GetSoftwareConfiguration(), nullptr);
    const struct {
      int which;
      QRVMathVector direction;
      double* value;
    } runs[] = {{QRVDirBodyExtremum::Minimum, QRVMathI, &_xMin},
                {QRVDirBodyExtremum::Maximum, QRVMathI, &_xMax},
                {QRVDirBodyExtremum::Minimum, QRVMathJ, &_yMin},
                {QRVDirBodyExtremum::Maximum, QRVMathJ, &_yMax}};
    for (const auto& run : runs) {
      const std::unique_ptr<QRVDirBodyExtremum> extremum(QRVCreateDirNewBodyExtremum(
          factory, &topData, faces.Get(), run.which, run.direction, QRVMathPoint(0, 0, 0)));
      if (!extremum) continue;
      try {
        extremum->Run();
        *run.value = extremum->GetValue();
        // Only the value is wanted, so the body the operator made is taken out of the factory at
        // once.
        if (QRVBody* result = extremum->GetResult()) factory->Remove(result, 1);
      } catch (const QRVException&) {
        // The error ends with its own direction; the remaining runs still take place.
        QRVError::QRVCleanLastError();
      }
    }
  }

  const double width = _xMax - _xMin;
  const double height = _yMax - _yMin;
  // With a width of 300 and a height of 100 the size is 300; with 100 and 200 it is 400. The
  // resolution keeps the divisor above zero when the frame is empty.
  const double size = std::max({resolution, 2 * height, width});
  _scale = 1 / size;
  _xCentre = (_xMin + _xMax) * 0.5;
  return S_OK;
}

// Drops the borrowed pointers but keeps the frame, the sign and the result handles. Until the next
// PrepareUVData, skin faces match neither body and ComputeUVData fails for them.
HRESULT QRVEZLPUVData::ClearUVData() {
  _foldedBody = _flatBody = nullptr;
  _foldedShell = _flatShell = nullptr;
  return S_OK;
}

HRESULT QRVEZLPUVData::ComputeUVData(unsigned int count, const float* points, float* uvs, void*,
                                     QRVBaseUnknown* bodyComponent, QRVBaseUnknown* faceComponent) {
  if (count == 0 || !points || !uvs || !bodyComponent || !faceComponent) return E_FAIL;
  QRVBody* body = nullptr;
  QRVFace* face = nullptr;
  {
    const QRVBody_var asBody(bodyComponent);
    const QRVFace_var asFace(faceComponent);
    body = asBody.Get();
    face = asFace.Get();
  }
  if (!body || !face) return E_FAIL;

  const int n = static_cast<int>(count);
  // Faces that are neither Top nor Bottom return with this value for all their points, and a later
  // failure leaves it in place too.
  std::fill(uvs, uvs + 2 * static_cast<std::size_t>(count), 0.5f);
  const unsigned short quality = QRVZLPFace(GetSoftwareConfiguration(), face).GetQuality();
  if (quality != QRVZLPFace::Top && quality != QRVZLPFace::Bottom) return S_OK;

  const bool folded = body == _foldedBody;
  if (!folded && body != _flatBody) return E_FAIL;

  // The nothrow form turns a lack of memory into a return code instead of an exception.
  const std::unique_ptr<double[]> flat(new (std::nothrow) double[3 * static_cast<std::size_t>(count)]);
  if (!flat) return E_FAIL;

  if (!folded) {
    for (int i = 0; i < 3 * n; ++i) flat[i] = points[i];
  } else {
    QRVIMapAnalytic* analytic = nullptr;
    if (const QRVIZLPTransformation_var transformation(GetImpl()); transformation) {
      QRVIMapTransformation* map = nullptr;
      transformation->FindTransformation(face, map, 0);
      // A missing map and a map of another kind both give null here, which sends the points to
      // MapFoldedPoints.
      analytic = dynamic_cast<QRVIMapAnalytic*>(map);
    }
    if (analytic) {
      for (int i = 0; i < n; ++i) {
        QRVMathPoint image;
        analytic->MapPoint(QRVMathPoint(points[3 * i], points[3 * i + 1], points[3 * i + 2]), image, 0.0);
        image.GetCoord(flat[3 * i], flat[3 * i + 1], flat[3 * i + 2]);
      }
    } else if (const HRESULT mapped = MapFoldedPoints(n, points, body, face, flat.get()); mapped != S_OK) {
      return mapped;
    }
  }

  // The skins take opposite signs, which mirrors U between them.
  const double sign = quality == QRVZLPFace::Top ? _sign : -_sign;
  for (int i = 0; i < n; ++i) {
    const double x = flat[3 * i];
    const double y = flat[3 * i + 1];
    double u = 0, v = 0;
    if (_normalized) {
      // For X from 0 to 300, Y from 0 to 100 and a scale of 1/300, the point (50, 20) gets U
      // -0.333, or 0.333 when mirrored. Its V is -0.433 on Top and 0.067 on Bottom. Since the
      // scale allows for twice the height, Top stays within -0.5 to 0 and Bottom within 0 to 0.5.
      u = (sign > 0 ? x - _xMin : _xMax - x) * _scale - 0.5;
      v = (y - _yMin) * _scale - (quality == QRVZLPFace::Top ? 0.5 : 0.0);
    } else if (sign > 0) {
      // Here lengths are kept and U is centred. In the same frame (50, 20) gives (-100, -80) in
      // this branch and (100, 20) in the other: V is measured from the upper bound here and from
      // the lower one there, so the two ranges meet at V = 0.
      u = x - _xCentre;
      v = y - _yMax;
    } else {
      u = _xCentre - x;
      v = y - _yMin;
    }
    uvs[2 * i] = static_cast<float>(u);
    uvs[2 * i + 1] = static_cast<float>(v);
  }
  return S_OK;
}
