// Collects the error lines of an operation of several steps and shows them to the operator in
// one error box when the operation is over.
#pragma once

#include <QString>
#include <QtGlobal>

class ErrorDetails
{
public:
    // The collected lines, each ended by carriage return and line feed.
    QString ErrorMsg() const { return m_errorMsg; }
    void SetErrorMsg(const QString& text) { m_errorMsg = text; }

    void AddLine(const QString& Msg);

    // True when no line was collected and no soft error signalled.
    bool IsEmpty() const;

    // True when a line was collected; a soft error alone does not count, so after
    // SignalSoftError alone IsEmpty and IsNotEmpty are both False.
    bool IsNotEmpty() const;

    void Clear();

    // Notes that a step failed in a way that needs no text.
    void SignalSoftError();

    // When lines were collected, shows the error box titled Caption with Description, a line
    // break and the lines; otherwise shows nothing.
    void ShowAnyErrorMsg(const QString& Description, const QString& Caption = QStringLiteral("Error"));

    // Adds "Error <Msg>(<Num>): <Description>" for the numbers 1 to 63,999, and
    // "Error <Msg>(&H<hex>,<low 16 bits>): <Description>" for any other number.
    void AddRTELine(const QString& Msg, const QString& Description, qint32 Num);

private:
    QString m_errorMsg;
    bool m_softError = false;
};
