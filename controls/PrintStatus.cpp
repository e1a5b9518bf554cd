/*
 * Shows the progress of a print job and lets the user hold or stop it. DoJob hands the window
 * itself to a PrintRun, which asks it for the pause and stop flags. The buttons only set these
 * flags, and their clicks arrive while the run calls Wait. Progress lines come through a
 * StatusPipe that the caller shares and that can outlive the window, so the window detaches a pipe
 * it made before it goes.
 */
#include "controls/PrintStatus.h"

#include "foundation/PlainText.h"
#include "foundation/RUtilsPlacement.h"
#include "foundation/RegionalSettings.h"
#include "foundation/StatusPipe.h"
#include "rendering/PrintJob.h"
#include "rendering/PrintRun.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

PrintStatus::PrintStatus(Printers* printers, QWidget* parent) : QDialog(parent), m_printers(printers)
{
    setWindowTitle(QStringLiteral("Print Status"));
    m_label1 = PlainLabel(QStringLiteral("Status:"), this);
    m_message = new QPlainTextEdit(this);
    m_message->setObjectName(QStringLiteral("Message"));
    m_message->setReadOnly(true);
    m_bPause = new QPushButton(QStringLiteral("Pause"), this);
    m_bPause->setObjectName(QStringLiteral("bPause"));
    m_bStop = new QPushButton(QStringLiteral("Stop"), this);
    m_bStop->setObjectName(QStringLiteral("bStop"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_bPause);
    buttons->addWidget(m_bStop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label1);
    layout->addWidget(m_message);
    layout->addLayout(buttons);
    resize(360, 240);
    connect(m_bPause, &QPushButton::clicked, this, [this] { TogglePause(); });
    // This only records the wish; printing ends when the run next asks StopRequested.
    connect(m_bStop, &QPushButton::clicked, this, [this] { m_stopped = true; });
    RUtils::CentreForm(this);
}

PrintStatus::~PrintStatus()
{
    // The caller may still hold the pipe, which must not keep pointing at a destroyed window. If
    // the pipe is already gone, lock gives null and nothing is done.
    if (auto pipe = m_ownPipe.lock())
        pipe->Init(nullptr);
}

void PrintStatus::Msg(const QString& text)
{
    // Text is inserted at the cursor, which a click in the box may have moved, so it goes to the
    // end first.
    m_message->moveCursor(QTextCursor::End);
    m_message->insertPlainText(text + QStringLiteral("\n"));
    m_message->moveCursor(QTextCursor::End);
    m_message->ensureCursorVisible();
    m_message->repaint();
}

void PrintStatus::SetStatusPercent(double percent)
{
    SetStatus(RegionalSettings::FormatNumber(percent) + QStringLiteral("%"));
}

void PrintStatus::Unload()
{
    if (auto pipe = m_ownPipe.lock())
        pipe->Init(nullptr);
    hide();
}

QString PrintStatus::Message() const
{
    return m_message->toPlainText();
}

void PrintStatus::TogglePause()
{
    m_paused = !m_paused;
    m_bPause->setText(m_paused ? QStringLiteral("Continue") : QStringLiteral("Pause"));
}

void PrintStatus::RunStarting(bool pauseOffered)
{
    // Clears what an earlier run left behind; otherwise an old Stop would end the new run as soon
    // as it asked.
    m_paused = false;
    m_stopped = false;
    m_bPause->setText(QStringLiteral("Pause"));
    m_bPause->setEnabled(pauseOffered);
}

void PrintStatus::Wait()
{
    // The clicks on Pause and Stop are handled here.
    QCoreApplication::processEvents();
    // The short sleep keeps a held run from using the processor at full load while it waits; a run
    // that is not held goes on at once.
    if (m_paused)
        QThread::msleep(20);
}

bool PrintStatus::DoJob(PrintJob& job, std::shared_ptr<StatusPipe>& pipe, PrintRun::Options options)
{
    // A job refused because another runs shows no window.
    if (!pipe && !PrintRun::IsJobRunning()) {
        show();
        pipe = std::make_shared<StatusPipe>();
        pipe->Init(this);
        // Kept as a weak pointer, so the pipe's life depends on the caller and not on this window.
        m_ownPipe = pipe;
    }
    // Run needs a pipe even when a refused job leaves the caller's pointer null; this one is
    // connected to no window.
    StatusPipe nowhere;
    // The stripe encoder writes its own lines into this window.
    return PrintRun(*this, *this, m_printers, std::move(options)).Run(job, pipe ? *pipe : nowhere);
}

bool PrintStatus::PrintLayout(Layout& layout, PrintJob& job, std::shared_ptr<StatusPipe>& pipe)
{
    job.SetDesign(&layout);
    PrintStatus window;
    const bool result = window.DoJob(job, pipe);
    // Detaches a pipe that DoJob made, since the caller keeps it after this local window ends. A
    // pipe the caller brought along stays as it was.
    window.Unload();
    return result;
}
