// Accesses and selections. A selection keeps the node of the picked cell, whose labels find the cell
// again in any later scope.
#include "QRVSelections.h"

#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVFeatureContainer.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSurface.h"
#include "QRVZLPBody.h"

namespace {

// The kinds of a selection, by the dimension of its cell.
constexpr int kindOfDimension[] = {3, 2, 1};

const bool declared = [] {
  QRVStartUpTable::Declare({.type = "QRVMfBRepSelection"});
  return true;
}();

QRVBrpScope* ScopeOfHolder(QRVBaseUnknown* holder) {
  if (auto* scope = holder ? dynamic_cast<QRVBrpScope*>(holder->GetImpl()) : nullptr) return scope;
  return QRVMfGetScope(holder);
}

}  // namespace

class QRVSelectionImpl : public QRVSpecObjectImpl, public virtual QRVIMfBRep, public virtual QRVIBRepAccess {
  QRV_CLASS(QRVSelectionImpl, QRVSpecObjectImpl)
 public:
  using QRVSpecObjectImpl::QRVSpecObjectImpl;

  // QRVIMfBRep
  QRVListPtrQRVCell GetCells(QRVBaseUnknown* context) override {
    QRVListPtrQRVCell cells = Resolve(context);
    if (cells.IsEmpty()) QRVThrow<QRVSystemError>("QRVSystemError_ERR_4020", QRV_HERE);
    return cells;
  }
  int ResolutionTest(QRVISpecObject_var* support) override {
    if (support) *support = GetSupport();
    return Resolve(nullptr).Size();
  }
  int GetKind() override {
    const int dimension = node ? node->GetAssociatedObject()->GetDimension() : -1;
    return dimension >= 0 && dimension <= 2 ? kindOfDimension[dimension] : 0;
  }
  QRVISpecObject_var GetSupport() override { return QRVISpecObject_var(support.Get()); }
  bool IsSameAs(QRVIMfBRep* other) override { return other && Resolve(nullptr) == other->GetCells(nullptr); }
  QRVBody* GetCellsBody() override {
    const QRVListPtrQRVCell cells = Resolve(nullptr);
    QRVGeoFactory* factory = QRVMfBRepServices::GetGeoFactory(support.Get());
    if (cells.IsEmpty() || !factory) return nullptr;
    const QRVIGeometricalElement_var holder(support.Get());
    const QRVBody* reference = holder ? holder->GetBodyResult() : nullptr;
    return QRVZLPBody(nullptr, *factory, cells, reference).GetBody();
  }

  // QRVIBRepAccess
  QRVListPtrQRVCell GetPickedCells() override { return {node->GetAssociatedObject()}; }
  QRVBrpObject* GetNode() override { return node.Get(); }

  // A face selection answers as its surface, resolved afresh.
  HRESULT QueryInterface(const QRVInterfaceId& interfaceId, void** out) override {
    const HRESULT own = QRVSpecObjectImpl::QueryInterface(interfaceId, out);
    if (SUCCEEDED(own) || GetKind() != 1) return own;
    const QRVListPtrQRVCell cells = Resolve(nullptr);
    auto* face = cells.IsEmpty() ? nullptr : dynamic_cast<QRVFace*>(cells[1]);
    QRVSurface* surface = face ? face->GetSurface() : nullptr;
    return surface ? surface->QueryInterface(interfaceId, out) : own;
  }
  using QRVSpecObjectImpl::QueryInterface;

  void AddDependencies(std::vector<QRVSpecObjectImpl*>& inputs) override {
    if (support) inputs.push_back(support.Get());
  }

  QRVListPtrQRVCell Resolve(QRVBaseUnknown* context) const {
    if (!node) return {};
    const QRVBrpScope* scope = ScopeOfHolder(context ? context : support.Get());
    return scope ? scope->GetCellsOfSameLabel(*node) : QRVListPtrQRVCell();
  }

  QRVSpecRef support;
  QRVBrpObject_var node;
};

namespace {

// When a picked sheet feature is deleted, its selections move to its input in the picked view.
void MoveSelectionsOff(QRVSpecObjectImpl& doomed) {
  QRVFeatureContainer* container = doomed.Container();
  if (!container) return;
  for (const QRVSpecRef& object : container->AllObjects()) {
    auto* selection = dynamic_cast<QRVSelectionImpl*>(object.Get());
    if (!selection || !selection->support || selection->support->Father() != &doomed) continue;
    for (const QRVSpecRef& extension : doomed.Extensions()) {
      const QRVViewStorages storages = QRVStoragesOf(extension.Get());
      if (storages.result == selection->support.Get() || storages.shape == selection->support.Get())
        selection->support = QRVHold(storages.input);
    }
  }
}

const bool maker = [] {
  QRVRegisterFeatureClass<QRVSelectionImpl>("QRVMfBRepSelection");
  QRVSpecObjectImpl::AddDeletionHook(MoveSelectionsOff);
  return true;
}();

class QRVBRepAccessImpl : public virtual QRVIBRepAccess, public virtual QRVIFeaturize {
  QRV_CLASS(QRVBRepAccessImpl, QRVBaseUnknown)
 public:
  QRVBRepAccessImpl(QRVSpecObjectImpl* support, QRVBrpObject* node)
      : _support(QRVHold(support)), _node(node) {}
  QRVListPtrQRVCell GetPickedCells() override { return {_node->GetAssociatedObject()}; }
  QRVBrpObject* GetNode() override { return _node.Get(); }
  QRVISpecObject_var GetSupport() override { return QRVISpecObject_var(_support.Get()); }

  QRVISpecObject_var Featurize(int) override {
    QRVFeatureContainer* container = _support->Container();
    if (!container) return nullptr;
    const QRVSpecRef made = container->Instantiate("QRVMfBRepSelection", nullptr);
    auto* selection = dynamic_cast<QRVSelectionImpl*>(made.Get());
    selection->support = _support;
    selection->node = _node;
    return QRVISpecObject_var(made.Get());
  }

 private:
  QRVSpecRef _support;
  QRVBrpObject_var _node;
};

}  // namespace

QRVIBRepAccess_var QRVBRepDecode(QRVCell* cell, QRVBaseUnknown* element) {
  QRVSpecObjectImpl* support = QRVSpecOf(element);
  QRVBrpScope* scope = QRVMfGetScope(element);
  QRVBrpObject* node = nullptr;
  if (!support || !scope || !cell || !scope->FindNodesAssociatedToObject(cell, node)) return nullptr;
  return QRVMake<QRVBRepAccessImpl>(support, node);
}
