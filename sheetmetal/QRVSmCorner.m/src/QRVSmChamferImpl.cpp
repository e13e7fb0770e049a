// The corner chamfer's attributes through its interface, and the classification of its edges: thickness
// edges at the sheet's corners, or ordinary edges of the solid.
#include "QRVSmChamferImpl.h"

#include <numbers>

#include "QRVBendoraAggregationTools.h"
#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSelections.h"
#include "QRVSmBody.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmSMParameters.h"
#include "QRVSoftwareConfiguration.h"

QRV_TIE(QRVISmChamfer, QRVSmChamferImpl, "QRVSmChamfer");

namespace {

// A thickness edge is as long as the sheet is thick, within two per cent either way.
constexpr double ThicknessEdgeLow = 0.98;
// Both bounds are exclusive: for a sheet 2 mm thick, a thickness edge is longer than 1.96 mm and
// shorter than 2.04 mm.
constexpr double ThicknessEdgeHigh = 1.02;
constexpr short Concave = -1;

// SetPropagation relies on this to refuse other values, such as the 0 that the factory passes when
// the part stored no propagation.
bool IsPropagation(int propagation) {
  return propagation == CornerChamferValues::PropagationMapped ||
         propagation == CornerChamferValues::PropagationValidated;
}

}  // namespace

// --- type

HRESULT QRVSmChamferImpl::SetType(int type) {
  // The value is stored as given, without a check that it is a known type.
  const QRVICkeParm_var parameter = ParmOf(CornerChamferKeys::ChamferType);
  if (!parameter) return E_FAIL;
  parameter->Valuate(static_cast<double>(type));
  return S_OK;
}

HRESULT QRVSmChamferImpl::SetTypeParm(const QRVISpecObject_var& parameter) {
  return SetParm(CornerChamferKeys::ChamferType, parameter);
}

HRESULT QRVSmChamferImpl::GetType(int& type) {
  // On failure the argument is left as it was, so a caller can set its default beforehand, as the
  // factory does.
  const QRVICkeParm_var parameter = ParmOf(CornerChamferKeys::ChamferType);
  if (!parameter) return E_FAIL;
  type = parameter->ValueInteger();
  return S_OK;
}

// Success only says that there is a feature; the parameter itself may be null and must be tested.
HRESULT QRVSmChamferImpl::GetTypeParm(QRVICkeParm_var& parameter) {
  if (!Feature()) return E_FAIL;
  parameter = ParmOf(CornerChamferKeys::ChamferType);
  return S_OK;
}

// --- lengths and angle

HRESULT QRVSmChamferImpl::SetLengths(double first, double second) {
  // Both parameters are looked up before either is written, so a missing one leaves the two
  // lengths unchanged.
  if (!ParmOf(CornerChamferKeys::ChamferLength1) || !ParmOf(CornerChamferKeys::ChamferLength2)) return E_FAIL;
  SetStored(CornerChamferKeys::ChamferLength1, first);
  SetStored(CornerChamferKeys::ChamferLength2, second);
  return S_OK;
}

HRESULT QRVSmChamferImpl::SetLengthsParms(const QRVISpecObject_var& first, const QRVISpecObject_var& second) {
  // Both are tested before the first is replaced, so a null second parameter changes nothing.
  if (!first || !second) return E_FAIL;
  if (FAILED(SetParm(CornerChamferKeys::ChamferLength1, first))) return E_FAIL;
  return SetParm(CornerChamferKeys::ChamferLength2, second);
}

HRESULT QRVSmChamferImpl::GetLengths(double& first, double& second) {
  // The values are read into locals and handed over together: if one cannot be read, both
  // arguments keep what the caller put there. The factory counts on this for its default lengths.
  double one = 0, two = 0;
  if (FAILED(GetStored(CornerChamferKeys::ChamferLength1, one)) ||
      FAILED(GetStored(CornerChamferKeys::ChamferLength2, two)))
    return E_FAIL;
  first = one;
  second = two;
  return S_OK;
}

HRESULT QRVSmChamferImpl::GetLengthsParms(QRVICkeParm_var& first, QRVICkeParm_var& second) {
  if (!Feature()) return E_FAIL;
  first = ParmOf(CornerChamferKeys::ChamferLength1);
  second = ParmOf(CornerChamferKeys::ChamferLength2);
  return S_OK;
}

// The length shares its parameter with the first of the two lengths, so setting it here also
// changes what GetLengths answers.
HRESULT QRVSmChamferImpl::SetLengthAndAngle(double length, double angle) {
  if (!ParmOf(CornerChamferKeys::ChamferLength1) || !ParmOf(CornerChamferKeys::ChamferAngle)) return E_FAIL;
  SetStored(CornerChamferKeys::ChamferLength1, length);
  SetStored(CornerChamferKeys::ChamferAngle, angle);
  return S_OK;
}

