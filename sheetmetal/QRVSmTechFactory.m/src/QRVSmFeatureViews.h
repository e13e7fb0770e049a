// The shape, input and result features that a sheet-metal feature's base component gives in a view.
#pragma once

#include "QRVSmDrillingFactoryTools.h"

namespace QRVSmFeatureViews {

// The feature's shape, input or result in the view; null without a base component or without one there.
inline QRVISpecObject_var ShapeOf(const QRVISpecObject_var& feature, const char* view) {
  return QRVSmDrillingFactoryTools::ViewFeature(QRVIZLPBaseComponent_var(feature.Get()),
                                                &QRVIZLPBaseComponent::GetShape, view);
}
inline QRVISpecObject_var InputOf(const QRVISpecObject_var& feature, const char* view) {
  return QRVSmDrillingFactoryTools::ViewFeature(QRVIZLPBaseComponent_var(feature.Get()),
                                                &QRVIZLPBaseComponent::GetInput, view);
}
inline QRVISpecObject_var OutputOf(const QRVISpecObject_var& feature, const char* view) {
  return QRVSmDrillingFactoryTools::ViewFeature(QRVIZLPBaseComponent_var(feature.Get()),
                                                &QRVIZLPBaseComponent::GetResult, view);
}

}  // namespace QRVSmFeatureViews
