// One problem found in the content files: the file, the JSON path inside it and what is wrong.
#pragma once
#include <string>
#include <vector>

namespace Tolvik::Level {

struct ContentProblem {
  enum class Severity { Error, Warning };
  Severity severity = Severity::Error;
  std::string file;     // e.g. "assets/levels.json"
  std::string path;     // e.g. "levelDatas[3].CountMiniBoss"; empty for the whole file
  std::string message;  // e.g. "must be at least 1 (got 0)"

  bool isError() const { return severity == Severity::Error; }
};

// "assets/levels.json: levelDatas[3].CountMiniBoss: must be at least 1 (got 0)", with
// "warning: " in front of warnings.
std::string Describe(const ContentProblem& problem);

using Problems = std::vector<ContentProblem>;

}  // namespace Tolvik::Level
