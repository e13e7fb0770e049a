// A stamp as consumers read it: its identifier, its cells and the side it is stamped to.
#include "QRVDictionary.h"
#include "QRVIStmStamping.h"
#include "QRVStmProcessForward.h"
#include "QRVStmTechnologicalStamp.h"

class QRVEStmStamping : public QRVStmProcessCellsForward<QRVIStmStamping> {
  QRV_CLASS(QRVEStmStamping, QRVBaseUnknown)
 public:
  HRESULT GetOrientation(short& orientation) override {
    const auto* stamp = dynamic_cast<const QRVStmTechnologicalStamp*>(GetImpl());
    if (!stamp) return E_FAIL;
    orientation = stamp->GetOrientation();
    return S_OK;
  }
};

QRV_BOA(QRVIStmStamping, QRVEStmStamping, "QRVStmTechnologicalStamp");