HRESULT QRVSmChamferImpl::SetLengthAndAngleParms(const QRVISpecObject_var& length,
                                                 const QRVISpecObject_var& angle) {
  if (!length || !angle) return E_FAIL;
  if (FAILED(SetParm(CornerChamferKeys::ChamferLength1, length))) return E_FAIL;
  return SetParm(CornerChamferKeys::ChamferAngle, angle);
}

// As with GetLengths, neither argument changes unless both values could be read.
HRESULT QRVSmChamferImpl::GetLengthAndAngle(double& length, double& angle) {
  double one = 0, degrees = 0;
  if (FAILED(GetStored(CornerChamferKeys::ChamferLength1, one)) ||
      FAILED(GetStored(CornerChamferKeys::ChamferAngle, degrees)))
    return E_FAIL;
  length = one;
  angle = degrees;
  return S_OK;
}

HRESULT QRVSmChamferImpl::GetLengthAndAngleParms(QRVICkeParm_var& length, QRVICkeParm_var& angle) {
  if (!Feature()) return E_FAIL;
  length = ParmOf(CornerChamferKeys::ChamferLength1);
  angle = ParmOf(CornerChamferKeys::ChamferAngle);
  return S_OK;
}

// --- side swap: a chamfer made before the swap existed gets its parameter on first access.

HRESULT QRVSmChamferImpl::GetReverseParm(QRVICkeParm_var& parameter) {
  // Success with a null parameter means that the feature has no key for the swap, so callers must
  // test the parameter. When the key exists but holds nothing, the parameter is made with 0, not
  // reversed; a mere read can therefore change the feature.
  parameter = nullptr;
  if (!Feature()) return E_FAIL;
  if (!KeyOf(CornerChamferKeys::ChamferReverse)) return S_OK;
  parameter = ParmOf(CornerChamferKeys::ChamferReverse);
  if (!parameter) parameter = MakeParm(CornerChamferKeys::ChamferReverse, QRVCkeParmKind::Boolean, 0);
  return S_OK;
}

// A chamfer without the swap reads as not reversed, and the answer is success in each case. The
// status of GetReverseParm is not needed, since the parameter is null whenever it fails.
HRESULT QRVSmChamferImpl::GetReverse(unsigned char& reverse) {
  reverse = 0;
  QRVICkeParm_var parameter;
  GetReverseParm(parameter);
  if (parameter && parameter->ValueInteger() != 0) reverse = 1;
  return S_OK;
}

HRESULT QRVSmChamferImpl::SetReverse(unsigned char reverse) {
  QRVICkeParm_var parameter;
  GetReverseParm(parameter);
  // The parameter is made on demand by GetReverseParm, so this fails only if there is still none
  // after that.
  if (!parameter) return E_FAIL;
  parameter->Valuate(reverse ? 1.0 : 0.0);
  return S_OK;
}

HRESULT QRVSmChamferImpl::SetReverseParm(const QRVISpecObject_var& parameter) {
  return SetParm(CornerChamferKeys::ChamferReverse, parameter);
}

// --- propagation

HRESULT QRVSmChamferImpl::GetPropagationParm(QRVICkeParm_var& parameter) {
  // Unlike the side swap, a missing propagation parameter is not made here; SetPropagation makes
  // it.
  parameter = ParmOf(CornerChamferKeys::ChamferPropagation);
  return parameter ? S_OK : E_FAIL;
}

HRESULT QRVSmChamferImpl::GetPropagation(int& propagation) {
  // A chamfer that holds no propagation parameter behaves as the mapped one, and the call still
  // succeeds.
  propagation = CornerChamferValues::PropagationMapped;
  if (const QRVICkeParm_var parameter = ParmOf(CornerChamferKeys::ChamferPropagation); parameter)
    propagation = parameter->ValueInteger();
  return S_OK;
}

HRESULT QRVSmChamferImpl::SetPropagation(int propagation) {
  // Refused before anything is looked up or made, so a bad value leaves the stored propagation in
  // place.
  if (!IsPropagation(propagation)) return E_FAIL;
  QRVICkeParm_var parameter = ParmOf(CornerChamferKeys::ChamferPropagation);
  // The first call on a new chamfer comes here: the parameter is made in the feature's own
  // container, given its value, then attached to the feature. Without a feature or a factory it
  // stays null and the call fails below.
  if (!parameter) {
    const QRVISpecObject_var feature = Feature();
    const QRVICkeParmFactory_var factory(feature ? feature->GetFeatContainer().Get() : nullptr);
    if (factory) parameter = factory->CreateInteger(CornerChamferKeys::ChamferPropagation, propagation);
    if (parameter) {
      parameter->Valuate(static_cast<double>(propagation));
      SetPropagationParm(QRVISpecObject_var(parameter.Get()));
    }
  }
  if (!parameter) return E_FAIL;
  parameter->Valuate(static_cast<double>(propagation));
  return S_OK;
}

