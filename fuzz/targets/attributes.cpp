// The values of the library's cell attributes, as each class reads its own from a saved part: the first
// byte picks the class, the rest is what the class's UnStream reads, against the sheet whose cells the
// seeds name. What an attribute reads it must write again, and what it writes it must read back.
#include <cstdio>
#include <type_traits>

#include "FuzzSeeds.h"
#include "FuzzSheet.h"
#include "QRVBendoraFaceTypeAttr.h"
#include "QRVBendoraLinkFacesAttr.h"
#include "QRVError.h"
#include "QRVKBWStream.h"
#include "QRVSmFoldUnfoldRecordsAttribute.h"
#include "QRVSmFoldUnfoldRemoveAttribute.h"
#include "QRVSmKeepSideAttribute.h"
#include "QRVSmMapFlangeData.h"
#include "QRVSmMapWiresData.h"
#include "QRVSmMobileBTL.h"
#include "QRVSm_FlangeShapeFD_Attribute.h"
#include "QRVStmTechnologicalAttr.h"
#include "QRVStmTechnologicalBendAttr.h"
#include "QRVStmTechnologicalCurvedFlangeAttr.h"
#include "QRVStmTechnologicalCutAttr.h"
#include "QRVStmTechnologicalHoleAttr.h"
#include "QRVStmTechnologicalStampAttr.h"
#include "QRVWuq_AttributeGSA.h"
#include "QRVZLPAdditionalOpenedFacesAttribute.h"
#include "QRVZLPDisconnectingEdgesAttribute.h"
#include "QRVZLPExtrapolatedFacesAttribute.h"
#include "QRVZLPGuideEdgesAttribute.h"
#include "QRVZLPLateralRibbonAttribute.h"
#include "QRVZLPMirrorAttribute.h"
#include "QRVZLPNullRadiusFacesAttribute.h"
#include "QRVZLPOffsetAttribute.h"
#include "QRVZLPOpenedFacesAttribute.h"
#include "QRVZLPPunchOffsetAttribute.h"
#include "QRVZLPRecognizeConnectorAttribute.h"
#include "QRVZLPRecognizeConnectorBendAttribute.h"
#include "QRVZLPRecognizeConnectorStampAttribute.h"
#include "QRVZLPRecognizeWallAttribute.h"
#include "QRVZLPShapeOffsetAttribute.h"
#include "QRVZLPSurfacicHopperUnfoldDataAttribute.h"

namespace {
// One attribute class: its identity, and an instance that holds some of the sheet's cells when the class
// can be made holding cells.
struct AttributeClass {
  // Also the file name of the class's seed, and what the messages before an abort name.
  const char* name;
  // Creates an empty instance through the class's identity, which is how the seeds and both
  // readings of an input obtain their attribute.
  const QRVKBWAttrId& (*id)();
  // Never null itself, but it returns null for a class that cannot be made from a list of cells.
  QRVKBWAttribute* (*holding)(const QRVListPtrQRVCell&);
};

// Chosen at compile time, so a class without a constructor from cells still compiles and simply
// gets no second seed.
template <class Attribute>
QRVKBWAttribute* Holding(const QRVListPtrQRVCell& cells) {
  if constexpr (std::is_constructible_v<Attribute, const QRVListPtrQRVCell&>)
    return new Attribute(cells);
  else
    return nullptr;
}

// Fills a table entry from the class alone: it needs a TypeName and a static GetId, and a class
// that lacks either does not compile here.
template <class Attribute>
constexpr AttributeClass Class() {
  return {Attribute::TypeName, &Attribute::GetId, &Holding<Attribute>};
}

// Never reordered: the first byte of every committed input picks its class from this table.
const AttributeClass classes[] = {
    Class<QRVBendoraFaceTypeAttr>(),
    Class<QRVBendoraLinkFacesAttr>(),
    Class<QRVSmFoldUnfoldDisconnectAttribute>(),
    Class<QRVSmFoldUnfoldMapForeignAttribute>(),
    Class<QRVSmFoldUnfoldRemoveAttribute>(),
    Class<QRVSmKeepSideAttribute>(),
    Class<QRVSmMapFlangeData>(),
    Class<QRVSmMapWiresData>(),
    Class<QRVSm_FlangeShapeFD_Attribute>(),
    Class<QRVStmTechnologicalGeneralAttr>(),
    Class<QRVStmTechnologicalBendAttr>(),
    Class<QRVStmTechnologicalCurvedFlangeAttr>(),
    Class<QRVStmTechnologicalCutAttr>(),
    Class<QRVStmTechnologicalChamferAttr>(),
    Class<QRVStmTechnologicalCutOutAttr>(),
    Class<QRVStmTechnologicalHoleAttr>(),
    Class<QRVStmTechnologicalThreadAttr>(),
    Class<QRVStmTechnologicalStampAttr>(),
    Class<QRVStmTechnologicalFreeFormAttr>(),
    Class<QRVStmTechnologicalHydroFormingAttr>(),
    Class<QRVWuq_AttributeGSA>(),
    Class<QRVZLPAdditionalOpenedFacesAttribute>(),
    Class<QRVZLPDisconnectingEdgesAttribute>(),
    Class<QRVZLPExtrapolatedFacesAttribute>(),
    Class<QRVZLPGuideEdgesAttribute>(),
    Class<QRVZLPLateralRibbonAttribute>(),
    Class<QRVZLPMirrorAttribute>(),
    Class<QRVZLPMobileBTLAttribute>(),
    Class<QRVZLPNullRadiusFacesAttribute>(),
    Class<QRVZLPOffsetAttribute>(),
    Class<QRVZLPOpenedFacesAttribute>(),
    Class<QRVZLPPunchOffsetAttribute>(),
    Class<QRVZLPRecognizeConnectorAttribute>(),
    Class<QRVZLPRecognizeConnectorBendAttribute>(),
    Class<QRVZLPRecognizeConnectorStampAttribute>(),
    Class<QRVZLPRecognizeWallAttribute>(),
    Class<QRVZLPShapeOffsetAttribute>(),
    Class<QRVZLPSurfacicHopperUnfoldDataAttribute>(),
};
// The divisor that turns an input's first byte into an index. It grows when a class is appended:
// bytes below the old count keep their class, larger ones move. With 38 entries byte 38 picks
// entry 0; with 39 it would pick entry 38.
constexpr std::size_t classCount = sizeof(classes) / sizeof(classes[0]);

// One sheet for the whole process, made on the first call. Seeds and inputs use the same
// construction, so the cells a seed names are found again when it is read.
FuzzSheet& SharedSheet() {
  static FuzzSheet sheet;
  return sheet;
}

// An attribute held by a reference for the time of one input.
class Held {
 public:
  explicit Held(QRVKBWAttribute* attribute) : _attribute(attribute) {
    // Paired with the Release in the destructor, which also runs when a reading throws or returns
    // early. A null attribute is allowed and skipped in both places.
    if (_attribute) _attribute->AddRef();
  }
  // A copy would call Release a second time without an AddRef of its own.
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (_attribute) _attribute->Release();
  }
  QRVKBWAttribute* operator->() const { return _attribute; }
  explicit operator bool() const { return _attribute != nullptr; }

