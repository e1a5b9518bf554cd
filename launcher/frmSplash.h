// The splash of an automatic run: the application's own picture, built into Fennick, in a
// rounded, partly transparent window, shown while the update check runs. While the check may be
// skipped it says so, and a click on it asks for that.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;

class frmSplash : public QWidget
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget* parent = nullptr);

    // Shows the picture of the application without waiting; shows nothing when Fennick has no
    // picture of that name (names in any case). A second call only replaces the picture.
    bool DoModal(const QString& appName);

    // Writes the picture resource of that name to the file; True when the file exists afterwards.
    static bool LoadDataIntoFile(const QString& resourceName, const QString& filePath);
    // The resource holding the application's picture.
    static QString ResourcePath(const QString& appName);

    // Shows or hides the note that a click skips the check.
    void SetSkippable(bool skippable);

signals:
    void SkipRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void ShapeWindow();
    void PlaceSkipNote();

    QLabel* m_splashImg;
    QLabel* m_skipNote;
};
