// The one way an analysis ends early: bad input, a storage limit, or a condition under which a
// generator cannot go on. Raised anywhere in the engine, caught by the run sequence, which writes
// the report text and then winds the run up as at its normal end.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace korval {

class AnalysisStop : public std::exception {
public:
    // `report_text` is written to the report as it stands (blank lines and line ends included).
    explicit AnalysisStop(std::string report_text) : report_text_(std::move(report_text)) {}

    // Two blank lines, then the message after five blanks.
    static AnalysisStop ErrorStop(std::string_view message) {
        return AnalysisStop("\n\n     " + std::string(message) + "\n");
    }

    // A count beyond the engine's fixed storage.
    static AnalysisStop StorageStop() {
        return AnalysisStop("\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n\n\n");
    }

    // A generator's stop: its stop code, then what is wrong and what to change (one or more
    // lines, each written after five blanks).
    static AnalysisStop GeneratorStop(std::string_view code, std::string_view explanation);

    const std::string& report_text() const { return report_text_; }
    const char* what() const noexcept override { return report_text_.c_str(); }

private:
    std::string report_text_;
};

inline AnalysisStop AnalysisStop::GeneratorStop(std::string_view code, std::string_view explanation) {
    std::string text = "\n\n     STOP " + std::string(code) + "\n";
    std::size_t start = 0;
    while (start <= explanation.size()) {
        std::size_t end = explanation.find('\n', start);
        if (end == std::string_view::npos) {
            end = explanation.size();
        }
        text += "     " + std::string(explanation.substr(start, end - start)) + "\n";
        start = end + 1;
    }
    return AnalysisStop(text);
}

}  // namespace korval
