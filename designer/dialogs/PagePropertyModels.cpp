/*
 * Holds the rules behind the page dialogs, apart from any window. The layer model edits copies of
 * the layout's layers, reading and setting flags on the layer chosen with Select. The notes need
 * no state: one function compares and converts them. The serial numbers stay text while edited,
 * and Check and Apply both parse them with ParseWhole, so they agree on what a number is.
 */
#include "designer/dialogs/PagePropertyModels.h"

#include <QRegularExpression>
#include <limits>

namespace {

struct FlagAccess
{
    bool (Layer::*get)() const;
    void (Layer::*set)(bool);
};

// In the order of LayerStackModel::Flag.
FlagAccess Access(LayerStackModel::Flag flag)
{
    // Indexed by the number behind Flag: Locked is 2 and finds the third pair. A flag added to the
    // enum needs its pair at the same place, or a box would change another property.
    static const FlagAccess accesses[] = {{&Layer::Printable, &Layer::SetPrintable},
                                          {&Layer::Visible, &Layer::SetVisible},
                                          {&Layer::Locked, &Layer::SetLocked},
                                          {&Layer::Overlay, &Layer::SetOverlay},
                                          {&Layer::UV, &Layer::SetUV}};
    return accesses[static_cast<int>(flag)];
}

} // namespace

LayerStackModel::LayerStackModel(const Layout& layout)
{
    for (int layer = 0; layer < Layout::LayerCount; ++layer) {
        m_layers[layer] = layout.GetLayer(layer);
    }
}

QStringList LayerStackModel::LayerNames()
{
    QStringList names{QStringLiteral("Non Printable")};
    for (int layer = 1; layer <= 10; ++layer) {
        names.append(QStringLiteral("     ") + QString::number(layer));
    }
    names << QStringLiteral("Overlay") << QStringLiteral("UV");
    return names;
}

void LayerStackModel::Select(int layer)
{
    // This test keeps the later indexing of m_layers in bounds: 12 is accepted, 13 becomes -1.
    m_selected = layer >= 0 && layer < Layout::LayerCount ? layer : -1;
}

QString LayerStackModel::FrameCaption() const
{
    return m_selected < 0 ? QStringLiteral("Layer") : QStringLiteral("Layer %1:").arg(m_selected);
}

bool LayerStackModel::Value(Flag flag) const
{
    return m_selected >= 0 && (m_layers[m_selected].*Access(flag).get)();
}

void LayerStackModel::SetValue(Flag flag, bool on)
{
    if (m_selected >= 0) {
        (m_layers[m_selected].*Access(flag).set)(on);
    }
}

void LayerStackModel::Apply(Layout& layout) const
{
    for (int layer = 0; layer < Layout::LayerCount; ++layer) {
        // The whole layer object is assigned, whether or not one of its flags was changed.
        layout.GetLayer(layer) = m_layers[layer];
    }
}

std::optional<QString> NotesModel::Result(const QString& before, const QString& edited, bool confirmed)
{
    // The text box gives line feeds alone; the notes keep carriage return and line feed pairs.
    const auto lineFeeds = [](QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); };
    const QString typed = lineFeeds(edited);
    if (!confirmed || typed == lineFeeds(before)) {
        return std::nullopt;
    }
    // Pairs were reduced to line feeds above, so no break can end up with two carriage returns.
    return QString(typed).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

SerialNumberModel::SerialNumberModel(const Layout& layout)
    : NextSerial(QString::number(layout.NextSerial())), Increment(QString::number(layout.SerialIncrement())),
      Pattern(layout.SerialPattern())
{}

QString SerialNumberModel::Check() const
{
    if (!ParseWhole(NextSerial)) {
        return QStringLiteral("'Next Serial Number' must be an integer.");
    }
    if (!ParseWhole(Increment)) {
        return QStringLiteral("'Increment' must be an integer.");
    }
    return QString();
}

void SerialNumberModel::Apply(Layout& layout) const
{
    // A text that does not parse leaves the layout's present number in place.
    layout.SetNextSerial(ParseWhole(NextSerial).value_or(layout.NextSerial()));
    layout.SetSerialIncrement(ParseWhole(Increment).value_or(layout.SerialIncrement()));
    layout.SetSerialPattern(Pattern);
}

std::optional<qint32> SerialNumberModel::ParseWhole(const QString& text)
{
    // The pattern is stricter than trimmed(), which would also drop tabs: only spaces may surround
    // the number.
    static const QRegularExpression whole(QStringLiteral("^ *[+-]?[0-9]+ *$"));
    if (!whole.match(text).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    // Reading 64 bits makes a 32-bit overflow visible: 2147483647 passes and 2147483648 is
    // refused. A number too long even for 64 bits clears ok.
    if (!ok || value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max()) {
        return std::nullopt;
    }
    return static_cast<qint32>(value);
}
