// The bending parameters of a part: the set under its sheet-metal parameters that holds the part's bend
// table, the design table of bend deductions that bends read their K factor from.
#pragma once

#include "QRVIContainer.h"
#include "QRVISpecObject.h"
#include "QRVSmParameterFactories.h"

inline constexpr const char* QRVVrnBendingParametersType = "QRVVrn_BendingParameters";

class QRV_EXPORT QRVVrnBendingParametersFactory : public QRVSmBendingParametersFactory {
  QRV_CLASS(QRVVrnBendingParametersFactory, QRVSmBendingParametersFactory)
 public:
  using QRVSmBendingParametersFactory::QRVSmBendingParametersFactory;
  QRVISpecObject_var InstanciateStartUp(QRVIContainer_var container) override;
};

// Gives the part's sheet-metal parameters their bending parameters, unless they have them: S_OK when
// the part then has them, E_FAIL when the part has no sheet-metal parameters.
QRV_EXPORT HRESULT QRVVrnAddBendingParameters(const QRVISpecObject_var& part);
