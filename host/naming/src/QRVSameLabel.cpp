// Cells of the same label in another scope, in either view and at any distance.
#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVFeatureContainer.h"
#include "QRVNaming.h"

namespace {

QRVBrpScope* ScopeIn(QRVSpecObjectImpl* holder) {
  QRVIGeometricalElement_var element(holder);
  return element ? dynamic_cast<QRVBrpScope*>(element->GetScope()) : nullptr;
}

// A scope as given, the scope of a storage, or of a sheet feature the result that holds the cell, or of
// the view `view`.
QRVBrpScope* Resolve(QRVBaseUnknown* given, const QRVCell* cell, const char*& view) {
  if (auto* scope = given ? dynamic_cast<QRVBrpScope*>(given->GetImpl()) : nullptr) return scope;
  QRVSpecObjectImpl* holder = QRVSpecOf(given);
  if (!holder) return nullptr;
  if (holder->Extensions().empty()) return ScopeIn(holder);
  for (const char* candidate : {QRVFoldedView, QRVFlatView}) {
    if (view && std::string_view(view) != candidate) continue;
    QRVBrpScope* scope = ScopeIn(QRVStoragesOf(QRVExtensionIn(holder, candidate)).result);
    QRVBrpObject* node = nullptr;
    if (scope && (!cell || scope->FindNodesAssociatedToObject(cell, node))) {
      view = candidate;
      return scope;
    }
  }
  return nullptr;
}

}  // namespace

QRVGeoFactory* QRVMfBRepServices::GetGeoFactory(QRVBaseUnknown* feature) {
  QRVSpecObjectImpl* object = QRVSpecOf(feature);
  QRVFeatureContainer* container = object ? object->Container() : nullptr;
  return container ? container->GetGeometricContainer() : nullptr;
}

int QRVMfBRepServices::GetCellsOfSameLabel(QRVCell* cell, QRVBaseUnknown* from, QRVBaseUnknown* to,
                                           QRVListPtrQRVCell& cells) {
  const char* view = nullptr;
  QRVBrpScope* source = Resolve(from, cell, view);
  QRVBrpScope* target = Resolve(to, nullptr, view);
  QRVBrpObject* node = nullptr;
  if (!source || !target || !source->FindNodesAssociatedToObject(cell, node)) return 0;
  const QRVListPtrQRVCell same = target->GetCellsOfSameLabel(*node, source);
  cells.Append(same);
  return same.Size();
}
