// How a printer is recognised by a fragment of its name (the driver cases of the surface and the
// print job, the printers listed for a stripe encoding): the fragment is looked for in the print
// queue's name and in the make and model of its driver, since queue names here are often chosen
// freely while the make and model names the real device.
#pragma once

#include <QString>

namespace PrinterNames {

// Whether the queue name or the make and model contains the fragment; an empty fragment matches
// nothing.
bool Matches(const QString& queueName, const QString& makeAndModel, const QString& fragment,
             Qt::CaseSensitivity sensitivity);
// The same for an installed queue, whose make and model is looked up.
bool Matches(const QString& queueName, const QString& fragment, Qt::CaseSensitivity sensitivity);
// The make and model of an installed queue; empty when the queue is unknown.
QString MakeAndModelOf(const QString& queueName);

} // namespace PrinterNames
