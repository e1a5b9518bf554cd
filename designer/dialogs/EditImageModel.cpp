/*
 * Loads an image element into the dialog model, filters what is typed into its field box and
 * writes the answers back. Border and shadow controls come from the base class, so AddBorder and
 * AddShadow have to be matched by StoreBorder and StoreShadow. Unlike the other settings, an
 * oversized shadow is changed on the element while the dialog is being filled.
 */
#include "designer/dialogs/EditImageModel.h"

#include "layout/CommonAttrbutes.h"
#include "rendering/ImageElement.h"
#include "rendering/Shadow.h"

EditImageModel::EditImageModel(ImageElement& image, bool sourcePage)
    : ElementDialogModel(QStringLiteral("Image Properties"))
{
    const QString general = QStringLiteral("General");
    CommonAttrbutes& attribs = image.Attribs();
    Add(List(general, QStringLiteral("Aspect"), QStringLiteral("Aspect Ratio:"),
             {QStringLiteral("Square"), QStringLiteral("Portrait"), QStringLiteral("Free")}),
        attribs.ResizeInfo());
    Add(TextBox(general, QStringLiteral("PictavoField"), QStringLiteral("Pictavo32 Field:")), image.PictavoField());
    Add(List(general, QStringLiteral("Clipping"), QStringLiteral("How to Draw:"),
             {QStringLiteral("Crop"), QStringLiteral("Stretch / Squeeze"), QStringLiteral("Reduce to fit")}),
        image.ClipMode());
    AddBorder(attribs);
    Shadow& shadow = *image.OurShadow();
    // The last valid position in the offset list. With 12 entries it would be 11, and a stored
    // size of 15 would become 11, so that AddShadow has an entry to show.
    const qint16 lastOffset = static_cast<qint16>(ShadowOffsetEntries().size() - 1);
    if (shadow.Size() > lastOffset)
        shadow.SetSize(lastOffset);
    AddShadow(shadow);
    const QString source = QStringLiteral("Source");
    Add(Choice(source, QStringLiteral("ImgSource"), Kind::Options,
               {QStringLiteral("Pictavo or Lobbrix"), QStringLiteral("From Disk"), QStringLiteral("TWAIN")}),
        image.SourceType());
    Add(PathBox(source, QStringLiteral("ImageDir"), QStringLiteral("Directory:"), QStringLiteral("BrowseDir"),
                QStringLiteral("Browse for Image Directory"), QStringLiteral("Choose directory for source image.")),
        image.SourceDir());
    // Page indexes count from 0, so a page added ahead of "Source" would shift this number.
    if (sourcePage)
        SetStartPage(3);
}

bool EditImageModel::Refuses(const QString& name, QChar character) const
{
    static const QString refused = QStringLiteral(",.+=-()*&%$\u00a3\"'~?/\\<>:");
    const ushort code = character.unicode();
    // The other boxes refuse nothing. Each listed character lies within 33 to 254, the pound sign
    // being 163; a space is 32 and passes.
    return name == QLatin1String("PictavoField") && code >= 33 && code <= 254 && refused.contains(character);
}

void EditImageModel::Store(ImageElement& image) const
{
    CommonAttrbutes& attribs = image.Attribs();
    const qint32 rule = Number(QStringLiteral("Aspect"));
    // Any rule but the two named ones is stored as free, and it has to be set before the height
    // below.
    attribs.SetResizeInfo(rule == CommonAttrbutes::Square || rule == CommonAttrbutes::Portrait ? rule
                                                                                               : CommonAttrbutes::Free);
    attribs.SetHeight(attribs.Height());
    StoreBorder(attribs);
    image.SetPictavoField(Text(QStringLiteral("PictavoField")));
    StoreShadow(*image.OurShadow());
    image.SetSourceType(Number(QStringLiteral("ImgSource")));
    image.SetSourceDir(Text(QStringLiteral("ImageDir")));
    image.SetClipMode(Number(QStringLiteral("Clipping")));
}
