// The preview run that rounded corners and corner chamfers share: their shape builder, in preview, in
// the view asked for.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVSmCornerChamfer.h"

// The builder's shape body, empty when nothing was built: what the builder reports is no failure of the
// preview.
HRESULT QRVSmRunCornerChamferPreview(std::unique_ptr<QRVSmCornerChamfer> builder, QRVBody_var& body);
