// The stored person names' text forms, in a file of their own: the routines that need nothing but
// the program-wide name case, so that a program using them alone (an import, say) does not link
// the pass printing that the rest of LbxBAS and LbxBASADO reach.
#include "visitors/LbxBAS.h"
#include "visitors/LbxBASADO.h"
#include "visitors/LobbrixState.h"

#include <algorithm>

namespace LbxBAS {

QString ExtractSurname(const QString& name)
{
    const qsizetype bang = name.indexOf(u'!');
    return LbxBASADO::ApplyNameCase(bang < 0 ? name : name.left(bang));
}

QString ExtractForename(const QString& name)
{
    const qsizetype bang = name.indexOf(u'!');
    return bang < 0 ? QString() : LbxBASADO::ApplyNameCase(name.mid(bang + 1));
}

QString FormatPersonName(const QString& name)
{
    QString formatted;
    FormatPersonName(name, formatted);
    return formatted;
}

void FormatPersonName(const QString& name, QString& formatted)
{
    QStringView text(name);
    const bool bracketed = text.startsWith(u'~');
    if (bracketed)
        text = text.mid(1);
    const qsizetype bang = text.indexOf(u'!');
    if (!bracketed && bang < 0) {
        formatted = LbxBASADO::ApplyNameCase(name);
        return;
    }
    // Sized once and written in place, in the room the text already has when it is its own:
    // "!" becomes ", " and the brackets stand for "~".
    if (!formatted.isDetached())
        formatted = QString();
    formatted.resize(text.size() + (bang >= 0 ? 1 : 0) + (bracketed ? 2 : 0));
    QChar* out = formatted.data();
    const auto put = [&out](QStringView piece) {
        std::copy(piece.begin(), piece.end(), out);
        out += piece.size();
    };
    if (bracketed)
        *out++ = u'(';
    if (bang >= 0) {
        put(text.left(bang));
        put(u", ");
        put(text.mid(bang + 1));
    } else {
        put(text);
    }
    if (bracketed)
        *out = u')';
    formatted = LbxBASADO::ApplyNameCase(formatted);
}

} // namespace LbxBAS

namespace LbxBASADO {

QString ApplyNameCase(const QString& text)
{
    return LobbrixState::Program().UppercaseNames ? text.toUpper() : text;
}

QString CapitaliseFirst(const QString& text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1);
}

} // namespace LbxBASADO
