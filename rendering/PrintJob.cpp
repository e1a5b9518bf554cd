/*
 * Gives a new print job its own expression adapter, status pipe and do-nothing event receiver.
 */
#include "rendering/PrintJob.h"

#include "expressions/ExpressionAdapter.h"
#include "foundation/StatusPipe.h"
#include "rendering/PrintJobEvents.h"

PrintJob::PrintJob()
    : m_exprAdapter(std::make_shared<ExpressionAdapter>()), m_pipe(std::make_shared<StatusPipe>()),
      m_events(std::make_shared<PrintJobEvents>())
{
}

PrintJob::~PrintJob() = default;

void PrintJob::SetEvents(std::shared_ptr<PrintJobEvents> events)
{
    // Events() dereferences this pointer, so null is replaced by a receiver that does nothing.
    m_events = events ? std::move(events) : std::make_shared<PrintJobEvents>();
}
