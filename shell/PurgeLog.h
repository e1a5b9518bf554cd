// The window in which the operator chooses how much of the visitor log to purge: a cut-off date
// (a fixed age or a typed date) and, optionally, the visitor types whose visitors may go when
// they have not visited since. The window only collects and checks the choices; PurgeVisitorLog
// opens it and carries the purge out.
#pragma once

#include "shell/PurgeLogModel.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class PurgeLog : public QDialog
{
    Q_OBJECT

public:
    // The type list holds the visitor types of the program-wide table as it is now.
    explicit PurgeLog(const QDate& today, QWidget* parent = nullptr);

    // Brings the enabled states of the type list and its two buttons up to date.
    void DoButtons();

    // After Purge: the cut-off (a date serial), the flag and the ids of the selected types.
    double ModalDialogResult() const { return m_model.ModalDialogResult(); }
    bool PurgeDeleteVisitors() const { return m_model.PurgeDeleteVisitors(); }
    QList<qint16> SelectedTypes() const;

    // Opens the window and, after Purge, purges the log behind the status notice and tells the
    // operator how much was removed. True when a purge ran.
    static bool PurgeVisitorLog(QWidget* owner);

private:
    void OnPurge();

    PurgeLogModel m_model;
    QList<qint16> m_typeIds;
    QCheckBox* m_deleteVisitors;
    QLineEdit* m_olderThanDate;
    QListWidget* m_typeList;
    QPushButton* m_selectAll;
    QPushButton* m_selectNone;
};
