// Sheet-metal features that work with a tool: a body or a geometrical set of the part whose shape the
// feature uses between two relimited supports.
//
// The feature records its tool under the attribute "ToolSupport" and its supports under "RSurSupport1"
// and "RSurSupport2"; the adapter reads them there.
#pragma once

#include "QRVISpecObject.h"

class QRV_EXPORT QRVISmLightPrtBooleanOperator : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVISmLightPrtBooleanOperator, QRVBaseUnknown)
 public:
  // The tool; E_FAIL and null when there is none.
  virtual HRESULT GetToolSupport(QRVISpecObject_var& tool) = 0;
  virtual HRESULT GetRSurSupport1(QRVISpecObject_var& support) = 0;
  virtual HRESULT GetRSurSupport2(QRVISpecObject_var& support) = 0;
  // How the tool is shown: 2 a body shown by its graphic properties, 3 a geometrical set likewise, 4 a
  // tool with a mechanical visualisation of its own, 0 none.
  virtual int GetToolStatus() = 0;
  // The body or geometrical set that holds the support, at any depth; E_FAIL and null without one.
  virtual HRESULT GetSupportFatherTool(const QRVISpecObject_var& support, QRVISpecObject_var& father) = 0;
  // True for a geometrical set ("HybridBody").
  virtual bool IsToolHybridBody(const QRVISpecObject_var& feature) = 0;
};
QRV_HANDLE(QRVISmLightPrtBooleanOperator);

// The attribute names the adapter reads.
inline constexpr const char* QRVSmToolSupportName = "ToolSupport";
inline constexpr const char* QRVSmRSurSupport1Name = "RSurSupport1";
inline constexpr const char* QRVSmRSurSupport2Name = "RSurSupport2";

// Reads the tool and supports from the implemented feature's attributes.
class QRV_EXPORT QRVSmLightPrtBooleanOperatorAdapter : public virtual QRVISmLightPrtBooleanOperator {
  QRV_CLASS(QRVSmLightPrtBooleanOperatorAdapter, QRVBaseUnknown)
 public:
  HRESULT GetToolSupport(QRVISpecObject_var& tool) override;
  HRESULT GetRSurSupport1(QRVISpecObject_var& support) override;
  HRESULT GetRSurSupport2(QRVISpecObject_var& support) override;
  int GetToolStatus() override;
  HRESULT GetSupportFatherTool(const QRVISpecObject_var& support, QRVISpecObject_var& father) override;
  bool IsToolHybridBody(const QRVISpecObject_var& feature) override;

 protected:
  HRESULT ReadLink(const char* name, QRVISpecObject_var& linked) const;
};

// A tool shown through a visualisation of its own rather than a body's graphic properties.
class QRV_EXPORT QRVIMechanicalVisu : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMechanicalVisu, QRVBaseUnknown)
 public:
  virtual int IsShown() = 0;
  virtual HRESULT SetShown(int shown) = 0;
  // The object whose visualisation this is, for the notifications of a change.
  virtual QRVBaseUnknown_var GetVisuObject() = 0;
};
QRV_HANDLE(QRVIMechanicalVisu);
