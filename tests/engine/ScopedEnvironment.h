/*
 * Keeps a record of what each variable held before every Set and replays it when the object is
 * destroyed. The environment is shared by the whole process, so other code sees the changes until
 * then.
 */
#pragma once
// Test helper: sets or clears environment variables and puts the old values back on destruction.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        // Newest first matters when a name is set twice: from 1 to 2 to 3 the record holds 1, 2,
        // and undoing 2 before 1 ends at 1.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) Apply(it->first, it->second);
    }

    // std::nullopt unsets the variable.
    void Set(const std::string& name, std::optional<std::string> value) {
        const char* old = std::getenv(name.c_str());
        // Copied before Apply, since changing the environment may invalidate the pointer from
        // getenv.
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        Apply(name, value);
    }

private:
    static void Apply(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};
