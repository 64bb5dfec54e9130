// Linked into the build's test and benchmark programs that open the media modules: those programs do
// not lie beside the modules, so they open them from the build's program folder.
#include "platform/media/BackendModule.h"

namespace {

const bool kModuleDirSet = [] {
  platform::setBackendModuleDir(MOA_MEDIA_MODULE_DIR);
  return true;
}();

}  // namespace
