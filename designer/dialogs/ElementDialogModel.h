// The state of an element's property dialog without the window. A kind's model names its
// controls in a table (page, name, caption, kind, list entries) and fills their values from the
// element; the dialog's widget builds itself from that table and copies what the operator does
// into the model. A value is kept as the element stores it, not as a control shows it, so a value
// no entry of a list stands for stays as it was unless the operator picks another.
#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <functional>

class CommonAttrbutes;
class FieldCompletionModel;
class Shadow;
class Surface;
class TextAttributes;

class ElementDialogModel
{
public:
    enum class Kind
    {
        // A colour (0x00BBGGRR or -1 transparent) with its "Change..." button.
        Swatch,
        Check,
        // A list whose position is the stored value plus the control's offset.
        List,
        Text,
        // Option buttons; the set one's index is the stored value.
        Options,
        // A latching picture button (down = True).
        Toggle,
        // Latching picture buttons of which one is down, like Options.
        Buttons,
        // A text the model shows and the operator cannot change.
        Label,
        // A push button that acts at once (Press).
        Command,
    };
    struct Control
    {
        QString page;
        QString name;
        QString caption;
        Kind kind = Kind::Check;
        // List entries; the captions or tool tips of option and picture buttons.
        QStringList entries;
        int offset = 0;
        // The value each entry stands for when it is not its position minus the offset; texts
        // are matched ignoring case.
        QVariantList values;
        // The object names of option and picture buttons; the control's name and the index when
        // empty.
        QStringList names;
        bool multiLine = false;
        // A button beside the control: "Change..." of a swatch, a folder chooser of a text box.
        QString button;
        QString buttonToolTip;
        // A text box's browse button: the chooser's title, and the file filter of a file chooser
        // (a folder chooser without one).
        QString browseTitle;
        QString browseFilter;
        QString toolTip;
        // A text box with the completion list of field names and the clipboard buttons.
        bool fieldList = false;
        // A list shown open as a list box; a double click on an entry picks it and acts as OK.
        bool listBox = false;
        // A label after the control (a unit name) and its object name.
        QString suffix;
        QString suffixName;
    };

    explicit ElementDialogModel(QString caption);
    virtual ~ElementDialogModel();

    QString Caption() const { return m_caption; }
    const QList<Control>& Controls() const { return m_controls; }
    const Control& ControlNamed(const QString& name) const;
    // The pages in the order of their first control.
    QStringList Pages() const;
    // The page shown when the dialog opens.
    int StartPage() const { return m_startPage; }

    QVariant Value(const QString& name) const;
    // The operator's change of a control (a check box's state, a text, a picked colour).
    void SetValue(const QString& name, const QVariant& value);
    // The list entry or option button that shows the value; -1 when there is none.
    int Position(const QString& name) const;
    // The operator picked the entry or button at the position.
    void Pick(const QString& name, int position);
    // The list entry that the characters typed into the list name: the entry that reads exactly
    // so, else the first that starts so; -1 when none does.
    int Search(const QString& name, const QString& typed) const;
    // What a swatch shows: the button face for transparent.
    qint32 ShownColour(const QString& name) const;
    // A swatch's tool tip names its colour, a picture button's is its caption; other controls
    // have none.
    QString ToolTip(const QString& name) const;
    // Whether a control, its button or a dialog button ("Okay") can be used.
    virtual bool Enabled(const QString& name) const;
    // Whether the page of that caption can be shown; every page by default.
    virtual bool PageEnabled(const QString&) const { return true; }
    // Escape cancels the dialog; where it does not, Escape and Enter do nothing.
    virtual bool EscapeCancels() const { return true; }
    // A character typed into a text box that the box drops.
    virtual bool Refuses(const QString& name, QChar character) const;

    // The text box that has the focus, all its text selected, when the dialog opens; none by
    // default.
    virtual QString FocusedControl() const { return QString(); }
    // A sample picture of the element as the settings stand; none by default.
    virtual bool HasSample() const { return false; }
    virtual QImage Sample(const QSize& size) const;
    // Draws the sample from the latest values even where they would wait (the text box left,
    // F5).
    virtual void RefreshSample() {}
    // The completion list and clipboard buttons of the field text box; none by default.
    virtual FieldCompletionModel* Completion() { return nullptr; }

