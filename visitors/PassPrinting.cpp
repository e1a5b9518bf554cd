#include "visitors/PassPrinting.h"

#include "foundation/LbxError.h"
#include "foundation/RUtilsMessages.h"
#include "foundation/RUtilsPaths.h"
#include "foundation/Registry.h"
#include "foundation/StatusPipe.h"
#include "foundation/StatusSink.h"
#include "foundation/UTILFiles.h"
#include "layout/Layout.h"
#include "layout/LayoutFileLock.h"
#include "rendering/PrintJob.h"
#include "rendering/PrintRun.h"
#include "rendering/PrintRunControl.h"
#include "rendering/PrinterPresence.h"
#include "rendering/Printers.h"
#include "rendering/UnattendedRun.h"
#include "visitors/LbxBAS.h"
#include "visitors/LobbrixState.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

PassPrinting::JobRunner& InstalledRunner()
{
    static PassPrinting::JobRunner runner;
    return runner;
}

bool RunJob(Layout& layout, PrintJob& job, std::shared_ptr<StatusPipe>& pipe)
{
    job.SetDesign(&layout);
    if (InstalledRunner())
        return InstalledRunner()(layout, job, pipe);
    UnattendedRun unattended;
    pipe->Init(&unattended);
    const bool printed = PrintRun(unattended, unattended).Run(job, *pipe);
    pipe->Init(nullptr);
    return printed;
}

QString PassPrinterName()
{
    const QString configured =
        Registry::GetString(QStringLiteral("Printing"), QStringLiteral("PassPrinter"), QString());
    return configured.isEmpty() ? Printers::Installed().DefaultDeviceName() : configured;
}

// Serial numbers that were printed but could not be written back, by the layout file they came
// from: the serial the file still holds and the one the next pass takes. While the file is
// unchanged the next print goes on from the recorded serial, so that no two passes share one.
struct UnsavedSerial
{
    qint32 inFile = 0;
    qint32 next = 0;
};

QHash<QString, UnsavedSerial>& UnsavedSerials()
{
    static QHash<QString, UnsavedSerial> serials;
    return serials;
}

void TakeUnsavedSerial(const QString& path, Layout& layout)
{
    const auto found = UnsavedSerials().constFind(path);
    if (found != UnsavedSerials().constEnd() && found->inFile == layout.NextSerial())
        layout.SetNextSerial(found->next);
}

// The files that can keep a layout's serial number, in the order they are tried. A layout found
// beside the programs is never rewritten there (a rebuild or an update replaces that folder, and an
// installed one is read-only): its first print copies it into the pass folder, which the look-up
// searches first. Any other layout keeps its serial in its own file, or else in a copy in the pass
// folder.
QStringList SerialTargets(const QString& original)
{
    QStringList targets;
    if (!LbxBAS::IsBesideThePrograms(original))
        targets << QDir::cleanPath(original);
    const QString passFolder = LobbrixState::Program().PassFolder;
    if (!passFolder.isEmpty()) {
        const QString copy = QDir::cleanPath(RUtils::JoinPath(passFolder, RUtils::FileNameOf(original)));
        if (!targets.contains(copy) && !LbxBAS::IsBesideThePrograms(copy))
            targets << copy;
    }
    return targets;
}

// Holds the lock of the first file that can keep the serial, from before the layout is read until
// its advanced serial is written, so that every desk sharing the file takes the next serial. None
// when no such file can be locked; the serial then cannot be saved either, and the operator is
// told so after the print.
std::unique_ptr<LayoutFileLock> LockSerial(const QString& original)
{
    for (const QString& target : SerialTargets(original)) {
        try {
            return std::make_unique<LayoutFileLock>(target);
        } catch (const LbxError&) {
        }
    }
    return nullptr;
}

// Writes a changed serial number back to the first of its files that takes it. When none can be
// written the operator is told once for that file, not at every pass, and the next print still
// takes the next serial.
void SaveSerialNumber(Layout& layout, const QString& original, qint32 serialInFile)
{
    if (!layout.IsChanged())
        return;
    QString problem = QStringLiteral("the pass folder is the program folder");
    for (const QString& target : SerialTargets(original)) {
        try {
            layout.SaveTo(target);
            // A layout named by its full path is read from there again: while that file keeps
            // the old serial, the copy's serial is the one to go on from.
            if (target == QDir::cleanPath(original) || QDir::cleanPath(LbxBAS::ResolveLayoutPath(original)) == target)
                UnsavedSerials().remove(original);
            else
                UnsavedSerials().insert(original, UnsavedSerial{serialInFile, layout.NextSerial()});
            return;
        } catch (const LbxError& error) {
            problem = error.Description();
        }
    }
    UnsavedSerials().insert(original, UnsavedSerial{serialInFile, layout.NextSerial()});
    static QSet<QString> told;
    if (told.contains(original))
        return;
    told.insert(original);
    RUtils::ShowError(QStringLiteral("The serial number of the pass could not be saved to ") + original +
                          QStringLiteral(": ") + problem,
                      QStringLiteral("Print Problem"));
}

} // namespace

namespace PassPrinting {

void SetJobRunner(JobRunner runner)
{
    InstalledRunner() = std::move(runner);
}

bool HavePrinter()
{
    return PrinterPresence::Check(Printers::Installed());
}

Outcome PrintPass(const QString& layoutFile, ExpressionAdapter& adapter, const std::function<void()>& prepare,
                  const Destination& destination)
{
    const QString found = LbxBAS::ResolveLayoutPath(layoutFile);
    if (!UTIL::FileExists(found)) {
        if (!destination.quietWithoutLayout)
            RUtils::ShowError(QStringLiteral("Could not find ") + found, QStringLiteral("Error"));
        return Outcome::NoLayout;
    }
    const std::unique_ptr<LayoutFileLock> serialLock = LockSerial(found);
    // Looked up again inside the lock: another desk's first print may have made the pass folder's
    // copy meanwhile, and its serial is the one to go on from.
    const QString resolved = LbxBAS::ResolveLayoutPath(layoutFile);
    const QString path = UTIL::FileExists(resolved) ? resolved : found;
    Layout layout;
    if (!layout.LoadFrom(path))
        return Outcome::NoLayout;
    const qint32 serialInFile = layout.NextSerial();
    TakeUnsavedSerial(path, layout);
    if (prepare)
        prepare();
    layout.SetExpressionAdapter(&adapter);

    PrintJob job;
    job.SetPrinterName(destination.printerName.isEmpty() ? PassPrinterName() : destination.printerName);
    job.SetBothSides(true);
    job.SetCopies(1);
    job.SetSide(1);
    auto pipe = std::make_shared<StatusPipe>();
    job.SetPipe(pipe);
    const bool printed = RunJob(layout, job, pipe);
    layout.SetExpressionAdapter(nullptr);
    // A job that could not start says why only in its error lines; the operator would otherwise
    // wait for a pass that never comes.
    if (!printed)
        job.errDet().ShowAnyErrorMsg(QStringLiteral("The pass was not printed."), QStringLiteral("Print Problem"));
    SaveSerialNumber(layout, path, serialInFile);
    return printed ? Outcome::Printed : Outcome::NotPrinted;
}

} // namespace PassPrinting
