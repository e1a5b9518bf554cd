// The contact smart-card settings that a layout carries (the layout's SmartInfo): on or off, the
// card's PIN, the data and its offset, stored as the block 111 of the layout's tag list. The PIN
// is a secret: nothing here puts it into a message, a log line or an error text. Also here: the
// check whether a printer can produce a layout's encodings, which Layout::CanWePrintTo forwards
// to.
//
// Public API for the layout:
//   - the fields Enabled (False), PIN (the card's factory default), Data (empty), Offset ("20"),
//     each read by a member of its own name and written by Set<Name>;
//   - Encode(tags): appends empty tag 111, 36 Enabled, 102 PIN, 31 Data, 83 Offset, empty tag 10
//     when there is anything to keep: encoding switched on, a field that differs from a new
//     object's, or settings that were themselves read from a file. New settings write nothing;
//   - Decode(tags, errors): reads from the list's cursor, just behind the opening 111, up to and
//     including the closing 10 (or to the end of the list); each unknown tag adds the line
//     "Unknown tag <code>" to errors and is skipped; a value that does not convert throws LbxError;
//   - CanWeEncodeTo(printer): True when the name holds "HDP5000", letter case ignored;
//   - PrinterCapability::CanWePrintTo(printer, message, magInfo, mifareInfo): see below.
#pragma once

#include "layout/MiFareSettings.h"

#include <QString>
#include <QtGlobal>

class ErrorDetails;
class TagList;

class SmartCardData
{
public:
    static constexpr qint16 BlockTag = 111;
    // The PIN that the cards carry when new.
    static QString FactoryDefaultPIN() { return QStringLiteral("FFFFFF"); }

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    const QString& PIN() const { return m_pin; }
    void SetPIN(const QString& pin) { m_pin = pin; }
    const QString& Data() const { return m_data; }
    void SetData(const QString& data) { m_data = data; }
    const QString& Offset() const { return m_offset; }
    void SetOffset(const QString& offset) { m_offset = offset; }

    void Encode(TagList& tags) const;
    void Decode(TagList& tags, ErrorDetails& errors);
    static bool CanWeEncodeTo(const QString& printerName);

private:
    bool m_enabled = false;
    QString m_pin = FactoryDefaultPIN();
    QString m_data;
    QString m_offset = QStringLiteral("20");
    // Settings read from a file are written back whatever they hold.
    bool m_decoded = false;
};

namespace PrinterCapability {

// The refusal of a layout whose magnetic stripe the printer cannot encode; it names the stripe as
// the reason, since nothing else on the card may look like an encoding.
inline QString StripeRefusal(const QString& printerName)
{
    return QStringLiteral("I do not know how to encode to '") + printerName +
           QStringLiteral("'. The design has magnetic stripe data, which this printer cannot encode.");
}

// Whether the printer can produce the encodings that the layout asks for: the magnetic stripe
// when it has data, then the MIFARE chip when it is required. On False the message receives the
// first reason (StripeRefusal or "I do not know how to encode MiFare to '<printer>'."); on True it is left as it was.
// The stripe is the layout's MagInfo: any object with AnyData() and CanWeEncodeTo(printer). Failures of either check
// reach the caller.
template <typename Stripe>
bool CanWePrintTo(const QString& printerName, QString& message, const Stripe& magInfo, const MiFareSettings& mifareInfo)
{
    if (magInfo.AnyData() && !magInfo.CanWeEncodeTo(printerName)) {
        message = StripeRefusal(printerName);
        return false;
    }
    if (mifareInfo.IsMifareRequired() && !mifareInfo.CanWeEncodeTo(printerName)) {
        message = QStringLiteral("I do not know how to encode MiFare to '") + printerName + QStringLiteral("'.");
        return false;
    }
    return true;
}

} // namespace PrinterCapability
