#include "QRVKweServices.h"

namespace {

int repRefSetting = QRVKweServices::representationReferences;

}  // namespace

int QRVKweServices::GetRepRefSetting() { return repRefSetting; }

void QRVKweServices::SetRepRefSetting(int setting) { repRefSetting = setting; }
