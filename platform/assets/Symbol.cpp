#include "platform/assets/Symbol.h"

namespace platform {

const char* symbolKindName(Symbol::Kind kind) {
  switch (kind) {
    case Symbol::Kind::Clip:
      return "clip";
    case Symbol::Kind::Shape:
      return "shape";
    case Symbol::Kind::Text:
      return "text";
    case Symbol::Kind::Bitmap:
      return "bitmap";
    case Symbol::Kind::Sound:
      return "sound";
  }
  return "?";
}

int Placement::keyIndexAt(int frame) const {
  int index = 0;
  for (int i = 1; i < static_cast<int>(keys.size()) && keys[i].frame <= frame; ++i) index = i;
  return index;
}

PlacementState Placement::stateAt(int frame) const {
  int i = keyIndexAt(frame);
  const PlacementKey& k = keys[i];
  if (!tweensAfter(i) || frame <= k.frame) return k.state;
  const PlacementKey& n = keys[i + 1];
  double t = static_cast<double>(frame - k.frame) / (n.frame - k.frame);
  auto mix = [t](double a, double b) { return a + (b - a) * t; };
  PlacementState s = k.state;
  s.x = mix(k.state.x, n.state.x);
  s.y = mix(k.state.y, n.state.y);
  s.scaleX = mix(k.state.scaleX, n.state.scaleX);
  s.scaleY = mix(k.state.scaleY, n.state.scaleY);
  s.rotation = mix(k.state.rotation, n.state.rotation);
  s.alpha = mix(k.state.alpha, n.state.alpha);
  return s;
}

}  // namespace platform
