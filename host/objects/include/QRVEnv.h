// The environment, named switches and the modes a host sets.
//
// The environment is read at every call and never cached. Named switches ignore it: they are off
// until the host turns them on.
#pragma once

#include "QRVTypes.h"

// S_OK when the variable is defined, even as an empty text, and E_FAIL otherwise. The text, when asked
// for, points into the environment and stays valid until the variable changes.
QRV_EXPORT HRESULT QRVGetEnvValue(const char* name, const char** value = nullptr);
// The text of the variable, or null.
QRV_EXPORT const char* QRVGetEnv(const char* name);

// Declares a named switch, as a static object of the code that asks it. A null name declares nothing.
class QRV_EXPORT QRVZLPEnvVarManager {
 public:
  explicit QRVZLPEnvVarManager(const char* name = nullptr);
  const char* GetName() const { return _name; }
  bool IsActive() const;

 private:
  const char* _name;
};

class QRV_EXPORT QRVSheetMetal {
 public:
  // Whether the host has turned the switch on. Any name may be asked, declared or not.
  static bool IsActive(const char* name);
  static void SetActive(const char* name, bool active);
};

class QRV_EXPORT QRVZLPPreview {
 public:
  static bool IsActivePreviewMode();
  static void SetActivePreviewMode(bool active);
};

class QRV_EXPORT QRVBendoraTraceDebugTool {
 public:
  static bool isSheetMetalJournalActive();
  static void SetSheetMetalJournalActive(bool active);
};
