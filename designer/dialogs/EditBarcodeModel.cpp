/*
 * Backs the barcode dialog with a table of barcode types, controls filled from one barcode, and a
 * running check of the typed code. The constructor sorts the types by name and adds the controls;
 * Changed then keeps the type's name, description and problem text in step with them. Problem and
 * Sample both call Store on temporary attributes, so they work from the values OK would write
 * without touching the element. A new control that holds a barcode value must therefore be read in
 * Store, or neither the check nor the sample will reflect it.
 */
#include "designer/dialogs/EditBarcodeModel.h"

#include "foundation/TextHelpers.h"
#include "layout/CommonAttrbutes.h"
#include "rendering/BarcodeAttributes.h"
#include "rendering/Surface.h"
#include "rendering/TextAttributes.h"

#include <algorithm>

// The table is built at the first call and kept, so the returned reference stays valid. The code
// is the value a barcode stores and not a row number: 27 is absent, so code 28 sits at index 27.
// Rows have to be looked up by code.
const QList<EditBarcodeModel::BarcodeType>& EditBarcodeModel::Types()
{
    static const QList<BarcodeType> types{
        {0, "EAN13",
         "Numeric-only 13-digit code used in Europe for retail article numbering.||There are variants with an extra 2 "
         "or 5 digits (EAN13+2 and EAN13+5).||ISBN and ISSN are EAN13 variants"},
        {1, "EAN-8", "EAN-8 is a simpler 8-digit form of the more common EAN13 code"},
        {2, "EAN13+2", "Variant of EAN13. Has an extra 2 digits after the main EAN13 code"},
        {3, "EAN13+5", "Variant of EAN13. Has an extra 5 digits after the main EAN13 code"},
        {4, "UPC-A", "12-digit UPC code. This usually has a leading 0, 10-digits and a check digit"},
        {5, "UPC-E", "Special compressed version of UPC-A"},
        {6, "ITF-14", "Code used for the outside of packing case. Uses EAN13 with a leading 0."},
        {7, "ITF-6", "6-digit version of ITF-14"},
        {8, "Code 39", "Commonly used alphanumeric code. Was the first code to be able to represent letters"},
        {9, "Code 128", "Modern high density flexible barcode"},
        {10, "EAN-128", "Modern high density flexible barcode"},
        {11, "2 of 5", "Fairly uncommonly used numeric only barcode type. I-2 of 5 is much more common."},
        {12, "I-2 of 5",
         "A commonly used numeric only barcode type. This code encodes digit-pairs to produce an efficient code. "
         "Encoding as digit pairs implies that it can only produce even length barcodes"},
        {13, "3 of 9", "Little used variant of Code39"},
        {14, "Code B", "Numeric only code. Efficient"},
        {15, "Code 11", "Old but widely used numeric only code"},
        {16, "Codabar",
         "Codabar is a numeric code that allows 6 additional characters ($ : / . + -). This is a fairly common barcode "
         "type"},
        {17, "MSI", "Modified Plessey Code. Inefficient"},
        {18, "Ext Code 39", "Code39 with extensions. Resulting barcodes are about twice as long as Code39"},
        {19, "UPCA+2", "UPC-A with a 2 digit suppliment"},
        {20, "UPCA+5", "UPC-A with a 5 digit suppliment"},
        {21, "EAN8+2", "EAN-8 with a 2 digit suppliment"},
        {22, "EAN8+5", "EAN-8 with a 5 digit suppliment"},
        {23, "UPCE+2", "UPC-E with a 2 digit suppliment"},
        {24, "UPCE+5", "UPC-E with a 5 digit suppliment"},
        {25, "Telepen numeric", "Numeric only version of Telepen"},
        {26, "Telepen ASCII", "Full ASCII verison of Telepen"},
        {28, "PostNet A", "PostNet A is used by the US mail system"},
        {29, "PostNet C-5", "PostNet C-5 is used by the US mail system"},
        {30, "PostNet C-9", "PostNet C-9 is used by the US mail system"},
        {31, "FIM A", "Fim A is used by the US mail system"},
        {32, "FIM B", "Fim B is used by the US mail system"},
        {33, "FIM C", "Fim C is used by the US mail system"},
        {34, "RM4SCC", "Royal Mail (UK) version of 4-State. Must include a check digit"},
        {35, "4-State", "Mail directing symbology"},
        {36, "Code 93", "A more compact version of Code 39"},
        {37, "Ex Code 93", "A variation on Code 93, but allowing a wider range of symbols"},
        {38, "ISBN", "EAN-13 with the first three digits being 987"},
        {39, "Matrix 2/5", "Old style numeric only code. Optional modulo 10 check digit"},
        {40, "Plessey", "A popular numeric code. Also supports X, B, C, D, E and F"},
        {41, "Australia Post", "Australian post version of 4-State"},
        {42, "Swiss Post", "Used by the Swiss postal service"},
        {43, "Deutsche Post", "Used by the German postal service. A variant of I 2 of 5"},
        {44, "DUN-14", "14-digit Distribution Unit Number. Must be 14-characters long, including check digit."},
        {45, "Planet Origin", "Used by the US postal service"},
        {46, "Planet Destination", "Used by the US postal service"},
        {47, "SISAC", "SICI code."},
        {48, "ISSN",
         "The ISSN coding scheme is EAN13, with the first three digits being 977, 7 digits showing the ISSN number of "
         "the periodical (without check digit), and 2 spare digits (used in the UK to indicate price code changes). "},
        {49, "ISMN",
         "The ISMN coding scheme is EAN13, with the first four digits being 9790, followed by the first 8 digits of "
         "the assigned Music number."},
    };
    return types;
}

