#pragma once
#include <string>

// A text made safe to stand inside an XML element: "&", "<" and ">" become
// entity references, so no description or header text can break the document.
std::string XmlText(const std::string& text);
