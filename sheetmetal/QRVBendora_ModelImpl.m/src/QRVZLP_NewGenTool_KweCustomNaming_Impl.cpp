// The generative tool takes no name of its own in the knowledge tools.
#include "QRVDictionary.h"
#include "QRVICkeRelation.h"

class QRVZLP_NewGenTool_KweCustomNaming_Impl : public virtual QRVIKweCustomNaming {
  QRV_CLASS(QRVZLP_NewGenTool_KweCustomNaming_Impl, QRVBaseUnknown)
 public:
  bool IsHiddenFromNaming() override { return true; }
  bool IsNameEditable() override { return false; }
  bool IsNamedByType() override { return false; }
  QRVUnicodeString GetCustomName() override { return "None"; }
  QRVBaseUnknown_var GetNamingDelegate() override { return nullptr; }
};

QRV_BOA(QRVIKweCustomNaming, QRVZLP_NewGenTool_KweCustomNaming_Impl, "ZLP_NewGenTool");
