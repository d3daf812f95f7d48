// The options a web page's address can carry, as the command-line arguments they stand for:
// "?autoplay&autoplay-skill=casual&seed=7" is --autoplay --autoplay-skill casual --seed 7, so the
// command line checks them with its own messages. Only autoplay, autoplay-skill, seed, mute,
// levels and debug-level are taken; any other parameter (a link's tracking tag, say) is left out.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace app {

// `query` is the address's search part, with or without its leading '?'.
std::vector<std::string> ArgumentsFromQuery(std::string_view query);

}  // namespace app
