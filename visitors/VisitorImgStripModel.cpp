/*
 * Keeps a row of visitor photos in step with a visitor list and works out where each one goes. New
 * entries come in through SetVisitors and Reload; a resize or an arrow click changes the lengths
 * or the first index instead. What changes is followed by Arrange and then Tell, so a listener of
 * Changed reads places already worked out. List entries are numbered from 1, the vector behind the
 * photos from 0.
 */
#include "visitors/VisitorImgStripModel.h"

#include "foundation/Variant.h"

#include <algorithm>

namespace {

// A photo's size is applied only above this, as the control operations grow controls.
constexpr int SmallestApplied = 30;

} // namespace

VisitorImgStripModel::VisitorImgStripModel() : m_photos(1) {}

void VisitorImgStripModel::SetVisitors(const RVisitorList& visitors)
{
    // Visitors() hands out this very list, and clearing it before copying from it would lose every
    // entry.
    if (&visitors != &m_visitors) {
        m_visitors.Clear();
        m_visitors.Copy(visitors);
    }
    Reload();
}

void VisitorImgStripModel::Reload()
{
    const int count = m_visitors.Count();
    for (int i = 1; i <= count; ++i) {
        if (i > PhotosLoaded()) {
            Photo added;
            added.width = m_thumbnailWidth;
            added.height = m_thumbnailHeight;
            m_photos.push_back(added);
        }
        const VisitorData& visitor = *m_visitors.Items(i);
        Photo& photo = m_photos.at(i - 1);
        photo.image = visitor.LoadVisitorImage();
        // A NULL value (a field with nothing in it) gives no tooltip, as an empty one does.
        photo.toolTip = visitor.CustomInfo.IsNull() ? QString() : visitor.CustomInfo.ToText();
    }
    // One element stays even for an empty list, because Resize and Arrange write to front().
    m_photos.resize(std::max(count, 1));
    m_firstIndex = 1;
    Arrange();
    Tell(true);
}

void VisitorImgStripModel::Resize(int width, int height, int navLeftWidth, int navRightWidth)
{
    m_navLeftWidth = navLeftWidth;
    m_navRightLeft = width - navRightWidth;
    m_height = height;
    // Portrait photos, four wide to five high.
    m_thumbnailHeight = height;
    // Multiplied before dividing, as 4 / 5 alone is 0 in integers: a height of 1000 gives 800.
    m_thumbnailWidth = height * 4 / 5;
    m_photos.front().width = m_thumbnailWidth;
    m_photos.front().height = m_thumbnailHeight;
    Arrange();
    Tell(false);
}

void VisitorImgStripModel::NavLeftClick()
{
    if (m_firstIndex <= 1)
        return;
    --m_firstIndex;
    Arrange();
    Tell(false);
}

void VisitorImgStripModel::NavRightClick()
{
    if (m_firstIndex >= m_visitors.Count())
        return;
    ++m_firstIndex;
    Arrange();
    Tell(false);
}

void VisitorImgStripModel::PhotoClick(int index)
{
    if (VisitorSelected)
        VisitorSelected(*m_visitors.Items(index));
}

void VisitorImgStripModel::PhotoDblClick(int index)
{
    if (VisitorDblClick)
        VisitorDblClick(*m_visitors.Items(index));
}

void VisitorImgStripModel::Arrange()
{
    // A height of 1 already gives width 0, which would divide by zero below; places and arrows
    // stay as they were.
    if (m_thumbnailWidth <= 0)
        return;
    const int count = m_visitors.Count();
    int x = m_navLeftWidth;
    // The photos that fit between the arrows, and two more that reach under the right arrow.
    const int room = (m_navRightLeft - x) / m_thumbnailWidth;
    // With 4000 between the arrows and photos 800 wide, room is 5, so first index 1 shows photos 1
    // to 7.
    const int last = m_firstIndex + room + 1;
    for (int i = 1; i <= count; ++i) {
        Photo& photo = m_photos.at(i - 1);
        if (i < m_firstIndex || i > last) {
            photo.visible = false;
            continue;
        }
        photo.left = x;
        if (m_thumbnailWidth > SmallestApplied)
            photo.width = m_thumbnailWidth;
        if (m_thumbnailHeight > SmallestApplied)
            photo.height = m_thumbnailHeight;
        x += photo.width;
        photo.visible = true;
    }
    if (count == 0)
        m_photos.front().visible = false;
    m_navLeftEnabled = m_firstIndex >= 2;
    // The same numbers with 5 photos compare 6 with 5 and turn the arrow off; a sixth photo turns
    // it on.
    m_navRightEnabled = m_firstIndex + room <= count;
}

void VisitorImgStripModel::Tell(bool photosChanged) const
{
    if (Changed)
        Changed(photosChanged);
}
