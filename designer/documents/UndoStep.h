// One entry of a design window's undo queue: the whole serialised layout before and after one
// change, the selection before and after it as element positions (1-based, so that undo can
// select the elements it has just decoded afresh), the side shown and a caption.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class UndoStep
{
public:
    QString Before;
    QString After;
    QList<int> SelectedObjects;
    QList<int> AfterSelectedObjects;
    qint16 Side = 1;

    // Store the text and append the selection's positions.
    void SetBeforeState(const QString& layoutText, const QList<int>& selection);
    void SetAfterState(const QString& layoutText, const QList<int>& selection);

    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& caption) { m_caption = caption; }

    // The change altered the layout's text.
    bool Useful() const { return After != Before; }

    // Append the stored selection to the list, keeping what it holds.
    void AddSelectedObjects(QList<int>& list) const { list.append(SelectedObjects); }
    void AddAfterSelectedObjects(QList<int>& list) const { list.append(AfterSelectedObjects); }

    // The memory the step's texts and selections take, in bytes.
    qint64 SizeInBytes() const;

private:
    QString m_caption;
};
