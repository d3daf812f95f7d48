// ink-titans: reads the command line, prepares the save folder, builds the scene and runs it.
#include <iostream>

#include "app/options.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/storage/settings.h"

int main(int argc, char** argv) {
  app::Options options;
  if (auto status = app::ParseOptions(argc, argv, options)) return *status;

  if (!options.saveDir.empty()) eng::SetSaveFolder(options.saveDir);
  const std::filesystem::path save = eng::SaveFolder();
  eng::SetLogFile(save / "ink-titans.log");
  eng::Settings::Open(save / "settings.db");
  eng::Random::InitState(options.seed);

  eng::Scene scene;
  const long long frames = options.frames.value_or(0);
  for (long long i = 0; i < frames; ++i) scene.Frame(options.dt);
  return 0;
}
