// One knowledge parameter of the root's part, and the relations whose output it is.
#pragma once

#include "QRVSmCkeRelation.h"

using QRVListValQRVICkeRelation_var = QRVList<QRVICkeRelation_var>;

class QRV_EXPORT QRVSmCkeParm : public QRVSmCkeRoot {
 public:
  QRVSmCkeParm(const QRVISpecObject_var& root, const QRVICkeParm_var& parameter)
      : QRVSmCkeRoot(root), _parameter(parameter) {}
  ~QRVSmCkeParm() override { _parameter = nullptr; }

  const QRVICkeParm_var& GetCkeParm() const { return _parameter; }
  void SetCkeParm(const QRVICkeParm_var& parameter) { _parameter = parameter; }

  // The name by which formulas of the root refer to the parameter; "" without one.
  void GetRelativeName(QRVUnicodeString& name) const;

  // The relations in creation order, and the active one (the last, should there be several).
  HRESULT GetRelationsOnParm(QRVListValQRVICkeRelation_var& relations, QRVICkeRelation_var& active) const;
  // The same, keeping only the relations that pass a test; the active one is kept even when filtered.
  HRESULT GetRelationsWithFormulaBody(const QRVUnicodeString& body, QRVListValQRVICkeRelation_var& relations,
                                      QRVICkeRelation_var& active) const;
  HRESULT GetRelationsWithParm(const QRVICkeParm_var& input, QRVListValQRVICkeRelation_var& relations,
                               QRVICkeRelation_var& active) const;
  HRESULT GetRelationsLinkToParm(const QRVICkeParm_var& input, QRVListValQRVICkeRelation_var& relations,
                                 QRVICkeRelation_var& active) const;
  HRESULT GetGenericSameRelations(const QRVUnicodeString& genericBody,
                                  const QRVListValQRVICkeParm_var& inputs,
                                  QRVListValQRVICkeRelation_var& relations,
                                  QRVICkeRelation_var& active) const;
  unsigned char IsLinkToParm(const QRVICkeParm_var& input) const;
  // True without a parameter, and when either bound of its range is set.
  unsigned char IsRangeDefined() const;

  QRVICkeRelation_var CreateFormula(const QRVUnicodeString& name, const QRVUnicodeString& comment,
                                    const QRVUnicodeString& body, const QRVListValQRVBaseUnknown_var& inputs,
                                    const QRVISpecObject_var& destination, const unsigned char& creationFlag);
  void Remove();

 private:
  template <class Keep>
  HRESULT FilteredRelations(QRVListValQRVICkeRelation_var& relations, QRVICkeRelation_var& active,
                            Keep keep) const;

  QRVICkeParm_var _parameter;
};
