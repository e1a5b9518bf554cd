// The precise text layout on any text (UTF-16 code units, lone surrogates and all): style tags,
// broken tags, line feeds and word wrap into a narrow box. It never throws for a face that can be
// measured, and with word wrap every line fits the box unless it holds a single character.
#include "FuzzSupport.h"
#include "layout/CommonAttrbutes.h"
#include "rendering/Surface.h"
#include "rendering/TextAttributes.h"
#include "rendering/TextDrawer.h"
#include "rendering/WYSIWYGText.h"

#include <QGuiApplication>

// Qt keeps the font engines of every face a text asks for (style tags name any face) until the
// process ends and does not free all of them then: the leak check at exit leaves those libraries'
// allocations out, so that it still reports the layout's own.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt6Gui.so\nleak:libfreetype.so\nleak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    FuzzSupport::SilenceMessageBoxes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Surface surface;
    surface.Init(118, 118, 10.0, 10.0);
    const QString text = FuzzSupport::Utf16Text(data, size);
    CommonAttrbutes common;
    common.SetWidthValue(12);
    for (const bool wrap : {true, false}) {
        TextAttributes attributes;
        attributes.SetFontName(QStringLiteral("Arial"));
        attributes.SetWordWrap(wrap);
        attributes.SetCharGap(1);
        const TextDrawer drawer(attributes);
        WYSIWYGText block;
        block.Layout(text, drawer, common, surface);
        FuzzSupport::Check(block.LineCount() >= 1, "a layout has at least one line");
        if (!wrap)
            continue;
        const double width = surface.ToPixelSizeX(common.Width());
        for (qint32 i = 1; i <= block.LineCount(); ++i) {
            const WYSIWYGLine& line = block.GetLine(i);
            FuzzSupport::Check(line.Chars().Count() <= 1 || line.TextWidth() <= width + 1e-6,
                               "a wrapped line fits its box unless it is one character");
        }
    }
    return 0;
}
