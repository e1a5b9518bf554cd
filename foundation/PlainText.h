// Texts are shown as they are written. Qt's automatic text format reads a text that begins with
// a tag as rich text, and then loads what an <img> in it names; names, companies, comments,
// messages, file names and every other text from the database, a file or the user must never be
// read so. So every label is made here, shows plain text, and keeps doing so whatever text it is
// given later (a label that must show formatted text of the program's own sets Qt::RichText where
// it is made, and says why). Tool tips have no format of their own: a tool
// tip that shows such a text takes PlainToolTip of it.
#pragma once

#include <QString>

class QLabel;
class QWidget;

QLabel* PlainLabel(QWidget* parent = nullptr);
QLabel* PlainLabel(const QString& text, QWidget* parent = nullptr);
// For labels of a class derived from QLabel, made elsewhere.
void MakePlain(QLabel& label);
// Every label that the window holds now, for Qt's own windows whose labels Qt makes: make the
// window's labels (empty) first, then plain, then give them their texts.
void MakeLabelsPlain(QWidget& window);

// The tool tip that shows the text literally, line breaks kept.
QString PlainToolTip(const QString& text);
