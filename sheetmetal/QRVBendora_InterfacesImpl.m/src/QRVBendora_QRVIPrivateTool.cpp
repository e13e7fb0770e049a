// The generative tool: its one shape, for the host, is the generative root that holds it.
#include "QRVDictionary.h"
#include "QRVIPrtPart.h"
#include "QRVIZLP_InsideGenerative.h"

class QRVBendora_QRVIPrivateTool : public virtual QRVIMfShapeAccess, public virtual QRVIPrivateTool {
  QRV_CLASS(QRVBendora_QRVIPrivateTool, QRVBaseUnknown)
 public:
  HRESULT GetShapes(QRVListValQRVISpecObject_var& shapes) override {
    shapes.RemoveAll();
    const QRVISpecObject_var tool(GetImpl());
    const QRVISpecObject_var root = tool ? tool->GetFather() : QRVISpecObject_var();
    if (!root) return E_FAIL;
    shapes.Append(root);
    return S_OK;
  }
};

QRV_TIE(QRVIMfShapeAccess, QRVBendora_QRVIPrivateTool, "ZLP_NewGenTool");
QRV_TIE(QRVIPrivateTool, QRVBendora_QRVIPrivateTool, "ZLP_NewGenTool");
