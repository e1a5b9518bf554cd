/*
 * Builds and fills the widgets that the group windows have in common. FramedList makes a new
 * framed list on each call, while HostFrame creates its boxes once and Show refills them for each
 * host.
 */
#include "visitors/GroupWindowParts.h"

#include "controls/QorImageWidget.h"
#include "visitors/VisitorList.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace GroupWindowParts {

VisitorList* FramedList(QWidget* parent, const char* name, const QString& caption, bool ticks, QLayout* into)
{
    auto* frame = new QGroupBox(caption, parent);
    // The list is a child of the frame and the frame of the parent, so Qt deletes them together
    // and the returned pointer must not outlive the parent.
    auto* list = new VisitorList(frame);
    list->setObjectName(QString::fromLatin1(name));
    list->SetShowCheckboxes(ticks);
    list->setMinimumSize(260, 240);
    (new QVBoxLayout(frame))->addWidget(list);
    into->addWidget(frame);
    return list;
}

HostFrame::HostFrame(QWidget* parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("StaffFrame"));
    auto* form = new QFormLayout;
    // The row order here fixes what each box means, and Show fills the boxes by the same
    // positions.
    const std::pair<const char*, const char*> boxes[] = {
        {"SName", "Surname:"}, {"SForeName", "Forename:"}, {"SDept", "Department:"}, {"STelNo", "Telephone Number:"}};
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        m_boxes[i] = new QLineEdit(this);
        m_boxes[i]->setObjectName(QString::fromLatin1(boxes[i].first));
        m_boxes[i]->setReadOnly(true);
        form->addRow(QString::fromLatin1(boxes[i].second), m_boxes[i]);
    }
    m_image = new QorImageWidget(this);
    m_image->setObjectName(QStringLiteral("SImage"));
    m_image->setFixedSize(96, 120);
    auto* row = new QHBoxLayout(this);
    row->addLayout(form);
    row->addWidget(m_image);
}

void HostFrame::Show(const DoLogoutGroupModel::Host& host)
{
    setTitle(host.caption);
    // Surname, forename, department and telephone must stay in the order of the constructor's
    // table.
    const QString texts[] = {host.surname, host.forename, host.dept, host.tel};
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(texts[i]);
    // A host without a photo blanks the image, otherwise the previous host's picture would remain.
    if (host.image.IsBlank())
        m_image->Image().Blank();
    else
        m_image->Image().SetPicture(host.image.Picture());
    m_image->update();
}

} // namespace GroupWindowParts
