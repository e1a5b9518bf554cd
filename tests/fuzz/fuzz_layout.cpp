// The layout file loader on any file: the header, the scrambled (or, before version 2, plain) body
// and every element record and settings block in it, with the element kinds and settings blocks
// that the programs install. A file either loads or is refused; one that loads writes back out as
// a body that reads in again and writes the same once more.
#include "FuzzCardEngine.h"
#include "foundation/ErrorDetails.h"
#include "foundation/LbxError.h"
#include "layout/Layout.h"
#include "layout/TagList.h"

#include <QDir>
#include <QFile>

namespace {

// The file the fuzzer's bytes are written to: the loader takes a path, as the programs use it.
const QString& InputPath()
{
    static const QString path = QDir::current().filePath(QStringLiteral("fuzz-input.bnl"));
    return path;
}

void WriteInput(const std::uint8_t* data, std::size_t size)
{
    QFile file(InputPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
        FuzzSupport::Fail("the input file can be written");
}

QString WrittenBody(Layout& layout)
{
    return FuzzSupport::Written([&layout] { return layout.GetLayoutAsString(); }, "a loaded layout can be written");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::StartCardEngine(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteInput(data, size);
    Layout layout;
    if (!layout.LoadFrom(InputPath()))
        return 0;
    const QString body = WrittenBody(layout);
    TagList tags;
    Layout again;
    ErrorDetails errors;
    try {
        tags.DeSerialise(body);
        again.Decode(tags, true, errors);
    } catch (const LbxError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Description()));
        FuzzSupport::Fail("a written layout reads back");
    }
    FuzzSupport::Check(WrittenBody(again) == body, "a written layout reads back as the same layout");
    return 0;
}
