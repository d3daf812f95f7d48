// Number and flag texts of the analytics debug lines: bools as "True"/"False", floats in their
// shortest form (whole seconds as plain digits).
#pragma once
#include <string>

namespace Tolvik::Scripts::Tolvalytics {

std::string BoolText(bool value);
std::string FloatText(float value);

}  // namespace Tolvik::Scripts::Tolvalytics
