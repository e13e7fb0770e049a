/*
 * Builds a small table that pairs each support attribute with the interface a replacement must
 * offer, then answers a query from it by moving the matching alternatives into a list of untyped
 * pointers. The table lives for one call, so it is filled anew before each query.
 */
#include "QRVSmMultiCornerReliefSupportRules.h"

#include "QRVSmMultiCornerReliefKeys.h"
#include "QRVSmReplaceAttribute.h"

namespace {

class QRVSmMultiCornerReliefSupportRules : public QRVSmReplaceAttributeArray {
 public:
  QRVSmMultiCornerReliefSupportRules() : QRVSmReplaceAttributeArray(3) {}

  HRESULT Fill() override {
    if (const HRESULT built = Build(); FAILED(built)) return built;
    QRVListValQRVUnicodeString faces;
    faces.Append("QRVIMfBRep");
    int row = 0;
    for (const char* support :
         {MultiCornerReliefKeys::Support1, MultiCornerReliefKeys::Support2, MultiCornerReliefKeys::Support3})
      if (const HRESULT set = SetAttr(row++, support, faces); FAILED(set)) return set;
    return S_OK;
  }
};

}  // namespace

HRESULT QRVSmMultiCornerReliefSupportRequestedBehavior(const QRVUnicodeString& attribute,
                                                       QRVList<void*>*& behaviours) {
  behaviours = nullptr;
  QRVSmMultiCornerReliefSupportRules rules;
  if (const HRESULT filled = rules.Fill(); FAILED(filled)) return filled;
  QRVListPtrQRVListPV* lists = nullptr;
  const HRESULT code = rules.GetRequestedBehavior(attribute, &lists);
  if (FAILED(code)) {
    // No list reaches the caller on failure, so whatever the query left behind is released here.
    QRVSmDeleteRequestedBehavior(lists);
    return code;
  }
  // The alternatives pass to the caller's list as they are.
  behaviours = new QRVList<void*>;
  for (QRVListPV* alternative : *lists) behaviours->Append(alternative);
  // Only the outer list goes; deleting the alternatives too would leave dangling pointers in the
  // caller's list.
  delete lists;
  return code;
}
