// The common base of features that work with a tool: a body or geometrical set of the part whose shape
// the feature uses on the sheet between two relimited supports. It reads the tool and the two operands
// of the current view, checks that the tool agrees with the tools the supports come from, replaces the
// tool, aggregates a geometrical-set tool under the feature, and shows or hides the tool.
#pragma once

#include "QRVBody.h"
#include "QRVError.h"
#include "QRVISmLightPrtBooleanOperator.h"

class QRV_EXPORT QRVSmToolFeatureImpl : public QRVSmLightPrtBooleanOperatorAdapter {
  QRV_CLASS(QRVSmToolFeatureImpl, QRVSmLightPrtBooleanOperatorAdapter)
 public:
  ~QRVSmToolFeatureImpl() override;

  // The tool that the feature's own light boolean operator gives; E_FAIL when the feature has none.
  HRESULT GetToolSupport(QRVISpecObject_var& tool) override;
  // Records the new tool on the feature.
  virtual HRESULT StoreToolSupport(const QRVISpecObject_var& tool) = 0;
  // The errors of a tool that no support uses, of no tool while a support comes from one, and of a
  // tool other than the one a support comes from; the deriving feature's keys.
  virtual QRVError* CreateErrorToolNotUsed() const = 0;
  virtual QRVError* CreateErrorNoTool() const = 0;
  virtual QRVError* CreateErrorOtherTool() const = 0;

  // The tool with one reference for the caller.
  HRESULT GetTool(QRVISpecObject** tool);
  QRVISpecObject_var GetTool() const;
  // A new list of the tool's children, owned by the caller; null when the tool has none.
  HRESULT GetToolChildren(QRVListValQRVISpecObject_var** children);
  virtual HRESULT GetFaces(const QRVUnicodeString& name, QRVListValQRVISpecObject_var& faces);

  // The feature's input and the tool's result in the current view, and their bodies.
  QRVISpecObject_var GetSpecFirstOperand();
  QRVISpecObject_var GetSpecSecondOperand();
  QRVBody_var GetFirstOperand();
  QRVBody_var GetSecondOperand();

  // The tool must be the one a support comes from, and must be used by a support.
  HRESULT CheckTool() const;
  // The tool decided from the supports, installed; a conflict is told by the diagnostic (2 the part's
  // main body, 3 two other tools) with the features concerned.
  HRESULT SetToolSupport(int& diagnostic, QRVListValQRVISpecObject_var& concerned);
  HRESULT UpGrade();
  virtual bool IsAllowedSupport(const QRVISpecObject_var& support);

  HRESULT SetToolVisu(const int& show);
  HRESULT SetShowHybridBody();
  // The masters of the operands that are slave geometry.
  HRESULT GetListOfModifiedFeatures(QRVListValQRVBaseUnknown_var& features);

 protected:
  HRESULT GetFeatureName(const QRVISpecObject_var& feature, QRVUnicodeString& name) const;
  HRESULT CheckToolValidity(const QRVISpecObject_var& tool, const QRVISpecObject_var& supportTool) const;
  HRESULT CreateErrorTool(const QRVISpecObject_var& tool) const;
  HRESULT SetToolSupport(const QRVISpecObject_var& fatherTool, const QRVISpecObject_var& tool);
  HRESULT AggregateHybridBody(const QRVISpecObject_var& fatherTool, const QRVISpecObject_var& tool);
  HRESULT ChangeToolVisu(const QRVISpecObject_var& tool, int show, int eventMode);
  HRESULT HideShowBody(const QRVISpecObject_var& tool, int show);
  // The body or set that holds the feature.
  QRVISpecObject_var GetFatherTool() const;
};
