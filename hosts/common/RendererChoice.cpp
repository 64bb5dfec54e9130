/*
 * Decides between software and accelerated rendering, and recognises a CPU rasteriser by its name
 * in any letter case.
 */
#include "hosts/common/RendererChoice.h"

#include <algorithm>
#include <cctype>

namespace moa::host {

RendererPlan planRenderer(Options::Renderer asked, const std::function<bool()>& openGlOnCpu) {
  // The probe runs only for Auto, as the conditions short-circuit; an empty probe counts as no.
  bool software = asked == Options::Renderer::Software ||
                  (asked == Options::Renderer::Auto && openGlOnCpu && openGlOnCpu());
  return RendererPlan{software, software};
}

bool isSoftwareRasteriser(std::string gl) {
  // Taking unsigned char matters: tolower is undefined for negative char values.
  std::transform(gl.begin(), gl.end(), gl.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast"}) {
    if (gl.find(cpu) != std::string::npos) return true;
  }
  return false;
}

}  // namespace moa::host
