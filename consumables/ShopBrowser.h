// The shop's embedded browser for the product descriptions and the order form: a QTextBrowser
// that runs no scripts, follows no links and loads pictures and style sheets only from the shop's
// folder and the program's private temporary folder, never from the network.
#pragma once

#include <QTextBrowser>

namespace Consumables {

class ShopBrowser : public QTextBrowser
{
public:
    explicit ShopBrowser(QWidget* parent = nullptr);

    // Shows the file: an HTML page, or any other text as plain text.
    void ShowFile(const QString& path);
    // Whether the browser would load the address.
    static bool MayLoad(const QUrl& address);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

} // namespace Consumables
