// Where the program's message boxes go: one program-wide notifier shows every box, so that model
// code that tells the operator something stays testable. The programs set a QtNotifier (message
// boxes, in foundation_widgets); tests install a RecordingNotifier.
#pragma once

#include <QString>

class Notifier
{
public:
    enum class Kind
    {
        Info,   // OK button, information icon
        Notice, // the same box as Info; callers use it for warnings
        Error,  // OK button, critical icon
        YesNo,  // Yes and No buttons, Yes the default; question icon
        Plain   // OK button, no icon
    };

    virtual ~Notifier();

    // Shows an application-modal box and returns when the operator has closed it: True when the
    // operator chose Yes in a YesNo box, True after OK in the others. The text's line breaks are
    // carriage return and line feed pairs.
    virtual bool Show(Kind kind, const QString& title, const QString& text) = 0;

    // The notifier every box goes to; until one is set, boxes are only logged and every question
    // is answered No.
    static Notifier& Current();

    // Makes the notifier current without taking ownership; nullptr restores the logging one.
    // Returns the notifier that was set before (nullptr for the logging one).
    static Notifier* SetCurrent(Notifier* notifier);
};

// Makes a notifier current for the guard's lifetime and then puts back the one that was current
// before, so that a test that ends early never leaves a destroyed notifier current.
class ScopedNotifier
{
public:
    explicit ScopedNotifier(Notifier& notifier) : m_previous(Notifier::SetCurrent(&notifier)) {}
    ~ScopedNotifier() { Notifier::SetCurrent(m_previous); }
    ScopedNotifier(const ScopedNotifier&) = delete;
    ScopedNotifier& operator=(const ScopedNotifier&) = delete;

private:
    Notifier* m_previous;
};
