/*
 * Gives each lifecycle phase a lowercase word, which a view reports as its debug state.
 */
#include "platform/nav/View.h"

namespace platform {

const char* toString(View::Phase phase) {
  switch (phase) {
    case View::Phase::Created:
      return "created";
    case View::Phase::Initialised:
      return "initialised";
    case View::Phase::Shown:
      return "shown";
    case View::Phase::Active:
      return "active";
    case View::Phase::Inactive:
      return "inactive";
    case View::Phase::Removed:
      return "removed";
  }
  // Reached only by a value outside the enumeration, as each phase returns above.
  return "?";
}

std::string View::debugState() const {
  return toString(phase_);
}

}  // namespace platform
