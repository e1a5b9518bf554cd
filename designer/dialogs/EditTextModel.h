// The text dialog ("Text Properties"): the text, its font, style, alignment, angle and shadow,
// and the background of the text box, with a sample of the text drawn as the card draws it.
#pragma once

#include "designer/dialogs/ElementDialogModel.h"
#include "designer/dialogs/FieldCompletionModel.h"

class CommonAttrbutes;
class Layout;
class TextAttributes;

class EditTextModel : public ElementDialogModel
{
public:
    // Filled from the text's attributes and its element's common attributes (the background is
    // PenColour, -1 for none; FillColour, the text colour, only colours the sample). fonts: the
    // font names the font list offers, in any order.
    // firstShow: a new element; the dialog opens on the text, all of it selected.
    EditTextModel(const TextAttributes& text, const CommonAttrbutes& common, const QStringList& fonts,
                  bool firstShow = false);

    // The angle buttons' angles: "Normal", "Top to Bottom", "Bottom to Top", "Upside Down".
    static constexpr qint16 PresetAngles[4] = {0, 270, 90, 180};
    static constexpr int CustomAngle = 4;

    // The angle list only with "Custom Angle"; the opaque colour's button only with an opaque
    // background; OK only with some text.
    bool Enabled(const QString& name) const override;
    bool HasSample() const override { return true; }
    QString FocusedControl() const override { return m_firstShow ? QStringLiteral("Text") : QString(); }
    // 30 by 30 mm of white with the text in a 20 by 20 mm box 5 mm from the top, drawn by the
    // card's own text drawing in the text colour.
    QImage Sample(const QSize& size) const override;
    void RefreshSample() override;
    FieldCompletionModel* Completion() override { return &m_completion; }
    // Writes every setting back; the text colour is left alone.
    void Store(TextAttributes& text, CommonAttrbutes& common) const;
    // Remembers "Instant Refresh" as the designer setting; on OK only.
    void SaveInstantRefresh() const;

protected:
    void Changed(const QString& name) override;

private:
    qint32 m_textColour;
    Layout* m_layout;
    bool m_firstShow;
    // The text the sample shows: it follows typing only with "Instant Refresh", and catches up
    // at every other redraw.
    QString m_sampleText;
    FieldCompletionModel m_completion;
};
