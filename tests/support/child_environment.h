#pragma once

#include <string>
#include <unistd.h>  // environ
#include <vector>

namespace brinemark::testing {

// The environment a test hands a program it starts: its own, less the variables named in
// `dropped` ("NAME="), then `added` ("NAME=value"). Pointers() is what posix_spawn takes.
class ChildEnvironment {
  public:
    ChildEnvironment(const std::vector<std::string>& dropped,
                     const std::vector<std::string>& added) {
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string text = *variable;
            bool bKept = true;
            for (const std::string& name : dropped) {
                bKept = bKept && text.rfind(name, 0) != 0;
            }
            if (bKept) {
                variables_.push_back(text);
            }
        }
        variables_.insert(variables_.end(), added.begin(), added.end());
        for (std::string& variable : variables_) {
            pointers_.push_back(variable.data());
        }
        pointers_.push_back(nullptr);
    }
    ChildEnvironment(const ChildEnvironment&) = delete;
    ChildEnvironment& operator=(const ChildEnvironment&) = delete;

    char* const* Pointers() const { return pointers_.data(); }

  private:
    std::vector<std::string> variables_;
    std::vector<char*> pointers_;
};

}  // namespace brinemark::testing
