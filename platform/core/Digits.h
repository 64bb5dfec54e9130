// Checks on short number codes read from outside (a query, a stored answer).
#pragma once

#include <string_view>

namespace platform {

// Exactly two decimal digits ("07", not "7" or " 7") whose number lies in [low, high].
bool twoDigitsIn(std::string_view text, int low, int high);

}  // namespace platform
