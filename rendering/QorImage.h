// An image holder: the picture that an image field shows (a visitor's or a staff member's photo)
// or that a bitmap-cache entry keeps, with the members that the drawing surface calls on it. It
// reads the photos stored in database fields, saves pictures to files and to field records, and
// knows the size of the control that shows it, so that it can paint its picture over that
// control filling it without distortion. It has no window of its own: the image control of the
// capture library paints it and is told through the redraw handler when to repaint.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class QPainter;
struct StoredPicture;

class QorImage
{
public:
    // Error number of the size and picture members on a holder without a picture.
    static constexpr int NoPictureError = 481;
    // The sizes of the built-in no-photograph picture and of the no-image picture shown after a
    // stored photo failed to load.
    static constexpr QSize NoPhotoSize{200, 221};
    static constexpr QSize NoImageSize{200, 200};

    explicit QorImage(qint16 index = 0) : m_index(index) {}

    // The holder's index among the holders of its kind (the bitmap cache numbers them).
    qint16 Index() const { return m_index; }

    // Shows the photo held in a binary field (nothing for NULL), whatever its stored form. A
    // field without bytes blanks the holder; bytes that cannot be shown (a form that is known but
    // not shown, or damaged ones) blank the holder, show the no-image picture and go to the
    // failure report once: the same photo shown again (the rogues gallery's and the tiles' next
    // pass) is not reported again. No box is shown, since the photos are shown by timers over
    // any window, with nobody at the desk.
    void DisplayADOField(const std::optional<QByteArray>& field);
    // The same for image records only; a field without bytes shows the no-photograph picture.
    void DisplayField(const std::optional<QByteArray>& field);
    // The last field value read (with bytes), and its first 30 bytes (the record header).
    const QByteArray& ImageBytes() const { return m_imageBytes; }
    QByteArray ImageHeader() const { return m_imageBytes.left(30); }

    // True until a picture is shown, set or loaded, and again after Blank.
    bool IsBlank() const { return !m_hasImage; }
    void Blank();
    // Loads the picture file; throws LbxError when it cannot be read, leaving the holder empty.
    void LoadImage(const QString& fileName);
    // Takes the picture; an empty one leaves the holder showing nothing but not blank.
    void SetPicture(const QImage& picture);

    // The picture's size in pixels and the picture itself; throw LbxError (481) when blank.
    qint16 ImageWidth() const;
    qint16 ImageHeight() const;
    const QImage& Picture() const;
    // The colour of the pixel at (x, y) as 0x00BBGGRR; -1 where the holder has no pixel.
    qint32 GetPixelCol(qint32 x, qint32 y) const;

    // Copies the picture, stretched without smoothing, into the destination rectangle: its source
    // is the picture less two pixels at the right and at the bottom. Throws LbxError (481) when
    // blank.
    void StretchBltTo(QPainter& painter, qint32 x, qint32 y, qint32 width, qint32 height) const;
    // The same, combining the picture with the destination by exclusive-or: drawing it twice at
    // the same place puts the destination back. The painter's device must be a raster image.
    void StretchBltToXOR(QPainter& painter, qint32 x, qint32 y, qint32 width, qint32 height) const;
    // Copies the source section of the picture (picture pixels) into the destination rectangle
    // of the painter's device, stretched without smoothing, as a plain source copy.
    void StrechBltSection(QPainter& painter, qint32 dstX, qint32 dstY, qint32 dstW, qint32 dstH, qint32 srcX,
                          qint32 srcY, qint32 srcW, qint32 srcH) const;

    // Appends to the field the image record of the picture file: a 30-byte header of zeros with
    // the type 5 (a bitmap file, when the name ends in "bmp" in any case) or 4 (a JPEG), one zero
    // byte, then the file's bytes. The record is made whole in memory first, so a file that
    // cannot be read throws LbxError and leaves the field as it was.
    static void SaveJPGToField(const QString& fileName, QByteArray& field);
    // Saves the section (picture pixels) resized to the new size, reduced to one bit per pixel
    // when asked, as a bitmap file. Throws LbxError when there is no picture or the file cannot
    // be written.
    void SaveSection(qint16 x, qint16 y, qint16 width, qint16 height, const QString& fileName, qint16 newWidth,
                     qint16 newHeight, bool oneBit) const;
    // Saves the section at its own size as a bitmap file, whatever the name's extension; the part
    // of the section outside the picture is black.
    void SaveSection(qint16 x, qint16 y, qint16 width, qint16 height, const QString& fileName) const;
    // Saves the picture as a bitmap file; throws LbxError when blank or when it cannot be written.
    void SaveToFile(const QString& fileName) const;

    // The centred crop (x, y, width, height) of a picture of the given width and height to the
    // target's aspect ratio, in floating point; x and y start at 0.
    static void RetainAspectRatio(double targetWidth, double targetHeight, double& x, double& y, double& width,
                                  double& height);
    // Turns every pixel of the box grey: (red + green + blue) \ 3 in each component.
    static void GreyImage(QImage& box);
    // Grey, then black below 128 and white from 128 up.
    static void DitherImage(QImage& box);

    // The control that shows the holder: its size in pixels (the picture is cropped to its
    // aspect), the painting of the picture over it, and who repaints it when the picture changes.
    void Resize(const QSize& controlSize);
    QSize ControlSize() const { return m_controlSize; }
    // The section of the picture that fills the control.
    QRectF SourceRect() const;
    // Paints over the control's rectangle from (0, 0); paints nothing when there is no picture
    // (the control shows its own background).
    void Paint(QPainter& painter) const;
    // True while the no-photograph picture stands over the control (an empty field read by
    // DisplayField).
    bool ShowsNoPhoto() const { return m_showsNoPhoto; }
    void SetRedrawHandler(std::function<void()> handler) { m_redraw = std::move(handler); }

    // Where a stored photo that cannot be shown is reported (the program's error log), with why;
    // by default a warning on the program's output. Setting one forgets what was reported.
    using FailureReport = std::function<void(const QString& description)>;
    static void SetFailureReport(FailureReport report);

    // The built-in picture shown for a person without a photograph, 200 x 221 pixels.
    static const QImage& NoPhotoPicture();
    // The built-in picture shown after a stored photo failed to load, 200 x 200 pixels.
    static const QImage& NoImagePicture();

private:
    void RequirePicture() const;
    void RedrawImage() const;
    void ShowPicture(const QImage& picture);
    void ShowRead(const StoredPicture& read);
    void ShowUnreadable(const QString& why);
    void Read(const QByteArray& bytes, bool recordsOnly);

    qint16 m_index;
    QImage m_picture;
    bool m_hasImage = false;
    bool m_showsNoPhoto = false;
    QByteArray m_imageBytes;
    QSize m_controlSize;
    std::function<void()> m_redraw;
};
