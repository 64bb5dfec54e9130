/*
 * Holds the table of event type names and the text form of an event.
 */
#include "content/lib/DorvanEvent.h"

#include <sstream>

namespace moa::content {

// Follows the order of the constants in the class, so a new constant needs an entry at the same
// place and a larger size in both declarations. Too many entries do not compile, but too few leave
// null pointers at the end.
const char* const DorvanEvent::kTypes[21] = {CONTENTS_SELECTED,
                                             CONTENTS_READY,
                                             CONTENTS_START,
                                             CONTENTS_END,
                                             CONTENTS_BACK_TODAY,
                                             CONTENTS_LOAD_COMPLETE,
                                             CONTENTS_DOWNLOAD_START,
                                             CONTENTS_DOWNLOAD_COMPLETE,
                                             CONTENTS_DOWNLOAD_CANCEL,
                                             CONTENTS_PROGRESS_UPDATE,
                                             DELETE_RESOURCE_COMPLETE,
                                             MESSAGE_DIMM_TODAY,
                                             MESSAGE_DIMM_BOOK,
                                             NATIVE_TO_URL,
                                             NETWORK_DISCONNECTED,
                                             FILE_LOAD,
                                             FILE_LOAD_COMPLETE,
                                             ACTIVE_APPLICATION,
                                             DEACTIVE_APPLICATION,
                                             REMOVE_EVENTLISTENER,
                                             EXIT_CONTENTS};

std::string DorvanEvent::toString() const {
  std::ostringstream out;
  // A null value prints as the bare word null, and other values print without quotes. A file_load
  // event made with the defaults reads [DorvanEvent type="file_load" sendingValue=null
  // bubbles=false cancelable=false].
  out << "[DorvanEvent type=\"" << type() << "\" sendingValue=" << (value_.isNull() ? "null" : value_.text())
      << " bubbles=" << (bubbles() ? "true" : "false") << " cancelable=" << (cancelable() ? "true" : "false")
      << "]";
  return out.str();
}

}  // namespace moa::content