// Searches by code and returns an empty string for a code outside the table, such as 27. The pipes
// in the table's texts are turned into line breaks here, so the raw texts are not meant for
// display.
QString EditBarcodeModel::Description(qint16 code)
{
    for (const BarcodeType& type : Types()) {
        const QString description = QString::fromUtf8(type.description);
        // A text of one character or none counts as no description; otherwise the label would show
        // a lone full stop.
        if (type.code == code && description.size() > 1)
            return RUtils::PipesToNewLines(description) + QLatin1Char('.');
    }
    return QString();
}

EditBarcodeModel::EditBarcodeModel(const TextAttributes& text, const BarcodeAttributes& barcode,
                                   const QStringList& fonts, Layout* layout)
    : ElementDialogModel(QStringLiteral("Barcode Properties")), m_layout(layout), m_completion(layout, false)
{
    // A copy is sorted, since the table itself is shared and const.
    QList<BarcodeType> sorted = Types();
    // Compares by character value without regard to case, not by locale, so names that start with
    // a digit come first.
    std::stable_sort(sorted.begin(), sorted.end(), [](const BarcodeType& a, const BarcodeType& b) {
        return QString::fromUtf8(a.name).compare(QString::fromUtf8(b.name), Qt::CaseInsensitive) < 0;
    });
    QStringList names;
    QVariantList codes;
    // Names and codes are filled in step, so each position holds a name and its own code. After
    // sorting, position 0 is "2 of 5" with code 11.
    for (const BarcodeType& type : sorted) {
        names.append(QString::fromUtf8(type.name));
        codes.append(static_cast<int>(type.code));
    }
    const QString general = QStringLiteral("General");
    // With the codes attached, the list is set and read by barcode code; Position gives the row
    // instead.
    Add(List(general, QStringLiteral("BarcodeList"), QStringLiteral("Barcode Type:"), names, 0, codes),
        static_cast<int>(barcode.CodeType()));
    // Both labels start empty and get their text from the Changed call at the end.
    Add(Check(general, QStringLiteral("InfoFrame"), QString(), Kind::Label), QString());
    Add(Check(general, QStringLiteral("BarcodeInfo"), QString(), Kind::Label), QString());
    Add(FieldBox(general, QStringLiteral("Text"), QStringLiteral("Code:"), false), text.Text());

    const QString detail = QStringLiteral("Detail");
    // Captions and angles pair up by position: Top to Bottom stores 270 and Bottom to Top stores
    // 90. Reordering one list without the other would turn the barcode the wrong way.
    Add(Choice(detail, QStringLiteral("AngleMode"), Kind::Buttons,
               {QStringLiteral("Normal"), QStringLiteral("Top to Bottom"), QStringLiteral("Bottom to Top"),
                QStringLiteral("Upside Down")},
               {0, 270, 90, 180}, Named(QStringLiteral("AngleMode"), 4)),
        static_cast<int>(text.Angle()));
    // No separate values are attached, so the position itself is stored: choosing 2.5:1 stores 2.
    // A new ratio can only go at the end without changing the meaning of stored ones.
    Add(List(detail, QStringLiteral("Ratio"), QStringLiteral("Wide to Narrow Ratio:"),
             {QStringLiteral("Default"), QStringLiteral("3:1"), QStringLiteral("2.5:1"), QStringLiteral("2:1")}),
        barcode.Ratio());
    Add(Check(detail, QStringLiteral("CheckDigit"), QStringLiteral("Has check digit")), barcode.CheckDigit());

    const QString textPage = QStringLiteral("Text");
    AddFont(textPage, text, fonts);
    AddStyle(textPage, text);
    Add(Check(textPage, QStringLiteral("PrintCode"), QStringLiteral("Print text")), barcode.PrintText());
    // Has to stay last: it runs Problem, whose Store reads controls from all three pages, so they
    // must exist by then.
    Changed(QStringLiteral("BarcodeList"));
}

