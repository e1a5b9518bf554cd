// Small pieces the staff windows share: section rules, picture buttons, showing a model's photo
// in an image control, and the name editor of the full-name buttons.
#pragma once

#include "staff/EditStaffModel.h"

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
// The editor of a stored name's surname and forename; empty until the program installs one.
EditStaffModel::NameEditor& NameEditor();

} // namespace StaffWidgetSupport
