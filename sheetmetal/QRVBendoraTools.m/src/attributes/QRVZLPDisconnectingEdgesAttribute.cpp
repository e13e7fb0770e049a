/*
 * Rebuilds a body from its faces and from those wire edges that the attribute does not hold. Only
 * edges of wire domains are looked at; the faces are all kept, whatever the attribute holds.
 */
#include "QRVZLPDisconnectingEdgesAttribute.h"

#include "QRVDomain.h"
#include "QRVSmBody.h"
#include "QRVZLPBody.h"

// Registered when the library is loaded, so that a stored attribute of the class can be read back.
static const short registered = QRVZLPDisconnectingEdgesAttribute::QRVKBWAttrIdSecureInit();

HRESULT QRVZLPDisconnectingEdgesAttribute::FilterDisconnectingEdges(QRVSoftwareConfiguration* configuration,
                                                                    QRVBody* input, QRVBody*& output) const {
  if (!configuration || !input) return E_FAIL;
  QRVListPtrQRVCell disconnecting;
  GetDisconnectingEdges(disconnecting);
  // With nothing to leave out no body is created, and the output is the internal topology of the
  // input.
  if (disconnecting.IsEmpty()) {
    output = QRVZLPBody(configuration, input).GetInternalTopology(1);
    return S_OK;
  }
  const QRVListPtrQRVCell faces = input->GetAllCells(2);
  QRVListPtrQRVCell cells;
  for (const QRVDomain* domain : input->GetDomains())
    if (domain && domain->GetTypeCode() == QRVTypeCode::Wire)
      for (QRVCell* edge : domain->GetAllCells(1))
        if (!disconnecting.Contains(edge)) cells.Append(edge);
  cells.Append(faces);
  // The new body is received in a local pointer and handed over only after the check, which keeps
  // the caller's output untouched on failure.
  QRVBody* filtered = nullptr;
  if (FAILED(QRVSmBody(input, nullptr).CreateBody(cells, {}, filtered)) || !filtered) return E_FAIL;
  output = filtered;
  return S_OK;
}
