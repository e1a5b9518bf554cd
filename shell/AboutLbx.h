// The about box: the program's name with its version, the maker's texts, the logo that opens the
// maker's web site, and OK.
#pragma once

#include <QDialog>

class AboutLbx : public QDialog
{
public:
    explicit AboutLbx(QWidget* parent = nullptr);
};
