#include "rendering/PrinterNames.h"

#include <QPrinterInfo>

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
    return queueName.contains(fragment, sensitivity) || MakeAndModelOf(queueName).contains(fragment, sensitivity);
}

QString MakeAndModelOf(const QString& queueName)
{
    if (queueName.isEmpty())
        return QString();
    return QPrinterInfo::printerInfo(queueName).makeAndModel();
}

} // namespace PrinterNames
