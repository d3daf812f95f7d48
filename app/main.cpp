// ink-titans: the command line (in a web page, the page address's options), then one run of the game.
#include <iostream>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "app/page_query.h"
#endif

#include "app/content_folder.h"
#include "app/game_run.h"
#include "app/options.h"
#include "engine/platform/paths.h"
#include "engine/platform/system_log.h"

namespace {

int Main(int argc, char** argv) {
  eng::SendLogToSystemLog();
  app::Options options;
  if (auto status = app::ParseOptions(argc, argv, options)) return *status;
  if (options.assets.empty()) {
    const auto candidates = app::ContentCandidates(eng::ProgramFolder(), INK_SOURCE_ASSETS);
    options.assets = app::FindContentFolder(candidates);
    if (options.assets.empty()) {
      std::cerr << "No content folder found; looked in:\n";
      for (const auto& folder : candidates) std::cerr << "  " << folder.generic_string() << "\n";
      std::cerr << "Run with --assets DIR to name one.\n";
      return 2;
    }
  }
#ifdef __EMSCRIPTEN__
  // The run goes on in the page's frames; its end, if it comes (?levels=N), is handed to the page.
  app::RunGame(options, [](const app::RunOutcome& outcome) { emscripten_force_exit(outcome.status); });
  return 0;
#else
  const app::RunOutcome outcome = app::RunGame(options);
  if (outcome.status == 0 && options.headless && (options.autoplay || options.levels))
    std::cout << app::FormatTable(outcome.levels);
  return outcome.status;
#endif
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
  std::vector<std::string> args = {argc > 0 ? argv[0] : "ink-titans"};
  for (std::string& a : app::ArgumentsFromQuery(emscripten_run_script_string("location.search"))) args.push_back(a);
  std::vector<char*> pageArgv;
  for (std::string& a : args) pageArgv.push_back(a.data());
  pageArgv.push_back(nullptr);
  const int status = Main(static_cast<int>(args.size()), pageArgv.data());
  if (status != 0) emscripten_force_exit(status);  // the page shows what went wrong
  return status;
#else
  return Main(argc, argv);
#endif
}
