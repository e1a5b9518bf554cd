// The state of an element's property dialog without the window. A kind's model names its
// controls in a table (page, name, caption, kind, list entries) and fills their values from the
// element; the dialog's widget builds itself from that table and copies what the operator does
// into the model. A value is kept as the element stores it, not as a control shows it, so a value
// no entry of a list stands for stays as it was unless the operator picks another.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

class CommonAttrbutes;
class Shadow;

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
    };
    struct Control
    {
        QString page;
        QString name;
        QString caption;
        Kind kind = Kind::Check;
        QStringList entries;
        int offset = 0;
        // A button beside the control: "Change..." of a swatch, a folder chooser of a text box.
        QString button;
        QString buttonToolTip;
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
    // What a swatch shows: the button face for transparent.
    qint32 ShownColour(const QString& name) const;
    // A swatch's tool tip names its colour; other controls have none.
    QString ToolTip(const QString& name) const;
    virtual bool Enabled(const QString& name) const;
    // A character typed into a text box that the box drops.
    virtual bool Refuses(const QString& name, QChar character) const;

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
    void SetStartPage(int page) { m_startPage = page; }
    qint32 Colour(const QString& name) const { return Value(name).toInt(); }
    bool Checked(const QString& name) const { return Value(name).toBool(); }
    int Number(const QString& name) const { return Value(name).toInt(); }
    QString Text(const QString& name) const { return Value(name).toString(); }

    // The "Border" page (BorderColour, Border) and the "Shadow" page of box and image elements.
    void AddBorder(const CommonAttrbutes& attribs);
    void StoreBorder(CommonAttrbutes& attribs) const;
    void AddShadow(const Shadow& shadow);
    void StoreShadow(Shadow& shadow) const;

private:
    QString m_caption;
    QList<Control> m_controls;
    QHash<QString, QVariant> m_values;
    int m_startPage = 0;
    bool m_confirmed = false;
};
