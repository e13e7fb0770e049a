// An environment switch read once per process: on when its variable was defined at the first reading,
// whatever its value. Later changes of the environment are not seen.
#pragma once

#include "QRVEnv.h"

class QRVSmCachedEnvSwitch {
 public:
  explicit constexpr QRVSmCachedEnvSwitch(const char* name) : _name(name) {}

  bool IsOn() {
    if (_state == NotRead) _state = SUCCEEDED(QRVGetEnvValue(_name)) ? 1 : 0;
    return _state > 0;
  }

 private:
  static constexpr int NotRead = -99;
  const char* _name;
  int _state = NotRead;
};
