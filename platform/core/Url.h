// Checks on addresses that leave the program.
#pragma once

#include <string_view>

namespace platform {

// An "http://" or "https://" address (scheme in any case) with something after the scheme and no
// space or control character anywhere.
bool isHttpUrl(std::string_view url);

}  // namespace platform
