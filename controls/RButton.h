// The program's own picture push button: a picture centred on a plain or flat-styled face, with
// hover and pressed looks, a latched-down state and a disabled look of its own. One class serves
// the main program, the designer and the administration tool; the build chosen at construction
// decides which of the back colour and the disabled picture the button uses.
#pragma once

#include "controls/ControlColours.h"
#include "controls/HoverControl.h"
#include "controls/RButtonLook.h"

#include <QImage>
#include <QPixmap>

class RButton : public HoverControl
{
    Q_OBJECT
    // Persisted properties and their defaults: Picture none, Down False (HoverControl), DotNet
    // False, enabled True (QWidget's), PictureDown none, BackColor the button face,
    // PictureDisabled none.
    Q_PROPERTY(QPixmap Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(bool DotNet READ DotNet WRITE SetDotNet)
    Q_PROPERTY(QPixmap PictureDown READ PictureDown WRITE SetPictureDown)
    Q_PROPERTY(qint32 BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(QPixmap PictureDisabled READ PictureDisabled WRITE SetPictureDisabled)

public:
    enum class Build
    {
        // Back colour and disabled picture.
        MainProgram,
        // The face is always the system button face; a disabled picture is always embossed.
        Designer,
        // Back colour; a disabled picture is always embossed.
        AdministrationTool,
    };

    explicit RButton(QWidget* parent = nullptr, Build build = Build::MainProgram);

    // Shown while the button is disabled, its top-left colour replaced by the back colour.
    QPixmap PictureDisabled() const;
    void SetPictureDisabled(const QPixmap& picture);
    QPixmap Picture() const { return m_picture; }
    void SetPicture(const QPixmap& picture);
    // Shown instead of Picture while Down is True.
    QPixmap PictureDown() const { return m_pictureDown; }
    void SetPictureDown(const QPixmap& picture);
    qint32 BackColor() const { return m_backColor; }
    void SetBackColor(qint32 colour);
    // The flat hover style instead of 3-D edges.
    bool DotNet() const { return m_dotNet; }
    void SetDotNet(bool dotNet);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    QString ToolTipText() const { return toolTip(); }

    Build ButtonBuild() const { return m_build; }
    // What the button shows now.
    RButtonLook CurrentLook() const;

    QSize sizeHint() const override;

protected:
    void AfterRelease(bool overControl, const QWidget* activeBefore) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawPicture(QPainter& painter, const QImage& picture, int offset) const;

    Build m_build;
    QPixmap m_picture;
    QPixmap m_pictureDown;
    // Kept as an image: the key-colour replacement changes it for good.
    QImage m_pictureDisabled;
    qint32 m_backColor = ControlColours::ButtonFace;
    bool m_dotNet = false;
};
