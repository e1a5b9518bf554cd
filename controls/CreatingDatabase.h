// The progress window of a script run: "Please wait while Lobbrix creates a new database." with
// a bar and the percentage beside it. The script runner reports to it as a status sink.
#pragma once

#include "foundation/StatusSink.h"

#include <QDialog>
#include <QtGlobal>

class QLabel;
class QProgressBar;

class CreatingDatabase : public QDialog, public StatusSink
{
    Q_OBJECT

public:
    explicit CreatingDatabase(QWidget* parent = nullptr);

    // Sets the bar to the percentage (0 to 100) and the label to it followed by "%", and
    // repaints both at once.
    void FloodPercent(qint16 percentage);

    // The window shows only the percentage, not status texts.
    void SetStatus(const QString&) override {}
    void SetStatusPercent(double percent) override { FloodPercent(static_cast<qint16>(qRound(percent))); }
    void SetVisible(bool visible) override { setVisible(visible); }
    void Unload() override { hide(); }

    QProgressBar* Percent() const { return m_percent; }
    QLabel* PercentLabel() const { return m_percentLabel; }

private:
    QProgressBar* m_percent;
    QLabel* m_percentLabel;
};
