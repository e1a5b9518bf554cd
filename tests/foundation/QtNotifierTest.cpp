// The Qt message boxes themselves, driven offscreen: buttons, default button, icon and answer.
#include "foundation/QtNotifier.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the action on the box once it is open, then lets the call under test return.
void OnBox(std::function<void(QMessageBox*)> action)
{
    // The zero timer fires only once an event loop runs, here the one the modal box starts inside
    // Show. OnBox must therefore be called before Show, and the action has to close the box or
    // Show never returns.
    QTimer::singleShot(0, [action] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed assertion leaves only this lambda, not the test that called OnBox.
        ASSERT_NE(box, nullptr);
        action(box);
    });
}

TEST(QtNotifier, YesNoBoxOffersYesAndNoWithYesAsDefault)
{
    QtNotifier notifier;
    struct Case
    {
        QMessageBox::StandardButton press;
        bool answer;
    };
    for (const Case c : {Case{QMessageBox::Yes, true}, Case{QMessageBox::No, false}}) {
        // Capturing the case by reference works because the action runs while Show is still
        // blocking, within the same pass of the loop.
        OnBox([&c](QMessageBox* box) {
            EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Visitor"));
            // The text passed to Show has CR LF line ends, while the box must hold plain LF: "Sign
            // out?\r\n\r\nSure" arrives as "Sign out?\n\nSure".
            EXPECT_EQ(box->text(), QStringLiteral("Sign out?\n\nSure"));
            EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
            box->button(c.press)->click();
        });
        EXPECT_EQ(
            notifier.Show(Notifier::Kind::YesNo, QStringLiteral("Visitor"), QStringLiteral("Sign out?\r\n\r\nSure")),
            c.answer);
    }
}

TEST(QtNotifier, EscapeAnswersNo)
{
    QtNotifier notifier;
    OnBox([](QMessageBox* box) {
        // The key event goes straight to the box, so the result does not depend on which widget
        // has the focus offscreen. Leaving by Escape must not count as agreement, although Yes is
        // the default button.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &escape);
    });
    EXPECT_FALSE(notifier.Show(Notifier::Kind::YesNo, QStringLiteral("t"), QStringLiteral("q")));
}

TEST(QtNotifier, InformationAndErrorBoxesHaveOneOkButton)
{
    QtNotifier notifier;
    struct Case
    {
        Notifier::Kind kind;
        QMessageBox::Icon icon;
    };
    for (const Case c :
         {Case{Notifier::Kind::Info, QMessageBox::Information}, Case{Notifier::Kind::Notice, QMessageBox::Information},
          Case{Notifier::Kind::Error, QMessageBox::Critical}}) {
        OnBox([&c](QMessageBox* box) {
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
            EXPECT_EQ(box->icon(), c.icon);
            box->button(QMessageBox::Ok)->click();
        });
        // With a single button there is nothing to decide, so Show answers true once OK is
        // pressed.
        EXPECT_TRUE(notifier.Show(c.kind, QStringLiteral("t"), QStringLiteral("m")));
    }
}

} // namespace