HRESULT QRVSmChamferImpl::SetPropagationParm(const QRVISpecObject_var& parameter) {
  const QRVISpecAttrAccess_var access(GetImpl());
  const QRVISpecAttrKey_var key = KeyOf(CornerChamferKeys::ChamferPropagation);
  if (!access || !key) return E_FAIL;
  // The former parameter must be fetched before the key is overwritten, because afterwards ParmOf
  // would find the new one. It is then released from the feature before the new one is aggregated.
  const QRVISpecObject_var previous(ParmOf(CornerChamferKeys::ChamferPropagation).Get());
  if (parameter)
    access->SetSpecObject(key, parameter.Get());
  else
    access->UnsetAttributeValue(key);
  QRVBendoraAggregationTools aggregation;
  if (previous) aggregation.DisaggregateAnInput(previous, Feature());
  return aggregation.AggregateAnInput(parameter, Feature(), 0, 0);
}

// --- edges

unsigned char QRVSmChamferImpl::IsThicknessEdge(QRVEdge* edge, double* thickness) {
  // A null thickness counts as 0, and no length lies strictly between 0 and 0: without a thickness
  // no edge is a thickness edge.
  if (!edge) return 0;
  const double sheet = thickness ? *thickness : 0;
  const double length = edge->GetLength();
  return length > ThicknessEdgeLow * sheet && length < ThicknessEdgeHigh * sheet ? 1 : 0;
}

// Concave thickness edges are chamfered by the corner operator alone: mixed with ordinary edges or with
// thickness edges of another convexity they cannot make one chamfer.
HRESULT QRVSmChamferImpl::GetEdgeMode(int& mode) {
  // This answer stands, with success, when there is no feature, component, known creation view or
  // body to classify the edges on.
  mode = CornerChamferValues::ThicknessEdges;
  const QRVISpecObject_var feature = Feature();
  if (!feature) return S_OK;

  // If the part or its thickness cannot be read this stays 0, and each edge found below then
  // counts as an ordinary one.
  double thickness = 0;
  if (const QRVIMechanicalFeature_var mechanical(feature.Get()); mechanical)
    if (const QRVISpecObject_var part = mechanical->GetPart(); part) {
      double partThickness = 0;
      if (SUCCEEDED(QRVSmSMParameters(part).GetThickness(partThickness))) thickness = partThickness;
    }

  const QRVIZLPBaseComponent_var component(feature.Get());
  if (!component) return S_OK;
  const QRVString creation = component->GetCreationView();
  // Only the folded and flat views are classified. The edges are judged on the body of the view
  // where the chamfer was created.
  const char* view = creation == QRVString(QRVFoldedView) ? QRVFoldedView
                     : creation == QRVString(QRVFlatView) ? QRVFlatView
                                                          : nullptr;
  if (!view) return S_OK;
  const QRVISpecObject_var input = QRVSmViewFeature(GetImpl(), view, 0);
  QRVBody_var body;
  QRVBendoraTools::GetBodyFromSpec(input, body);
  if (!body) return S_OK;

  QRVSoftwareConfiguration_var configuration;
  int status = 0;
  QRVBendoraTools::GetConfiguration(feature, configuration, status);
  QRVSmBody sheet(body.Get(), configuration.Get());

  // A selection that cannot be read stops the classification: its error is the answer, unless the edges
  // read before it are mixed already.
  bool concave = false, otherConvexity = false;
  HRESULT code = S_OK;
  QRVListValQRVISpecObject_var edges;
  GetEdges(edges);
  for (const QRVISpecObject_var& spec : edges) {
    const QRVIMfBRep_var selection(spec.Get());
    // A specification without a boundary selection is passed over here, whereas the builder's
    // RetrieveEdges fails on it when it uses edge sets.
    if (!selection) continue;
    QRVListPtrQRVCell cells;
    code = QRVProtect(
        [&] {
          cells = selection->GetCells();
          return S_OK;
        },
        __FILE__, __LINE__);
    // Leaving the loop keeps the failed code for the final return; going on would let the next
    // selection overwrite it.
    if (FAILED(code)) break;
    for (QRVCell* cell : cells) {
      auto* edge = dynamic_cast<QRVEdge*>(cell);
      if (!edge) continue;
      // One ordinary edge settles the mode: thickness edges read later do not set it back. Its
      // convexity is not asked, as only that of thickness edges matters below.
      if (!IsThicknessEdge(edge, &thickness)) {
        mode = CornerChamferValues::SolidEdges;
        continue;
      }
      // Any value but -1, the starting 0 included, counts as another convexity.
      short convexity = 0;
      sheet.GetConvexity(edge, convexity);
      (convexity == Concave ? concave : otherConvexity) = true;
    }
  }
  // Two concave thickness edges stay in thickness mode. One concave with one convex thickness
  // edge, or with one ordinary edge, is mixed and fails. A convex thickness edge with an ordinary
  // one is allowed and is chamfered as solid edges.
  if (concave && (mode == CornerChamferValues::SolidEdges || otherConvexity)) {
    mode = CornerChamferValues::MixedEdges;
    return E_FAIL;
  }
  return code;
}
