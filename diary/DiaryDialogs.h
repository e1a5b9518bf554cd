// The modal windows that the diary's views open: the entry dialog, the colour chooser, the
// picture file dialog and the input box. The views open them through the current DiaryDialogs,
// which tests replace with one that answers at once.
#pragma once

#include <QString>
#include <QtGlobal>

class DiaryItemDetails;
class InputBox;

class DiaryDialogs
{
public:
    virtual ~DiaryDialogs();

    // The entry dialog (mode 0: a stored entry, 1: a new one); True when the entry was stored or
    // deleted.
    virtual bool EditEntry(DiaryItemDetails& entry, int mode) = 0;
    // The colour chooser starting at the colour; True, with the colour chosen, when confirmed.
    virtual bool PickColour(qint32& colour) = 0;
    // "Load Picture": a .bmp or .jpg file that exists; empty when cancelled.
    virtual QString PickPicture() = 0;
    virtual InputBox& Input() = 0;

    // The windows of the program until another is set.
    static DiaryDialogs& Current();
    // Returns the one set before (nullptr for the program's).
    static DiaryDialogs* SetCurrent(DiaryDialogs* dialogs);
};

class ScopedDiaryDialogs
{
public:
    explicit ScopedDiaryDialogs(DiaryDialogs& dialogs) : m_previous(DiaryDialogs::SetCurrent(&dialogs)) {}
    ~ScopedDiaryDialogs() { DiaryDialogs::SetCurrent(m_previous); }
    ScopedDiaryDialogs(const ScopedDiaryDialogs&) = delete;
    ScopedDiaryDialogs& operator=(const ScopedDiaryDialogs&) = delete;

private:
    DiaryDialogs* m_previous;
};
