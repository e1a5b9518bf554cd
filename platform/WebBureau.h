// The bureau's picture converter: turns the bitmap of a card side into the JPEG file that a card
// definition carries. It stands in for an outside component that a PC may lack, so callers ask
// Create for one and tell the operator when there is none.
#pragma once

#include <QString>
#include <memory>

class WebBureau
{
public:
    // The converter; nullptr when it is not available: Qt here cannot write JPEG files, or the
    // component has been marked unregistered.
    static std::unique_ptr<WebBureau> Create();
    // Whether the component counts as registered (True at first); tests clear it to follow what
    // a PC without the component does.
    static void SetRegistered(bool registered);

    // Reads the bitmap file and writes its picture as a JPEG file at the path, replacing a file
    // that is there. Throws std::runtime_error naming the file and the reason when the bitmap
    // cannot be read or the JPEG file cannot be written. (This layer lies below foundation, so
    // it cannot raise LbxError itself.)
    void ConvertBmpJpg(const QString& bitmapPath, const QString& jpegPath);

private:
    WebBureau() = default;
};
