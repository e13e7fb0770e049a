/*
 * Initializes the builder and, only if that succeeded, builds its shape, each step protected; a
 * failure clears the last error, and the caller gets S_OK with whatever shape body the builder
 * holds.
 */
#include "QRVSmCornerChamferPreview.h"

HRESULT QRVSmRunCornerChamferPreview(std::unique_ptr<QRVSmCornerChamfer> builder, QRVBody_var& body) {
  body = nullptr;
  if (!builder) return S_OK;
  const HRESULT initialized = QRVProtect([&] { return builder->Initialize(); }, __FILE__, __LINE__);
  builder->ActivePreviewContext();
  const HRESULT built = SUCCEEDED(initialized)
                            ? QRVProtect([&] { return builder->BuildShape(); }, __FILE__, __LINE__)
                            : initialized;
  // What stopped the preview is no error of the caller's.
  if (FAILED(built)) QRVError::QRVCleanLastError();
  body = builder->GetShapeBody();
  return S_OK;
}
