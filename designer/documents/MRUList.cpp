#include "designer/documents/MRUList.h"

#include "foundation/Registry.h"

void MRUList::Setup(const QString& section, int capacity)
{
    m_section = section;
    m_capacity = capacity;
    m_items.clear();
    for (int number = 1; number <= capacity; ++number) {
        const QString path = Registry::GetString(section, QString::number(number), QString());
        if (!path.isEmpty()) {
            m_items.append(path);
        }
    }
    Save();
}

void MRUList::Add(const QString& fileName)
{
    const qsizetype found = m_items.indexOf(fileName);
    if (found >= 0) {
        m_items.move(found, 0);
    } else {
        m_items.prepend(fileName);
        if (m_items.size() > m_capacity) {
            m_items.removeLast();
        }
    }
    Save();
}

void MRUList::Save() const
{
    for (qsizetype index = 0; index < m_items.size(); ++index) {
        Registry::SaveString(m_section, QString::number(index + 1), m_items.at(index));
    }
}

void MRUList::Chosen(int index)
{
    if (index > 1 && index <= Count()) {
        Add(Entry(index));
    }
}

QStringList MRUList::Captions() const
{
    QStringList captions;
    for (qsizetype index = 0; index < m_items.size(); ++index) {
        captions.append(QStringLiteral("&%1. ").arg(index + 1) +
                        QString(m_items.at(index)).replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
    return captions;
}
