// The operations of technological results that read scopes and nodes: the faces found again from
// their nodes, and the nodes of the faces in a scope.
#include "QRVNaming.h"
#include "QRVTerTechResBases.h"

HRESULT QRVETerTechResToPropagateBase::RetrieveCorrespondingNodesOnScopeOf(QRVBrpScope* scope,
                                                                           QRVList<QRVBrpObject*>& nodes) {
  if (!scope) return E_FAIL;
  HRESULT rc = S_OK;
  for (QRVCell* face : _faces) {
    QRVBrpObject* node = nullptr;
    if (scope->FindNodesAssociatedToObject(face, node) == 1 && node)
      nodes.Append(node);
    else
      rc = S_FALSE;
  }
  return rc;
}

HRESULT QRVEPrtTRToPropagate::ComputeFacesFromNodes() {
  const QRVITerTechResToPropagateBase_var base(GetImpl());
  QRVList<QRVBrpObject*> nodes;
  if (!base || FAILED(base->GetNodes(nodes)) || nodes.IsEmpty()) return E_FAIL;
  QRVList<QRVBrpScope*> scopes;
  base->GetCreatingScopeList(scopes);

  // A node is found again in the latest scope that knows its label, else it stands for its own cell.
  QRVList<QRVCell*> faces;
  for (QRVBrpObject* node : nodes) {
    QRVCell* face = node ? node->GetAssociatedObject() : nullptr;
    for (auto scope = scopes.Std().rbegin(); scope != scopes.Std().rend(); ++scope) {
      const QRVListPtrQRVCell found =
          *scope && node ? (*scope)->GetCellsOfSameLabel(*node) : QRVListPtrQRVCell();
      if (!found.IsEmpty()) {
        face = found[1];
        break;
      }
    }
    if (face) faces.Append(face);
  }
  return base->SetFaces(faces);
}
