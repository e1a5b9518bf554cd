/*
 * Supplies the destructor and two hooks that add nothing to the XML.
 */
#include "layout/BureauConverter.h"

BureauConverter::~BureauConverter() = default;

void BureauConverter::TextObject(XMLStringList&, const TextAttributes&) {}

void BureauConverter::ImageObject(XMLStringList&, Element&) {}
