/*
 * Builds the please-wait window and drives its animation. ShowModeless hands the message to
 * m_model, shows the window and starts m_dots. Each timeout then advances the model by a tick and
 * refreshes the label, until HideWindow stops the timer.
 */
#include "consumables/WebDownload.h"

#include "foundation/PlainText.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace Consumables {

WebDownload::WebDownload(QWidget* parent)
    : QWidget(parent, Qt::Dialog), m_picture(PlainLabel(this)), m_text(PlainLabel(this))
{
    setWindowTitle(QStringLiteral("Please wait ..."));
    setObjectName(QStringLiteral("WebDownload"));
    m_picture->setObjectName(QStringLiteral("WebImg"));
    m_text->setObjectName(QStringLiteral("Txt"));
    m_picture->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(48, 48));
    m_picture->setAlignment(Qt::AlignTop);
    m_text->setWordWrap(true);
    // Room for the longest line and all the dots, so the window does not grow while they tick.
    m_text->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("M")) * 40);
    m_text->setMinimumHeight(fontMetrics().lineSpacing() * 5);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_picture);
    layout->addWidget(m_text, 1);
    m_dots.setInterval(250);
    connect(&m_dots, &QTimer::timeout, this, [this] {
        m_model.Tick();
        Show();
    });
}

void WebDownload::ShowModeless(const QString& showTxt)
{
    m_model.Start(showTxt);
    Show();
    show();
    m_dots.start();
}

// Refreshes the message only; the inherited show() makes the window visible. repaint() draws at
// once instead of queuing a paint event, so a tick's text does not wait for the loop's next turn.
void WebDownload::Show()
{
    m_text->setText(m_model.Text());
    m_text->repaint();
}

} // namespace Consumables
