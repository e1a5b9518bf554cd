/*
 * Builds the print progress dialog in code and lets a job drive it through the StatusSink
 * overrides. The Cancel button touches neither the job nor the window; it only sets the
 * program-wide dialog answer, which the job has to look at itself.
 */
#include "foundation/LbxPrintStatus.h"

#include "foundation/PlainText.h"
#include "foundation/ProgramValues.h"
#include "foundation/RUtilsPlacement.h"
#include "foundation/Variant.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

LbxPrintStatus::LbxPrintStatus(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_progressLabel(PlainLabel(tr("Progress:"))),
      m_percentDone(new QProgressBar)
{
    setWindowTitle(tr("Printing..."));
    auto* message =
        PlainLabel(tr("The report is being printed. You can stop the print by pressing the cancel button below."));
    message->setObjectName(QStringLiteral("Label1"));
    message->setWordWrap(true);
    message->setMinimumWidth(320);
    m_progressLabel->setObjectName(QStringLiteral("Label2"));
    m_percentDone->setObjectName(QStringLiteral("PercentDone"));
    m_percentDone->setRange(0, 100);
    m_percentDone->setValue(0);
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("Cancel"));
    connect(cancel, &QPushButton::clicked, this, [] { ProgramValues::SetDialogResult(true); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    // Installing the layout on the dialog makes the dialog the parent of the labels, bar and
    // button created above without one, so they are destroyed with it.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addWidget(m_progressLabel);
    layout->addWidget(m_percentDone);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The size has to be settled before centring, which works from the window's dimensions.
    adjustSize();
    RUtils::CentreForm(this);
}

void LbxPrintStatus::SetStatus(const QString& text)
{
    m_progressLabel->setText(text);
}

void LbxPrintStatus::SetStatusPercent(double percent)
{
    // NaN is turned into 0 first because std::clamp would let it through, and converting NaN or an
    // out-of-range double to int is undefined. So 250.0 shows as 100 and -3.0 as 0.
    const double rounded = std::isnan(percent) ? 0.0 : RoundHalfEven(percent);
    m_percentDone->setValue(static_cast<int>(std::clamp(rounded, 0.0, 100.0)));
}

void LbxPrintStatus::SetVisible(bool visible)
{
    setVisible(visible);
}

void LbxPrintStatus::Unload()
{
    // deleteLater leaves the object alive until control returns to the event loop, so a call from
    // one of its own handlers can finish. The dialog must therefore be on the heap, and callers
    // must drop their pointer afterwards.
    close();
    deleteLater();
}
