// The large navigation button of the main window's side bar: a stretched background that shows
// the normal, selected (Down) or highlighted (mouse over it) look, an icon at its left and a
// caption beside the icon.
#pragma once

#include "controls/HoverControl.h"
#include "controls/SectionButtonLayout.h"

#include <QFont>
#include <QPixmap>

class LeftSectionButton : public HoverControl
{
    Q_OBJECT
    // Persisted properties and their defaults: PictureIcon none, PictureNormal none, Down False
    // (HoverControl), CaptionTxt, Font, FontSize 8, FontBold False, ForeColor 0 (black). A new
    // button's caption font is Arial, bold, 9.75 points.
    Q_PROPERTY(QPixmap PictureIcon READ PictureIcon WRITE SetPictureIcon)
    Q_PROPERTY(QPixmap PictureNormal READ PictureNormal WRITE SetPictureNormal)
    Q_PROPERTY(QString CaptionTxt READ CaptionTxt WRITE SetCaptionTxt)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)
    Q_PROPERTY(double FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(bool FontBold READ FontBold WRITE SetFontBold)
    Q_PROPERTY(qint32 ForeColor READ Forecolor WRITE SetForecolor)

public:
    explicit LeftSectionButton(QWidget* parent = nullptr);

    // Lays the parts out for the current size; runs on every resize too.
    void Redraw();

    // The caption's colour value (ControlColours).
    qint32 Forecolor() const { return m_foreColour; }
    void SetForecolor(qint32 colour);
    QFont Font() const { return m_font; }
    void SetFont(const QFont& font);
    double FontSize() const { return m_font.pointSizeF(); }
    void SetFontSize(double points);
    bool FontBold() const { return m_font.bold(); }
    void SetFontBold(bool bold);
    QString CaptionTxt() const { return m_caption; }
    void SetCaptionTxt(const QString& caption);
    QPixmap PictureIcon() const { return m_icon; }
    void SetPictureIcon(const QPixmap& icon);
    QPixmap PictureNormal() const { return m_backgrounds[SectionButtonLayout::NormalLayer]; }
    void SetPictureNormal(const QPixmap& picture);

    SectionButtonLayout::Layer ShownLayer() const { return m_shownLayer; }

    QSize sizeHint() const override;

protected:
    void LookChanged() override;
    bool RaisesClickAt(const QPointF& point) const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap m_backgrounds[3];
    QPixmap m_icon;
    QString m_caption;
    QFont m_font;
    qint32 m_foreColour = 0;
    SectionButtonLayout::Parts m_parts;
    SectionButtonLayout::Layer m_shownLayer = SectionButtonLayout::NormalLayer;
};
