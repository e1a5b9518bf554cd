// What the group sign-in and sign-out windows share: a framed visitor list and the host's frame
// with the surname, forename, department, telephone and photo boxes.
#pragma once

#include "visitors/DoLogoutGroupModel.h"

#include <QGroupBox>
#include <QString>
#include <array>

class QLayout;
class QLineEdit;
class QorImageWidget;
class VisitorList;

namespace GroupWindowParts {

// A visitor list named as given, in a frame with the caption, added to the layout.
VisitorList* FramedList(QWidget* parent, const char* name, const QString& caption, bool ticks, QLayout* into);

// The host's read-only boxes and photo, in a frame captioned with the site's term.
class HostFrame : public QGroupBox
{
public:
    explicit HostFrame(QWidget* parent);
    void Show(const DoLogoutGroupModel::Host& host);

private:
    std::array<QLineEdit*, 4> m_boxes{};
    QorImageWidget* m_image;
};

} // namespace GroupWindowParts
