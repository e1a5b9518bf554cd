// Small pieces the staff windows share: section rules, picture buttons and showing a model's photo
// in an image control.
#pragma once

#include <QString>

class QorImage;
class QorImageWidget;
class QToolButton;
class QWidget;

namespace StaffWidgetSupport {

// A horizontal rule with a caption above a section.
QWidget* Rule(QWidget* parent, const QString& caption);
// A flat button with a picture from the style, named and with its tool tip.
QToolButton* PictureButton(QWidget* parent, const QString& name, const QString& toolTip);
// The control shows the holder's picture, or nothing when it is blank.
void ShowPhoto(QorImageWidget& control, const QorImage& photo);

} // namespace StaffWidgetSupport
