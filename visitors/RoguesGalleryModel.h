// One photo tile of the main window's rogues gallery: a photo, the caption under it (which is
// also the photo's tooltip), a background colour and the id of the person shown, which only the
// owner uses.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class RoguesGalleryModel
{
public:
    // Where the caption and the photo go in a tile, in twips: the caption along the bottom edge
    // across the whole tile, and the photo the largest square above it, centred.
    struct Layout
    {
        int captionTop = 0;
        int captionWidth = 0;
        int photoLeft = 0;
        int photoTop = 0;
        // The square's side; applied only when sized (above 30).
        int photoSide = 0;
        bool photoSized = false;
    };
    static Layout Arrange(int width, int height, int captionHeight);

    qint32 RogueId = 0;

    void SetColour(const QColor& colour);
    const QColor& Colour() const { return m_colour; }
    // The picture of a database field, shown as the image control shows a field.
    void SetImage(const std::optional<QByteArray>& field);
    void BlankImage();
    // White, no photo, no tooltip; the id stays.
    void Blank();
    void SetToolTip(const QString& text);
    // The caption as a name and what follows it ("Excluded on" and the date): a caption too long
    // for the tile shortens the name and keeps the rest. The tooltip is the whole text.
    void SetCaption(const QString& name, const QString& tail);
    const QString& ToolTip() const { return m_toolTip; }
    const QString& CaptionName() const { return m_captionName; }
    const QString& CaptionTail() const { return m_captionTail; }

    // What the photo shows: nothing when blank.
    bool HasImage() const { return m_hasImage; }
    const std::optional<QByteArray>& Image() const { return m_image; }

    void SetChangedHandler(std::function<void()> handler) { m_changed = std::move(handler); }

private:
    void Changed() const;

    QColor m_colour = QColor(Qt::white);
    std::optional<QByteArray> m_image;
    bool m_hasImage = false;
    QString m_toolTip;
    QString m_captionName;
    QString m_captionTail;
    std::function<void()> m_changed;
};
