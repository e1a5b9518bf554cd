#include "rendering/BarcodeSymbology.h"

#include <zint.h>

#include <array>

namespace {

struct Row
{
    qint16 code;
    int zint;
    int checkOn;  // option_2 that adds the optional check digit, -1 when it is not optional
    int checkOff; // option_2 without it
    int addOnDigits;
    const char* fixedData;
    bool gs1;
};

// The codes of the designer's barcode list. Missing here (drawn as the failure mark): 7 "ITF-6",
// 42 "Swiss Post", 47 "SISAC", 48 "ISSN", 49 "ISMN" and 27, which the list never had.
constexpr std::array<Row, 44> Rows{{
    {0, BARCODE_EANX, -1, -1, 0, nullptr, false},         // EAN13
    {1, BARCODE_EANX, -1, -1, 0, nullptr, false},         // EAN-8
    {2, BARCODE_EANX, -1, -1, 2, nullptr, false},         // EAN13+2
    {3, BARCODE_EANX, -1, -1, 5, nullptr, false},         // EAN13+5
    {4, BARCODE_UPCA, -1, -1, 0, nullptr, false},         // UPC-A
    {5, BARCODE_UPCE, -1, -1, 0, nullptr, false},         // UPC-E
    {6, BARCODE_ITF14, -1, -1, 0, nullptr, false},        // ITF-14
    {8, BARCODE_CODE39, 1, 0, 0, nullptr, false},         // Code 39
    {9, BARCODE_CODE128, -1, -1, 0, nullptr, false},      // Code 128
    {10, BARCODE_GS1_128, -1, -1, 0, nullptr, true},      // EAN-128
    {11, BARCODE_C25IND, 1, 0, 0, nullptr, false},        // 2 of 5 (industrial)
    {12, BARCODE_C25INTER, 1, 0, 0, nullptr, false},      // I-2 of 5
    {13, BARCODE_CODE39, 1, 0, 0, nullptr, false},        // 3 of 9
    {14, BARCODE_CODE128B, -1, -1, 0, nullptr, false},    // Code B
    {15, BARCODE_CODE11, 0, 2, 0, nullptr, false},        // Code 11
    {16, BARCODE_CODABAR, 1, 0, 0, nullptr, false},       // Codabar
    {17, BARCODE_MSI_PLESSEY, 1, 0, 0, nullptr, false},   // MSI
    {18, BARCODE_EXCODE39, 1, 0, 0, nullptr, false},      // Ext Code 39
    {19, BARCODE_UPCA, -1, -1, 2, nullptr, false},        // UPCA+2
    {20, BARCODE_UPCA, -1, -1, 5, nullptr, false},        // UPCA+5
    {21, BARCODE_EANX, -1, -1, 2, nullptr, false},        // EAN8+2
    {22, BARCODE_EANX, -1, -1, 5, nullptr, false},        // EAN8+5
    {23, BARCODE_UPCE, -1, -1, 2, nullptr, false},        // UPCE+2
    {24, BARCODE_UPCE, -1, -1, 5, nullptr, false},        // UPCE+5
    {25, BARCODE_TELEPEN_NUM, -1, -1, 0, nullptr, false}, // Telepen numeric
    {26, BARCODE_TELEPEN, -1, -1, 0, nullptr, false},     // Telepen ASCII
    {28, BARCODE_POSTNET, -1, -1, 0, nullptr, false},     // PostNet A
    {29, BARCODE_POSTNET, -1, -1, 0, nullptr, false},     // PostNet C-5
    {30, BARCODE_POSTNET, -1, -1, 0, nullptr, false},     // PostNet C-9
    {31, BARCODE_FIM, -1, -1, 0, "A", false},             // FIM A
    {32, BARCODE_FIM, -1, -1, 0, "B", false},             // FIM B
    {33, BARCODE_FIM, -1, -1, 0, "C", false},             // FIM C
    {34, BARCODE_RM4SCC, -1, -1, 0, nullptr, false},      // RM4SCC
    {35, BARCODE_USPS_IMAIL, -1, -1, 0, nullptr, false},  // 4-State
    {36, BARCODE_CODE93, -1, -1, 0, nullptr, false},      // Code 93
    {37, BARCODE_CODE93, -1, -1, 0, nullptr, false},      // Ex Code 93 (zint's Code 93 takes all ASCII)
    {38, BARCODE_ISBNX, -1, -1, 0, nullptr, false},       // ISBN
    {39, BARCODE_C25STANDARD, 1, 0, 0, nullptr, false},   // Matrix 2/5
    {40, BARCODE_PLESSEY, -1, -1, 0, nullptr, false},     // Plessey
    {41, BARCODE_AUSPOST, -1, -1, 0, nullptr, false},     // Australia Post
    {43, BARCODE_DPLEIT, -1, -1, 0, nullptr, false},      // Deutsche Post
    {44, BARCODE_ITF14, -1, -1, 0, nullptr, false},       // DUN-14
    {45, BARCODE_PLANET, -1, -1, 0, nullptr, false},      // Planet Origin
    {46, BARCODE_PLANET, -1, -1, 0, nullptr, false},      // Planet Destination
}};

// zint's wide elements of the two-width symbologies; the narrow ones are one module.
struct WideElement
{
    int zint;
    int modules;
};

constexpr std::array<WideElement, 10> WideElements{{
    {BARCODE_CODE39, 2},
    {BARCODE_EXCODE39, 2},
    {BARCODE_CODABAR, 2},
    {BARCODE_CODE11, 2},
    {BARCODE_MSI_PLESSEY, 2},
    {BARCODE_C25IND, 3},
    {BARCODE_C25INTER, 3},
    {BARCODE_C25STANDARD, 3},
    {BARCODE_ITF14, 3},
    {BARCODE_PLESSEY, 3},
}};

} // namespace

BarcodeSymbology BarcodeSymbology::ForCode(qint16 codeType)
{
    BarcodeSymbology symbology;
    for (const Row& row : Rows) {
        if (row.code != codeType)
            continue;
        symbology.m_zint = row.zint;
        symbology.m_checkOn = row.checkOn;
        symbology.m_checkOff = row.checkOff;
        symbology.m_addOnDigits = row.addOnDigits;
        symbology.m_fixedData = row.fixedData;
        symbology.m_gs1 = row.gs1;
    }
    return symbology;
}

int BarcodeSymbology::WideModules() const
{
    for (const WideElement& wide : WideElements) {
        if (wide.zint == m_zint)
            return wide.modules;
    }
    return 0;
}

int BarcodeSymbology::InputMode(const QString& text) const
{
    if (!m_gs1)
        return UNICODE_MODE;
    // Application identifiers may be written in round brackets as well as square ones.
    return text.contains(u'(') ? (GS1_MODE | GS1PARENS_MODE) : GS1_MODE;
}

QByteArray BarcodeSymbology::Data(const QString& text) const
{
    if (m_fixedData != nullptr)
        return QByteArray(m_fixedData);
    if (m_addOnDigits > 0 && !text.contains(u'+') && text.size() > m_addOnDigits)
        return (text.left(text.size() - m_addOnDigits) + u'+' + text.right(m_addOnDigits)).toUtf8();
    return text.toUtf8();
}
