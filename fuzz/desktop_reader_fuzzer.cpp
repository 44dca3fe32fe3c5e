// The desktop program's data-file reader in one layout (KORVAL_FUZZ_LAYOUT: 1 current, 2 version
// 3.0, 3 version 2.0), followed by a round trip. Promises checked: no crash; no exception leaves
// the reader except through its message; a message is one of the reader's own forms; whatever was
// read (all of it, or what came before the message) is written in the current layout — or the
// write is refused with its own error — and that file reads back without a message and writes
// again to exactly the same text, so that a round trip changes no value.
#include <string>

#include "EWriteError.h"
#include "TProblemTables.h"
#include "TProgramData.h"
#include "TWordReader.h"
#include "harness_support.h"

#ifndef KORVAL_FUZZ_LAYOUT
#error "KORVAL_FUZZ_LAYOUT names the layout read: 1, 2 or 3"
#endif

namespace {

bool IsReaderMessage(const std::string& message) {
    return message == TWordReader::kIncompleteMessage || message.rfind("Error on Line ", 0) == 0;
}

// Writes the model to `path` in the current layout; empty when the write is refused.
std::string Written(TProgramData& model, const std::filesystem::path& path) {
    model.FileName = path.string();
    try {
        model.WriteDataFile();
    } catch (const EWriteError&) {
        return {};
    }
    return korval::fuzz::ReadBytes(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korval::fuzz;
    static TProblemTables tables;
    static TProgramData model(tables);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto input = PrivateFolder() / "input.kvd";
    WriteBytes(input, text);

    if (const auto message = model.CreateFromFile(input, KORVAL_FUZZ_LAYOUT)) {
        if (!IsReaderMessage(*message)) {
            Broken(("a message that is not the reader's: " + *message).c_str(), text);
        }
    }
    const std::string first = Written(model, PrivateFolder() / "first.kv4d");
    if (first.empty()) {
        return 0;
    }
    if (const auto message = model.CreateFromFile(PrivateFolder() / "first.kv4d", 1)) {
        Broken(("the written file does not read back: " + *message).c_str(), first);
    }
    const std::string second = Written(model, PrivateFolder() / "second.kv4d");
    if (second != first) {
        Broken("a round trip changed the file", first + "\n==== written again as ====\n" + second);
    }
    return 0;
}
