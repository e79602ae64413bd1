#pragma once
#include <string>

// A text made safe to stand inside an XML element: "&", "<" and ">" become
// entity references and each control character that XML 1.0 forbids (code 0
// to 31 but tab, LF and CR) becomes "?", so no description, header text or
// argument can break the document.
std::string XmlText(const std::string& text);
