// The document side of a design window: which file it shows, the discard prompt, New, Open,
// Save, Save As, Close and drops.
#include "designer/documents/BrlMainModel.h"
#include "designer/documents/PicturePlacement.h"

#include "designer/documents/DesignerSettings.h"
#include "designer/documents/DesignerUtilities.h"
#include "foundation/LbxError.h"
#include "foundation/Notifier.h"
#include "foundation/RUtilsPaths.h"
#include "layout/LayoutFile.h"
#include "layout/LayoutFileLock.h"
#include "rendering/BitmapElement.h"

#include <QDir>
#include <QFileInfo>
#include <unistd.h>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString SaveTitle = QStringLiteral("Save");

// A file this user may not write to. Root may write anything, so for root a file without any
// write bit counts as read-only, as it does for everyone else.
bool IsReadOnly(const QString& fileName)
{
    const QFileInfo info(fileName);
    // A file that does not exist yet is not read-only, so saving under a new name gets past this
    // test; a folder that refuses the file shows up only when the layout is written.
    if (!info.exists()) {
        return false;
    }
    if (::geteuid() == 0) {
        constexpr QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        return (info.permissions() & anyWrite) == 0;
    }
    return ::access(QFile::encodeName(fileName).constData(), W_OK) != 0;
}

// The folder, resolved as far as it exists; folder names on this system differ by case.
QString CanonicalFolder(const QString& path)
{
    const QString folder = RUtils::FolderOf(path);
    if (folder.isEmpty()) {
        return folder;
    }
    // canonicalFilePath follows links but is empty for a folder that does not exist. The cleaned
    // absolute path then stands in, so that "/a/b/../c" and "/a/c" still compare as equal.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

// Where the canvas keeps its reduced copies of large pictures.
QString PictureCacheFolder()
{
    return CanonicalFolder(PicturePlacement::CacheFolder());
}

// Tells SaveDesign whether the question about copying artwork is worth asking. Element positions
// count from 1.
bool HasArtwork(const Layout& design)
{
    for (int position = 1; position <= design.ElementCount(); ++position) {
        const qint32 kind = design.GetElement(position)->Element_ElementType();
        if (kind == BitmapKind || kind == ImageKind) {
            return true;
        }
    }
    return false;
}

bool IsLegacyCard(const QString& fileName)
{
    // Tests the last three characters in any letter case; LoadDesign cuts off the same three to
    // build the new name, so "card.CCL" becomes "card.bnl".
    return fileName.right(3).toLower() == QStringLiteral("ccl");
}

} // namespace

// True means the caller may replace the design. The user is asked only when the quiet test finds
// something to lose, and without an ask chooser the answer counts as Cancel, which keeps the
// design.
bool BrlMainModel::CanDiscardDrawing()
{
    if (CanDiscardDrawingQuiet()) {
        return true;
    }
    const Answer answer =
        m_choosers.ask ? m_choosers.ask(QStringLiteral("Unsaved Changes"),
                                        QStringLiteral("If you continue you will LOSE any unsaved changes.") + CrLf +
                                            CrLf + QStringLiteral("Do you want to save this design first?"))
                       : Answer::Cancel;
    switch (answer) {
    case Answer::Cancel:
        return false;
    case Answer::No:
        return true;
    case Answer::Yes:
        break;
    }
    // A Save As that was cancelled or a write that failed returns false here, so the unsaved
    // design stays in the window.
    return Save() && !m_designFile.isEmpty();
}

// Puts a finished layout into the window and resets what belonged to the old one: side, selection
// and undo steps. It leaves m_imported alone, so each caller sets that afterwards.
void BrlMainModel::ShowNewDesign(std::unique_ptr<Layout> design, const QString& designFile)
{
    AdoptDesign(std::move(design));
    // Must follow AdoptDesign, since it reads the new m_design. TakeSerialOfFile later compares
    // against these values to see whether the serial settings were changed in this window.
    m_savedSerial = SerialSettings::Of(*m_design);
    m_designFile = designFile;
    m_currentSide = 1;
    m_selection.clear();
    ClearUndoQueue();
    m_drawingOpen = true;
}

