/*
 * Builds a two-entry rule table, one entry for each face list, and answers which interfaces a
 * replacement for an input may have by querying that table. The table is local to each call and
 * must be filled before it is queried.
 */
#include "QRVSmFoldUnfoldReplaceRules.h"

#include "QRVSmFoldUnfoldImpl.h"
#include "QRVSmReplaceAttribute.h"

namespace {

class QRVSmFoldUnfoldReplaceAttributeArray : public QRVSmReplaceAttributeArray {
 public:
  QRVSmFoldUnfoldReplaceAttributeArray() : QRVSmReplaceAttributeArray(2) {}

  HRESULT Fill() override {
    if (const HRESULT built = Build(); FAILED(built)) return built;
    QRVListValQRVUnicodeString brep;
    brep.Append("QRVIMfBRep");
    if (const HRESULT set = SetAttr(0, FoldUnfoldKeys::ReferenceFaces, brep); FAILED(set)) return set;
    return SetAttr(1, FoldUnfoldKeys::Faces, brep);
  }
};

}  // namespace

HRESULT QRVSmFoldUnfoldRequestedBehavior(const QRVUnicodeString& attribute, QRVList<void*>*& behaviours) {
  behaviours = nullptr;
  QRVSmFoldUnfoldReplaceAttributeArray rules;
  if (const HRESULT filled = rules.Fill(); FAILED(filled)) return filled;
  QRVListPtrQRVListPV* lists = nullptr;
  const HRESULT code = rules.GetRequestedBehavior(attribute, &lists);
  if (FAILED(code)) {
    QRVSmDeleteRequestedBehavior(lists);
    return code;
  }
  // The alternatives pass to the caller's list as they are.
  behaviours = new QRVList<void*>;
  // Only the outer list is deleted afterwards: its entries now belong to the caller, and deleting
  // them too would leave dangling pointers.
  for (QRVListPV* alternative : *lists) behaviours->Append(alternative);
  delete lists;
  return code;
}
