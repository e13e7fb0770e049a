/*
 * Gives foreign data its default behaviour: it registers the attribute on first use, clones
 * through CloneAndMove3D, ignores a move and equals nothing but itself. Its links reach an
 * operator as referred inputs.
 */
#include "QRVMapForeignData.h"

#include "QRVMapManager.h"
#include "QRVTopOperator.h"

namespace {
QRVKBWAttrId foreignDataId;
QRVKBWAttributeDef foreignDataDefinition;
}  // namespace

short QRVMapForeignData::QRVKBWAttrIdSecureInit() {
  return foreignDataId.SecureInit("QRVMapForeignData", "", &QRVKBWStreamAttribute::GetId(), 1, nullptr, 0,
                                  &foreignDataDefinition);
}

const QRVKBWAttrId& QRVMapForeignData::GetId() {
  // The local static makes the registration run once, however often the identifier is asked for.
  static const short registered = QRVKBWAttrIdSecureInit();
  (void)registered;
  return foreignDataId;
}

const QRVKBWAttributeDef* QRVMapForeignData::GetAttributeDef() const {
  // Called for its side effect: the definition is handed to the registration, which must come
  // first.
  GetId();
  return &foreignDataDefinition;
}

QRVMapForeignData::~QRVMapForeignData() = default;

// Whether the clone moves rests with the manager's options.
QRVMapForeignData* QRVMapForeignData::Clone(QRVMapManager& manager) { return CloneAndMove3D(manager); }

HRESULT QRVMapForeignData::Move3D(QRVMapManager&) { return S_OK; }

int QRVMapForeignData::IsEqual(const QRVMapForeignData* other) const { return other == this; }

void QRVMapForeignData::AddInputObject(QRVTopOperator& op) {
  for (QRVGeometry* link : GetLinks()) op.AddInputObject(link, QRVTopOperator::Referred);
}
