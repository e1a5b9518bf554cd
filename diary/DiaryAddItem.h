// The entry dialog, "Diary Item Information": title, day, start and end time, priority and
// description of one entry, with "Save and Close", Cancel and "Delete me". A window over a
// DiaryAddItemModel, which checks and stores.
#pragma once

#include "diary/DiaryAddItemModel.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class DiaryAddItem : public QDialog
{
    Q_OBJECT

public:
    explicit DiaryAddItem(QWidget* parent = nullptr);

    // Edits the caller's entry (mode 0: stored, 1: new). True when it was stored or deleted.
    static bool DoModal(DiaryItemDetails& entry, int mode, QWidget* owner = nullptr);
    // Fills the window from the entry; False when the entry cannot be shown.
    bool Open(DiaryItemDetails& entry, int mode);
    DiaryAddItemModel& Model() { return m_model; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Take();
    void Finish(DiaryAddItemModel::Outcome outcome);

    DiaryAddItemModel m_model;
    QLineEdit* m_title;
    QDateEdit* m_date;
    QComboBox* m_from;
    QComboBox* m_until;
    QComboBox* m_priority;
    QPlainTextEdit* m_description;
    QPushButton* m_delete;
};
