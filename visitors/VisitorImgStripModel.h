// The visitor picture strip's state: a row of portrait photos, one per visitor of the strip's list,
// between a left and a right arrow, scrolled one photo at a time. Every length is in twips; the
// widget only converts them. Photo elements are numbered from 1, as the list's entries are;
// element 1 exists from the start and stays.
#pragma once

#include "visitors/RVisitorList.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class VisitorImgStripModel
{
public:
    struct Photo
    {
        // The visitor's stored photo as last loaded; nothing without one.
        std::optional<QByteArray> image;
        // The entry's CustomInfo as text; empty for no tooltip.
        QString toolTip;
        bool visible = false;
        int left = 0;
        int width = 0;
        int height = 0;
    };

    VisitorImgStripModel();

    // Clears the strip's own list, appends the entries of the given one (the records shared) and
    // reloads.
    void SetVisitors(const RVisitorList& visitors);
    // Gives every visitor a photo element with the stored photo and the tooltip, drops the
    // elements beyond the list (never element 1) and shows the list from its first entry.
    void Reload();
    const RVisitorList& Visitors() const { return m_visitors; }

    // The strip was resized to that width and height, with arrows of those widths: the arrows
    // take the strip's height at its two ends, the photos its height at four fifths of it across.
    void Resize(int width, int height, int navLeftWidth, int navRightWidth);
    int ThumbnailWidth() const { return m_thumbnailWidth; }
    int ThumbnailHeight() const { return m_thumbnailHeight; }
    int NavRightLeft() const { return m_navRightLeft; }
    int Height() const { return m_height; }

    int FirstIndex() const { return m_firstIndex; }
    int PhotosLoaded() const { return static_cast<int>(m_photos.size()); }
    const Photo& PhotoAt(int index) const { return m_photos.at(index - 1); }
    bool NavLeftEnabled() const { return m_navLeftEnabled; }
    bool NavRightEnabled() const { return m_navRightEnabled; }

    // The arrows: back by one while above the first visitor, on by one while below the last.
    void NavLeftClick();
    void NavRightClick();
    // Photo i was clicked or double-clicked: the events carry entry i of the list.
    void PhotoClick(int index);
    void PhotoDblClick(int index);

    std::function<void(VisitorData& visitor)> VisitorSelected;
    std::function<void(VisitorData& visitor)> VisitorDblClick;
    // Told after photos changed (came, went or were loaded: photosChanged) or moved.
    std::function<void(bool photosChanged)> Changed;

private:
    // Places the photos from the first index shown and enables the arrows; nothing while the
    // photos have no width (a strip too low, as in a minimised window).
    void Arrange();
    void Tell(bool photosChanged) const;

    RVisitorList m_visitors;
    int m_thumbnailWidth = 0;
    int m_thumbnailHeight = 0;
    int m_firstIndex = 1;
    std::vector<Photo> m_photos;
    int m_navLeftWidth = 0;
    int m_navRightLeft = 0;
    int m_height = 0;
    bool m_navLeftEnabled = false;
    bool m_navRightEnabled = false;
};
