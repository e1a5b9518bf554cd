// The type of one element of a diary theme: the key by which the views look it up, the name the
// theme editor shows, and whether it is a colour or a picture.
#pragma once

#include "database/RecordSet.h"

#include <QString>
#include <memory>

class DiaryThemeItemType
{
public:
    enum Kinds
    {
        Colour = 1,
        Image = 2
    };

    QString key;
    QString Description;
    qint32 ItemType = 0;

    qint32 Id() const { return m_id; }

    // False (nothing shown) when the type cannot be read.
    bool InitById(qint32 id);
    bool InitFromRS(const std::shared_ptr<RecordSet>& rs);
    // True when the database answered with an id of 1 or more. Throws LbxError on failure.
    bool Save();
    bool Delete();

private:
    qint32 m_id = -1;
};
