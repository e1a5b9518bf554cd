/*
 * Creates small widgets for the staff windows and copies a model's photo into an image control.
 * The widgets belong to the parent they are given, so callers do not delete them.
 */
#include "staff/StaffWidgetSupport.h"

#include "controls/QorImageWidget.h"
#include "controls/HRule.h"

#include <QHash>
#include <QStyle>
#include <QToolButton>

namespace StaffWidgetSupport {

QWidget* Rule(QWidget* parent, const QString& caption)
{
    auto* rule = new HRule(parent);
    rule->SetCaption(caption);
    return rule;
}

QToolButton* PictureButton(QWidget* parent, const QString& name, const QString& toolTip)
{
    // Keyed by the button's object name, so renaming a button also changes its picture; a name not
    // listed here gets the plain file icon.
    static const QHash<QString, QStyle::StandardPixmap> pictures{
        {QStringLiteral("bTakePicture"), QStyle::SP_DesktopIcon},
        {QStringLiteral("bScanPicture"), QStyle::SP_DriveFDIcon},
        {QStringLiteral("bLoadImage"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("bBlankImage"), QStyle::SP_DialogDiscardButton},
        {QStringLiteral("bAddStaff"), QStyle::SP_FileDialogNewFolder},
        {QStringLiteral("bEditStaff"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("bDeleteStaff"), QStyle::SP_TrashIcon},
        {QStringLiteral("bOrderCard"), QStyle::SP_ArrowRight},
        {QStringLiteral("bDeleteCardOnOrder"), QStyle::SP_ArrowLeft},
    };
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setAutoRaise(true);
    // The icon comes from the parent's style, so the parent must not be null.
    button->setIcon(parent->style()->standardIcon(pictures.value(name, QStyle::SP_FileIcon)));
    button->setIconSize(QSize(24, 24));
    return button;
}

void ShowPhoto(QorImageWidget& control, const QorImage& photo)
{
    // Blanking explicitly keeps the previous member's photo from staying on show.
    if (photo.IsBlank())
        control.Image().Blank();
    else
        control.Image().SetPicture(photo.Picture());
    control.update();
}

} // namespace StaffWidgetSupport
