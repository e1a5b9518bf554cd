/*
 * Builds the start-up's progress window and moves it on through Status, which the start-up calls
 * directly between its blocking steps. The child widgets belong to the dialog, so the stored
 * pointers last as long as it does.
 */
#include "shell/LbxLoading.h"

#include "foundation/PlainText.h"
#include "foundation/RUtilsPlacement.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

LbxLoading::LbxLoading(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("LbxLoading"));
    setWindowTitle(QStringLiteral("Lobbrix"));
    auto* text =
        PlainLabel(QStringLiteral("Please wait while Lobbrix loads and processes the current database."), this);
    text->setWordWrap(true);
    m_percent = new QProgressBar(this);
    m_percent->setObjectName(QStringLiteral("Percent"));
    m_percent->setRange(0, 100);
    m_actions = new QListWidget(this);
    m_actions->setObjectName(QStringLiteral("LoadActionList"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_percent);
    layout->addWidget(PlainLabel(QStringLiteral("Log:"), this));
    layout->addWidget(m_actions);
    resize(420, 260);
    RUtils::CentreForm(this);
}

void LbxLoading::Status(qint16 percent, const QString& text)
{
    // QProgressBar ignores a value outside 0 to 100, so the bar would keep its last position while
    // the text is still logged.
    m_percent->setValue(percent);
    m_percent->repaint();
    if (!text.isEmpty()) {
        m_actions->addItem(text);
        m_actions->scrollToBottom();
        m_actions->repaint();
    }
}
