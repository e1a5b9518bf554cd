// The start-up's progress window: "Please wait while Lobbrix loads and processes the current
// database.", a bar from 0 to 100 and a log of the steps shown so far.
#pragma once

#include <QDialog>
#include <QtGlobal>

class QListWidget;
class QProgressBar;

class LbxLoading : public QDialog
{
    Q_OBJECT

public:
    // Built hidden, centred over the main window's monitor.
    explicit LbxLoading(QWidget* parent = nullptr);

    // Sets the bar and, for a text that is not empty, appends it to the log; both are redrawn at
    // once, since the start-up does not return to the event loop between its steps.
    void Status(qint16 percent, const QString& text);

    QProgressBar* Percent() const { return m_percent; }
    QListWidget* LoadActionList() const { return m_actions; }

private:
    QProgressBar* m_percent;
    QListWidget* m_actions;
};
