#pragma once

#include <string>
#include <vector>

// The texts of one kind of reminder: a title and a content are drawn from these.
struct DataNoti {
  std::vector<std::string> ListTitles;
  std::vector<std::string> ListContents;
};
