// make_default_passes FOLDER: writes the shipped pass layouts, "lbx.bnl" and "staff.bnl", into
// the folder. The build runs it so that the programs find them beside themselves.
#include "foundation/LbxError.h"
#include "rendering/RenderingElementKinds.h"
#include "visitors/passes/DefaultPasses.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: make_default_passes FOLDER\n");
        return 2;
    }
    RenderingElementKinds::Install();
    try {
        DefaultPasses::WriteAll(arguments.at(1));
    } catch (const LbxError& error) {
        std::fprintf(stderr, "make_default_passes: %s\n", qPrintable(error.Description()));
        return 1;
    }
    return 0;
}
