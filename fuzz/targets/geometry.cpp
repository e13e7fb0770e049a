// Saved geometry with its cell attributes: a factory's record loaded into an empty factory. What loads
// must save again and load back. The sheet-metal library is loaded first when it is built, so that its
// attribute classes read their own values.
#include <dlfcn.h>

#include <cstdio>

#include "FuzzSeeds.h"
#include "FuzzSheet.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVKBWAttribute.h"
#include "QRVKBWStream.h"

namespace {
bool LoadSheetMetalLibrary() {
  return std::filesystem::exists(QRV_SHEETMETAL_LIBRARY) &&
         dlopen(QRV_SHEETMETAL_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
}

// The attribute classes a saved part holds, by type name and domain.
struct AttributeType {
  const char* typeName;
  const char* domain;
};
constexpr AttributeType sheetMetalAttributes[] = {
    {"QRVBendoraFaceTypeAttr", "QRVSM"},
    {"QRVBendoraLinkFacesAttr", "QRVSM"},
    {"QRVSmKeepSideAttribute", "QRVSMKEEPSIDE"},
    {"QRVWuq_AttributeGSA", "QRVWUQ"},
    {"QRVZLPNullRadiusFacesAttribute", "ZLPAttribute"},
    {"QRVZLPOpenedFacesAttribute", "ZLPAttribute"},
    {"QRVZLPRecognizeConnectorBendAttribute", "ZLPAttribute"},
    {"QRVZLPOffsetAttribute", "ZLPAttribute"},
    {"QRVZLPGuideEdgesAttribute", "ZLPAttribute"},
};

std::vector<std::uint8_t> Saved(const QRVGeoFactory& factory) {
  QRVKBWStream stream;
  if (FAILED(factory.Save(stream))) std::abort();
  return stream.GetBytes();
}

void WriteSeeds(FuzzSeeds& seeds) {
  const FuzzSheet sheet;
  seeds.Add("sheet", Saved(*sheet.factory));

  QRVGeoFactory drilled;
  MakeDrilledPlate(drilled, true);
  seeds.Add("drilled-plate", Saved(drilled));

  // Each attribute class of the library on the plate's bottom face, linked to its top face.
  QRVGeoFactory attributed;
  QRVBody* plate = MakeQualifiedPlate(attributed, 100, 50);
  QRVFace* bottom = FaceAt(*plate, {20, 20, 0});
  QRVFace* top = FaceAt(*plate, {20, 20, 2});
  for (const auto [typeName, domain] : sheetMetalAttributes) {
    const QRVKBWAttrId* id = QRVKBWAttrId::Find(typeName, domain);
    if (!id) continue;
    QRVKBWAttribute* attribute = id->Create();
    if (auto* linked = dynamic_cast<QRVKBWStreamAttribute*>(attribute)) linked->AddLink(top);
    bottom->PutAttribute(attribute);
  }
  seeds.Add("attributed-plate", Saved(attributed));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  LoadSheetMetalLibrary();
  FuzzSeeds::WriteIfAsked(WriteSeeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> again;
  try {
    QRVGeoFactory loaded;
    QRVKBWStream reader(std::vector<std::uint8_t>(data, data + size));
    if (FAILED(loaded.Load(reader))) return 0;
    again = Saved(loaded);
  } catch (const QRVException&) {
    return 0;
  }
  // A factory that loads must save what loads again.
  try {
    QRVGeoFactory reloaded;
    QRVKBWStream reader(again);
    if (SUCCEEDED(reloaded.Load(reader))) return 0;
    std::fprintf(stderr, "the saved factory does not load again\n");
  } catch (const QRVException& failure) {
    std::fprintf(stderr, "the saved factory does not load again: %s\n", failure.what());
  }
  std::abort();
}
