// What the product menu does to fill its catalogue: download and parse the shop's catalogue
// (keeping the text that parsed as the site's copy), fall back on that copy, and refresh the
// shop's two template files. Nothing is written from an answer that is not good. A shop server
// that cannot be reached, or whose certificate is not trusted, is named in a message of its own
// before the site's copy is used; any other answer that is not a catalogue falls back silently.
#pragma once

#include "consumables/ConsumablesCategory.h"
#include "consumables/PleaseWait.h"

namespace Consumables {

class CatalogueDownload
{
public:
    static const QString LoadingMessage;
    static const QString TransferError;

    // The messages for a shop server that cannot be reached and for one whose certificate is not
    // trusted, naming its host.
    static QString UnreachableMessage(const QString& host);
    static QString UntrustedMessage(const QString& host);

    // The catalogue to fill; the please-wait window may be none.
    CatalogueDownload(ConsumablesCategoryList& catalogue, PleaseWait* pleaseWait)
        : m_catalogue(catalogue), m_pleaseWait(pleaseWait)
    {}

    // Fetches the catalogue and appends its categories; True when it parsed. A catalogue that
    // lacks a required part shows the transfer error and gives False, as does a server that cannot
    // be reached or is not trusted, with its own message.
    bool DownloadCatalogue();
    // Replaces the catalogue by the site's copy; nothing (and no message) when it does not load.
    void LoadCachedCatalogue();
    void DownloadTemplates();
    // Replaces the file with the body behind the address when the answer is good.
    bool DownloadToFile(const QUrl& address, const QString& filePath);

private:
    ConsumablesCategoryList& m_catalogue;
    PleaseWait* m_pleaseWait;
};

} // namespace Consumables
