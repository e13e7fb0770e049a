// Whether a sheet-metal feature may be deleted or copied, with the message the user sees when not.
#include "QRVDictionary.h"
#include "QRVICutAndPastable.h"
#include "QRVIPrtPart.h"
#include "QRVIZLP_InsideGenerative.h"
#include "QRVMsgCatalog.h"
#include "QRVSelections.h"

namespace {
constexpr const char* catalogue = "QRVSmCopyPasteError";

QRVUnicodeString Message(const char* key) { return QRVMsgCatalog::BuildMessage(catalogue, key, {}, {}); }

// The type name must match exactly, so a type derived from the named one is not recognised. A null
// feature gives false, which spares callers a test of their own.
bool IsOfType(const QRVISpecObject_var& feature, const char* type) {
  return feature && std::string_view(feature->GetType()) == type;
}

// Looks at direct children only: a joggle nested under another child does not count. A feature
// that cannot list descendants is taken to carry none.
bool CarriesJoggle(const QRVISpecObject_var& feature) {
  const QRVINewDescendants_var descendants(feature.Get());
  if (!descendants) return false;
  for (const QRVISpecObject_var& child : descendants->GetDirectChildren("QRVISpecObject"))
    if (IsOfType(child, "QRVWuq_Joggle") || IsOfType(child, "QRVWuq_TwinJoggle")) return true;
  return false;
}

}  // namespace

// Both questions are answered through the answer argument, 1 or 0 for deletion; the status stays
// S_OK even when the operation is refused, so callers must read answer.
class QRVBendora_QRVICCPAbleImpl : public virtual QRVICCPable {
  QRV_CLASS(QRVBendora_QRVICCPAbleImpl, QRVBaseUnknown)
 public:
  HRESULT IsDeletable(const QRVListValQRVBaseUnknown_var& selection, int& answer,
                      QRVUnicodeString& message) override {
    const QRVISpecObject_var self(GetImpl());
    // Tested before anything else, so a generated feature is refused whatever the selection holds.
    // This is the one refusal of deletion that comes with a message.
    if (QRVIZLP_InsideGenerative_var(GetImpl())) {
      answer = 0;
      message = "This feature is automatically generated. It can not be deleted.";
      return S_OK;
    }
    answer = 1;
    // The helper returns true when nothing stands against deletion. With shape features A, B and C
    // in the main body, deleting A with A and B selected gives 0, with all three selected it
    // leaves 1, and deleting B alone leaves 1.
    if (QRVIShapeFeatureBody_var(GetImpl()) && self && !FirstOfMainBodyAlone(self, selection)) answer = 0;
    if (QRVIMfBRep_var(GetImpl())) answer = 0;
    return S_OK;
  }

  HRESULT IsCopyable(QRVBaseUnknown*, int& answer, QRVUnicodeString& message) override {
    const QRVIMechanicalCCP_var ccp(GetImpl());
    const QRVISpecObject_var self(GetImpl());
    // Here answer and message keep the values the caller passed in.
    if (!ccp || !QRVINewDescendants_var(GetImpl()) || !self) return S_OK;
    const char* refusal = nullptr;
    if (IsOfType(self, "QRVWuq_Web") || IsOfType(self, "QRVWuq_FlangeSurf") ||
        IsOfType(self, "QRVWuq_FlangeSurf_Fillet")) {
      answer = ccp->CanBeCopied();
      // A joggle directly under the web or flange overrides what CanBeCopied has just answered,
      // and the type then picks the message.
      if (CarriesJoggle(self)) {
        answer = 0;
        refusal = IsOfType(self, "QRVWuq_Web") ? "WebCCPError" : "FlangeCCPError";
      }
    } else if (IsOfType(self, "QRVWuq_Joggle")) {
      answer = 0;
      refusal = "JoggleCCPError";
    } else if (IsOfType(self, "QRVWuq_TwinJoggle")) {
      answer = 0;
      refusal = "TwinJoggleCCPError";
    } else {
      answer = ccp->CanBeCopied();
      if (!answer) refusal = "ProfileBasedCCPError";
    }
    if (refusal) message = Message(refusal);
    return S_OK;
  }

 private:
  // False when the feature opens the part's main body, later shape features follow it there, and the
  // selection leaves one of the body's shape features out: the body's first feature goes only with the
  // whole body.
  static bool FirstOfMainBodyAlone(const QRVISpecObject_var& self,
                                   const QRVListValQRVBaseUnknown_var& selection) {
    const QRVISpecObject_var father = self->GetFather();
    const QRVIMechanicalTool_var tool(father.Get());
    const QRVIMechanicalFeature_var mechanical(father.Get());
    if (!tool || !mechanical) return true;
    const QRVIPrtPart_var part(mechanical->GetPart().Get());
    if (!part || part->GetMainBody() != father) return true;
    const QRVISpecObject_var first = tool->GetFirstShapeFeature();
    const QRVISpecObject_var last = tool->GetLastShapeFeature();
    // Handles are compared through GetImpl, so that the underlying objects are matched. A feature
    // that is both first and last is the only one and may go alone.
    if (!first || first->GetImpl() != self->GetImpl() || !last || last->GetImpl() == self->GetImpl())
      return true;
    const QRVIDescendants_var descendants(father.Get());
    if (!descendants) return true;
    QRVListValQRVISpecObject_var selected;
    QRVMfCCPServices::ConvertListToFeatures(selection, selected);
    for (const QRVISpecObject_var& member : descendants->GetDirectChildren("QRVIShapeFeatureBody"))
      if (!selected.Contains(member)) return false;
    return true;
  }
};

QRV_BOA(QRVICCPable, QRVBendora_QRVICCPAbleImpl, "ZLP_NewRoot");
