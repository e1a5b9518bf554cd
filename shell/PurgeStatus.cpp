/*
 * Shows a fixed, wrapped text in a small dialog that moves to the middle of the primary screen
 * when clicked.
 */
#include "shell/PurgeStatus.h"

#include "foundation/PlainText.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

PurgeStatus::PurgeStatus(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Purge Visitor Log"));
    auto* label = PlainLabel(
        QStringLiteral("Lobbrix is purging old data from the system. Please wait until this has been completed."));
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
}

void PurgeStatus::mousePressEvent(QMouseEvent* event)
{
    QDialog::mousePressEvent(event);
    // There may be no screen. On a 1920 pixel wide area a 400 pixel wide notice gets its left edge
    // at 959 - 199 = 760.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
