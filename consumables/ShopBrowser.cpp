/*
 * Shows shop files in a text browser that loads page resources only from the shop's own folder and
 * the temporary folder. ShowFile reads the page and sets its base address; the pictures and styles
 * it names then come through loadResource, which asks MayLoad first.
 */
#include "consumables/ShopBrowser.h"

#include "consumables/ConsumablesFolder.h"
#include "foundation/RUtilsPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace Consumables {

namespace {

bool IsInside(const QString& path, const QString& folder)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    // The added slash keeps a folder "shop2" from counting as inside "shop". A folder that does
    // not exist contains nothing.
    return !canonicalFolder.isEmpty() && path.startsWith(canonicalFolder + u'/');
}

} // namespace

ShopBrowser::ShopBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // Clicked links do not replace the description or start another program.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

bool ShopBrowser::MayLoad(const QUrl& address)
{
    if (!address.isLocalFile())
        return false;
    // The canonical path resolves ".." and symbolic links before the comparison, and is empty for
    // a missing file.
    const QString path = QFileInfo(address.toLocalFile()).canonicalFilePath();
    return !path.isEmpty() && (IsInside(path, ConsumablesFolder()) || IsInside(path, RUtils::TempFilePath(QString())));
}

void ShopBrowser::ShowFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        clear();
        return;
    }
    const QByteArray bytes = file.readAll();
    // Relative addresses in the page resolve against its own folder.
    document()->setBaseUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    if (QFileInfo(path).suffix().compare(QStringLiteral("html"), Qt::CaseInsensitive) == 0) {
        QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
        // A page naming an unknown character set is read as Latin-1, which accepts every byte.
        setHtml(decoder.isValid() ? QString(decoder.decode(bytes)) : QString::fromLatin1(bytes));
    } else
        setPlainText(QString::fromLatin1(bytes));
}

QVariant ShopBrowser::loadResource(int type, const QUrl& name)
{
    // Relative names are resolved first, so the check sees the file that would really be read.
    const QUrl address = name.isRelative() ? document()->baseUrl().resolved(name) : name;
    if (!MayLoad(address))
        return {};
    return QTextBrowser::loadResource(type, address);
}

} // namespace Consumables