bool BrlMainModel::LoadDesign(const QString& fileName)
{
    if (!Utils::FileExists(fileName)) {
        Notifier::Current().Show(Notifier::Kind::Info, QStringLiteral("Open..."),
                                 QStringLiteral("Could not find: ") + fileName);
        return false;
    }
    if (IsLegacyCard(fileName)) {
        if (!m_choosers.importLegacy) {
            return false;
        }
        auto imported = std::make_unique<Layout>();
        try {
            if (!m_choosers.importLegacy(fileName, *imported)) {
                return false;
            }
        } catch (const LbxError& error) {
            Notifier::Current().Show(Notifier::Kind::Error, QStringLiteral("Open"),
                                     QStringLiteral("Could not import ") + fileName + QStringLiteral(": ") +
                                         error.Description());
            return false;
        }
        // The new name is only a suggestion, as nothing has been written to it. With m_imported
        // set, Save goes through Save As, so a "bnl" file already there is not replaced without
        // the user choosing it.
        ShowNewDesign(std::move(imported), fileName.left(fileName.size() - 3) + QStringLiteral("bnl"));
        m_imported = true;
        Notifier::Current().Show(
            Notifier::Kind::Info, QStringLiteral("Open"),
            QStringLiteral("The card you have opened was created using a previous Card Design tool.") + CrLf +
                QStringLiteral("You can only save changes into the new card file format."));
        return true;
    }
    // Read into a layout of its own: a file that does not load leaves the window's design and
    // file name as they were, so a later Save cannot write a blank design over either file.
    auto loaded = std::make_unique<Layout>();
    if (!loaded->LoadFrom(fileName)) {
        Notifier::Current().Show(Notifier::Kind::Error, QStringLiteral("Open..."),
                                 QStringLiteral("Could not open: ") + fileName);
        return false;
    }
    ShowNewDesign(std::move(loaded), fileName);
    m_imported = false;
    m_recent.Add(fileName);
    return true;
}

bool BrlMainModel::LoadCardDesign(const QString& fileName)
{
    // The discard prompt belongs to the callers of LoadDesign, which replaces the design without
    // asking; Open does the same.
    if (!CanDiscardDrawing()) {
        return false;
    }
    const bool loaded = LoadDesign(fileName);
    m_currentSide = 1;
    return loaded;
}

void BrlMainModel::CloseDrawing()
{
    m_drawingOpen = false;
    ClearUndoQueue();
    m_selection.clear();
    // A blank layout takes the closed one's place, because other methods, SaveDesign among them,
    // use m_design without a null test.
    AdoptDesign(std::make_unique<Layout>());
}

bool BrlMainModel::New()
{
    if (!CanDiscardDrawing()) {
        return false;
    }
    // The chooser answers in one string: empty for cancelled, "." for a blank design, anything
    // else names a template.
    const QString chosen = m_choosers.newDesign ? m_choosers.newDesign() : QString();
    if (chosen.isEmpty()) {
        return false;
    }
    if (chosen == QStringLiteral(".")) {
        ShowNewDesign(std::make_unique<Layout>(), QString());
        m_imported = false;
        return true;
    }
    std::unique_ptr<Layout> design = LoadTemplate(chosen);
    if (!design) {
        Notifier::Current().Show(Notifier::Kind::Error, QStringLiteral("New"),
                                 QStringLiteral("Could not open template: ") + chosen);
        return false;
    }
    // The empty file name sends the first Save to Save As, so the template itself is not written
    // over.
    ShowNewDesign(std::move(design), QString());
    m_imported = false;
    return true;
}

bool BrlMainModel::Open()
{
    if (!CanDiscardDrawing()) {
        return false;
    }
    const QString chosen = m_choosers.open ? m_choosers.open(m_designFile, m_loadFolder) : QString();
    if (chosen.isEmpty()) {
        return false;
    }
    // LoadDesign shows its own message on failure. Open returns true once a file was chosen,
    // loaded or not, and remembers its folder for the next time.
    LoadDesign(chosen);
    m_loadFolder = RUtils::FolderOf(chosen);
    return true;
}

// Writes in place only when the design has a file of its own in the current format; new and
// imported designs go through Save As.
bool BrlMainModel::Save()
{
    if (!m_designFile.isEmpty() && !m_imported) {
        return SaveDesign(m_designFile);
    }
    return SaveAs();
}

bool BrlMainModel::SaveAs()
{
    // The designs folder is offered only for a design without a name; otherwise the chooser gets
    // an empty folder along with the current file name.
    const QString folder = m_designFile.isEmpty() ? DesignerSettings::Program().DesignsFolder : QString();
    QString chosen = m_choosers.save ? m_choosers.save(m_designFile, folder) : QString();
    if (chosen.isEmpty()) {
        return false;
    }
    // "card" becomes "card.bnl", or "card.bnt" when the current file is a template. "card.v2"
    // already has a suffix and stays as it is.
    if (QFileInfo(chosen).suffix().isEmpty()) {
        chosen += QLatin1Char('.') + DefaultExtension(m_designFile);
    }
    return SaveDesign(chosen);
}

QString BrlMainModel::DefaultExtension(const QString& designFile)
{
    const bool isTemplate = QFileInfo(designFile).suffix().compare(QStringLiteral("bnt"), Qt::CaseInsensitive) == 0;
    return isTemplate ? QStringLiteral("bnt") : QStringLiteral("bnl");
}

