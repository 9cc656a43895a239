#pragma once

#include <cstdint>

// An answer of a game server: code 0 is success.
template <class T>
struct ServerResponse {
  int32_t code = 0;
  T data{};
  bool IsSuccess() const { return code == 0; }
};
