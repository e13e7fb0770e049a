// Declares the library's named sheet-metal switches to the host's switch manager. One static instance,
// built when the library is loaded, declares them before any build runs.
#pragma once

#include "QRVEnv.h"

class QRVSmDeclareEnvVar : public QRVZLPEnvVarManager {
 public:
  QRVSmDeclareEnvVar();
};
