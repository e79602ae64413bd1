#pragma once
#include <string>

// A text made safe to stand inside an XML element, in ASCII only: "&", "<"
// and ">" become entity references, each control character that XML 1.0
// forbids (code 0 to 31 but tab, LF and CR) becomes "?", and every character
// beyond ASCII a numeric character reference such as "&#252;". So no
// description, header text or argument can break the document, whatever
// encoding its reader assumes. Which characters the bytes are: a text that is
// UTF-8 throughout is read as UTF-8 (a profile saved as UTF-8 or decoded from
// UTF-16), any other as Windows-1252 (an ANSI profile, a controller's header
// text, a Windows path); bytes that Windows-1252 leaves unassigned become "?".
std::string XmlText(const std::string& text);