bool BrlMainModel::SaveDesign(const QString& fileName)
{
    // Has to be worked out while m_designFile still holds the old name; it is overwritten further
    // down.
    const bool moved = CanonicalFolder(fileName) != CanonicalFolder(m_designFile);
    const bool artwork = moved && HasArtwork(*m_design);
    // Checked before the artwork question, so that the user is not asked about a save that is then
    // refused.
    if (IsReadOnly(fileName)) {
        Notifier::Current().Show(Notifier::Kind::Error, SaveTitle,
                                 QStringLiteral("The file ") + fileName + QStringLiteral(" is read only."));
        return false;
    }
    const bool copyWanted =
        artwork &&
        Notifier::Current().Show(Notifier::Kind::YesNo, SaveTitle,
                                 QStringLiteral("Would you like any artwork bitmaps or images already assigned") +
                                     CrLf + QStringLiteral(" to be copied to the new location?"));
    std::optional<QString> resetFrom;
    try {
        // Every desk that prints from the file, and every other designer, takes and writes its
        // serial number under this lock, so the serial read here is still the file's when the new
        // file replaces it.
        std::unique_ptr<LayoutFileLock> serialLock;
        try {
            serialLock = std::make_unique<LayoutFileLock>(fileName);
        } catch (const LbxError&) {
            // A folder that takes no lock file: the save below says whether it takes the layout.
        }
        // Must come before SaveTo, which replaces the file and with it the serial number to be
        // read. It may also move m_design on to the file's serial, which SaveTo then writes.
        resetFrom = TakeSerialOfFile(fileName);
        // Written before any picture is handled, so if this throws, no picture has been put in the
        // folder yet.
        m_design->SaveTo(fileName);
        const QString folder = RUtils::FolderOf(fileName);
        const QString cache = PictureCacheFolder();
        bool handled = false;
        for (int position = 1; position <= m_design->ElementCount(); ++position) {
            auto bitmap = std::dynamic_pointer_cast<BitmapElement>(m_design->GetElement(position));
            // Pictures from the cache folder are saved beside the layout even when the user
            // declined copying or the folder is the same, as the cache holds only the canvas's
            // reduced copies.
            if (bitmap && (copyWanted || CanonicalFolder(bitmap->Filename()) == cache)) {
                bitmap->Element_SaveAdditionalFilesTo(folder);
                handled = true;
            }
        }
        // The first write came before the pictures were handled, so the layout is written once
        // more to hold its elements as they are now. The lock is still held, as it lasts to the
        // end of the try block.
        if (handled) {
            m_design->SaveTo(fileName);
        }
    } catch (const LbxError& error) {
        Notifier::Current().Show(Notifier::Kind::Error, SaveTitle,
                                 QStringLiteral("Could not save ") + fileName + QStringLiteral(": ") +
                                     error.Description());
        return false;
    }
    // Reached only after a complete save; a failure returns above and leaves the window with its
    // old file name and undo steps.
    m_designFile = fileName;
    m_imported = false;
    m_recent.Add(fileName);
    ClearUndoQueue();
    m_savedSerial = SerialSettings::Of(*m_design);
    // Told only now, when the file really holds the new number and the lock has been released, so
    // an open message box does not keep printing desks waiting.
    if (resetFrom)
        Notifier::Current().Show(Notifier::Kind::Info, SaveTitle,
                                 QStringLiteral("The serial number of ") + fileName + QStringLiteral(" was ") +
                                     *resetFrom + QStringLiteral(". Saving has reset it to ") +
                                     QString::number(m_design->NextSerial()) + QStringLiteral("."));
    return true;
}

BrlMainModel::SerialSettings BrlMainModel::SerialSettings::Of(const Layout& design)
{
    return {design.NextSerial(), design.SerialIncrement(), design.SerialPattern()};
}

// Settles which serial number a save keeps. Say the design was loaded at 100 and the file now
// stands at 140. With the serial settings untouched, m_design takes over 140 and nothing is
// returned. If the user set 500, m_design keeps it and "140" is returned, for the note that saving
// has reset it to 500. A change to the increment or pattern alone also counts as changed settings.
std::optional<QString> BrlMainModel::TakeSerialOfFile(const QString& fileName)
{
    const std::optional<qint32> inFile = LayoutFile::ReadNextSerial(fileName);
    // No number in the file, or the same one, leaves nothing to settle.
    if (!inFile || *inFile == m_design->NextSerial())
        return std::nullopt;
    // The passes printed since the design was loaded have moved the file's serial on; only serial
    // settings changed in this window replace it.
    if (SerialSettings::Of(*m_design) == m_savedSerial) {
        m_design->SetNextSerial(*inFile);
        return std::nullopt;
    }
    return QString::number(*inFile);
}

bool BrlMainModel::Close()
{
    if (!CanDiscardDrawing()) {
        return false;
    }
    CloseDrawing();
    return true;
}

// Only sorts the files; opening them is up to the caller. One card file dropped on a window with
// nothing to lose opens there. With unsaved changes it gets a new window instead, without a
// prompt. Two cards and a picture give two new windows and one picture, with loadHere empty. Files
// of other kinds are left out.
BrlMainModel::DropPlan BrlMainModel::PlanDrop(const QStringList& files) const
{
    DropPlan plan;
    if (files.size() == 1 && Loader::IsCardFile(files.first()) && CanDiscardDrawingQuiet()) {
        plan.loadHere = files.first();
        return plan;
    }
    for (const QString& file : files) {
        if (Loader::IsCardFile(file)) {
            plan.newWindows.append(file);
        } else if (Loader::IsPictureFile(file)) {
            plan.pictures.append(file);
        }
    }
    return plan;
}
