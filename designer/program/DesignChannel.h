// A design window's end of the message channel ("Radio", identity 3) and the layout's container
// in that window. The designer asks: field values, the picture of an image field, the resize
// rule of a new image element, capabilities and the field list go to the peer program (the main
// program, or the photo-ID program), found among the channel's ends by its title. It also
// answers a peer's requests: a field text expanded with the window's layout, whether a variable
// exists, a variable's value, a capability, and a layout file to show.
//
// Trust rests on the channel (the user's own 0700 folder, every connection checked to be the
// user's): the title only chooses among the user's ends. The peer's picture is written into the
// channel's own pictures folder under a name made from the field, and read back without
// following links and with its size bounded.
#pragma once

#include "channel/RResponder.h"
#include "layout/LayoutContainer.h"

#include <QObject>
#include <QString>
#include <functional>

class Layout;

class DesignChannel : public QObject, public LayoutContainer
{
    Q_OBJECT

public:
    static constexpr qint16 OwnId = 3;
    static constexpr qint16 LobbrixId = 2;
    static constexpr qint16 PictavoId = 1;
    static constexpr int SearchLimit = 2500;
    // A picture file larger than this is not read.
    static constexpr qint64 MaxPictureBytes = qint64(32) * 1024 * 1024;
    // The longest field-name part of a picture file's name.
    static constexpr int MaxFieldNameLength = 64;

    // What the channel's answers need of the design window.
    struct Window
    {
        // The layout the window shows now.
        std::function<Layout&()> design;
        // The window has no unsaved change.
        std::function<bool()> canDiscardQuiet;
        // Opens the layout file in this window and gives it the focus; True when it was opened.
        std::function<bool(const QString& file)> loadHere;
        // Opens the layout file in a new design window; False when none could be made.
        std::function<bool(const QString& file)> openInNewWindow;
        // The status bar's connection panel: the picture's name and the tool tip.
        std::function<void(const QString& picture, const QString& toolTip)> showConnection;
    };

    explicit DesignChannel(Window window, QObject* parent = nullptr);
    ~DesignChannel() override;

    RResponder& Radio() { return m_radio; }
    // Starts listening with the form's title as this end's title; False when the channel cannot.
    bool Attach(QObject* form) { return m_radio.SetParent(form); }

    // The layout's container: requests to the peer, its field names, its picture of a field.
    bool SendTagList(const TagList& request, TagList* reply) override;
    void GetVariableList(StringList& list) override;
    QImage FieldPicture(const QString& field) override;
    // Whether the peer says it supports the capability; False without a one-entry answer.
    bool DoesRemoteRadioSupport(const QString& key);

    // Fills the reply to a peer's request: one entry for each entry of code 0, 1, 2, 5 or 8.
    void Answer(TagList& request, TagList& reply);

    // Only ends whose titles are longer than 8 characters and name the main program or the
    // photo-ID program, and not the designer, are taken as peers (letter case ignored).
    static bool TitleQualifies(const QString& title);
    // The picture file of a field in the pictures folder: "Brl", the field name, "Temp.jpg". The
    // name keeps only ASCII letters, digits and underscores, at most 64 of them; a name that had
    // to be changed gains a short hash of the whole name, so that two fields never share a file.
    // Empty for a field holding "*", which the request could not carry.
    static QString PictureFileName(const QString& field);
    // An absolute path to a layout or legacy card file (by its extension) that begins with its
    // format's magic number.
    static bool IsOpenableLayout(const QString& path);

private:
    void AnswerEntry(qint16 code, const Variant& value, TagList& reply);
    bool OpenLayout(const QString& path);
    void ShowConnection(const QString& picture, const QString& toolTip);

    Window m_window;
    RResponder m_radio;
};
