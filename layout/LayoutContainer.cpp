/*
 * Puts single questions to the peer as one-entry tag lists: Ask and AskEmpty build the request,
 * and Send unwraps the reply.
 */
#include "layout/LayoutContainer.h"

#include "layout/Layout.h"
#include "layout/TagList.h"

std::optional<Variant> LayoutContainer::Send(const TagList& request)
{
    TagList reply;
    // The peer may answer yet leave the reply empty, so success alone does not prove a value.
    if (!SendTagList(request, &reply) || reply.Count() != 1)
        return std::nullopt;
    reply.StartIterator();
    reply.GetNextTag();
    return reply.GetValue();
}

std::optional<Variant> LayoutContainer::Ask(qint16 code, const Variant& value)
{
    TagList request;
    request.AddTag(code, value);
    return Send(request);
}

std::optional<Variant> LayoutContainer::AskEmpty(qint16 code)
{
    TagList request;
    request.AddEmptyTag(code);
    return Send(request);
}

LayoutContainer* LayoutContainer::Of(const Layout& layout)
{
    const Variant& container = layout.Container();
    // A host may store any Variant here, so the type is tested before the cast.
    if (!container.IsObject())
        return nullptr;
    return dynamic_cast<LayoutContainer*>(container.Object().get());
}
