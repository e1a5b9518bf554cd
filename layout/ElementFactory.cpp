#include "layout/ElementFactory.h"

#include "layout/Element.h"

namespace {

// The one creator of the program, installed at start-up.
ElementFactory::Creator& InstalledCreator()
{
    static ElementFactory::Creator creator;
    return creator;
}

} // namespace

namespace ElementFactory {

void Install(Creator creator)
{
    InstalledCreator() = std::move(creator);
}

bool IsInstalled()
{
    return static_cast<bool>(InstalledCreator());
}

std::shared_ptr<Element> Create(int kind)
{
    const Creator& creator = InstalledCreator();
    if (!creator)
        return nullptr;
    return creator(kind);
}

} // namespace ElementFactory
