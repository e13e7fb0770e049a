// A stamp connector found by the recognition of an existing part: the walls it joins and its edge on
// them.
#pragma once

#include "QRVEdge.h"
#include "QRVZLPRecognizeConnectorAttribute.h"

class QRV_EXPORT QRVZLPRecognizeConnectorStampAttribute
    : public QRVZLPAttributeClass<QRVZLPRecognizeConnectorStampAttribute, QRVZLPRecognizeConnectorAttribute> {
 public:
  static constexpr const char* TypeName = "QRVZLPRecognizeConnectorStampAttribute";

  QRVZLPRecognizeConnectorStampAttribute() = default;
  QRVZLPRecognizeConnectorStampAttribute(const QRVListPtrQRVCell& supports, const QRVEdge_var& edgeOnSupport,
                                         int group);

  // The connector's record, the tag of the edge on support, then the supports.
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;

  int& GetConnectorGroup() override { return QRVZLPRecognizeConnectorAttribute::GetConnectorGroup(); }
  virtual int& GetNbSupport() { return _supportCount; }
  virtual QRVListPtrQRVCell& GetSupportList() { return _supports; }
  virtual QRVEdge_var& GetEdgeOnSupport() { return _edgeOnSupport; }

  void SetLinksForKBWObjects();

 private:
  int _supportCount = 0;
  QRVListPtrQRVCell _supports;
  QRVEdge_var _edgeOnSupport;
};
