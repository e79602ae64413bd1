#pragma once
// How a run's errors reach a document: which of them make the run an error
// for the monitor, and the bounded forms in which they are named, so that
// many failed requests (a controller that refuses every block) can neither
// drown what the run found nor grow the document without end. Pure text
// rules.
#include <cstddef>
#include <string>
#include <vector>

#include "core/run_result.h"

// Whether an error of the kind makes the run an error for the monitor
// (Xml's <Error>1</Error>, the plugin's UNKNOWN). A refused block does only
// where the document cannot alarm on it otherwise: where it has no counts
// with limits (blocksCounted false), a refusal is an error too. A trace
// error does for Xml, which has no state between OK and an error for it; a
// plugin's count stays whole, and the trace error makes it a WARNING
// (MakesCountUnknown).
bool MakesRunAnError(ErrorKind kind, bool blocksCounted);
// Whether an error of the kind leaves a plugin's count UNKNOWN: as
// MakesRunAnError, but for the trace error.
bool MakesCountUnknown(ErrorKind kind, bool blocksCounted);

// PRTG shows a sensor's text up to 2,000 characters and cuts the rest.
constexpr std::size_t DocumentTextLimit = 2000;
// The errors named in a text or as lines before the rest are only counted.
constexpr std::size_t ErrorsNamed = 5;

// The document's one text: the header text (what the run found), then the
// errors: a single one as it is, several counted and the first ErrorsNamed
// named ("Line 3: ... - 7 errors: A; B; C; D; E and 2 more"). At most limit
// characters: fewer errors are named until it fits (an error is never cut),
// and only a header text that does not fit alone is cut, at a whole
// character. Characters are counted as XmlText reads the bytes: UTF-8 when
// the whole text is UTF-8, else one byte each.
std::string TextWithErrors(const std::string& header, const std::vector<std::string>& errors,
                           std::size_t limit = DocumentTextLimit);

// The errors as lines: the first ErrorsNamed, then "... and N more" for the rest.
std::vector<std::string> BoundedErrorLines(const std::vector<std::string>& errors);
