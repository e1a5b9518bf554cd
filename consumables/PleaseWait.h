// The please-wait window's part in a download, so that the window-free download can show it.
#pragma once

#include <QString>

namespace Consumables {

class PleaseWait
{
public:
    virtual ~PleaseWait() = default;
    virtual void ShowModeless(const QString& showTxt) = 0;
    virtual void HideWindow() = 0;
};

// The text of the window: the message followed by dots, one more on each tick up to 21, then none.
class WebDownloadText
{
public:
    static constexpr int MostDots = 21;

    void Start(const QString& message)
    {
        m_message = message;
        m_dots = QStringLiteral(".");
    }
    void Tick()
    {
        if (m_dots.size() < MostDots)
            m_dots += u'.';
        else
            m_dots.clear();
    }
    QString Text() const { return m_message + m_dots; }

private:
    QString m_message;
    QString m_dots;
};

} // namespace Consumables
