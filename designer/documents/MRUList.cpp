/*
 * Keeps the paths in memory, newest first, and mirrors them to numbered registry values through
 * Reload and Save. Setup has to run before Add: the capacity starts at 0, and Add would drop the
 * new entry at once.
 */
#include "designer/documents/MRUList.h"

#include "foundation/Registry.h"

void MRUList::Setup(const QString& section, int capacity)
{
    m_section = section;
    m_capacity = capacity;
    Reload();
    Save();
}

void MRUList::Reload()
{
    m_items.clear();
    for (int number = 1; number <= m_capacity; ++number) {
        const QString path = Registry::GetString(m_section, QString::number(number), QString());
        if (!path.isEmpty() && !m_items.contains(path)) {
            m_items.append(path);
        }
    }
}

void MRUList::Add(const QString& fileName)
{
    // Another Brinlay may have written the list since this one read it: its entries are kept, and
    // none is listed twice.
    Reload();
    m_items.removeAll(fileName);
    m_items.prepend(fileName);
    while (m_items.size() > m_capacity) {
        m_items.removeLast();
    }
    Save();
}

void MRUList::Save() const
{
    for (int number = 1; number <= m_capacity; ++number) {
        Registry::SaveString(m_section, QString::number(number), m_items.value(number - 1));
    }
}

void MRUList::Chosen(int index)
{
    if (index > 1 && index <= Count()) {
        // Entry returns a copy, which stays valid while Add clears and rebuilds the list.
        Add(Entry(index));
    }
}

QStringList MRUList::Captions() const
{
    QStringList captions;
    for (qsizetype index = 0; index < m_items.size(); ++index) {
        // The number is filled in before the path is appended, so a "%1" inside a path is left
        // alone.
        captions.append(QStringLiteral("&%1. ").arg(index + 1) +
                        QString(m_items.at(index)).replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
    return captions;
}
