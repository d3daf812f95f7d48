// Runs the command-line reader on a list of arguments, as main() would, and keeps its status,
// options and error output for the app tests.
#pragma once

#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"

namespace app_test {

struct Parsed {
  std::optional<int> status;
  app::Options options;
  std::string errors;
};

inline Parsed Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "ink-titans");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  Parsed p;
  std::ostringstream err;
  auto* old = std::cerr.rdbuf(err.rdbuf());
  p.status = app::ParseOptions(static_cast<int>(argv.size()), argv.data(), p.options);
  std::cerr.rdbuf(old);
  p.errors = err.str();
  return p;
}

}  // namespace app_test
