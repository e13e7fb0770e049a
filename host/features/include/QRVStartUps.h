// Start-ups and catalogues.
//
// A start-up type is a late type with a parent, attributes and flags. All types live in one table in
// code, which the library's developers extend beside their classes; a type is found whether or not its
// catalogue was opened. A type inherits its parent's attributes and, being a metaclass of the
// dictionary, its parent's bindings.
#pragma once

#include <vector>

#include "QRVIContainer.h"
#include "QRVISpecObject.h"

// Where a feature of the type is built first, whichever view is current at its creation.
enum class QRVCreationView { FromPart, Folded, Flat };

struct QRVStartUpAttribute {
  const char* name;
  QRVSpecAttrType type;
  int quality;
  // The start-up type of the parameter that the knowledge layer makes for the attribute when it is
  // unset, such as "LengthParameter"; by default one of the attribute's type.
  const char* parameterType = nullptr;
  // The type of a list's elements: tk_integer for a list of integers, tk_specobject otherwise.
  QRVSpecAttrType elementType = tk_specobject;
};

struct QRVStartUpDefinition {
  const char* type;
  const char* parent = "";  // empty for a root
  // The extension types that the library adds for this type. Each one is declared with it, under the
  // base extension type of its view, unless the table declares it otherwise.
  const char* foldedExtension = "";
  const char* flatExtension = "";
  QRVCreationView creationView = QRVCreationView::FromPart;
  std::vector<QRVStartUpAttribute> attributes = {};
};

class QRV_EXPORT QRVStartUpTable {
 public:
  // Declares the type, or adds to a type declared before: attributes are appended, and a parent,
  // extensions or a creation view are taken when the type had none.
  static void Declare(const QRVStartUpDefinition& definition);
  static void AddAttribute(const char* type, const QRVStartUpAttribute& attribute);
  // Null for an unknown type.
  static const QRVStartUpDefinition* Find(const char* type);
  // The attributes of the type and its ancestors, the root's first.
  static std::vector<QRVStartUpAttribute> AttributesOf(const char* type);
  // The number of types declared.
  static int Count();
  // The first rule along the chain that is not FromPart.
  static QRVCreationView CreationViewOf(const char* type);
};

// One line beside a class declares the types it reads.
struct QRV_EXPORT QRVStartUpDeclaration {
  explicit QRVStartUpDeclaration(const QRVStartUpDefinition& definition) {
    QRVStartUpTable::Declare(definition);
  }
};

// A catalogue: of start-ups, opened by its file name, or of components that setup data hold. Its name is
// also its alias.
class QRV_EXPORT QRVICatalog : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICatalog, QRVBaseUnknown)
 public:
  virtual const char* GetCatalogName() = 0;
  // The start-up of the type in the container, or null for an unknown type. The interface and the
  // client type are accepted and ignored. A catalogue of components has no start-ups.
  virtual QRVISpecObject_var FindStartUp(const char* interfaceName, const char* type, const char* clientType,
                                         QRVIContainer* container) = 0;
  // The number of start-ups or components it holds.
  virtual HRESULT GetContentCount(int& count) = 0;
};
QRV_HANDLE(QRVICatalog);

// On any feature container.
class QRV_EXPORT QRVICatalogManager : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICatalogManager, QRVBaseUnknown)
 public:
  // Null for a catalogue that this system does not ship.
  virtual QRVICatalog_var OpenCatalog(const char* fileName) = 0;
};
QRV_HANDLE(QRVICatalogManager);

// Retrieves or instantiates a start-up, opening its catalogue itself. Failures return a negative code
// with a pending error.
class QRV_EXPORT QRVOsmSUHandler {
 public:
  QRVOsmSUHandler(const char* type, const char* clientId, const char* catalogue);
  // The start-up in the container, which defaults to the volatile one.
  HRESULT RetrieveSU(QRVISpecObject_var& startUp, QRVIContainer* container = nullptr);
  HRESULT Instanciate(QRVISpecObject_var& instance, QRVIContainer* container, const char* name = nullptr);

 private:
  QRVString _type;
  QRVString _catalogue;
};
