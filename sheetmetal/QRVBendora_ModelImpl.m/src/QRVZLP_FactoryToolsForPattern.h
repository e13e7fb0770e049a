// Gives a new circular, rectangular or user pattern its first values: the feature it repeats, a site, an
// empty shape feature and one knowledge parameter for each count, step, position and angle that the user
// will edit, with its default, range and increment. It also says whether a feature may be patterned.
#pragma once

#include "QRVIContainer.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPattern.h"
#include "QRVISpecObject.h"

class QRV_EXPORT QRVZLP_FactoryToolsForPattern {
 public:
  // The pattern may be null and bound later.
  QRVZLP_FactoryToolsForPattern(const QRVIContainer_var& container, const QRVIPrtPattern_var& pattern);

  // Binds the tool to the pattern. Always 0.
  HRESULT AddPattern(QRVIPrtPattern_var pattern);
  // 0 for a null feature or one that can be patterned, E_FAIL otherwise.
  HRESULT VerificationPattern(QRVISpecObject_var toPattern) const;

  // The pattern is the bound one; the value is the caller's, passed on to the pattern.
  HRESULT ValuationPatternCirculaire(QRVIPrtPattern_var pattern, QRVISpecObject_var toPattern,
                                     int value) const;
  HRESULT ValuationPatternRectangulaire(QRVIPrtPattern_var pattern, QRVISpecObject_var toPattern,
                                        int value) const;
  HRESULT ValuationPatternUser(QRVIPrtPattern_var pattern, QRVISpecObject_var toPattern, int value) const;

 protected:
  // What the three types share: the modes, the item, the site and the shape feature.
  HRESULT ValuationCommunePattern(QRVIPrtPattern_var pattern, QRVISpecObject_var toPattern, int value) const;
  // Feature-valued attributes. The first aggregates a B-rep feature only, the others any value.
  HRESULT ValueAttribute(const QRVUnicodeString& key, QRVISpecObject_var value) const;
  HRESULT ValueAttributeCKE(const QRVUnicodeString& key, QRVISpecObject_var value) const;
  HRESULT ValueAttributeSite(const QRVUnicodeString& key, QRVISpecObject_var value) const;
  HRESULT ValueAttributeBoolean(const QRVUnicodeString& key, unsigned char value) const;
  HRESULT AggregationBrep(QRVISpecObject_var value) const;
  HRESULT AggregationCKE(QRVISpecObject_var value) const;
  HRESULT AggregationSite(QRVISpecObject_var value) const { return AggregationCKE(value); }

 private:
  enum class PatternType { Circular, Rectangular, User };
  // The type's own references, senses and parameters, on the bound pattern.
  void ValueOwnAttributes(PatternType type) const;
  template <class Write>
  HRESULT WriteAttribute(const QRVUnicodeString& key, Write write) const;

  QRVIContainer_var _container;
  QRVIPrtPattern_var _pattern;
  QRVIDescendants_var _children;
  QRVISpecObject_var _feature;
};
