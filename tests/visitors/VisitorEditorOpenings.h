// For window tests: the visitor editors that open while the object lives, each with the visitor
// it edits (-1 for a new one), the name it shows and the window it opens over, and each cancelled.
#pragma once

#include "ModalWindow.h"

#include "visitors/EditVisitor.h"

#include <QLineEdit>
#include <ostream>
#include <vector>

class VisitorEditorOpenings
{
public:
    struct Opening
    {
        qint32 visitorId;
        QString name;
        QWidget* owner;
        bool operator==(const Opening&) const = default;
        friend void PrintTo(const Opening& opening, std::ostream* out)
        {
            *out << opening.visitorId << " \"" << opening.name.toStdString() << "\" over "
                 << (opening.owner ? opening.owner->metaObject()->className() : "no window");
        }
    };

    const std::vector<Opening>& Opened() const { return m_opened; }

private:
    std::vector<Opening> m_opened;
    ModalWindow::Answerer<EditVisitor> m_answerer{[this](EditVisitor& shown) {
        m_opened.push_back({shown.Model().VisitorId(),
                            shown.findChild<QLineEdit*>(QStringLiteral("VisitorName"))->text(),
                            shown.parentWidget()});
    }};
};
