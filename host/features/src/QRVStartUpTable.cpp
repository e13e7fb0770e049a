#include <cstring>
#include <map>
#include <string>

#include "QRVStartUps.h"

namespace {

struct Table {
  std::map<std::string, QRVStartUpDefinition, std::less<>> types;
  // The strings of run-time declarations, kept as long as the table.
  std::vector<std::unique_ptr<std::string>> texts;

  static Table& Get() {
    static Table& table = *new Table;
    return table;
  }
  const char* Keep(const char* text) {
    return texts.emplace_back(std::make_unique<std::string>(text ? text : ""))->c_str();
  }
};

bool Empty(const char* text) { return !text || !*text; }

// Declares the metaclass, so that a binding on the type serves its descendants.
void DeclareType(const char* type, const char* parent) {
  QRVMetaClass::Declare(type, Empty(parent) ? std::string_view() : std::string_view(parent));
}

void DeclareExtension(const char* extension, const char* base) {
  if (Empty(extension) || std::strcmp(extension, base) == 0) return;
  if (!QRVStartUpTable::Find(extension)) QRVStartUpTable::Declare({.type = extension, .parent = base});
}

}  // namespace

void QRVStartUpTable::Declare(const QRVStartUpDefinition& definition) {
  Table& table = Table::Get();
  auto [entry, made] = table.types.try_emplace(definition.type);
  QRVStartUpDefinition& stored = entry->second;
  if (made) stored.type = table.Keep(definition.type);
  if (Empty(stored.parent)) stored.parent = table.Keep(definition.parent);
  if (Empty(stored.foldedExtension)) stored.foldedExtension = table.Keep(definition.foldedExtension);
  if (Empty(stored.flatExtension)) stored.flatExtension = table.Keep(definition.flatExtension);
  if (stored.creationView == QRVCreationView::FromPart) stored.creationView = definition.creationView;
  for (const QRVStartUpAttribute& attribute : definition.attributes) AddAttribute(definition.type, attribute);
  DeclareType(stored.type, stored.parent);
  DeclareExtension(stored.foldedExtension, "ZLP_BaseExtensionFD");
  DeclareExtension(stored.flatExtension, "ZLP_BaseExtensionFP");
}

void QRVStartUpTable::AddAttribute(const char* type, const QRVStartUpAttribute& attribute) {
  Table& table = Table::Get();
  auto entry = table.types.find(type);
  if (entry == table.types.end()) {
    Declare({.type = type});
    entry = table.types.find(type);
  }
  auto& attributes = entry->second.attributes;
  for (const QRVStartUpAttribute& present : attributes)
    if (std::strcmp(present.name, attribute.name) == 0) return;
  attributes.push_back({table.Keep(attribute.name), attribute.type, attribute.quality,
                        attribute.parameterType ? table.Keep(attribute.parameterType) : nullptr,
                        attribute.elementType});
}

const QRVStartUpDefinition* QRVStartUpTable::Find(const char* type) {
  if (!type) return nullptr;
  const auto& types = Table::Get().types;
  const auto found = types.find(type);
  return found == types.end() ? nullptr : &found->second;
}

std::vector<QRVStartUpAttribute> QRVStartUpTable::AttributesOf(const char* type) {
  std::vector<const QRVStartUpDefinition*> chain;
  for (const QRVStartUpDefinition* definition = Find(type); definition && chain.size() < 64;
       definition = Find(definition->parent))
    chain.push_back(definition);
  std::vector<QRVStartUpAttribute> attributes;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    attributes.insert(attributes.end(), (*it)->attributes.begin(), (*it)->attributes.end());
  return attributes;
}

QRVCreationView QRVStartUpTable::CreationViewOf(const char* type) {
  int depth = 0;
  for (const QRVStartUpDefinition* definition = Find(type); definition && depth < 64;
       definition = Find(definition->parent), ++depth)
    if (definition->creationView != QRVCreationView::FromPart) return definition->creationView;
  return QRVCreationView::FromPart;
}

// The host's own types: the part, its bodies, and the catalogue of the sheet-metal features.
namespace {

const bool hostTypes = [] {
  for (const char* type : {"MechanicalPart", "MechanicalTool", "QRVSm_DefaultValues"})
    QRVStartUpTable::Declare({.type = type});
  QRVStartUpTable::Declare({.type = "HybridBody", .parent = "MechanicalTool"});
#define QRV_STARTUP(name, base, folded, flat, view)    \
  QRVStartUpTable::Declare({.type = #name,             \
                            .parent = base,            \
                            .foldedExtension = folded, \
                            .flatExtension = flat,     \
                            .creationView = QRVCreationView::view});
#define QRV_ATTRIBUTE(owner, name, kind, quality) \
  QRVStartUpTable::AddAttribute(#owner, {#name, kind, quality});
#define QRV_LIST_ATTRIBUTE(owner, attribute, element, kept) \
  QRVStartUpTable::AddAttribute(                            \
      #owner, {.name = #attribute, .type = tk_list, .quality = kept, .elementType = element});
#include "QRVSmNewCatalogueStartUps.def"
#undef QRV_LIST_ATTRIBUTE
#undef QRV_ATTRIBUTE
#undef QRV_STARTUP
  return true;
}();

}  // namespace

int QRVStartUpTable::Count() { return static_cast<int>(Table::Get().types.size()); }
