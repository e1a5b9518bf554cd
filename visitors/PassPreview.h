// The live pass preview of the sign-in window, the visitor editor and the visitor-type windows:
// side 1 of the layout drawn at three times the preview box, resampled smoothly to the size that
// fits the box and painted centred with the card's aspect ratio kept.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class ExpressionAdapter;

namespace PassPreview {

// The preview box's picture for the layout file (a bare name is looked for in the pass folder,
// then the program folder); nothing when the file cannot be loaded. The adapter answers the
// fields; prepare runs before the drawing and finish after it.
std::optional<QImage> ShowPreview(const QString& layoutFile, ExpressionAdapter* adapter, const QSize& box,
                                  const std::function<void()>& prepare = {}, const std::function<void()>& finish = {});

} // namespace PassPreview
