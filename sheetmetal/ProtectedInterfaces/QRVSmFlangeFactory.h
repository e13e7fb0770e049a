// Makes a new flange for one creation request: the swept flange with its K factor, or the predefined
// flange (flange, hem or tear drop) with its length and angle parameters, its K factor on the part's
// bend radius and its values from the part's last-used ones. The feature factory inserts it.
#pragma once

#include "QRVIContainer.h"
#include "QRVZLP_ForAllFactory.h"

class QRV_EXPORT QRVSmFlangeFactory : public QRVZLP_ForAllFactory {
  QRV_CLASS(QRVSmFlangeFactory, QRVZLP_ForAllFactory)
 public:
  // The reference is the part's sheet-metal parameters object.
  QRVSmFlangeFactory(const QRVISpecObject_var& reference, const QRVIContainer_var& container);
  QRVSmFlangeFactory(const QRVSmFlangeFactory&) = default;
  QRVSmFlangeFactory& operator=(const QRVSmFlangeFactory&) = default;
  ~QRVSmFlangeFactory() override;

  // The output holds the new feature as soon as it exists, even when a later step throws.
  HRESULT CreateFlange(QRVISpecObject_var& feature);
  HRESULT CreatePredefinedFlange(QRVISpecObject_var& feature);
  virtual HRESULT InstanciateStartUp(QRVISpecObject_var& feature);

  // Whether a new predefined flange keeps its radius as a value of its own rather than following the
  // part's bend radius: "QRVZLPFlangeWithoutZLPParmLink" defined, read once per process.
  static bool IsCreateFlangeWithoutZLPParmLink();

 private:
  HRESULT CanCreate() const;
  void CreateParameters(const QRVISpecObject_var& feature);
  void ValuateAttributes(const QRVISpecObject_var& feature);

  QRVIContainer_var _container;
  QRVISpecObject_var _reference;
};
