/*
 * Supplies the real modal windows behind the DiaryDialogs interface and holds the pointer that can
 * put another set in their place. A view asks Current for a window; it answers the set given to
 * SetCurrent, or the built-in one while the pointer is null.
 */
#include "diary/DiaryDialogs.h"

#include "controls/ColourPicker.h"
#include "diary/DiaryAddItem.h"
#include "foundation/FileDialogSetup.h"
#include "foundation/FileDialogWindow.h"
#include "shell/InputBox.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace {

// Cancelling either box gives a null string, which isEmpty does not tell from an empty text
// confirmed with OK.
class QtDiaryInput : public InputBox
{
public:
    QString Ask(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        return QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, defaultText);
    }
    QString AskSecret(const QString& prompt, const QString& title) override
    {
        return QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Password);
    }
};

class QtDiaryDialogs : public DiaryDialogs
{
public:
    bool EditEntry(DiaryItemDetails& entry, int mode) override { return DiaryAddItem::DoModal(entry, mode); }
    bool PickColour(qint32& colour) override
    {
        ColourPicker picker(QApplication::activeWindow());
        return picker.DoPick(colour);
    }
    QString PickPicture() override
    {
        FileDialogSetup setup;
        setup.title = QStringLiteral("Load Picture");
        setup.defaultExtension = QStringLiteral(".bmp");
        setup.filter = QStringLiteral("Pictures (*.bmp; *.jpg)|*.bmp;*.jpg");
        setup.flags = FileDialogSetup::FileMustExist;
        return FileDialogWindow::Show(setup, QApplication::activeWindow());
    }
    InputBox& Input() override { return m_input; }

private:
    QtDiaryInput m_input;
};

// Holds a borrowed pointer: nothing here deletes it, so the object must outlive its time as the
// current set.
DiaryDialogs*& Set()
{
    static DiaryDialogs* dialogs = nullptr;
    return dialogs;
}

} // namespace

DiaryDialogs::~DiaryDialogs() = default;

DiaryDialogs& DiaryDialogs::Current()
{
    static QtDiaryDialogs program;
    return Set() ? *Set() : program;
}

DiaryDialogs* DiaryDialogs::SetCurrent(DiaryDialogs* dialogs)
{
    // The old pointer, null included, is what a caller passes back later, so replacements can
    // nest.
    DiaryDialogs* previous = Set();
    Set() = dialogs;
    return previous;
}
