/*
 * Carries a bitmap element's settings into the dialog model and back again. The constructor adds
 * the controls with the element's present values and sets nothing on the element; from then on the
 * answers live in the base model. Store reads them by the same control names, so a name changed in
 * one place has to change in the other.
 */
#include "designer/dialogs/EditBitmapModel.h"

#include "layout/CommonAttrbutes.h"
#include "rendering/BitmapElement.h"

namespace {

// Folds the element's two flags into one option. The fill colour flag is asked first and wins when
// both are set; the top left pixel counts only without it.
int TransparencyOf(const BitmapElement& bitmap)
{
    if (bitmap.UseFillAsTransparentColour())
        return EditBitmapModel::TransparentUseFill;
    return bitmap.Transparency() ? EditBitmapModel::TransparentTopLeft : EditBitmapModel::NoTransparent;
}

} // namespace

EditBitmapModel::EditBitmapModel(BitmapElement& bitmap) : ElementDialogModel(QStringLiteral("Bitmap Properties"))
{
    // The dialog offers only the two restrictions; any other shows as "Free".
    const int restriction = bitmap.Attribs().ResizeInfo() == CommonAttrbutes::Proportional
                                ? CommonAttrbutes::Proportional
                                : CommonAttrbutes::Free;
    const QString page = QStringLiteral("General");
    // The last list pairs each entry with the value it stands for, so the stored restriction is
    // passed here, not a position.
    Add(List(page, QStringLiteral("AspectRatio"), QStringLiteral("Aspect Ratio:"),
             {QStringLiteral("Proportional"), QStringLiteral("Free")}, 0,
             {CommonAttrbutes::Proportional, CommonAttrbutes::Free}),
        restriction);
    Add(PathBox(page, QStringLiteral("SourceFile"), QStringLiteral("Source File:"), QStringLiteral("BrowseSourceFile"),
                QStringLiteral("Browse for Bitmap"), QStringLiteral("Load Picture"),
                QStringLiteral("Bitmaps (*.bmp *.jpg *.jpeg *.gif)")),
        bitmap.Filename());
    Add(Choice(page, QStringLiteral("Transparency"), Kind::Options,
               {QStringLiteral("No transparency"), QStringLiteral("Use fill colour as transparent colour"),
                QStringLiteral("Use top left pixel as transparent colour")},
               {},
               {QStringLiteral("NoTransparent"), QStringLiteral("TransparentUseFill"),
                QStringLiteral("TransparentTopLeft")}),
        TransparencyOf(bitmap));
}

void EditBitmapModel::Store(BitmapElement& bitmap) const
{
    bitmap.Attribs().SetResizeInfo(Number(QStringLiteral("AspectRatio")));
    bitmap.SetFilename(Text(QStringLiteral("SourceFile")));
    const int transparency = Number(QStringLiteral("Transparency"));
    // Both flags are written each time, so choosing one option clears the other:
    // TransparentUseFill stores false here and true below.
    bitmap.SetTransparency(transparency == TransparentTopLeft);
    bitmap.SetUseFillAsTransparentColour(transparency == TransparentUseFill);
}