// Only an empty code blocks OK here. A code that the type cannot hold is reported by Changed but
// can still be confirmed.
bool EditBarcodeModel::Enabled(const QString& name) const
{
    if (name == QLatin1String("Okay"))
        return !Text(QStringLiteral("Text")).isEmpty();
    return true;
}

// The type, the code and the check digit refresh the information; any other name returns at once.
// The two labels written below are outside that set, so writing them cannot start another round.
void EditBarcodeModel::Changed(const QString& name)
{
    const QString list = QStringLiteral("BarcodeList");
    if (name != list && name != QLatin1String("Text") && name != QLatin1String("CheckDigit"))
        return;
    // A negative position means no list entry is current. Name and description are then left
    // blank, as the position could not index the entries.
    const int position = Position(list);
    const QString typeName = position < 0 ? QString() : ControlNamed(list).entries.at(position);
    Put(QStringLiteral("InfoFrame"), typeName);
    QString info = position < 0 ? QString() : Description(static_cast<qint16>(Number(list)));
    // Text the type cannot hold is said here, before the canvas shows the crossed box.
    const QString problem = Problem();
    if (!problem.isEmpty())
        info += QStringLiteral("\n\nThis text cannot be made into this barcode: ") + problem;
    Put(QStringLiteral("BarcodeInfo"), info);
}

QString EditBarcodeModel::Problem() const
{
    // An empty code reports no problem, since OK is already disabled for it.
    if (Text(QStringLiteral("Text")).isEmpty())
        return QString();
    // Temporary attributes take the dialog's present values, so the check covers edits that are
    // not yet confirmed.
    TextAttributes text;
    BarcodeAttributes barcode;
    Store(text, barcode);
    // The box gets only the card design; position and size keep their defaults, so the answer does
    // not depend on the element's own size.
    CommonAttrbutes box;
    box.SetCardDesign(m_layout);
    return barcode.Problem(box, text);
}

// Writes every value, changed or not. The type and angle come back as the attached values, at most
// 49 and 270, so the casts to qint16 lose nothing.
void EditBarcodeModel::Store(TextAttributes& text, BarcodeAttributes& barcode) const
{
    text.SetText(Text(QStringLiteral("Text")));
    StoreFontAndStyle(text);
    text.SetAngle(static_cast<qint16>(Number(QStringLiteral("AngleMode"))));
    barcode.SetCodeType(static_cast<qint16>(Number(QStringLiteral("BarcodeList"))));
    barcode.SetRatio(static_cast<qint16>(Number(QStringLiteral("Ratio"))));
    barcode.SetCheckDigit(Checked(QStringLiteral("CheckDigit")));
    barcode.SetPrintText(Checked(QStringLiteral("PrintCode")));
}

QImage EditBarcodeModel::Sample(const QSize& size) const
{
    // The picture is drawn from the controls as they stand, so it shows edits before they are
    // confirmed.
    return SamplePicture(size, 32, 36, false, [this](Surface& surface) {
        TextAttributes text;
        BarcodeAttributes barcode;
        Store(text, barcode);
        CommonAttrbutes box;
        // A fixed box replaces the element's own: it spans 5 to 25 across and 5 to 15 down,
        // whatever size the barcode has on the card.
        box.SetX(5);
        box.SetY(5);
        box.SetWidthValue(20);
        box.SetHeightValue(10);
        box.SetCardDesign(m_layout);
        barcode.Draw(surface, box, text);
    });
}
