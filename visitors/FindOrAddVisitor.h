// The windows that keep visitor records free of duplicates: "Find Visitor", "Duplicate Visitor
// Records" and "Edit Name". What they list, enable and answer is their models'.
#pragma once

#include "visitors/FindOrAddVisitorModel.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class VisitorList;

class FindOrAddVisitor : public QDialog
{
public:
    explicit FindOrAddVisitor(QWidget* parent = nullptr);

    // The chosen or created visitor's id, 0 when cancelled; "New Visitor" opens the visitor
    // editor for a new visitor.
    static qint32 DoModal(const QString& company, QWidget* parent = nullptr);
    // Shows the model's search until the operator picks, creates or cancels.
    qint32 ShowModal(FindOrAddVisitorModel& model);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowMatches();
    void CloseWhenDone();

    FindOrAddVisitorModel* m_model = nullptr;
    QLineEdit* m_name;
    QLineEdit* m_company;
    QTreeWidget* m_matches;
};

class DuplicateVisitors : public QDialog
{
public:
    explicit DuplicateVisitors(QWidget* parent = nullptr);

    // Lists the candidates (the record set is closed and cleared) and answers the visitor taken
    // instead of the new one, -1 when none.
    static qint32 DoModal(std::shared_ptr<RecordSet>& candidates, QWidget* parent = nullptr);

private:
    DuplicateVisitorsModel m_model;
    VisitorList* m_list;
    QPushButton* m_use;
};

class EditName : public QDialog
{
public:
    explicit EditName(QWidget* parent = nullptr);

    // The stored name's surname and forename edited apart; replaced only when the operator presses
    // OK. True when confirmed.
    static bool DoModal(QString& storedName, QWidget* parent = nullptr);

private:
    QLineEdit* m_lastName;
    QLineEdit* m_firstName;
};
