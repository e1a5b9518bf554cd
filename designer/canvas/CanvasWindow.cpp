/*
 * Gives the canvas's window calls their fallback behaviour: notifications do nothing, and
 * questions answer False or an empty string, as if cancelled or unanswered. GrabImage is the
 * exception, with real work built on the overridable ChoosePicture.
 */
#include "designer/canvas/CanvasWindow.h"

#include "designer/documents/ImageScanning.h"
#include "rendering/ImageElement.h"

CanvasWindow::~CanvasWindow() = default;
void CanvasWindow::SetStatusPanel(int, const QString&) {}
void CanvasWindow::SetPointerShape(int) {}
void CanvasWindow::Beep() {}
void CanvasWindow::DoStatus() {}
void CanvasWindow::Form_Resize() {}
void CanvasWindow::RefreshView(const QRect&) {}
void CanvasWindow::RefreshRulers() {}
void CanvasWindow::SelectModeIcon(const QString&) {}
void CanvasWindow::DoContext(const std::shared_ptr<Element>&) {}
void CanvasWindow::DoCardContext() {}
bool CanvasWindow::PrecisionControlDoModal(ShapeRList&, Layout&)
{
    return false;
}

QString CanvasWindow::ChoosePicture(const QString&)
{
    return QString();
}

bool CanvasWindow::SendTagList(const TagList&, TagList*)
{
    return false;
}

void CanvasWindow::ShowColourTool(const QImage&, const QString&) {}
void CanvasWindow::ShowAlignTool(qint32) {}
void CanvasWindow::ShowPalettes() {}
bool CanvasWindow::ChooseColour(qint32&)
{
    return false;
}

// An image element takes its new picture by its source kind: scanned for the scanner kind, else
// chosen in the picture dialog opened in the element's source folder.
bool CanvasWindow::GrabImage(Element& element)
{
    // Elements other than images are turned down here, so callers may pass one of another kind.
    auto* image = dynamic_cast<ImageElement*>(&element);
    if (image == nullptr) {
        return false;
    }
    if (image->SourceType() == ImageElement::ScannerSource) {
        return ImageScanning::ScanImage(*image);
    }
    const QString file = ChoosePicture(image->SourceDir());
    // An empty name means cancelled, and the element keeps its picture. The default ChoosePicture
    // ends here too, so a window has to override only that to make file pictures work.
    if (file.isEmpty()) {
        return false;
    }
    image->SetPictureFile(file);
    return true;
}

void CanvasWindow::CardSetup() {}
