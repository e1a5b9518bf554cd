// The Help menu's documents in the program folder, opened with the desktop's application for
// them, and the boxes shown when that fails.
#pragma once

#include <QString>
#include <functional>

namespace HelpDocuments {

enum class Document
{
    Manual,
    Accessories,
    Support
};

// Opens the document of the program folder with the opener (the desktop's open action); when
// that fails, says why in a box without icon: for the two PDF files, whether the file is missing
// or no reader is installed; for "Support.txt", when it is missing, the contact details (a
// support file that exists but does not open shows nothing).
void Open(Document document, const QString& appFolder, const std::function<bool(const QString& path)>& opener);

} // namespace HelpDocuments
