// The canonical services on a hopper's own inputs: its profiles and opening points, its oriented opening
// frame, and its folded shape.
#include "QRVBendoraTools.h"
#include "QRVFace.h"
#include "QRVIMfViewManager.h"
#include "QRVISmHopper.h"
#include "QRVISmSketchAnalysis.h"
#include "QRVSmFeatureViews.h"
#include "QRVSmHopperCanonicServices.h"

namespace {

// The message that CheckHopperSpecifications starts from, for failures that occur before a more
// specific one can be chosen.
constexpr const char* InternalCatalogue = "QRVBendoraInternalError";
constexpr const char* InternalKey = "QRVBendoraInternalError_ERR_0004";

struct HopperInputs {
  QRVISpecObject_var firstProfile, secondProfile, firstPoint, secondPoint;
};

// True only when all four getters succeed and all four objects exist, so callers use the inputs
// without testing them again. Reading stops at the first failure, which can leave the others
// unset.
bool Read(QRVISmHopper& hopper, HopperInputs& inputs) {
  return SUCCEEDED(hopper.GetFirstProfile(inputs.firstProfile)) &&
         SUCCEEDED(hopper.GetSecondProfile(inputs.secondProfile)) &&
         SUCCEEDED(hopper.GetFirstPoint(inputs.firstPoint)) &&
         SUCCEEDED(hopper.GetSecondPoint(inputs.secondPoint)) && inputs.firstProfile &&
         inputs.secondProfile && inputs.firstPoint && inputs.secondPoint;
}

// The status is not passed on; a caller that needs the configuration tests the returned pointer.
QRVSoftwareConfiguration_var ConfigurationOf(QRVISmHopper& hopper) {
  QRVSoftwareConfiguration_var configuration;
  int status = 0;
  QRVBendoraTools::GetConfiguration(QRVISpecObject_var(&hopper), configuration, status);
  return configuration;
}

// The starting tangent of the opening frame, reversed when the fixed side is.
bool OrientedTangent(QRVISmHopper& hopper, QRVMathVector& tangent) {
  QRVMathPoint origin;
  QRVMathVector plain;
  // The interface returns the point and both tangents together; only the oriented one is kept.
  return SUCCEEDED(hopper.GetTangentAtFirstPoint(origin, plain, tangent));
}

}  // namespace

// Collects the inputs from the hopper itself and passes them to the overload that works on bodies.
// The outputs change from their empty values only when that overload succeeds.
HRESULT QRVSmHopperCanonicServices::GetCanonicInputBuildShapeData(
    QRVISmHopper_var& hopper, QRVBody*& firstProfile, QRVBody*& secondProfile, QRVEdge*& firstEdge,
    QRVEdge*& secondEdge, QRVVertex*& firstOpening, QRVVertex*& secondOpening, QRVVertex*& firstSecond,
    QRVVertex*& secondSecond, unsigned int& edgeCount, unsigned char& closed) {
  // A fresh data object supplies the empty values, so every early return leaves the outputs in one
  // known state.
  QRVSmHopperCanonicData data;
  firstProfile = data.firstProfile, secondProfile = data.secondProfile;
  firstEdge = data.firstEdge, secondEdge = data.secondEdge;
  firstOpening = data.firstOpening, secondOpening = data.secondOpening;
  firstSecond = data.firstSecond, secondSecond = data.secondSecond;
  edgeCount = 0;
  closed = 0;
  if (!hopper) return E_FAIL;
  const QRVSoftwareConfiguration_var configuration = ConfigurationOf(*hopper);
  HopperInputs inputs;
  if (!configuration || !Read(*hopper, inputs)) return E_FAIL;
  const QRVISmSketchAnalysis_var analysis(inputs.firstProfile.Get());
  // A profile that cannot be analysed as a sketch counts as open.
  unsigned char isClosed = 0;
  if (analysis) analysis->AreProfilesClosed(isClosed);
  QRVMathVector tangent;
  // The tangent is the direction in which the profiles are walked, and without it neither the
  // starting edges nor the second vertices can be chosen.
  if (!OrientedTangent(*hopper, tangent)) return E_FAIL;
  const HRESULT made = GetCanonicInputBuildShapeData(
      configuration.Get(), QRVSmBodyOf(inputs.firstProfile).Get(), QRVSmBodyOf(inputs.secondProfile).Get(),
      QRVSmBodyOf(inputs.firstPoint).Get(), QRVSmBodyOf(inputs.secondPoint).Get(), tangent, isClosed, data);
  if (FAILED(made)) return made;
  firstProfile = data.firstProfile, secondProfile = data.secondProfile;
  firstEdge = data.firstEdge, secondEdge = data.secondEdge;
  firstOpening = data.firstOpening, secondOpening = data.secondOpening;
  firstSecond = data.firstSecond, secondSecond = data.secondSecond;
  edgeCount = data.edgeCount;
  closed = data.closed;
  return S_OK;
}

