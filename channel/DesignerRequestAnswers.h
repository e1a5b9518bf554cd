// The main program's answers to the requests that the designer sends over the message channel:
// one reply entry per request entry it understands, in request order, under the same code.
//   0  a field text            -> the text expanded against the main program's values
//   1  a variable name         -> whether the main program knows it (Boolean)
//   2  a variable name         -> its value
//   3  field name "*" path     -> whether that field's photo was written as a JPEG at the path
//   4  (not read)              -> the 16-bit integer 0
//   5  a capability name       -> True exactly for "iptFieldList"
// Codes 0 to 2 go to the installed EngineHost. The request comes from another process and is not
// trusted: a photo is written only inside the channel's pictures folder, and an unknown image
// field answers False with a log line, never a box on the operator's screen.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

class TagList;

class DesignerRequestAnswers
{
public:
    using PhotoSource = std::function<QImage()>;
    using Logger = std::function<void(const QString&)>;

    // The photos now shown on the main screen (a null image when none is shown).
    DesignerRequestAnswers(QString channelFolder, PhotoSource visitorPhoto, PhotoSource staffPhoto, Logger log = {});

    // Reads the request from its first entry and appends the answers to the reply.
    void Answer(TagList& request, TagList& reply) const;

private:
    bool SavePhoto(const QString& value) const;

    QString m_channelFolder;
    PhotoSource m_visitorPhoto;
    PhotoSource m_staffPhoto;
    Logger m_log;
};
