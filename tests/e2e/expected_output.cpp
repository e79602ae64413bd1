#include "e2e/expected_output.h"

namespace e2e {

std::string XmlFatal(const std::string& text) {
    return Lines({"<Prtg>", "", "<Error>1</Error>", "<Text>" + text + "</Text>", "", "</Prtg>"});
}

}  // namespace e2e
