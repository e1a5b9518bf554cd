// A channel folder of its own for each test, and ends attached in it.
#pragma once

#include "channel/RResponder.h"

#include <QDir>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

class ChannelTest : public ::testing::Test
{
protected:
    QString Folder() const { return m_root.filePath(QStringLiteral("channel")); }

    // An end of the identity in the test's folder whose log lines go to Logged(); attached when asked.
    std::unique_ptr<RResponder> MakeEnd(qint16 identity, bool attach, const QString& title = QString())
    {
        auto end = std::make_unique<RResponder>();
        end->SetFolder(Folder());
        end->SetResponseId(identity);
        end->SetTimeout(1000);
        end->SetLogger([this](const QString& line) { m_logged << line; });
        if (attach) {
            auto form = std::make_unique<QObject>();
            form->setProperty("windowTitle", QVariant(title));
            EXPECT_TRUE(end->SetParent(form.get()));
            m_forms.push_back(std::move(form));
        }
        return end;
    }

    const QStringList& Logged() const { return m_logged; }
    bool LoggedContaining(const QString& text) const
    {
        for (const QString& line : m_logged)
            if (line.contains(text))
                return true;
        return false;
    }

    QTemporaryDir m_root;
    QStringList m_logged;
    std::vector<std::unique_ptr<QObject>> m_forms;
};
