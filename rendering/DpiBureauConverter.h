// A bureau that measures its pictures in dots at a fixed resolution and adds nothing of its own
// to text blocks or images.
#pragma once

#include "layout/BureauConverter.h"

class DpiBureauConverter : public BureauConverter
{
public:
    explicit DpiBureauConverter(double dpi) : m_dpi(dpi) {}

    double Dpi() const { return m_dpi; }

    // mm / 25.4 x dpi, as a Double.
    Variant BureauDistanceAsPixels(double mm) override;

private:
    double m_dpi;
};
