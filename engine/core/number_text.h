// Numbers as text the same way on every standard library: the shortest decimal form of a float
// that reads back to the same value, as std::to_chars writes it (fixed or scientific, whichever is
// shorter, fixed on a tie). Some libraries, libc++ among them, lack the float std::to_chars.
#pragma once
#include <string>

namespace eng {

std::string ShortestText(float value);

}  // namespace eng
