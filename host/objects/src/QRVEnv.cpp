#include "QRVEnv.h"

#include <cstdlib>
#include <map>
#include <string>

namespace {

// Switches by name; declaring one adds it switched off.
std::map<std::string, bool, std::less<>>& Switches() {
  static std::map<std::string, bool, std::less<>> switches;
  return switches;
}

bool previewMode = false;
bool sheetMetalJournal = false;

}  // namespace

HRESULT QRVGetEnvValue(const char* name, const char** value) {
  const char* text = QRVGetEnv(name);
  if (value) *value = text;
  return text ? S_OK : E_FAIL;
}

const char* QRVGetEnv(const char* name) { return name ? std::getenv(name) : nullptr; }

QRVZLPEnvVarManager::QRVZLPEnvVarManager(const char* name) : _name(name) {
  if (name) Switches().try_emplace(name, false);
}

bool QRVZLPEnvVarManager::IsActive() const { return _name && QRVSheetMetal::IsActive(_name); }

bool QRVSheetMetal::IsActive(const char* name) {
  if (!name) return false;
  const auto found = Switches().find(std::string_view(name));
  return found != Switches().end() && found->second;
}

void QRVSheetMetal::SetActive(const char* name, bool active) {
  if (name) Switches()[name] = active;
}

bool QRVZLPPreview::IsActivePreviewMode() { return previewMode; }
void QRVZLPPreview::SetActivePreviewMode(bool active) { previewMode = active; }

bool QRVBendoraTraceDebugTool::isSheetMetalJournalActive() { return sheetMetalJournal; }
void QRVBendoraTraceDebugTool::SetSheetMetalJournalActive(bool active) { sheetMetalJournal = active; }
