#include "e2e/expected_output.h"

namespace e2e {

std::vector<std::string> TraceStart(const std::string& params, const std::string& address, const std::string& plcType) {
    return {"hh:mm:ss SNS Morvaset Ver 3.2 / 18.01.22", "hh:mm:ss SNS Params: " + params,
            "hh:mm:ss SNS IP=" + address + ",SPS=" + plcType, "hh:mm:ss SNS Access: NoAsync",
            "hh:mm:ss SPS Starting Connection..."};
}

std::string XmlFatal(const std::string& text) {
    return Lines({"<Prtg>", "", "<Error>1</Error>", "<Text>" + text + "</Text>", "", "</Prtg>"});
}

}  // namespace e2e
