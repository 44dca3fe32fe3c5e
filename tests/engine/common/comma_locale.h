// The C library switched to a locale whose decimal separator is a comma, as the desktop program's
// windowing toolkit does at start-up for a German or French user. The engine runs inside that
// process and must still read and write numbers with a full stop.
//
// An installed German or French locale is used when there is one; otherwise one is compiled once
// per test process with localedef into a private folder named by LOCPATH. Where neither works the
// locale stays inactive and the test using it says so by skipping.
#pragma once

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace korval::testing {

class CommaDecimalLocale {
public:
    CommaDecimalLocale() {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        previous_ = current ? current : "C";
        active_ = TrySet() || (CompiledFolder() != nullptr && TrySet());
    }
    ~CommaDecimalLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool active() const { return active_; }

private:
    static bool TrySet() {
        for (const char* name :
             {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr) {
                const std::lconv* conventions = std::localeconv();
                if (conventions && conventions->decimal_point &&
                    std::string(conventions->decimal_point) == ",") {
                    return true;
                }
            }
        }
        return false;
    }

    // A German locale compiled into a private folder, which LOCPATH then names; removed at exit.
    static const std::filesystem::path* CompiledFolder() {
        struct Folder {
            std::filesystem::path path;
            bool made = false;
            Folder() {
                std::error_code ec;
                path = std::filesystem::temp_directory_path(ec) /
                       ("korval-comma-locale-" + std::to_string(::getpid()));
                std::filesystem::create_directories(path, ec);
                const std::string command = "localedef -i de_DE -f UTF-8 '" +
                                            (path / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
                // localedef may warn and still write the locale: its folder is what counts.
                made = !ec && (std::system(command.c_str()),
                               std::filesystem::exists(path / "de_DE.UTF-8", ec));
                if (made) {
                    ::setenv("LOCPATH", path.c_str(), 1);
                }
            }
            ~Folder() {
                std::error_code ec;
                std::filesystem::remove_all(path, ec);
            }
        };
        static const Folder folder;
        return folder.made ? &folder.path : nullptr;
    }

    std::string previous_;
    bool active_ = false;
};

}  // namespace korval::testing
