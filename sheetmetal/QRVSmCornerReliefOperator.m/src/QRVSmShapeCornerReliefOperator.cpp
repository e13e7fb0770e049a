// The relief wires of the master view, each drawn by the relief operator of its record's kind. Its replay
// record is that of the multi operator followed by the transformation mode.
#include "QRVSmShapeCornerReliefOperator.h"

#include "QRVSmCenterCircleCornerReliefOperator.h"
#include "QRVSmCenterCircleProfile.h"
#include "QRVSmCenterSquareCornerReliefOperator.h"
#include "QRVSmCenterSquareProfile.h"
#include "QRVSmCircleCornerReliefOperator.h"
#include "QRVSmDefinedCornerReliefOperator.h"
#include "QRVSmDefinedProfile.h"
#include "QRVSmInterCircleProfile.h"
#include "QRVSmInterSquareProfile.h"
#include "QRVSmSquareCornerReliefOperator.h"

namespace {
// Both constructors and the loader use this one string, so the id an operator carries is the id
// the loader passes on.
constexpr char operatorId[] = "QRVSmShapeCornerReliefOperator";
}

// Sets no transformation mode. When an operator is loaded, ReadInputValues fills the mode in from
// the stream.
QRVSmShapeCornerReliefOperator::QRVSmShapeCornerReliefOperator(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmMultiCornerReliefInternalOperator(factory, topData) {
  SetOperatorId(operatorId);
}

// The mode is kept here and handed unchanged to each relief operator that CreateWireReliefOperator
// makes.
QRVSmShapeCornerReliefOperator::QRVSmShapeCornerReliefOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                               QRVBody* support,
                                                               const QRVListPtrQRVSmProfile& profiles,
                                                               double thickness,
                                                               QRVMapTransformationMode mode)
    : QRVSmMultiCornerReliefInternalOperator(factory, topData, support, profiles, thickness), _mode(mode) {
  SetOperatorId(operatorId);
}

QRVSmShapeCornerReliefOperator::~QRVSmShapeCornerReliefOperator() = default;

// Every relief operator works on the corner's bending faces and their K-factors; what follows them
// depends on the kind of relief.
HRESULT QRVSmShapeCornerReliefOperator::CreateWireReliefOperator(
    QRVTopData& topData, QRVSmProfile* profile, QRVSmRootCornerReliefInternalOperator*& reliefOperator) {
  // Cleared first, so that the early return and an unmatched kind both leave the caller with null.
  reliefOperator = nullptr;
  // A null profile also stops here, since dynamic_cast of null gives null.
  auto* cells = dynamic_cast<QRVSmCellsProfile*>(profile);
  if (!cells) return E_FAIL;
  QRVListPtrQRVCell faces;
  QRVRawColldouble kFactors;
  // The two lists go together by position: the relief operator looks up a bend's K-factor at the
  // position of the bend in the list of faces.
  cells->GetBendingFacesForCorner(faces, kFactors);
  QRVGeoFactory* factory = GetFactory();
  QRVBody* support = GetBody();
  const double t = GetThickness();
  // The first kind that matches decides the operator. Each static_cast relies on the IsATypeOf
  // test just before it, so a new kind needs its own test and cast together.
  if (profile->IsATypeOf(QRVSmProfile::Defined))
    reliefOperator = new QRVSmDefinedCornerReliefOperator(
        factory, topData, support, faces, kFactors, static_cast<QRVSmDefinedProfile*>(profile)->GetWireBody(),
        t, _mode);
  else if (profile->IsATypeOf(QRVSmProfile::InterCircle))
    reliefOperator = new QRVSmCircleCornerReliefOperator(
        factory, topData, support, faces, kFactors,
        static_cast<QRVSmInterCircleProfile*>(profile)->GetRadius(), t, _mode);
  else if (profile->IsATypeOf(QRVSmProfile::CenterCircle)) {
    // The centred kinds hand over the centre stored in the profile besides the size; the Inter
    // kinds hand over the size alone.
    auto* circle = static_cast<QRVSmCenterCircleProfile*>(profile);
    reliefOperator = new QRVSmCenterCircleCornerReliefOperator(
        factory, topData, support, faces, kFactors, circle->GetRadius(), circle->GetCenter(), t, _mode);
  } else if (profile->IsATypeOf(QRVSmProfile::InterSquare))
    reliefOperator = new QRVSmSquareCornerReliefOperator(
        factory, topData, support, faces, kFactors,
        static_cast<QRVSmInterSquareProfile*>(profile)->GetLength(), t, _mode);
  else if (profile->IsATypeOf(QRVSmProfile::CenterSquare)) {
    auto* square = static_cast<QRVSmCenterSquareProfile*>(profile);
    reliefOperator = new QRVSmCenterSquareCornerReliefOperator(
        factory, topData, support, faces, kFactors, square->GetLength(), square->GetCenter(), t, _mode);
  }
  // A kind with no branch above leaves the pointer null and is reported as a failure. This class
  // keeps no pointer to the operator it made, so the receiver has to look after it.
  return reliefOperator ? S_OK : E_FAIL;
}

void QRVSmShapeCornerReliefOperator::Dump(QRVKBWOutput& output) {
  QRVSmMultiCornerReliefInternalOperator::Dump(output);
  DumpTransfoMode(output, _mode);
}

void QRVSmShapeCornerReliefOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmMultiCornerReliefInternalOperator::DumpOutput(output);
}

void QRVSmShapeCornerReliefOperator::WriteInputValues(QRVKBWStream& stream) {
  // The base values go first and the mode last. ReadInputValues must read in this same order, or
  // the values after the first difference are taken from the wrong bytes.
  QRVSmMultiCornerReliefInternalOperator::WriteInputValues(stream);
  WriteTransfoModeValue(stream, _mode);
}

void QRVSmShapeCornerReliefOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  // The version reaches the base class alone; the mode is read whatever the version is.
  QRVSmMultiCornerReliefInternalOperator::ReadInputValues(stream, version);
  ReadTransfoModeValue(stream, _mode);
}

QRVSmShapeCornerReliefOperator* QRVCreateQRVSmShapeCornerReliefOperator(QRVGeoFactory* factory,
                                                                        QRVTopData* topData) {
  // The constructor takes a reference, so a null pointer is replaced by a default top data.
  QRVTopData none;
  return new QRVSmShapeCornerReliefOperator(factory, topData ? *topData : none);
}

QRVSmShapeCornerReliefOperator* QRVLoadQRVSmShapeCornerReliefOperator(QRVKBWStream& stream, void*,
                                                                      short version) {
  // The callback makes the bare operator through the constructor that takes no inputs.
  return QRVSmInternalTopoOperator::Load<QRVSmShapeCornerReliefOperator>(
      stream, version, operatorId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmShapeCornerReliefOperator(factory, topData);
      });
}
