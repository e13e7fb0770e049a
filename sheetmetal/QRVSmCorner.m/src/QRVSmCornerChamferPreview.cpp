#include "QRVSmCornerChamferPreview.h"

HRESULT QRVSmRunCornerChamferPreview(std::unique_ptr<QRVSmCornerChamfer> builder, QRVBody_var& body) {
  body = nullptr;
  if (!builder) return S_OK;
  const HRESULT initialized = QRVProtect([&] { return builder->Initialize(); }, __FILE__, __LINE__);
  builder->ActivePreviewContext();
  if (SUCCEEDED(initialized)) QRVProtect([&] { return builder->BuildShape(); }, __FILE__, __LINE__);
  body = builder->GetShapeBody();
  return S_OK;
}