// The hopper's own folded shape, never its extension's body, which holds more than this feature's faces.
HRESULT QRVSmHopperCanonicServices::FindFixedFDShapeFace(QRVISmHopper_var& hopper, QRVFace*& face) {
  // Finds the face of the folded shape that holds both the opening vertex and the second vertex of
  // the first profile. Cleared first, so it is null on each failure.
  face = nullptr;
  if (!hopper) return E_FAIL;
  const QRVBody_var folded = QRVSmBodyOf(QRVSmViewFeature(hopper.Get(), QRVFoldedView, 1));
  if (!folded || !folded->GetFactory()) return E_FAIL;
  // Used here only as storage for the outputs of the overload that reads the hopper.
  QRVSmHopperCanonicData data;
  if (FAILED(GetCanonicInputBuildShapeData(hopper, data.firstProfile, data.secondProfile, data.firstEdge,
                                           data.secondEdge, data.firstOpening, data.secondOpening,
                                           data.firstSecond, data.secondSecond, data.edgeCount, data.closed)))
    return E_FAIL;
  QRVListPtrQRVCell vertices = folded->GetAllCells(0);
  // The vertices found above belong to the profile bodies, so their counterparts on the folded
  // body are looked up by position. Both start as null because FindCorrespondingVertex writes only
  // on a match.
  QRVVertex *atFirst = nullptr, *atSecond = nullptr;
  FindCorrespondingVertex(folded->GetFactory(), vertices, data.firstOpening, atFirst);
  FindCorrespondingVertex(folded->GetFactory(), vertices, data.firstSecond, atSecond);
  // A vertex that was not matched gives a null face, so the single test below covers the failed
  // lookups too.
  FindShapeFaceFD(folded.Get(), atFirst, atSecond, face);
  return face ? S_OK : E_FAIL;
}

// Compares the shell with the hopper's oriented normal at its first opening point. Without a
// hopper, configuration, shell or normal the side stays 1, and the caller cannot tell this from a
// computed 1.
void QRVSmHopperCanonicServices::ComputeMaterialDirForThickenOper(QRVISmHopper_var& hopper,
                                                                  QRVSoftwareConfiguration* configuration,
                                                                  QRVBody* shell, int& side) {
  side = 1;
  if (!hopper || !configuration || !shell) return;
  QRVMathPoint origin;
  QRVMathVector normal, oriented;
  if (FAILED(hopper->GetNormalAtFirstPoint(origin, normal, oriented))) return;
  QRVISpecObject_var firstPoint;
  hopper->GetFirstPoint(firstPoint);
  // Stays null when the point has no vertex, and ComputeMaterialSide then answers 1.
  QRVVertex* vertex = nullptr;
  GetVertexFromBody(QRVSmBodyOf(firstPoint), vertex);
  ComputeMaterialSide(configuration, shell, vertex, oriented, side);
}

void QRVSmHopperCanonicServices::ComputeMaterialDirForThickenOperOld(QRVISmHopper_var& hopper,
                                                                     QRVSoftwareConfiguration* configuration,
                                                                     QRVBody* shell, int& side) {
  side = 1;
  if (!hopper || !configuration || !shell) return;
  QRVMathPoint origin;
  QRVMathVector normal, oriented;
  if (FAILED(hopper->GetNormalAtFirstPoint(origin, normal, oriented))) return;
  // Needs no opening point, as the normal is taken on the shell's first face wherever that lies.
  ComputeMaterialSideOld(shell, oriented, side);
}

HRESULT QRVSmHopperCanonicServices::CheckHopperSpecifications(const QRVISmHopper_var& hopper,
                                                              QRVUnicodeString& catalogue,
                                                              QRVUnicodeString& key) {
  // The message is set before the first test, so each early failure already carries one.
  // CheckCanonicInputs receives the same two strings and can put its own message there.
  catalogue = InternalCatalogue;
  key = InternalKey;
  if (!hopper) return E_FAIL;
  HopperInputs inputs;
  const QRVSoftwareConfiguration_var configuration = ConfigurationOf(*hopper);
  if (!Read(*hopper, inputs)) return E_FAIL;
  // Without an opening frame the points cannot be judged; the profiles still can.
  QRVMathVector tangent;
  // The result is not tested, so the checks run even when the tangent could not be read.
  OrientedTangent(*hopper, tangent);
  return CheckCanonicInputs(configuration.Get(), inputs.firstProfile, inputs.secondProfile, inputs.firstPoint,
                            inputs.secondPoint, tangent, catalogue, key);
}

unsigned char QRVSmHopperCanonicServices::CheckVerticesCompatibility(
    QRVSoftwareConfiguration* configuration, const QRVISmHopper_var& hopper, const QRVBody_var& firstPoint,
    const QRVBody_var& secondPoint, const QRVISpecObject_var& firstProfile,
    const QRVISpecObject_var& secondProfile) {
  // Here the opening frame is required: without a tangent the answer is 0, whereas
  // CheckHopperSpecifications carries on with its checks.
  QRVMathVector tangent;
  if (!hopper || !OrientedTangent(*hopper, tangent)) return 0;
  return CheckVerticesCompatibility(configuration, tangent, firstPoint, secondPoint, firstProfile,
                                    secondProfile);
}
