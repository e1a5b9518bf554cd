// The scanner test window "Test Swipe": the log of scanned codes, newest first. What it logs is
// TestSwipeModel's.
#pragma once

#include "shell/TestSwipeModel.h"

#include <QDialog>

class QPlainTextEdit;

class TestSwipe : public QDialog
{
public:
    explicit TestSwipe(QWidget* parent = nullptr);
    ~TestSwipe() override;

    // Enters test mode and shows the window until it is closed, taking the reader's codes
    // meanwhile; with the reader closed only the note is shown.
    void DoModal(qint32 port);
    void ProcessSwipeRequest(const QString& scanned);

private:
    TestSwipeModel m_model;
    QPlainTextEdit* m_scanLog;
};
