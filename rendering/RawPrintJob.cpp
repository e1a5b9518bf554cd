/*
 * Sends raw bytes to a print queue through CUPS and holds the program-wide choice of sender.
 * Installed returns the object set by Install, or the built-in CUPS sender while that pointer is
 * null.
 */
#include "rendering/RawPrintJob.h"

#include <cups/cups.h>

namespace {

class CupsRawPrintJob final : public RawPrintJob
{
public:
    bool Send(const QString& deviceName, const QString& documentName, const QByteArray& bytes) override
    {
        const QByteArray queue = deviceName.toUtf8();
        const QByteArray title = documentName.toUtf8();
        const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), title.constData(), 0, nullptr);
        if (job == 0)
            return false;
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, title.constData(), CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE) {
            // The job already exists on the queue at this point, so it is cancelled rather than
            // left there without a document.
            cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
            return false;
        }
        const bool written = cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(),
                                                  static_cast<size_t>(bytes.size())) == HTTP_STATUS_CONTINUE;
        // The document is finished even when the write failed, to close the request; success needs
        // both steps.
        const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) == IPP_STATUS_OK;
        return written && finished;
    }
};

RawPrintJob*& Current()
{
    static RawPrintJob* current = nullptr;
    return current;
}

} // namespace

RawPrintJob::~RawPrintJob() = default;

RawPrintJob& RawPrintJob::Installed()
{
    static CupsRawPrintJob cups;
    return Current() != nullptr ? *Current() : cups;
}

void RawPrintJob::Install(RawPrintJob* job)
{
    Current() = job;
}
