// One knowledge relation (a formula) of the root's part: created on parameters, evaluated, modified,
// removed, and compared in a generic form that does not depend on the names of its inputs.
//
// The generic form of a body replaces the relative name of input i by "a" and i, then every "#" by "a",
// and drops every "_".
#pragma once

#include "QRVICkeRelation.h"
#include "QRVSmCkeRoot.h"

using QRVListValQRVICkeParm_var = QRVList<QRVICkeParm_var>;

class QRV_EXPORT QRVSmCkeRelation : public QRVSmCkeRoot {
 public:
  QRVSmCkeRelation(const QRVISpecObject_var& root, const QRVICkeRelation_var& relation)
      : QRVSmCkeRoot(root), _relation(relation) {}
  ~QRVSmCkeRelation() override { _relation = nullptr; }

  const QRVICkeRelation_var& GetCkeRelation() const { return _relation; }
  void SetCkeRelation(const QRVICkeRelation_var& relation) { _relation = relation; }

  // A formula driving the output, added to the destination's children when it takes them. The output's
  // previous driver is deactivated.
  HRESULT CreateFormula(const QRVICkeParm_var& output, const QRVUnicodeString& name,
                        const QRVUnicodeString& comment, const QRVUnicodeString& body,
                        const QRVListValQRVBaseUnknown_var& inputs, const QRVISpecObject_var& destination,
                        const unsigned char& creationFlag);
  // The formula's body on other inputs, into a result parameter of its own; the output is untouched.
  HRESULT EvaluateFormula(const QRVListValQRVBaseUnknown_var& inputs, QRVICkeParm_var& result);

  // "" when the relation is no expression.
  void GetFormulaBody(QRVUnicodeString& body) const;
  // The body with the first parameter's relative name replaced by the second's.
  void GetFormulaBodyWithParm(const QRVICkeParm_var& first, const QRVICkeParm_var& second,
                              QRVUnicodeString& body) const;
  void GetGenericFormulaBody(QRVUnicodeString& body) const;
  // Non-parameter inputs give null entries.
  HRESULT GetInParameters(QRVListValQRVICkeParm_var& inputs) const;

  unsigned char IsDINRelation() const;
  unsigned char IsLinkRelation() const;
  unsigned char IsRelationBody(const QRVUnicodeString& body) const;
  unsigned char IsGenericRelationBody(const QRVUnicodeString& genericBody) const;
  unsigned char IsRelationINParm(const QRVICkeParm_var& parameter) const;
  // A link relation whose one input is the parameter.
  unsigned char IsRelationLinkToParm(const QRVICkeParm_var& parameter) const;
  unsigned char IsSameRelation(const QRVUnicodeString& genericBody,
                               const QRVListValQRVICkeParm_var& inputs) const;
  unsigned char IsEqual(const QRVSmCkeRelation& other) const;
  unsigned char IsEqualToCkeRelation(const QRVICkeRelation_var& relation) const;
  // A relation computed from the part's own parameters, not read from a table.
  unsigned char IsInternalRelation() const;

  HRESULT ModifyFormula(const QRVUnicodeString& body, const QRVListValQRVBaseUnknown_var& inputs);
  void Remove();

 private:
  QRVICkeRelation_var _relation;
};
