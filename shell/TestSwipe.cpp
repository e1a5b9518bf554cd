/*
 * Shows the scan log in a read-only box and takes the reader's codes while the dialog runs.
 * DoModal registers the window as the receiver around exec; a code that arrives goes through the
 * model, whose whole log is then written into the box again.
 */
#include "shell/TestSwipe.h"

#include "foundation/PlainText.h"
#include "visitors/SwipeControl.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr qint32 TestMode = 2;

} // namespace

TestSwipe::TestSwipe(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TestSwipe"));
    setWindowTitle(QStringLiteral("Test Swipe"));
    auto* label = PlainLabel(TestSwipeModel::Caption, this);
    label->setObjectName(QStringLiteral("Label1"));
    m_scanLog = new QPlainTextEdit(this);
    m_scanLog->setObjectName(QStringLiteral("ScanLog"));
    m_scanLog->setReadOnly(true);
    m_scanLog->setMinimumSize(420, 260);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_scanLog, 1);
}

TestSwipe::~TestSwipe()
{
    // The receiver captures this window, so it must not stay registered after the window is gone.
    SwipeControl::SetReceiver(TestMode, nullptr);
}

void TestSwipe::DoModal(qint32 port)
{
    // When the model refuses, neither the window nor the receiver is set up.
    if (!m_model.Activate(port))
        return;
    m_scanLog->setPlainText(m_model.ScanLog());
    SwipeControl::SetReceiver(TestMode, [this](const QString& code) { ProcessSwipeRequest(code); });
    exec();
    SwipeControl::SetReceiver(TestMode, nullptr);
}

void TestSwipe::ProcessSwipeRequest(const QString& scanned)
{
    m_model.ProcessSwipeRequest(scanned);
    m_scanLog->setPlainText(m_model.ScanLog());
}
