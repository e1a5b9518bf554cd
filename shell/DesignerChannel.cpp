/*
 * Connects a responder on the main window to one DesignerRequestAnswers, which gets the two photos
 * through callbacks that look up the image widgets when called. Identity, folder and connections
 * are set before the final SetParent hands over the window and starts the listening; aboutToQuit
 * takes the window away again.
 */
#include "shell/DesignerChannel.h"

#include "channel/DesignerRequestAnswers.h"
#include "channel/RResponder.h"
#include "controls/QorImageWidget.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace DesignerChannel {

RResponder* Attach(QWidget& mainWindow, const QString& folder)
{
    auto* radio = new RResponder(&mainWindow);
    radio->setObjectName(QStringLiteral("Radio"));
    radio->SetResponseId(2);
    radio->SetFolder(folder);
    const QPointer<QWidget> window(&mainWindow);
    // The main screen's photo controls, found by name: a blank one gives no photo.
    const auto shownPhoto = [window](const QString& name) {
        const auto* image = window ? window->findChild<QorImageWidget*>(name) : nullptr;
        return image && !image->Image().IsBlank() ? image->Image().Picture() : QImage();
    };
    // The connection's lambda holds this shared pointer, so the answers live as long as the
    // connection.
    auto answers = std::make_shared<DesignerRequestAnswers>(
        radio->Folder(), [shownPhoto] { return shownPhoto(QStringLiteral("VisitorImage")); },
        [shownPhoto] { return shownPhoto(QStringLiteral("StaffImage")); });
    QObject::connect(radio, &RResponder::GotTaggedData, radio,
                     [answers](TagList& request, TagList& reply, quint32&) { answers->Answer(request, reply); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, radio, [radio] { radio->SetParent(nullptr); });
    radio->SetParent(&mainWindow);
    return radio;
}

} // namespace DesignerChannel
