// A part of test sheet features, whose builds log what they do and can be told to misbehave.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "QRVICkeParm.h"
#include "QRVIContainer.h"
#include "QRVIDescendants.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVIZLPBaseComponent.h"

class QRVBody;
class QRVGeoFactory;

// The start-up type of the test sheet features, derived from "ZLP_NewRoot", with the extensions
// "QRVTestSheet_ExtFD" and "QRVTestSheet_ExtFP" and the input attribute "TestValue".
inline constexpr const char* QRVTestSheetType = "QRVTestSheet";

class QRVTestPart {
 public:
  // A part with both views registered; the folded one is current unless told otherwise.
  explicit QRVTestPart(const char* currentView = QRVFoldedView);
  ~QRVTestPart();

  QRVIContainer* Container() const { return _container.Get(); }
  QRVISpecObject_var Part() const;
  QRVISpecObject_var MainBody() const;
  QRVIMfViewManager_var Views() const;
  QRVGeoFactory* Factory() const;
  // Has the folded and flat builds of the feature store a new empty body in their shape and result
  // storages, which Stored gives back afterwards.
  void StoreBodies(const std::string& feature);
  QRVBody* Stored(const std::string& feature, const char* view, const char* role) const;

  // A new feature of the type with both its extensions, inserted at the end of the current body
  // unless told not to.
  QRVISpecObject_var AddSheet(const char* name, const char* type = QRVTestSheetType, bool insert = true);
  // The sheet's thickness, a length under the part's sheet-metal parameters, made on first use.
  QRVICkeParm_var SheetThickness();
  // The parameters feature under the part that keeps the sheet's values and its bend table in
  // attributes: a thickness of 2 mm and a default bend radius of 4 mm.
  void AddParametersFeature();
  // A design table read from a file written with the text, which is removed once read; null when the
  // table is refused.
  QRVICkeRelation_var DesignTableFile(const char* name, const std::string& text) const;

  // What each build does, keyed by feature name and view ("" for the feature's own build).
  using Step = std::function<void(QRVISpecObject* feature, const char* view)>;
  static void On(const std::string& feature, const std::string& view, Step step);
  // "A/MfDefault3DView", ... in the order in which the builds ran.
  static std::vector<std::string>& Log();
  static void Reset();

  // Updates the part, turning an update error into its message ("" when it succeeds).
  std::string Update();

 private:
  QRVIContainer_var _container;
  std::map<std::string, QRVBody*> _stored;
};

// The build that the test sheets' extensions run, which logs and runs the step of its feature and
// view. Tests bind it to other extension types too.
class QRVTestExtensionBuild : public virtual QRVIBuild {
  QRV_CLASS(QRVTestExtensionBuild, QRVBaseUnknown)
 public:
  HRESULT Build() override;
};

// The body stored in a storage, or null.
QRVBody* QRVStoredBody(QRVBaseUnknown* storage);
// The storage of a view of a sheet feature: "shape", "input" or "result".
QRVISpecObject_var QRVStorage(QRVISpecObject* feature, const char* view, const char* role);
