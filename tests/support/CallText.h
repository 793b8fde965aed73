#pragma once
// How the recording scenes of the controller tests write down a call: "name(1,2,3)", so that a
// test compares the calls a controller made as plain strings.

#include <string>
#include <vector>

namespace testsupport {

inline std::string callText(const char* name, const std::vector<long long>& args)
{
    std::string text = std::string(name) + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        text += (i ? "," : "") + std::to_string(args[i]);
    }
    return text + ")";
}

} // namespace testsupport
