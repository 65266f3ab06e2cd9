#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace brinemark::testing {

// A fresh folder in the system's temporary folder, removed with all it holds. Paths are bytes
// here: QTemporaryDir goes through text and cannot remove a name that is not UTF-8.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brinemark-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no temporary folder");
        }
        path_ = pattern;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A copy of the file `name` of folder `from` in folder `to`: a hard link where the two share a
// file system.
inline void CopyInto(const std::filesystem::path& from, const std::string& name,
                     const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::create_hard_link(from / name, to / name, error);
    if (error) {
        std::filesystem::copy_file(from / name, to / name);
    }
}

}  // namespace brinemark::testing
