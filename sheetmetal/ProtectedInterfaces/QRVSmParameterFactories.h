// The factories of a part's parameter sets, each kept on the part's feature container: the general
// parameters with the default values of a new part (thickness 2 mm, minimum bend radius 2 mm, default
// bend radius 4 mm, an empty sheet standard, and a K factor on the DIN standard), the garbage
// parameters, and the bending, hole-properties and stamping parameters, whose start-ups come from
// derived factories.
#pragma once

#include "QRVISmParameterSets.h"
#include "QRVZLP_ForAllFactory.h"

class QRV_EXPORT QRVSmGeneralParameterFactory : public QRVZLP_ForAllFactory {
  QRV_CLASS(QRVSmGeneralParameterFactory, QRVZLP_ForAllFactory)
 public:
  explicit QRVSmGeneralParameterFactory(const QRVIContainer_var& container) : _container(container) {}
  QRVSmGeneralParameterFactory(const QRVSmGeneralParameterFactory& other)
      : QRVBaseUnknown(), QRVZLP_ForAllFactory(other), _container(other._container) {}
  QRVSmGeneralParameterFactory& operator=(const QRVSmGeneralParameterFactory& other) {
    QRVZLP_ForAllFactory::operator=(other);
    _container = other._container;
    return *this;
  }

  // The new feature comes back even when the result is a failure; without literals the result is E_FAIL.
  HRESULT CreateSmGeneralParameters(QRVISpecObject_var& feature, unsigned char withLiterals);
  // The result of putting the K factor on the standard.
  HRESULT CreateLitterals(QRVISpecObject_var& feature);

 private:
  QRVIContainer_var _container;
};

class QRV_EXPORT QRVSmGarbageParameterFactory : public QRVZLP_ForAllFactory {
  QRV_CLASS(QRVSmGarbageParameterFactory, QRVZLP_ForAllFactory)
 public:
  explicit QRVSmGarbageParameterFactory(const QRVIContainer_var& container) : _container(container) {}
  // Always E_FAIL: a caller judges by the feature it gets.
  HRESULT CreateSmGarbageParameters(QRVISpecObject_var& feature);

 private:
  QRVIContainer_var _container;
};

// The base of the factories of parameter sets whose start-up a derived factory supplies.
class QRV_EXPORT QRVSmParameterSetFactory : public QRVZLP_ForAllFactory {
  QRV_CLASS(QRVSmParameterSetFactory, QRVZLP_ForAllFactory)
 public:
  explicit QRVSmParameterSetFactory(const QRVIContainer_var& container) : _container(container) {}
  virtual HRESULT CreateLitterals(QRVISpecObject_var&) { return S_OK; }
  virtual QRVISpecObject_var InstanciateStartUp(QRVIContainer_var) { return nullptr; }

 protected:
  // The feature of the derived start-up, with its literals when it answers the set's interface.
  template <class Interface>
  HRESULT CreateSet(QRVISpecObject_var& feature, unsigned char withLiterals);
  QRVIContainer_var _container;
};

class QRV_EXPORT QRVSmBendingParametersFactory : public QRVSmParameterSetFactory {
  QRV_CLASS(QRVSmBendingParametersFactory, QRVSmParameterSetFactory)
 public:
  using QRVSmParameterSetFactory::QRVSmParameterSetFactory;
  HRESULT CreateBendingParameters(QRVISpecObject_var& feature, unsigned char withLiterals);
};

class QRV_EXPORT QRVSmHolePropertiesParametersFactory : public QRVSmParameterSetFactory {
  QRV_CLASS(QRVSmHolePropertiesParametersFactory, QRVSmParameterSetFactory)
 public:
  using QRVSmParameterSetFactory::QRVSmParameterSetFactory;
  HRESULT CreateHolePropertiesParameters(QRVISpecObject_var& feature, unsigned char withLiterals);
};

class QRV_EXPORT QRVSmStampingParametersFactory : public QRVSmParameterSetFactory {
  QRV_CLASS(QRVSmStampingParametersFactory, QRVSmParameterSetFactory)
 public:
  using QRVSmParameterSetFactory::QRVSmParameterSetFactory;
  HRESULT CreateStampingPropertiesParameters(QRVISpecObject_var& feature, unsigned char withLiterals);
  // The ten stamp standards, empty.
  HRESULT CreateLitterals(QRVISpecObject_var& feature) override;
};

// Bases of the bending and hole-properties sets that other libraries implement.
class QRV_EXPORT QRVSmBendingParametersAdapter : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVSmBendingParametersAdapter, QRVBaseUnknown)
};

class QRV_EXPORT QRVSmHolePropertiesParametersAdapter : public virtual QRVISmHolePropertiesParameters {
  QRV_CLASS(QRVSmHolePropertiesParametersAdapter, QRVBaseUnknown)
 public:
  HRESULT SetStandardParm(int, const QRVISpecObject_var&) override { return E_FAIL; }
  HRESULT GetStandardParm(int, QRVISpecObject_var&) override { return E_FAIL; }
};

// The general parameters of a part as the feature factory creates them: with their literals, and
// exposed to knowledge when they were made.
QRV_EXPORT HRESULT QRVSmCreateGeneralParameters(const QRVIContainer_var& container,
                                                QRVISpecObject_var& feature);
