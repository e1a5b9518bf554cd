/*
 * Matches a fragment against a queue's name and its driver's make and model, asking CUPS for the
 * latter when the caller has only the queue name.
 */
#include "rendering/PrinterNames.h"

#include <cups/cups.h>

namespace PrinterNames {

bool Matches(const QString& queueName, const QString& makeAndModel, const QString& fragment,
             Qt::CaseSensitivity sensitivity)
{
    if (fragment.isEmpty())
        return false;
    return queueName.contains(fragment, sensitivity) || makeAndModel.contains(fragment, sensitivity);
}

bool Matches(const QString& queueName, const QString& fragment, Qt::CaseSensitivity sensitivity)
{
    if (fragment.isEmpty())
        return false;
    // CUPS is asked only when the queue name itself does not match.
    return queueName.contains(fragment, sensitivity) || MakeAndModelOf(queueName).contains(fragment, sensitivity);
}

QString MakeAndModelOf(const QString& queueName)
{
    if (queueName.isEmpty())
        return QString();
    // The attribute that the print system reports for the queue's driver.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queueName.toUtf8().constData(), nullptr);
    if (dest == nullptr)
        return QString();
    // Copied before the destination that owns the text is freed; a missing option gives an empty
    // string.
    const QString makeAndModel =
        QString::fromUtf8(cupsGetOption("printer-make-and-model", dest->num_options, dest->options));
    cupsFreeDests(1, dest);
    return makeAndModel;
}

} // namespace PrinterNames
