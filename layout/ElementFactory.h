// Makes a new element of a kind code (ElementKind). The element classes live in rendering/,
// which builds on layout/, so the layout cannot name them: rendering installs the creator
// (RenderingElementKinds::Install) and the layout asks through Create. Each program and test
// that loads layouts installs it once at start-up.
#pragma once

#include <functional>
#include <memory>

class Element;

namespace ElementFactory {

using Creator = std::function<std::shared_ptr<Element>(int kind)>;

// Replaces the installed creator; an empty one uninstalls it.
void Install(Creator creator);
// Whether a creator is installed.
bool IsInstalled();
// A new element of the kind; nullptr for a kind the creator does not know and when no creator is
// installed. The caller decides what an unknown kind becomes (the layout reports it and reads
// the record into a box).
std::shared_ptr<Element> Create(int kind);

} // namespace ElementFactory
