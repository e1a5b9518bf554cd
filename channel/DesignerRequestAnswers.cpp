/*
 * Answers a designer's request by walking its entries once and adding a reply entry for each code
 * it knows. Field and variable questions go to BrlDummyDefs, while photo requests go through
 * SavePhoto, which picks the photo source and leaves the check of the path to ChannelFolder.
 */
#include "channel/DesignerRequestAnswers.h"

#include "channel/ChannelFolder.h"
#include "layout/BrlDummyDefs.h"
#include "layout/TagList.h"

#include <QDebug>

DesignerRequestAnswers::DesignerRequestAnswers(QString channelFolder, PhotoSource visitorPhoto, PhotoSource staffPhoto,
                                               Logger log)
    : m_channelFolder(std::move(channelFolder)), m_visitorPhoto(std::move(visitorPhoto)),
      m_staffPhoto(std::move(staffPhoto)), m_log(std::move(log))
{}

void DesignerRequestAnswers::Answer(TagList& request, TagList& reply) const
{
    request.StartIterator();
    while (request.MoreTags()) {
        const qint16 code = request.GetNextTag();
        const Variant value = request.GetValue();
        switch (code) {
        case 0:
            reply.AddTag(0, Variant(BrlDummyDefs::EvaluateFieldText(value.ToText())));
            break;
        case 1:
            reply.AddTag(1, Variant(BrlDummyDefs::HostVariableExists(value.ToText())));
            break;
        case 2:
            reply.AddTag(2, BrlDummyDefs::HostVariableValue(value.ToText()));
            break;
        case 3:
            reply.AddTag(3, Variant(SavePhoto(value.ToText())));
            break;
        case 4:
            reply.AddTag(4, Variant(static_cast<qint16>(0)));
            break;
        case 5:
            reply.AddTag(5, Variant(value.ToText() == QLatin1String("iptFieldList")));
            break;
        // An unknown code adds nothing, so the reply can be shorter than the request and its
        // entries have to be matched by code, not by position.
        default:
            break;
        }
    }
}

bool DesignerRequestAnswers::SavePhoto(const QString& value) const
{
    const qsizetype star = value.indexOf(QLatin1Char('*'));
    if (star < 0)
        return false;
    const QString field = value.left(star);
    const QString path = value.mid(star + 1);
    QImage photo;
    // An empty field name means the visitor's photo. A source that is not set gives a null image,
    // which WritePicture refuses, so the answer is then False.
    if (field.isEmpty() || field.compare(QLatin1String("Visitor"), Qt::CaseInsensitive) == 0) {
        photo = m_visitorPhoto ? m_visitorPhoto() : QImage();
    } else if (field.compare(QLatin1String("Staff"), Qt::CaseInsensitive) == 0) {
        photo = m_staffPhoto ? m_staffPhoto() : QImage();
    } else {
        const QString line = QStringLiteral("the designer asked for the unknown image field '%1'").arg(field);
        if (m_log)
            m_log(line);
        else
            qWarning().noquote() << "message channel:" << line;
        return false;
    }
    return ChannelFolder::WritePicture(m_channelFolder, path, photo);
}
