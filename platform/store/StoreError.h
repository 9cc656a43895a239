#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A settings file that cannot be opened or trusted: names the file and the reason.
class StoreError : public std::runtime_error {
 public:
  StoreError(std::string path, const std::string& reason)
      : std::runtime_error(path + ": " + reason), path_(std::move(path)) {}
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace engine
