// A new corner chamfer: of a length and an angle, both lengths at half the sheet's thickness, then the
// part's last-used values.
#include "QRVSmChamferFactory.h"

#include <numbers>

#include "QRVBendoraTools.h"
#include "QRVIDescendants.h"
#include "QRVISmChamfer.h"
#include "QRVServices.h"
#include "QRVSmCornerChamferFactoryTools.h"
#include "QRVSm_DefaultValues.h"

namespace {

constexpr const char* StartUp = "QRVSmChamfer";
constexpr const char* FlatExtension = "`QRVSmChamferExtFP`@`QRVSmNewCatalogueExtensions.feat`";
constexpr const char* FoldedExtension = "`QRVSmChamferExtFD`@`QRVSmNewCatalogueExtensions.feat`";

constexpr double MillimetresPerMetre = 1000;
// Without a feature to read the thickness of, the lengths are made at 1 mm.
constexpr double LengthWithoutPart = 0.001;
// The defaults applied after creation, in model units.
constexpr double DefaultLength = 1.0;
constexpr double DefaultAngle = 45.0;

}  // namespace

using namespace QRVSmCornerChamferFactoryTools;

QRVSmChamferFactory::QRVSmChamferFactory(const QRVISpecObject_var& reference,
                                         const QRVIContainer_var& container)
    : QRVSmCornerChamferFactory(reference, container) {}

QRVSmChamferFactory::QRVSmChamferFactory(const QRVSmChamferFactory& other)
    : QRVBaseUnknown(), QRVSmCornerChamferFactory(other) {}

QRVSmChamferFactory::~QRVSmChamferFactory() = default;

HRESULT QRVSmChamferFactory::Instanciate(QRVISpecObject_var& feature) {
  return InstanciateStartUp(StartUp, FlatExtension, FoldedExtension, feature);
}

// In SI units: the knowledge layer stores them in the model's.
HRESULT QRVSmChamferFactory::ValuateAllAttributes(const QRVISpecObject_var& feature) {
  QRVSmCornerChamferFactory::ValuateAllAttributes(feature);
  const QRVISmChamfer_var chamfer(feature.Get());
  const QRVICkeParmFactory_var parameters(Container().Get());
  if (!parameters) return E_FAIL;

  if (const QRVICkeParm_var type = parameters->CreateInteger(CornerChamferKeys::ChamferType, 0); type) {
    type->Valuate(static_cast<double>(CornerChamferValues::LengthAndAngle));
    Attach(feature, CornerChamferKeys::ChamferType, type);
  }

  double length = QRVExtremeScaleServices::ScaleTheValue(LengthWithoutPart, Container().Get());
  if (feature) {
    double thickness = 0;
    QRVBendoraTools::GetPartThickness(feature, thickness);
    length = thickness / MillimetresPerMetre / 2;
  }
  for (const char* name : {CornerChamferKeys::ChamferLength1, CornerChamferKeys::ChamferLength2}) {
    const QRVICkeParm_var parameter = parameters->CreateLength(name, 0);
    if (!parameter) continue;
    parameter->Valuate(length);
    GiveLengthManipulator(*parameters, parameter, Container());
    Attach(feature, name, parameter);
  }

  if (const QRVICkeParm_var angle = parameters->CreateAngle(CornerChamferKeys::ChamferAngle, 0); angle) {
    angle->Valuate(std::numbers::pi * 0.25);
    GiveAngleManipulator(*parameters, angle);
    Attach(feature, CornerChamferKeys::ChamferAngle, angle);
  }

  return chamfer ? chamfer->SetPropagation(CornerChamferValues::PropagationMapped) : S_OK;
}

// In model units; a value the part never stored leaves the one before it.
HRESULT QRVSmChamferFactory::ApplyDefaultValues(const QRVISpecObject_var& feature) {
  const QRVISmChamfer_var chamfer(feature.Get());
  if (!chamfer) return E_FAIL;
  QRVSm_DefaultValues stored(feature);

  int type = CornerChamferValues::LengthAndAngle;
  chamfer->GetType(type);
  stored.GetDefaultValue(CornerChamferKeys::ChamferType, type);
  chamfer->SetType(type);

  if (type == CornerChamferValues::TwoLengths) {
    double first = DefaultLength, second = DefaultLength;
    chamfer->GetLengths(first, second);
    stored.GetDefaultValue(CornerChamferKeys::ChamferLength1, first);
    stored.GetDefaultValue(CornerChamferKeys::ChamferLength2, second);
    chamfer->SetLengths(first, second);
  } else if (type == CornerChamferValues::LengthAndAngle) {
    double length = DefaultLength, angle = DefaultAngle;
    chamfer->SetLengthAndAngle(length, angle);
    stored.GetDefaultValue(CornerChamferKeys::ChamferLength1, length);
    stored.GetDefaultValue(CornerChamferKeys::ChamferAngle, angle);
    chamfer->SetLengthAndAngle(length, angle);
  }

  // A stored propagation other than 1 or 2 is refused and the one made at creation stays.
  int propagation = 0;
  stored.GetDefaultValue(CornerChamferKeys::ChamferPropagation, propagation);
  chamfer->SetPropagation(propagation);
  return S_OK;
}
