// The progress window of a script run: "Please wait while Lobbrix creates a new database." with
// a bar and the percentage beside it.
#pragma once

#include <QDialog>
#include <QtGlobal>

class QLabel;
class QProgressBar;

class CreatingDatabase : public QDialog
{
    Q_OBJECT

public:
    explicit CreatingDatabase(QWidget* parent = nullptr);

    // Sets the bar to the percentage (0 to 100) and the label to it followed by "%", and
    // repaints both at once.
    void FloodPercent(qint16 percentage);

    QProgressBar* Percent() const { return m_percent; }
    QLabel* PercentLabel() const { return m_percentLabel; }

private:
    QProgressBar* m_percent;
    QLabel* m_percentLabel;
};
