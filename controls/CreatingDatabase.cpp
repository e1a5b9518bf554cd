/*
 * Builds a dialog whose bar and percentage label change together through FloodPercent, the call
 * that status percentages end in as well.
 */
#include "controls/CreatingDatabase.h"

#include "foundation/PlainText.h"
#include "foundation/RUtilsPlacement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

CreatingDatabase::CreatingDatabase(QWidget* parent)
    : QDialog(parent), m_percent(new QProgressBar(this)), m_percentLabel(PlainLabel(this))
{
    setWindowTitle(QStringLiteral("Creating Database"));
    m_percent->setRange(0, 100);
    m_percent->setTextVisible(false);
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_percent, 1);
    bar->addWidget(m_percentLabel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PlainLabel(QStringLiteral("Please wait while Lobbrix creates a new database."), this));
    layout->addLayout(bar);
    FloodPercent(0);
    RUtils::CentreForm(this);
}

void CreatingDatabase::FloodPercent(qint16 percentage)
{
    m_percent->setValue(percentage);
    m_percentLabel->setText(QString::number(percentage) + u'%');
    // The job that reports progress may keep the event loop from running, so both widgets are
    // painted here at once instead of waiting for a later paint event.
    m_percent->repaint();
    m_percentLabel->repaint();
}
