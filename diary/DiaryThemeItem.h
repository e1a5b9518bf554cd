// One element of a diary theme: a colour or a picture of a stored type. A picture element keeps
// its picture twice: decoded for painting and as the image record (a 30-byte header and a JPEG)
// that the database stores.
#pragma once

#include "database/RecordSet.h"
#include "diary/DiaryThemeItemType.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>

class DiaryThemeItem
{
public:
    // Colours are 0x00BBGGRR.
    qint32 TColor = 0;
    QImage TImage;

    qint32 Id() const { return m_id; }
    QString TKey() const { return m_type.key; }
    QString TDescription() const { return m_type.Description; }
    qint32 TItemType() const { return m_type.ItemType; }
    qint32 ThemeId() const { return m_themeId; }
    const std::optional<QByteArray>& ImageData() const { return m_imageData; }

    // Loads the element from the current row and its type by the row's type id. A picture that
    // cannot be read is reported ("DiaryThemeItem: ...") and leaves the element without one.
    bool InitFromRS(const std::shared_ptr<RecordSet>& rs);
    // Gives the element the picture of the file, or the default header picture when the name
    // names no file. False, and nothing changed, when the file holds no picture the program can
    // read (or one too large).
    bool LoadLbxPicture(const QString& file);
    // Stores the element under the theme (a theme id of 0 or less keeps its own). True when the
    // database answered with an id of 1 or more. Throws LbxError on failure.
    bool Save(qint32 themeId);
    // The same colour or picture as an element not stored yet, for another theme.
    DiaryThemeItem Unstored() const;

private:
    // The picture and the record of its JPEG form.
    void TakePicture(const QImage& picture, const QString& fileName);

    qint32 m_id = -1;
    qint32 m_themeId = -1;
    DiaryThemeItemType m_type;
    qint32 m_typeId = 0;
    // The name of the file the picture came from; nothing reads it back.
    QString m_imageFile;
    std::optional<QByteArray> m_imageData;
};
