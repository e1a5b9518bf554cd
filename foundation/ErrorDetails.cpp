/*
 * Gathers error text in one string, beside a flag for failures without text. AddRTELine formats a
 * numbered error and passes it on to AddLine. Showing the text does not empty it, so an object
 * used for a second operation needs Clear first.
 */
#include "foundation/ErrorDetails.h"

#include "foundation/RUtilsMessages.h"

namespace {

const QString LineBreak = QStringLiteral("\r\n");

} // namespace

void ErrorDetails::AddLine(const QString& Msg)
{
    m_errorMsg += Msg + LineBreak;
}

bool ErrorDetails::IsEmpty() const
{
    return m_errorMsg.isEmpty() && !m_softError;
}

bool ErrorDetails::IsNotEmpty() const
{
    return !m_errorMsg.isEmpty();
}

void ErrorDetails::Clear()
{
    m_errorMsg.clear();
    m_softError = false;
}

void ErrorDetails::SignalSoftError()
{
    m_softError = true;
}

void ErrorDetails::ShowAnyErrorMsg(const QString& Description, const QString& Caption)
{
    if (m_errorMsg.isEmpty()) {
        return;
    }
    RUtils::ShowError(Description + LineBreak + m_errorMsg, Caption);
}

void ErrorDetails::AddRTELine(const QString& Msg, const QString& Description, qint32 Num)
{
    QString number;
    if (Num >= 1 && Num <= 63999) {
        number = QString::number(Num);
    } else {
        // The cast keeps a negative number's bits: -2147467259 becomes &H80004005,16389, the last
        // part being the low 16 bits in decimal.
        const quint32 bits = static_cast<quint32>(Num);
        number = QStringLiteral("&H") + QString::number(bits, 16).toUpper() + u',' + QString::number(bits & 0xFFFFu);
    }
    AddLine(QStringLiteral("Error ") + Msg + u'(' + number + QStringLiteral("): ") + Description);
}
