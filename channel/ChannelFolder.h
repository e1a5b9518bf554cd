// The folders of the message channel: the one whose sockets are the listening ends of this user,
// and its pictures/ folder, the only place where a peer may have a picture written. Each is made
// with mode 0700 and refused when another user owns it, it grants anything to group or others, or
// it is a symbolic link, so no other user can listen in the user's name or plant a socket there.
#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace ChannelFolder {

// "$XDG_RUNTIME_DIR/qor-channel", or, without a runtime folder, "qor-channel-<uid>" in the
// temporary folder.
QString DefaultPath();

// Makes the folder (mode 0700) when it is missing and checks it. On failure returns false and
// says why in reason.
bool Prepare(const QString& path, QString* reason = nullptr);

// The pictures/ folder inside a channel folder.
QString PicturesPath(const QString& channelFolder);

// The file that a peer's path names when it names a file directly inside the pictures folder,
// after links and ".." are resolved; none for any other path (or when the folder is unsound).
std::optional<QString> PictureTarget(const QString& channelFolder, const QString& requestedPath);

// Writes the image as a JPEG at a path that PictureTarget accepts, through a temporary file in the
// same folder renamed over the target; false (nothing written) for a null image or another path.
// The file is made and renamed relative to the pictures folder opened once (and checked as
// Prepare checks it), so a folder or entry swapped meanwhile is never written through.
bool WritePicture(const QString& channelFolder, const QString& requestedPath, const QImage& image);

} // namespace ChannelFolder
