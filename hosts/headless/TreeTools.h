// Looking into the display tree from scripts: dumps as text and objects found by instance-name paths.
#pragma once

#include <string>

#include "platform/display/Container.h"

namespace moa::host {

// One line per object, indented by depth: type, "name", bounds in the space of `space` scaled by
// 1/`scale` (design units), visible, alpha, any state the object reports (a clip's frame, label) and a
// text field's text, quoted, with quotes, backslashes and line breaks escaped.
std::string dumpTree(const platform::DisplayObject& root, const platform::DisplayObject* space, double scale);

// Whether the object and all its ancestors are visible.
bool effectivelyVisible(const platform::DisplayObject& obj);

// The object named by a dot-separated chain of instance names: each name is searched depth first below
// the object found for the previous one (the first below `root`); only effectively visible objects count.
// Null when there is none.
platform::DisplayObject* findByPath(platform::DisplayObject& root, const std::string& path);

// The first effectively visible text field (depth first below `root`) whose text is exactly `text`.
platform::DisplayObject* findByText(platform::DisplayObject& root, const std::string& text);

}  // namespace moa::host
