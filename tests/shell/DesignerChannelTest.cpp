// The main window's channel end answers the designer with the main screen's photos.
#include "shell/DesignerChannel.h"
#include "channel/ChannelFolder.h"
#include "channel/RResponder.h"
#include "controls/QorImageWidget.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

// Plays both ends of the channel in one process: a window with two image widgets answers through
// the attached responder, and a second responder acts as the designer. The title filter accepts
// the window because its title contains "Lobbrix". A picture request holds a name, a star and the
// file to write, and the reply has one value per request in the same order, counted from 1. The
// upper-case "STAFF" shows that a false answer comes from the missing photo.
TEST(DesignerChannel, TheDesignerGetsTheShownVisitorsPhotoAndTheWindowTitle)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("channel"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Lobbrix - Reception"));
    auto* visitor = new QorImageWidget(&window);
    visitor->setObjectName(QStringLiteral("VisitorImage"));
    auto* staff = new QorImageWidget(&window);
    staff->setObjectName(QStringLiteral("StaffImage"));
    QImage photo(30, 40, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    visitor->Image().SetPicture(photo);
    const RResponder* radio = DesignerChannel::Attach(window, folder);
    ASSERT_TRUE(radio->IsAttached());
    EXPECT_EQ(radio->objectName(), QStringLiteral("Radio"));

    RResponder designer;
    // Set to the same folder that the window was attached to, which is how the two ends meet.
    designer.SetFolder(folder);
    designer.SetResponseId(3);
    designer.SetTitleFilter([](const QString& title) { return title.contains(QStringLiteral("Lobbrix")); });
    const QString pictures = ChannelFolder::PicturesPath(folder);
    TagList request;
    request.AddTag(3, Variant(QStringLiteral("Visitor*") + pictures + QStringLiteral("/visitor.jpg")));
    request.AddTag(3, Variant(QStringLiteral("STAFF*") + pictures + QStringLiteral("/staff.jpg")));
    request.AddTag(5, Variant(QStringLiteral("iptFieldList")));
    TagList reply;
    ASSERT_TRUE(designer.SendTagList(request, &reply));
    // Fatal, because the values are read by position below.
    ASSERT_EQ(reply.Count(), 3);
    EXPECT_TRUE(reply.Value(1).ToBoolean());
    EXPECT_EQ(QImage(pictures + QStringLiteral("/visitor.jpg"), "JPEG").size(), QSize(30, 40));
    // No staff member is shown: nothing is written.
    EXPECT_FALSE(reply.Value(2).ToBoolean());
    EXPECT_FALSE(QFile::exists(pictures + QStringLiteral("/staff.jpg")));
    EXPECT_TRUE(reply.Value(3).ToBoolean());
}