 private:
  QRVKBWAttribute* _attribute;
};

// Takes the bytes by value, so the caller's buffer is not tied to the stream's life.
QRVKBWStream Reader(std::vector<std::uint8_t> bytes) {
  QRVKBWStream reader(std::move(bytes));
  // Needed before UnStream: the values may name cells, and this factory is where they are looked
  // up.
  reader.SetAssociatedContainer(SharedSheet().factory.Get());
  return reader;
}

// The class's byte, then the attribute's values as it writes them.
std::vector<std::uint8_t> Written(std::size_t index, const QRVKBWAttribute& attribute) {
  QRVKBWStream stream;
  // An attribute that cannot write itself stops the seed writer, so no partial seed is left under
  // its name.
  if (FAILED(attribute.Stream(stream))) std::abort();
  std::vector<std::uint8_t> bytes = stream.GetBytes();
  // The index comes back through the remainder: entry 5 is written as byte 5, and 5 % 38 is 5.
  // This holds while the table has at most 256 entries.
  bytes.insert(bytes.begin(), static_cast<std::uint8_t>(index));
  return bytes;
}

void WriteSeeds(FuzzSeeds& seeds) {
  const FuzzSheet& sheet = SharedSheet();
  QRVListPtrQRVCell cells;
  for (QRVCell* cell : sheet.plate->GetAllCells(2)) cells.Append(cell);
  // A face of another body than the plate's, so the list spans two bodies of the factory.
  cells.Append(sheet.bottomFace);
  for (std::size_t index = 0; index < classCount; ++index) {
    const Held empty(classes[index].id().Create());
    if (!empty) std::abort();
    seeds.Add(classes[index].name, Written(index, *empty.operator->()));
    const Held holding(classes[index].holding(cells));
    // The suffix keeps this seed from overwriting the empty one, since seeds are files named after
    // their class.
    if (holding)
      seeds.Add(std::string(classes[index].name) + "-holding-cells", Written(index, *holding.operator->()));
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Builds the sheet before the first input, outside the fuzzed work.
  SharedSheet();
  FuzzSeeds::WriteIfAsked(WriteSeeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The class byte must exist. An input of one byte goes on, with an empty stream for the
  // attribute.
  if (size == 0) return 0;
  // Every byte value picks a class: 40 % 38 is 2, the third entry.
  const AttributeClass& kind = classes[data[0] % classCount];
  std::vector<std::uint8_t> again;
  try {
    const Held read(kind.id().Create());
    QRVKBWStream reader = Reader(std::vector<std::uint8_t>(data + 1, data + size));
    // Refusing malformed values is a normal outcome, whether by a failure code here or by an
    // exception below.
    if (FAILED(read->UnStream(reader))) return 0;
    QRVKBWStream writer;
    // From here the attribute has accepted its values, so a failure code from writing them is a
    // finding and aborts.
    if (FAILED(read->Stream(writer))) {
      std::fprintf(stderr, "%s reads values it cannot write\n", kind.name);
      std::abort();
    }
    again = writer.GetBytes();
  } catch (const QRVException&) {
    return 0;
  }
  // What the attribute wrote reads back.
  try {
    // A fresh instance, so nothing left from the first reading can help the second.
    const Held reread(kind.id().Create());
    QRVKBWStream reader = Reader(again);
    // Success is the whole test; the values are not compared with those of the first reading.
    if (SUCCEEDED(reread->UnStream(reader))) return 0;
    std::fprintf(stderr, "%s does not read back what it wrote\n", kind.name);
  } catch (const QRVException& failure) {
    std::fprintf(stderr, "%s does not read back what it wrote: %s\n", kind.name, failure.what());
  }
  // Reached by a failure code and by an exception alike, since these bytes came from the
  // attribute's own writer.
  std::abort();
}
