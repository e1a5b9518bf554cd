// The "About Brinlay..." window: a picture, the program's name, the rights notice and version.
#pragma once

#include <QDialog>

class About : public QDialog
{
    Q_OBJECT

public:
    explicit About(const QString& versionText, QWidget* parent = nullptr);
};
