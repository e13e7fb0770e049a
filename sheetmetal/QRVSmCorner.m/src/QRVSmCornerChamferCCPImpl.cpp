// A copied rounded corner or corner chamfer takes its edge selections along with its sketches.
#include "QRVBendora_InterfacesTools.h"
#include "QRVDictionary.h"
#include "QRVSelections.h"
#include "QRVSmMechanicalCCPAdapter.h"

class QRVSmCornerChamferCCPImpl : public QRVSmMechanicalCCPAdapter {
  QRV_CLASS(QRVSmCornerChamferCCPImpl, QRVSmMechanicalCCPAdapter)
 public:
  QRVListValQRVISpecObject_var GiveMeYourFavoriteSpecifications() override {
    // The inherited list is the start, so the specifications the adapter already names stay in the
    // answer and the edge selections follow them.
    QRVListValQRVISpecObject_var favourites = QRVSmMechanicalCCPAdapter::GiveMeYourFavoriteSpecifications();
    QRVListValQRVISpecObject_var selections;
    // The B-rep selections are searched from the feature this extension sits on. A failed search
    // is no error: the inherited list goes back without them.
    if (SUCCEEDED(QRVBendora_InterfacesTools::Recherche_Objet_IN(QRVISpecObject_var(GetImpl()),
                                                                 QRVIMfBRep::ClassId(), selections)))
      favourites.Append(selections);
    return favourites;
  }
};
QRV_BOA(QRVIMechanicalCCP, QRVSmCornerChamferCCPImpl, "QRVSmCornerChamfer");
