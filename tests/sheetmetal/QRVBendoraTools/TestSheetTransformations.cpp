// The transformations of the test sheets, as the library's sheet features give theirs: the map attached to
// the face, else the one attached to the face linked to it across the thickness.
#include "QRVDictionary.h"
#include "QRVFace.h"
#include "QRVMapFactory.h"
#include "QRVMapTransformation.h"
#include "QRVSmExtractTools.h"
#include "QRVTestPart.h"
#include "QRVZLPTransformation.h"

namespace {

class TestSheetTransformations : public virtual QRVIZLPTransformation {
  QRV_CLASS(TestSheetTransformations, QRVBaseUnknown)
 public:
  QRVIMapObject* GetMapObject(QRVFace* face) override {
    QRVIMapTransformation* map = nullptr;
    FindTransformation(face, map, 0);
    return map;
  }
  QRVFace* FindTransformation(QRVFace* face, QRVIMapTransformation*& map, int addReference) override {
    map = nullptr;
    if (!face) return nullptr;
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, linked);
    for (QRVFace* carrier : {face, linked}) {
      if (!carrier) continue;
      QRVListPtrQRVIMapTransformation maps;
      QRVCreateMapContainer(carrier->GetFactory())->GetMapObjects(carrier, maps, addReference);
      if (maps.IsEmpty()) continue;
      map = maps[1];
      return carrier;
    }
    return nullptr;
  }
  QRVFace* FindTransformation(QRVCell* cell, QRVBody*, QRVIMapTransformation*& map,
                              int addReference) override {
    return FindTransformation(dynamic_cast<QRVFace*>(cell), map, addReference);
  }
};
QRV_BOA(QRVIZLPTransformation, TestSheetTransformations, "QRVTestSheet");

}  // namespace
