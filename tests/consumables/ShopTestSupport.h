// What the shop's tests share: a pinned locale, a private data folder for the shop's files, and
// products built in code.
#pragma once

#include "ShopCertificate.h"
#include "consumables/ConsumablesItem.h"
#include "foundation/RegionalSettings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

struct LocaleGuard
{
    explicit LocaleGuard(const char* name) { RegionalSettings::SetCurrent(QLocale(QString::fromLatin1(name))); }
    ~LocaleGuard() { RegionalSettings::ResetToSystem(); }
};

// Points $XDG_DATA_HOME at a folder of the test's own while it lives.
class DataFolderGuard
{
public:
    DataFolderGuard() : m_old(qgetenv("XDG_DATA_HOME")) { qputenv("XDG_DATA_HOME", m_folder.path().toUtf8()); }
    ~DataFolderGuard()
    {
        if (m_old.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_old);
    }
    QString Path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QByteArray m_old;
};

// A value of an option: id, name, price text, adjustment and display type.
inline Consumables::ConsumablesItemOptionValue
MakeValue(qint32 id, const char* name, Consumables::Money price, const char* adjustment = "+",
          int display = Consumables::ConsumablesItemOptionValue::OptionButton)
{
    Consumables::ConsumablesItemOptionValue value;
    value.Set(id, QString::fromUtf8(name), price, QString::fromLatin1(adjustment), display);
    return value;
}

inline Consumables::ConsumablesItemOption MakeOption(qint32 id, const char* name,
                                                     const QList<Consumables::ConsumablesItemOptionValue>& values)
{
    Consumables::ConsumablesItemOption option;
    option.Set(id, QString::fromUtf8(name), values);
    return option;
}

inline Consumables::ConsumablesItem MakeProduct(qint32 webId, const char* name, const char* sku,
                                                Consumables::Money basePrice,
                                                const QList<Consumables::ConsumablesItemOption>& options = {})
{
    Consumables::ConsumablesItem product;
    product.Set(webId, QString::fromUtf8(name), QString::fromUtf8(sku), basePrice, options);
    return product;
}
