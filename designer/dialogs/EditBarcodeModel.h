// The barcode dialog ("Barcode Properties"): the code text, the symbology with its description,
// the bar ratio, check digit and angle, and the font of the printed text, with a sample drawn by
// the card's barcode drawing.
#pragma once

#include "designer/dialogs/ElementDialogModel.h"
#include "designer/dialogs/FieldCompletionModel.h"

class BarcodeAttributes;
class Layout;
class TextAttributes;

class EditBarcodeModel : public ElementDialogModel
{
public:
    struct BarcodeType
    {
        qint16 code;
        const char* name;
        const char* description;
    };
    // The 49 types offered, in the order they were added (code 27 is not offered).
    static const QList<BarcodeType>& Types();
    // The type's description with "|" as line breaks and a full stop added; empty for none.
    static QString Description(qint16 code);

    // layout: the element's layout, whose window offers the field names of the completion list
    // and whose values (live or sample data) the sample's fields show, as on the canvas.
    EditBarcodeModel(const TextAttributes& text, const BarcodeAttributes& barcode, const QStringList& fonts,
                     Layout* layout = nullptr);

    // OK only with some code text.
    bool Enabled(const QString& name) const override;
    bool HasSample() const override { return true; }
    // 32 by 36 mm of white with the barcode in a 20 by 10 mm box at 5, 5 mm.
    QImage Sample(const QSize& size) const override;
    void Store(TextAttributes& text, BarcodeAttributes& barcode) const;
    // Why the code text cannot be made into a barcode of the chosen type; empty when it can.
    QString Problem() const;
    FieldCompletionModel* Completion() override { return &m_completion; }

protected:
    // The info panel follows the type list, and says when the text cannot be made into the type.
    void Changed(const QString& name) override;

private:
    Layout* m_layout;
    FieldCompletionModel m_completion;
};