    // A command button was pressed.
    virtual void Press(const QString& name);
    // OK's checks: False keeps the dialog open, its message told and the field concerned named
    // by FocusedControl. Passes by default.
    virtual bool CheckOkay() { return true; }
    // OK as the button does it: the checks, then Okay; False when refused.
    bool TryOkay();
    // OK and Cancel (also Escape and the title bar's close).
    void Okay() { m_confirmed = true; }
    void Cancel() { m_confirmed = false; }
    bool Confirmed() const { return m_confirmed; }

    // The thickness list: "None", "Hairline", 0.25 to 10.00 points; position = thickness + 1.
    static QStringList BorderEntries();
    // The offset list: 0.25mm to 5.00mm; position = shadow size.
    static QStringList ShadowOffsetEntries();

protected:
    void Add(Control control, const QVariant& value);
    // The rows of the controls' table, by kind.
    static Control Check(QString page, QString name, QString caption, Kind kind = Kind::Check);
    static Control Swatch(QString page, QString name, QString caption, QString button, QString buttonToolTip = {});
    static Control List(QString page, QString name, QString caption, QStringList entries, int offset = 0,
                        QVariantList values = {});
    static Control TextBox(QString page, QString name, QString caption, bool multiLine = false);
    // A text box of field references, with the completion list and the clipboard buttons.
    static Control FieldBox(QString page, QString name, QString caption, bool multiLine);
    // A one-line text box followed by a label showing the suffix.
    static Control SuffixedBox(QString page, QString name, QString caption, QString suffixName, QString suffix);
    static Control Command(QString page, QString name, QString caption);
    // A one-line text box with a browse button for a folder, or for a file with a filter.
    static Control PathBox(QString page, QString name, QString caption, QString button, QString buttonToolTip,
                           QString browseTitle, QString browseFilter = {});
    // Option buttons (Kind::Options) or picture buttons (Kind::Buttons).
    static Control Choice(QString page, QString name, Kind kind, QStringList entries, QVariantList values = {},
                          QStringList names = {});
    void SetStartPage(int page) { m_startPage = page; }
    // After a control's value changed through SetValue or Pick: the rules that tie controls.
    virtual void Changed(const QString& name);
    // A value set by a rule, not by the operator.
    void Put(const QString& name, const QVariant& value) { m_values.insert(name, value); }
    qint32 Colour(const QString& name) const { return Value(name).toInt(); }
    bool Checked(const QString& name) const { return Value(name).toBool(); }
    int Number(const QString& name) const { return Value(name).toInt(); }
    QString Text(const QString& name) const { return Value(name).toString(); }

    // The "Border" page (BorderColour, Border) and the "Shadow" page of box and image elements.
    void AddBorder(const CommonAttrbutes& attribs);
    void StoreBorder(CommonAttrbutes& attribs) const;
    void AddShadow(const Shadow& shadow);
    void StoreShadow(Shadow& shadow) const;
    // The font list (the fonts sorted ignoring case) and the size list 4 to 150 of text and
    // barcode elements, and their bold, italic and underline buttons.
    void AddFont(const QString& page, const TextAttributes& text, QStringList fonts);
    void AddStyle(const QString& page, const TextAttributes& text);
    void StoreFontAndStyle(TextAttributes& text) const;
    // A white picture of the size standing for width by height mm, drawn on by draw.
    static QImage SamplePicture(const QSize& size, double width, double height, bool precisionFonts,
                                const std::function<void(Surface&)>& draw);
    // The whole numbers from to to, each followed by the suffix.
    static QStringList Numbers(int from, int to, const QString& suffix = QString(), int step = 1);
    // stem1 ... stemN.
    static QStringList Named(const QString& stem, int count);

private:
    QString m_caption;
    QList<Control> m_controls;
    QHash<QString, QVariant> m_values;
    int m_startPage = 0;
    bool m_confirmed = false;
};
